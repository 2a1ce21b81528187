#pragma once
// The busy cursor for as long as a request blocks the window: every request of the web operations passes here.
#include "app/shell/View.h"
#include "web/http/HttpClient.h"

namespace gondar::app {

class BusyHttpClient final : public web::HttpClient {
public:
    BusyHttpClient(web::HttpClient& http, app::View& view) : http_(http), view_(view) {}

    using web::HttpClient::send;
    web::HttpResponse send(const web::HttpRequest& request, web::BodySink& body) override {
        view_.setWaitCursor(true);
        struct Restore {
            app::View& view;
            ~Restore() { view.setWaitCursor(false); }
        } restore{view_};
        return http_.send(request, body);
    }

private:
    web::HttpClient& http_;
    app::View& view_;
};

} // namespace gondar::app
