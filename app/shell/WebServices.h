#pragma once
// The window's web services: the deployment settings, the HTTP client (showing the busy cursor while a request
// blocks), the key list, the downloads by key, the CNPJ and CPF lookups with their presenters, and the
// self-update.
#include "app/shell/BusyHttpClient.h"
#include "app/shell/CompanyLookupPresenter.h"
#include "app/shell/PersonLookupPresenter.h"
#include "store/view/View.h"
#include "store/workspace/Workspace.h"
#include "web/cnpj/CompanyLookup.h"
#include "web/cpf/PersonLookup.h"
#include "web/download/KeyList.h"
#include "web/download/NfeDownload.h"
#include "web/http/CurlClient.h"
#include "web/settings/WebSettings.h"
#include "web/update/SelfUpdate.h"

#include <memory>

namespace gondar::app {

class WebServices {
public:
    WebServices(const store::Workspace& workspace, store::View& view, const QLocale& locale, web::DownloadHooks hooks,
                web::UpdateTrust trust = {},
                std::unique_ptr<web::HttpClient> http = std::make_unique<web::CurlClient>());

    // Reads Gondar.ini beside the executable, writing it first when it is missing.
    void loadSettings();

    web::WebSettings& settings() { return settings_; }
    web::KeyList& keys() { return keys_; }
    web::NfeDownload& download() { return download_; }
    CompanyLookupPresenter& company() { return companyPresenter_; }
    PersonLookupPresenter& person() { return personPresenter_; }
    web::SelfUpdate& update() { return update_; }

private:
    const store::Workspace& workspace_;
    web::WebSettings settings_;
    std::unique_ptr<web::HttpClient> http_;
    BusyHttpClient busyHttp_;
    web::KeyList keys_;
    web::NfeDownload download_;
    web::CompanyLookup company_;
    CompanyLookupPresenter companyPresenter_;
    web::PersonLookup person_;
    PersonLookupPresenter personPresenter_;
    web::SelfUpdate update_;
};

} // namespace gondar::app
