#pragma once
// The downloads of NF-e XML files by access key: the plain GET of the NF-e XML API, one key into a chosen file
// or every key of a list into the staging folder; the viewer service's data and XML requests; and base64 text
// written as a PDF file.
#include "store/progress/Progress.h"
#include "store/workspace/PrivateFolder.h"
#include "store/workspace/Settings.h"
#include "store/workspace/Workspace.h"
#include "web/http/HttpClient.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::web {

inline constexpr const char* kKeyWithoutDigits = "Chave de acesso sem dígitos: nada foi baixado.";

// What became of one entry of a key list.
struct KeyDownload {
    std::string entry;          // as the list held it
    std::string key;            // the key it holds; empty when it holds no digit
    std::filesystem::path file; // the file written; empty when nothing was
    std::string error;          // why nothing was written: kKeyWithoutDigits, or "Falha ao baixar a chave <key>"

    bool written() const { return !file.empty(); }
};

// The XML the viewer service gave for a key.
struct ViewerXml {
    std::string key;
    std::string xml; // the answer's text, whatever its status below 500
};

// How the base64 text ended: the file written or not, and the message that says so.
struct Base64Pdf {
    bool written = false;
    std::string message; // "Arquivo PDF gerado com sucesso em: <file>" or "Erro ao gerar o arquivo PDF: <why>"
};

class NfeDownload {
public:
    NfeDownload(const store::Workspace& workspace, const store::Settings& settings, HttpClient& http)
        : workspace_(workspace), settings_(settings), http_(http) {}

    // A fresh GET of the URL into the file, streamed through a temporary file beside it; true on a success status
    // with a body of 1 to `maxBody` bytes. The file is replaced only on success. `redirects` says where the answer
    // may send the request on.
    bool BaixarArquivoURL(const std::string& url, const std::filesystem::path& file,
                          std::uint64_t maxBody = kXmlAnswerLimit, Redirects redirects = Redirects::HttpOrHttps);

    // The NF-e XML of one key into the file; false when the API gave none. Throws when UrlApiNFeXml is unset.
    bool downloadOne(const std::string& key, const std::filesystem::path& file);
    // Every entry of the list, in order, into the staging folder as key + ".xml": one result per entry, or fewer
    // when the progress asks to stop between them. The list is bracketed by the log's separator lines around
    // "Baixando XMLs...", each written file logs its name and each entry without digits its refusal. Throws before
    // anything is sent when UrlApiNFeXml is unset.
    std::vector<KeyDownload> downloadKeys(const std::vector<std::string>& entries, store::Progress& progress);
    // Throws the message naming UrlApiNFeXml and the settings file when it is unset.
    void requireProductInvoiceApi() const;

    // The staging folder, made when missing.
    std::filesystem::path stagingFolder() const;
    // The consultation page of a key; the three pages "Site" opens for one, in their order.
    std::string consultationPage(const std::string& key) const;
    std::vector<std::string> sitePages(const std::string& key) const;
    bool hasConsultationPage() const { return !settings_.value("UrlPaginaConsultaNFe").empty(); }

    // The viewer service's XML of the key a text holds. Its data request goes first: its answer is logged through
    // the progress under "-------------NFe encontrada--------------" (indented JSON, a line break and the key),
    // and its failures are silent but for an answer nested too deep, whose refusal is logged as an error line.
    // Throws kKeyWithoutDigits before any request for a text without digits, TransportError without an answer,
    // and std::runtime_error for a status of 500 or above or an empty answer.
    ViewerXml fetchViewerXml(std::string_view keyText, store::Progress& progress);
    // The XML text into the staging folder as key + ".xml", UTF-8 with CR LF line ends.
    std::filesystem::path saveViewerXml(const ViewerXml& xml) const;
    // The viewer service's data request for the key a text holds; the indented JSON of its most recent JSON answer
    // (empty when none came), errors ignored but for an answer nested too deep, logged as an error line.
    std::string checkViewerData(std::string_view keyText, store::Progress& progress);

    // Decodes the base64 text (characters outside the alphabet skipped) into the file; text that decodes to
    // nothing is an error and leaves no file.
    Base64Pdf saveBase64Pdf(const std::string& base64, const std::filesystem::path& file) const;
    // nf.pdf in a folder of this process's own, made on first use and removed when the download object goes.
    std::filesystem::path base64PdfFile();

private:
    std::string productInvoiceUrl(const std::string& key) const;
    // The data request: true when it answered with JSON shallow enough to keep, the text in lastDataJson_.
    bool requestViewerData(const std::string& key, store::Progress& progress);

    const store::Workspace& workspace_;
    const store::Settings& settings_;
    HttpClient& http_;
    std::string lastDataJson_; // the data request's most recent answer, as indented JSON text
    store::PrivateFolder pdfFolder_{"gondar-pdf-"};
};

// The key a text holds, as both its request and its file (key + ".xml") name it: its digits and upper-case
// letters from the first digit on, so that nothing else reaches a file name and distinct keys never share a
// file. Throws std::runtime_error with kKeyWithoutDigits when the text holds no digit.
std::string downloadKey(std::string_view text);

} // namespace gondar::web
