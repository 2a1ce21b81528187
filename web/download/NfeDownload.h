#pragma once
// The downloads of NF-e XML files by access key: the plain GET of the NF-e XML API ("Baixar XML", "Baixar Varias
// NFe's"), the viewer service's data and XML requests ("Baixar XML Meu danfe", "Checar NFe Meu danfe"), and the
// base64 text of mXML written as a PDF (Button11).
#include "store/view/View.h"
#include "store/workspace/Workspace.h"
#include "web/http/HttpClient.h"
#include "web/settings/WebSettings.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gondar::web {

// What the downloads hand back to the window: the staged-file deletion, the after-action of rgXMLs, and the
// DANFe PDF of a downloaded file.
struct DownloadHooks {
    std::function<void()> deleteStaged;
    std::function<void()> afterAction;
    std::function<void(const std::filesystem::path&)> danfePdf;
};

struct BatchResult {
    std::vector<std::filesystem::path> written;
    std::vector<std::string> failed;
};

class NfeDownload {
public:
    NfeDownload(const store::Workspace& workspace, const WebSettings& settings, HttpClient& http, store::View& view,
                DownloadHooks hooks)
        : workspace_(workspace), settings_(settings), http_(http), view_(view), hooks_(std::move(hooks)) {}

    // A fresh GET of the URL into the file; true on a success status. The file is replaced only on success.
    // `redirects` says where the answer may send the request on.
    bool BaixarArquivoURL(const std::string& url, const std::filesystem::path& file,
                          Redirects redirects = Redirects::HttpOrHttps);

    void button6Click();        // "Baixar XML"
    BatchResult button7Click(); // "Baixar Varias NFe's"
    void button9Click();        // "Baixar XML Meu danfe"
    void button10Click();       // "Checar NFe Meu danfe"
    void button11Click();       // the base64 PDF of mXML into nf.pdf of the temporary folder

    // Decodes the base64 text into the file and says how it went in a message box.
    void SalvarBase64EmArquivo(const std::string& base64, const std::filesystem::path& file);

    static std::filesystem::path base64PdfFile();

private:
    std::filesystem::path stagingFolder() const;
    std::string productInvoiceUrl(const std::string& key) const;
    void openConsultationPage(const std::string& key);
    // The data request of the viewer service; the log entry when it answers, nothing on any error.
    void requestViewerData(const std::string& digits, bool logAnswer);
    std::string keyBoxDigits() const;

    const store::Workspace& workspace_;
    const WebSettings& settings_;
    HttpClient& http_;
    store::View& view_;
    DownloadHooks hooks_;
    std::string lastDataJson_; // the data request's most recent answer, as indented JSON text
};

} // namespace gondar::web
