#pragma once
// Pieces shared by the operations that call the services.
#include "store/view/View.h"
#include "web/http/HttpClient.h"

namespace gondar::web {

// The Accept and Accept-Charset of the REST requests.
inline const Headers kJsonAcceptHeaders = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                                           {"Accept-Charset", "utf-8, *;q=0.8"}};

// The busy cursor for as long as a request blocks the window.
class BusyCursor {
public:
    explicit BusyCursor(store::View& view) : view_(view) { view_.setWaitCursor(true); }
    ~BusyCursor() { view_.setWaitCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    store::View& view_;
};

// Sends with the busy cursor shown.
inline HttpResponse sendBusy(HttpClient& http, store::View& view, const HttpRequest& request) {
    BusyCursor busy(view);
    return http.send(request);
}

// The same with the body going to the sink.
inline HttpResponse sendBusy(HttpClient& http, store::View& view, const HttpRequest& request, BodySink& body) {
    BusyCursor busy(view);
    return http.send(request, body);
}

} // namespace gondar::web
