// Arbitrary bytes into the NF-e collection's text load. A load may give documents, no document, or one of the
// reader's documented errors; any other exception, a crash, a hang or a sanitizer report is a finding.
// Each document is also read a second time with plain scans instead of the tag index: both reads must agree.
#include "nfe/model/NotasFiscais.h"
#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/DocumentPreparation.h"
#include "nfe/reader/DocumentSplitter.h"
#include "nfe/reader/NFeR.h"
#include "nfe/reader/ReaderErrors.h"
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
           message == "Invalid argument to date encode" || message == "Invalid argument to time encode";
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

// Reads every document of the text twice, with and without the index, and compares the documents.
void compareSearches(std::string_view text) {
    const std::string ansi = gondar::nfe::decodeNfeText(gondar::nfe::reduceToAnsi(text));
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string asFileReadsIt = gondar::text::cp1252ToUtf8(bytes);
    load(bytes);         // taken as UTF-8 text
    load(asFileReadsIt); // the same bytes as a file load sees them
    compareSearches(asFileReadsIt);
    return 0;
}
