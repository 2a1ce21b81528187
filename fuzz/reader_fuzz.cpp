// Arbitrary bytes into the NF-e collection's text load. A load may give documents, no document, or one of the
// reader's documented errors; any other exception, a crash, a hang or a sanitizer report is a finding.
#include "nfe/model/NotasFiscais.h"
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

void load(std::string_view text) {
    gondar::nfe::TNotasFiscais notas;
    try {
        notas.LoadFromString(text);
    } catch (const gondar::nfe::ConvertError& error) {
        // "'<text>' is not a valid integer value"; the text may hold a NUL, which cuts what() short.
        if (std::string_view(error.what()).starts_with("'"))
            return;
        std::fprintf(stderr, "malformed conversion error: %s\n", error.what());
        std::abort();
    } catch (const std::exception& error) {
        if (isDocumentedMessage(error.what()))
            return;
        std::fprintf(stderr, "undocumented error: %s\n", error.what());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    load(bytes);                                  // taken as UTF-8 text
    load(gondar::text::cp1252ToUtf8(bytes));     // the same bytes as a file load sees them
    return 0;
}
