#include "web/download/NfeDownload.h"

#include "nfe/key/KeyCharacters.h"
#include "store/platform/WorkingSet.h"
#include "store/workspace/AtomicFile.h"
#include "web/http/Requests.h"
#include "web/text/AnswerJson.h"
#include "web/text/WebText.h"

#include <QByteArray>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace gondar::web {
namespace {

constexpr const char* kXmlFilter = "Arquivo XML (*.xml)|*.xml|Todos os arquivos (*.*)|*.*";

// The JSON text of a body, indented by 4 spaces per level; empty when the body is no JSON. Throws when it nests too
// deep to print: indenting costs the square of the depth.
std::string indentedJson(const std::string& body) {
    requireShallowJson(body, "dados da NF-e");
    try {
        return nlohmann::ordered_json::parse(body).dump(4);
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

QUrl parsed(const std::string& url) {
    return QUrl(QString::fromStdString(url));
}

// The host of a URL as a Host header carries it, with the port when the URL names one.
std::string hostOf(const std::string& url) {
    const QUrl u = parsed(url);
    return (u.port() < 0 ? u.host() : u.host() + ':' + QString::number(u.port())).toStdString();
}

// The web origin (scheme and host) of a page.
std::string originOf(const std::string& page) {
    const QUrl u = parsed(page);
    return u.scheme().toStdString() + "://" + hostOf(page);
}

Headers viewerXmlHeaders(const std::string& endpoint, const std::string& origin) {
    return {{"Host", hostOf(endpoint)},
            {"sec-ch-ua", R"("Not.A/Brand";v="8", "Chromium";v="114", "Google Chrome";v="114")"},
            {"sec-ch-ua-platform", R"("Windows")"},
            {"sec-ch-ua-mobile", "?0"},
            {"user-agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                           "Chrome/114.0.0.0 Safari/537.36"},
            {"content-type", "text/plain;charset=UTF-8"},
            {"accept", "*/*"},
            {"origin", origin},
            {"sec-fetch-site", "cross-site"},
            {"sec-fetch-mode", "cors"},
            {"sec-fetch-dest", "empty"},
            {"referer", origin + "/"},
            {"accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7"},
            {"Accept-Charset", "utf-8, *;q=0.8"}};
}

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

HttpResponse sendBusy(HttpClient& http, store::View& view, const HttpRequest& request) {
    BusyCursor busy(view);
    return http.send(request);
}

HttpResponse sendBusy(HttpClient& http, store::View& view, const HttpRequest& request, BodySink& body) {
    BusyCursor busy(view);
    return http.send(request, body);
}

// The body of an answer into the file being replaced.
class FileSink : public BodySink {
public:
    explicit FileSink(store::AtomicFile& file) : file_(file) {}
    void append(std::string_view piece) override { file_.write(piece); }

private:
    store::AtomicFile& file_;
};

} // namespace

std::string downloadKey(std::string_view text) {
    std::string key = nfe::accessKeyIn(text);
    if (key.empty()) throw std::runtime_error(kKeyWithoutDigits);
    return key;
}

std::filesystem::path NfeDownload::base64PdfFile() {
    return pdfFolder_.path() / "nf.pdf";
}

std::filesystem::path NfeDownload::stagingFolder() const {
    std::filesystem::create_directories(workspace_.stagingFolder());
    return workspace_.stagingFolder();
}

std::string NfeDownload::productInvoiceUrl(const std::string& key) const {
    return settings_.require("UrlApiNFeXml") + "/ProductInvoices/" + key + "/xml";
}

void NfeDownload::openConsultationPage(const std::string& key) {
    view_.openUrl(settings_.require("UrlPaginaConsultaNFe") + key);
}

std::string NfeDownload::keyBoxDigits() const {
    return nfe::accessKeyIn(view_.text("cbbChaves"));
}

bool NfeDownload::BaixarArquivoURL(const std::string& url, const std::filesystem::path& file, std::uint64_t maxBody,
                                   Redirects redirects) {
    try {
        store::AtomicFile out(file);
        FileSink sink(out);
        // No cache of our own is kept; asking intermediaries for a fresh copy stands in for clearing one.
        const HttpResponse answer = sendBusy(
            http_, view_, {"GET", url, {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}}, {}, maxBody, redirects},
            sink);
        // An empty answer (204, or a success without a body) is no file; the temporary goes with `out`.
        if (answer.status < 200 || answer.status >= 400 || out.size() == 0) return false;
        out.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void NfeDownload::button6Click() {
    view_.processMessages();
    hooks_.deleteStaged();
    const std::string digits = nfe::accessKeyIn(view_.input("Baixar XML", "Chave NFe:", ""));
    if (view_.isChecked("chEx")) {
        const auto extension = settings_.require("UrlPaginaExtensaoNFe");
        const auto consultation = settings_.require("UrlPaginaConsultaNFe");
        const auto viewer = settings_.require("UrlPaginaVisualizadorNFe");
        view_.openUrl(extension);
        view_.openUrl(consultation + digits);
        view_.openUrl(viewer);
        return;
    }
    if (digits.empty()) {
        view_.information(kKeyWithoutDigits); // the file would be named ".xml"
        return;
    }
    const std::string url = productInvoiceUrl(digits);
    const auto chosen = view_.saveFile({stagingFolder().string(), digits + ".xml", kXmlFilter});
    if (!chosen) return;
    if (BaixarArquivoURL(url, *chosen)) {
        view_.information("XML Baixado com Sucesso!!!");
        hooks_.afterAction();
    } else {
        view_.information("Erro ao baixar xml, tentado pelo site ao fechar essa mensagem...");
        openConsultationPage(digits);
    }
    store::workingSetTrim(view_);
}

BatchResult NfeDownload::button7Click() {
    view_.processMessages();
    settings_.require("UrlApiNFeXml"); // before anything is deleted or sent
    hooks_.deleteStaged();
    const auto folder = stagingFolder();
    view_.log(store::kLogSeparator);
    view_.log("Baixando XMLs...");
    BatchResult result;
    for (const auto& item : view_.items("cbbChaves")) {
        const std::string key = nfe::accessKeyIn(item);
        if (key.empty()) {
            view_.log(std::string(kKeyWithoutDigits) + " (" + trimmed(item) + ")");
            result.failed.push_back(item);
            continue;
        }
        const auto file = folder / (key + ".xml");
        if (BaixarArquivoURL(productInvoiceUrl(key), file)) {
            view_.log(key + ".xml");
            result.written.push_back(file);
        } else {
            result.failed.push_back(key);
            // Without a consultation page the batch still goes on; the failure stays in the result.
            if (!settings_.value("UrlPaginaConsultaNFe").empty()) openConsultationPage(key);
        }
    }
    view_.log(store::kLogSeparator);
    hooks_.afterAction();
    return result;
}

void NfeDownload::requestViewerData(const std::string& digits, bool logAnswer) {
    const std::string url = settings_.require("UrlServicoNFeDados") + "/" + digits;
    HttpResponse answer;
    try {
        Headers headers = kJsonAcceptHeaders;
        headers.insert(headers.begin(), {"Content-Type", "application/json"});
        answer = sendBusy(http_, view_, {"POST", url, headers, digits});
    } catch (const TransportError&) {
        return; // the data request only informs; its failures are not reported
    }
    if (answer.status >= 500) return;
    try {
        lastDataJson_ = indentedJson(answer.body);
    } catch (const std::runtime_error& refused) {
        lastDataJson_.clear();
        store::logError(view_, refused.what());
        return;
    }
    if (!logAnswer) return;
    view_.log("-------------NFe encontrada--------------");
    view_.log(lastDataJson_ + "\n" + digits);
}

void NfeDownload::button9Click() {
    const std::string digits = downloadKey(view_.text("cbbChaves"));
    const std::string xmlUrl = settings_.require("UrlServicoNFeXml") + "/" + digits;
    const std::string origin = originOf(settings_.require("UrlPaginaVisualizadorNFe"));
    requestViewerData(digits, true);

    const HttpResponse answer =
        sendBusy(http_, view_, {"POST", xmlUrl, viewerXmlHeaders(xmlUrl, origin), digits, kXmlAnswerLimit});
    if (answer.status >= 500)
        throw std::runtime_error("O serviço respondeu " + std::to_string(answer.status) + " a " + xmlUrl);
    if (answer.body.empty())
        throw std::runtime_error("O serviço respondeu " + std::to_string(answer.status) + " sem conteúdo a " + xmlUrl);
    view_.setText("mXML", answer.body);
    const auto file = stagingFolder() / (digits + ".xml");
    store::writeFileAtomically(file, withCrLf(view_.text("mXML")));
    if (view_.ask("XML baixado, deseja abrir?", store::Question::YesNo) == store::Answer::Yes) hooks_.danfePdf(file);
}

void NfeDownload::button10Click() {
    view_.clearLog(); // before the request, so that a refused answer stays told
    requestViewerData(keyBoxDigits(), false);
    if (!lastDataJson_.empty()) view_.log(lastDataJson_);
}

void NfeDownload::button11Click() {
    SalvarBase64EmArquivo(view_.text("mXML"), base64PdfFile());
}

void NfeDownload::SalvarBase64EmArquivo(const std::string& base64, const std::filesystem::path& file) {
    try {
        // Characters outside the alphabet, line breaks and blanks included, are skipped.
        const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(base64));
        if (bytes.isEmpty())
            throw std::runtime_error("o texto não tem conteúdo em base64; nenhum arquivo foi gravado.");
        store::writeFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        view_.information("Arquivo PDF gerado com sucesso em: " + file.string());
    } catch (const std::exception& error) {
        view_.information(std::string("Erro ao gerar o arquivo PDF: ") + error.what());
    }
}

} // namespace gondar::web
