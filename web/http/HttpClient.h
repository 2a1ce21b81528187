#pragma once
// What the web operations need from HTTP: one blocking request in, the answer or a transport error out. Every
// request carries the largest body it accepts; a larger answer is stopped while it arrives.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gondar::web {

using Headers = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::uint64_t kKiB = 1024;
inline constexpr std::uint64_t kMiB = 1024 * kKiB;
// The answers of the JSON services (a record of two or three levels) are far below this.
inline constexpr std::uint64_t kJsonAnswerLimit = 1 * kMiB;
// An NF-e XML with hundreds of items stays within a few MB.
inline constexpr std::uint64_t kXmlAnswerLimit = 16 * kMiB;
// Where a redirect may lead. An update asks for HttpsOnly: no answer of the way can send it to plain http.
enum class Redirects { HttpOrHttps, HttpsOnly };

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    Headers headers; // sent as given, in order
    std::string body;
    std::uint64_t maxBody = kJsonAnswerLimit; // the largest answer body accepted, in bytes
    Redirects redirects = Redirects::HttpOrHttps;
};

struct HttpResponse {
    int status = 0;
    Headers headers;
    std::string body; // empty when the body went to a BodySink
};

// Where the body of an answer goes, piece by piece as it arrives; an exception thrown here ends the transfer and
// reaches the caller of send().
class BodySink {
public:
    virtual ~BodySink() = default;
    virtual void append(std::string_view piece) = 0;
};

// No answer at all: refused connection, unknown host, TLS failure, time-out.
class TransportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An answer larger than the request accepts, refused by its Content-Length or stopped at the limit.
class AnswerTooLarge : public TransportError {
public:
    AnswerTooLarge(const std::string& url, std::uint64_t limit);
};

// The limit as a person reads it: "16 MB", "64 KB" or "300 bytes".
std::string sizeText(std::uint64_t bytes);

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Any status is an answer; throws TransportError when there is none and AnswerTooLarge when the body passes
    // request.maxBody. The body goes to the sink, never more than request.maxBody bytes of it.
    virtual HttpResponse send(const HttpRequest& request, BodySink& body) = 0;
    // The same with the body kept in the response.
    HttpResponse send(const HttpRequest& request);
};

} // namespace gondar::web
