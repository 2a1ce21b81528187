// Arbitrary bytes into the NF-e collection's text load. A load may give documents, no document, or one of the
// reader's documented errors; any other exception, a crash, a hang or a sanitizer report is a finding.
// Each document is also read a second time with plain scans instead of the tag index: both reads must agree. The
// reader's block-wise substring searches are checked against plain searches over the same bytes.
#include "nfe/model/NotasFiscais.h"
#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/DocumentPreparation.h"
#include "nfe/reader/DocumentSplitter.h"
#include "nfe/reader/NFeR.h"
#include "nfe/reader/ReaderErrors.h"
#include "nfe/reader/fast/TextScan.h"
#include "nfe/text/Cp1252.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

bool isDocumentedMessage(std::string_view message) {
    return message == "Não encontrei o atributo: Id" || message == "Não encontrei o atributo: versao" ||
           message == "Invalid argument to date encode" || message == "Invalid argument to time encode" ||
           message == "NF-e com mais de 990 itens";
}

[[noreturn]] void finding(const char* what, const char* detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail);
    std::abort();
}

// The message of a documented failure, or "" when the call succeeds; anything else aborts.
template <typename Load> std::string outcome(Load&& load) {
    try {
        load();
        return {};
    } catch (const gondar::nfe::ConvertError& error) {
        // "'<text>' is not a valid integer value"; the text may hold a NUL, which cuts what() short.
        if (!std::string_view(error.what()).starts_with("'")) finding("malformed conversion error", error.what());
        return error.what();
    } catch (const std::exception& error) {
        if (!isDocumentedMessage(error.what())) finding("undocumented error", error.what());
        return error.what();
    }
}

void load(std::string_view text) {
    gondar::nfe::TNotasFiscais notas;
    outcome([&] { notas.LoadFromString(text); });
}

// Reads every document of the file's bytes twice, with and without the index, and compares the documents.
void compareSearches(std::string_view bytes) {
    const std::string ansi = gondar::nfe::cleanedMarkup(gondar::nfe::decodeNfeBytes(std::string(bytes)));
    gondar::nfe::DocumentSplitter splitter(ansi);
    while (const auto document = splitter.next()) {
        const std::string prepared = gondar::nfe::preparedDocument(*document);
        gondar::nfe::TNFe indexed;
        gondar::nfe::TNFe scanned;
        gondar::nfe::TNFeR indexedReader(indexed);
        gondar::nfe::TNFeR scannedReader(scanned);
        scannedReader.Leitor.BuscaIndexada = false;
        indexedReader.DefinirArquivo(prepared);
        scannedReader.DefinirArquivo(prepared);
        const std::string indexedOutcome = outcome([&] { indexedReader.LerDocumento(); });
        const std::string scannedOutcome = outcome([&] { scannedReader.LerDocumento(); });
        if (indexedOutcome != scannedOutcome)
            finding("indexed and scanned reads fail differently", indexedOutcome.c_str());
        if (!(indexed == scanned)) finding("indexed and scanned reads differ", "document");
        if (!indexedOutcome.empty()) return; // a load stops at the first failing document
    }
}

// The searches the reader makes over whole texts, against the plain ones.
void compareScans(std::string_view text) {
    static constexpr std::string_view kPatterns[] = {
        "</NFe>",     "<det nItem=", "</det>", "\r\n",
        "<signature", "<total",      "?>",     " xmlns=\"http://www.portalfiscal.inf.br/nfe\""};
    const auto upper = [](char c) { return gondar::nfe::scan::asciiUpper(c); };
    for (const std::string_view pattern : kPatterns) {
        if (gondar::nfe::scan::find(text, pattern) != text.find(pattern)) finding("search differs", pattern.data());
        std::size_t plain = std::string_view::npos;
        for (std::size_t at = 0; plain == std::string_view::npos && at + pattern.size() <= text.size(); ++at) {
            bool same = true;
            for (std::size_t i = 0; same && i < pattern.size(); ++i)
                same = upper(text[at + i]) == upper(pattern[i]);
            if (same) plain = at;
        }
        if (gondar::nfe::scan::findIgnoringCase(text, pattern) != plain)
            finding("search in either case differs", pattern.data());
    }
    static constexpr std::string_view kClosingTags[] = {"</NFe>", "</nfeProc>", "</procNFe>"};
    std::size_t found[3];
    gondar::nfe::scan::findEach(text, kClosingTags, found);
    for (std::size_t i = 0; i < 3; ++i)
        if (found[i] != text.find(kClosingTags[i])) finding("search of each differs", kClosingTags[i].data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string asFileReadsIt = gondar::text::cp1252ToUtf8(bytes);
    load(bytes);         // taken as UTF-8 text
    load(asFileReadsIt); // each byte taken as one Windows-1252 character
    compareSearches(bytes); // as a file load decodes them
    compareScans(bytes);
    return 0;
}
