#pragma once
// The downloads of NF-e XML files by access key: the plain GET of the NF-e XML API ("Baixar XML", "Baixar Varias
// NFe's"), the viewer service's data and XML requests ("Baixar XML Meu danfe", "Checar NFe Meu danfe"), and the
// base64 text of mXML written as a PDF (Button11).
#include "store/view/View.h"
#include "store/workspace/PrivateFolder.h"
#include "store/workspace/Workspace.h"
#include "web/http/HttpClient.h"
#include "web/settings/WebSettings.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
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

    // A fresh GET of the URL into the file, streamed through a temporary file beside it; true on a success status
    // with a body of 1 to `maxBody` bytes. The file is replaced only on success. `redirects` says where the answer
    // may send the request on.
    bool BaixarArquivoURL(const std::string& url, const std::filesystem::path& file,
                          std::uint64_t maxBody = kXmlAnswerLimit, Redirects redirects = Redirects::HttpOrHttps);

    void button6Click();        // "Baixar XML"
    BatchResult button7Click(); // "Baixar Varias NFe's"
    void button9Click();        // "Baixar XML Meu danfe"
    void button10Click();       // "Checar NFe Meu danfe"
    void button11Click();       // the base64 PDF of mXML into nf.pdf of a private temporary folder

    // Decodes the base64 text into the file and says how it went in a message box; text that decodes to nothing
    // is an error and leaves no file.
    void SalvarBase64EmArquivo(const std::string& base64, const std::filesystem::path& file);

    // nf.pdf in a folder of this process's own, made on first use and removed when the download object goes.
    std::filesystem::path base64PdfFile();

private:
    std::filesystem::path stagingFolder() const;
    std::string productInvoiceUrl(const std::string& key) const;
    void openConsultationPage(const std::string& key);
    // The data request of the viewer service; the log entry when it answers, nothing on any error but an answer
    // nested too deep, whose refusal is logged.
    void requestViewerData(const std::string& digits, bool logAnswer);
    std::string keyBoxDigits() const;

    const store::Workspace& workspace_;
    const WebSettings& settings_;
    HttpClient& http_;
    store::View& view_;
    DownloadHooks hooks_;
    std::string lastDataJson_; // the data request's most recent answer, as indented JSON text
    store::PrivateFolder pdfFolder_{"gondar-pdf-"};
};

// The key a text holds, as both its request and its file (key + ".xml") name it: its digits and upper-case
// letters from the first digit on, so that nothing else reaches a file name and distinct keys never share a
// file. Throws std::runtime_error with kKeyWithoutDigits when the text holds no digit.
std::string downloadKey(std::string_view text);

inline constexpr const char* kKeyWithoutDigits = "Chave de acesso sem dígitos: nada foi baixado.";

} // namespace gondar::web
