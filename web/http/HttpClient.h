#pragma once
// What the web operations need from HTTP: one blocking request in, the answer or a transport error out.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gondar::web {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Where a redirect may lead. An update asks for HttpsOnly: no answer of the way can send it to plain http.
enum class Redirects { HttpOrHttps, HttpsOnly };

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    Headers headers; // sent as given, in order
    std::string body;
    Redirects redirects = Redirects::HttpOrHttps;
};

struct HttpResponse {
    int status = 0;
    Headers headers;
    std::string body;
};

// No answer at all: refused connection, unknown host, TLS failure, time-out.
class TransportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Any status is an answer; throws TransportError when there is none.
    virtual HttpResponse send(const HttpRequest& request) = 0;
};

} // namespace gondar::web
