#pragma once
// The window's web services: the deployment settings, the HTTP client (showing the busy cursor while a request
// blocks), the key list, the downloads by key, the CNPJ and CPF lookups with their presenters, and the
// self-update.
#include "app/shell/BusyHttpClient.h"
#include "app/shell/CompanyLookupPresenter.h"
#include "app/shell/KeyDownloadPresenter.h"
#include "app/shell/KeyListPresenter.h"
#include "app/shell/PersonLookupPresenter.h"
#include "app/shell/UpdatePresenter.h"
#include "app/shell/View.h"
#include "store/workspace/Settings.h"
#include "store/workspace/Workspace.h"
#include "web/cnpj/CompanyLookup.h"
#include "web/cpf/PersonLookup.h"
#include "web/download/NfeDownload.h"
#include "web/http/CurlClient.h"
#include "web/update/SelfUpdate.h"

#include <memory>

namespace gondar::app {

class WebServices {
public:
    WebServices(const store::Workspace& workspace, app::View& view, const QLocale& locale, DownloadHooks hooks,
                web::UpdateTrust trust = {},
                std::unique_ptr<web::HttpClient> http = std::make_unique<web::CurlClient>());

    // Reads Gondar.ini beside the executable, writing it first when it is missing.
    void loadSettings();

    store::Settings& settings() { return settings_; }
    KeyListPresenter& keys() { return keys_; }
    KeyDownloadPresenter& download() { return downloadPresenter_; }
    CompanyLookupPresenter& company() { return companyPresenter_; }
    PersonLookupPresenter& person() { return personPresenter_; }
    UpdatePresenter& update() { return updatePresenter_; }

private:
    const store::Workspace& workspace_;
    store::Settings settings_;
    std::unique_ptr<web::HttpClient> http_;
    BusyHttpClient busyHttp_;
    KeyListPresenter keys_;
    web::NfeDownload download_;
    KeyDownloadPresenter downloadPresenter_;
    web::CompanyLookup company_;
    CompanyLookupPresenter companyPresenter_;
    web::PersonLookup person_;
    PersonLookupPresenter personPresenter_;
    web::SelfUpdate update_;
    UpdatePresenter updatePresenter_;
};

} // namespace gondar::app
