/*
 * Words byte limits for error messages and offers a send() that gathers the body in memory through
 * a StringSink.
 */
#include "web/http/HttpClient.h"

namespace gondar::web {
namespace {

class StringSink : public BodySink {
public:
    explicit StringSink(std::string& body) : body_(body) {}
    void append(std::string_view piece) override { body_.append(piece); }

private:
    std::string& body_;
};

} // namespace

std::string sizeText(std::uint64_t bytes) {
    // Only whole multiples get a larger unit: 16777216 gives "16 MB", but 1536 gives "1536 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KB";
    return std::to_string(bytes) + " bytes";
}

AnswerTooLarge::AnswerTooLarge(const std::string& url, std::uint64_t limit)
    : TransportError("Falha ao acessar " + url + ": resposta maior que o limite de " + sizeText(limit)) {}

HttpResponse HttpClient::send(const HttpRequest& request) {
    std::string body;
    StringSink sink(body);
    HttpResponse response = send(request, sink);
    // Moved only after the sink's last write; a throw above drops the partial body.
    response.body = std::move(body);
    return response;
}

} // namespace gondar::web
