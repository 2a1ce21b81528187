// The load operations of the NF-e collection: file or text in, one NotaFiscal per document out.
#include "nfe/model/NotasFiscais.h"
#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/DocumentPreparation.h"
#include "nfe/reader/DocumentSplitter.h"
#include "nfe/reader/NFeR.h"
#include "nfe/reader/ReaderErrors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace gondar::nfe {
namespace {

[[noreturn]] void cannotOpen(const std::string& path, int error) {
    std::error_code ignored;
    const std::string fullPath = std::filesystem::absolute(path, ignored).string();
    throw FileOpenError("Cannot open file \"" + (fullPath.empty() ? path : fullPath) + "\". " + std::strerror(error));
}

// The file's bytes as they are; decodeNfeBytes decides what they stand for.
std::string fileBytes(const std::string& path) {
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) cannotOpen(path, errno);
    std::string bytes;
    // Read straight into the text when the size is known, instead of growing it piece by piece.
    std::error_code unknown;
    const auto expected = std::filesystem::file_size(path, unknown);
    errno = 0;
    if (!unknown && expected > 0 && expected <= (std::size_t{1} << 32)) {
        bytes.resize(static_cast<std::size_t>(expected));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    }
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, count);
    if (std::ferror(file.get())) cannotOpen(path, errno != 0 ? errno : EIO);
    return bytes;
}

void readDocument(NotaFiscal& nota, std::string_view ansiDocument) {
    nota.XMLOriginal = xmlOriginal(ansiDocument);
    nota.XMLAssinado = holdsSignature(nota.XMLOriginal) ? nota.XMLOriginal : std::string();
    TNFeR reader(nota.NFe);
    reader.DefinirArquivo(preparedDocument(ansiDocument));
    reader.LerDocumento();
}

// Appends and reads one item per document of a decoded text; a failing document stops the load with its error.
// The text is split with its comments gone and its tags tidied, and each document keeps that form as XMLOriginal.
void loadDocuments(TNotasFiscais& notas, std::string_view ansiText) {
    const std::string cleaned = cleanedMarkup(ansiText);
    DocumentSplitter splitter(cleaned);
    while (const auto document = splitter.next())
        readDocument(notas.Add(), *document);
}

} // namespace

bool NotaFiscal::LerTextoDocumento(std::string_view text) {
    readDocument(*this, reduceToAnsi(text));
    return true;
}

// `generate` would have the writer regenerate each document's XML; this program never asks for it.
bool TNotasFiscais::LoadFromString(std::string_view text, bool /*generate*/) {
    loadDocuments(*this, decodeNfeText(reduceToAnsi(text)));
    return Count() > 0;
}

bool TNotasFiscais::LoadFromFile(const std::string& path, bool /*generate*/) {
    const int before = Count();
    loadDocuments(*this, decodeNfeBytes(fileBytes(path)));
    for (int i = before; i < Count(); ++i)
        Items(i).NomeArq = path;
    return Count() > 0;
}

} // namespace gondar::nfe
