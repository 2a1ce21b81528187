/*
 * Fetches NF-e XML by access key along two routes and turns base64 text into a PDF file. The API
 * route reduces an entry to its key, builds the address and streams the answer through a FileSink
 * into an AtomicFile, which is committed only on success. The viewer route posts the key twice,
 * first for JSON data that only informs and then for the XML, which the caller hands to
 * saveViewerXml. The data request leaves its text in lastDataJson_, which keeps the earlier text
 * when no answer comes or the status is 500 or above.
 */
#include "web/download/NfeDownload.h"

#include "nfe/key/KeyCharacters.h"
#include "store/workspace/AtomicFile.h"
#include "web/http/Requests.h"
#include "web/text/AnswerJson.h"
#include "web/text/WebText.h"

#include <QByteArray>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace gondar::web {
namespace {

constexpr const char* kSeparator = "-----------------------------";

// The JSON text of a body, indented by 4 spaces per level; empty when the body is no JSON. Throws when it nests too
// deep to print: indenting costs the square of the depth.
std::string indentedJson(const std::string& body) {
    // This check stays outside the try so that its refusal reaches the caller, while a body that
    // fails to parse becomes an empty text.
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
    // QUrl gives port -1 when the URL names none, so an address with port 8443 yields "host:8443"
    // and one without yields "host" alone.
    const QUrl u = parsed(url);
    return (u.port() < 0 ? u.host() : u.host() + ':' + QString::number(u.port())).toStdString();
}

// The web origin (scheme and host) of a page.
std::string originOf(const std::string& page) {
    const QUrl u = parsed(page);
    return u.scheme().toStdString() + "://" + hostOf(page);
}

// Host comes from the service address, while origin and referer come from the viewer page; the two
// are separate settings and may name different hosts.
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

// The body of an answer into the file being replaced.
class FileSink : public BodySink {
public:
    explicit FileSink(store::AtomicFile& file) : file_(file) {}
    // An exception from the write travels through send() and ends in BaixarArquivoURL as false.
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

// Folders that exist already are no error and missing parents are made too, so each writer can
// call this first.
std::filesystem::path NfeDownload::stagingFolder() const {
    std::filesystem::create_directories(workspace_.stagingFolder());
    return workspace_.stagingFolder();
}

// Called for its throw alone; the value is dropped.
void NfeDownload::requireProductInvoiceApi() const {
    settings_.require("UrlApiNFeXml");
}

std::string NfeDownload::productInvoiceUrl(const std::string& key) const {
    return settings_.require("UrlApiNFeXml") + "/ProductInvoices/" + key + "/xml";
}

// Unlike the API address, no slash is put in before the key, so the setting must already end where
// the key belongs.
std::string NfeDownload::consultationPage(const std::string& key) const {
    return settings_.require("UrlPaginaConsultaNFe") + key;
}

std::vector<std::string> NfeDownload::sitePages(const std::string& key) const {
    return {settings_.require("UrlPaginaExtensaoNFe"), consultationPage(key),
            settings_.require("UrlPaginaVisualizadorNFe")};
}

bool NfeDownload::BaixarArquivoURL(const std::string& url, const std::filesystem::path& file, std::uint64_t maxBody,
                                   Redirects redirects) {
    try {
        // Declared inside the try and before the sink that refers to it: its own exceptions also
        // end as false, and it outlives the transfer that writes to it.
        store::AtomicFile out(file);
        FileSink sink(out);
        // No cache of our own is kept; asking intermediaries for a fresh copy stands in for clearing one.
        const HttpResponse answer = http_.send(
            {"GET", url, {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}}, {}, maxBody, redirects}, sink);
        // An empty answer (204, or a success without a body) is no file; the temporary goes with `out`.
        if (answer.status < 200 || answer.status >= 400 || out.size() == 0) return false;
        // The target is replaced only here; an earlier return or an exception leaves it as it was.
        out.commit();
        return true;
    } catch (const std::exception&) {
        return false; // every failure, of the transfer or of the file, is a download that did not happen
    }
}

bool NfeDownload::downloadOne(const std::string& key, const std::filesystem::path& file) {
    // The address is built outside BaixarArquivoURL's try, so an unset setting throws instead of
    // passing for a failed download. The defaults apply: at most 16 MiB, with redirects to http or
    // https.
    return BaixarArquivoURL(productInvoiceUrl(key), file);
}

std::vector<KeyDownload> NfeDownload::downloadKeys(const std::vector<std::string>& entries, store::Progress& progress) {
    // Checked even for an empty list, before the folder is made or a line is logged.
    requireProductInvoiceApi();
    const auto folder = stagingFolder();
    progress.log(kSeparator);
    progress.log("Baixando XMLs...");
    std::vector<KeyDownload> results;
    for (const auto& entry : entries) {
        // A stop is noticed only between entries: a running download finishes first, and the
        // entries not reached get no result.
        if (progress.stopRequested()) break;
        KeyDownload result{entry, nfe::accessKeyIn(entry), {}, {}};
        if (result.key.empty()) {
            result.error = kKeyWithoutDigits;
            progress.log(std::string(kKeyWithoutDigits) + " (" + trimmed(entry) + ")");
        } else if (const auto file = folder / (result.key + ".xml"); downloadOne(result.key, file)) {
            result.file = file;
            progress.log(result.key + ".xml");
        } else {
            // This failure goes into the result and not into the log, so the caller has to read it
            // there.
            result.error = "Falha ao baixar a chave " + result.key;
        }
        // All three outcomes arrive here, so results[i] belongs to entries[i] even after an early
        // stop.
        results.push_back(std::move(result));
    }
    progress.log(kSeparator);
    return results;
}

// Posts the key both in the path and as the body. The setting is read outside the try, so an unset
// one still throws, while a transport failure only gives false.
bool NfeDownload::requestViewerData(const std::string& key, store::Progress& progress) {
    const std::string url = settings_.require("UrlServicoNFeDados") + "/" + key;
    HttpResponse answer;
    try {
        Headers headers = kJsonAcceptHeaders;
        // The header goes into a copy, which leaves the shared kJsonAcceptHeaders unchanged.
        headers.insert(headers.begin(), {"Content-Type", "application/json"});
        // No limit is named, so the default of 1 MiB holds; AnswerTooLarge is a TransportError and
        // is caught below as well.
        answer = http_.send({"POST", url, headers, key});
    } catch (const TransportError&) {
        return false; // the data request only informs; its failures are not reported
    }
    if (answer.status >= 500) return false;
    try {
        lastDataJson_ = indentedJson(answer.body);
    } catch (const std::runtime_error& refused) {
        // The assignment did not happen when indentedJson threw, so without this the text of an
        // earlier key would stay behind.
        lastDataJson_.clear();
        progress.log("Erro: " + std::string(refused.what()));
        return false;
    }
    return true;
}

ViewerXml NfeDownload::fetchViewerXml(std::string_view keyText, store::Progress& progress) {
    const std::string key = downloadKey(keyText);
    // Both settings are read before the first request, so an unset one throws with nothing sent.
    const std::string xmlUrl = settings_.require("UrlServicoNFeXml") + "/" + key;
    const std::string origin = originOf(settings_.require("UrlPaginaVisualizadorNFe"));
    // The outcome decides only what is logged; the XML request follows either way.
    if (requestViewerData(key, progress)) {
        progress.log("-------------NFe encontrada--------------");
        progress.log(lastDataJson_ + "\n" + key);
    }

    const HttpResponse answer = http_.send({"POST", xmlUrl, viewerXmlHeaders(xmlUrl, origin), key, kXmlAnswerLimit});
    // Only 500 and above fails by status: a 404 with a body is returned as the text, so a normal
    // return does not prove that an invoice came.
    if (answer.status >= 500)
        throw std::runtime_error("O serviço respondeu " + std::to_string(answer.status) + " a " + xmlUrl);
    if (answer.body.empty())
        throw std::runtime_error("O serviço respondeu " + std::to_string(answer.status) + " sem conteúdo a " + xmlUrl);
    return {key, answer.body};
}

std::filesystem::path NfeDownload::saveViewerXml(const ViewerXml& xml) const {
    // The file name relies on a key that went through downloadKey, as fetchViewerXml's does.
    const auto file = stagingFolder() / (xml.key + ".xml");
    store::writeFileAtomically(file, withCrLf(xml.xml));
    return file;
}

std::string NfeDownload::checkViewerData(std::string_view keyText, store::Progress& progress) {
    requestViewerData(nfe::accessKeyIn(keyText), progress);
    return lastDataJson_;
}

Base64Pdf NfeDownload::saveBase64Pdf(const std::string& base64, const std::filesystem::path& file) const {
    try {
        // Characters outside the alphabet, line breaks and blanks included, are skipped.
        const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(base64));
        // Tested before the write, so an existing file stays untouched when nothing was decoded.
        if (bytes.isEmpty())
            throw std::runtime_error("o texto não tem conteúdo em base64; nenhum arquivo foi gravado.");
        // The explicit length keeps zero bytes, which binary PDF data may contain.
        store::writeFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return {true, "Arquivo PDF gerado com sucesso em: " + file.string()};
    } catch (const std::exception& error) {
        // Decoding and writing errors alike become a message, so callers test `written` instead of
        // catching.
        return {false, std::string("Erro ao gerar o arquivo PDF: ") + error.what()};
    }
}

} // namespace gondar::web
