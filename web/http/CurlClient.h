#pragma once
// HTTP over libcurl: certificates always verified, the proxy variables of the environment honoured, and
// time-outs on connecting and on the whole exchange so that no request can hang the window for ever.
#include "web/http/HttpClient.h"

#include <chrono>

namespace gondar::web {

struct Timeouts {
    std::chrono::milliseconds connect{15000};
    std::chrono::milliseconds total{60000};
};

class CurlClient : public HttpClient {
public:
    explicit CurlClient(Timeouts timeouts = {});
    using HttpClient::send;
    HttpResponse send(const HttpRequest& request, BodySink& body) override;

private:
    Timeouts timeouts_;
};

} // namespace gondar::web
