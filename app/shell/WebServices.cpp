/*
 * Wires the HTTP client, the web services and their presenters into one object, then loads the
 * settings on request.
 */
#include "app/shell/WebServices.h"

namespace gondar::app {

// Members are initialised in their declaration order, not in this list's: http_ must stay declared
// before busyHttp_, which is built from *http_, and each service before the presenter that takes
// it.
WebServices::WebServices(const store::Workspace& workspace, app::View& view, const QLocale& locale, DownloadHooks hooks,
                         web::UpdateTrust trust, std::unique_ptr<web::HttpClient> http)
    : workspace_(workspace), http_(std::move(http)), busyHttp_(*http_, view), keys_(view),
      download_(workspace, settings_, busyHttp_), downloadPresenter_(download_, view, std::move(hooks)),
      company_(settings_, busyHttp_), companyPresenter_(company_, view, locale), person_(settings_, busyHttp_, locale),
      personPresenter_(person_, view, locale), update_(workspace, settings_, download_, std::move(trust)),
      updatePresenter_(update_, view) {}

void WebServices::loadSettings() {
    settings_ = store::Settings::load(workspace_.file("Gondar.ini"));
}

} // namespace gondar::app
