#pragma once
// A PDF written straight from the page model: frames, lines, fills, bars and images as path operators, texts as
// text in the standard fonts whose metrics equal the Liberation faces the layout measures with (Times for Liberation
// Serif, Helvetica for Liberation Sans, WinAnsiEncoding), streams compressed, nothing embedded but images.
#include "danfe/layout/PageModel.h"
#include "danfe/output/PdfDocumentInfo.h"

#include <QByteArray>

#include <filesystem>
#include <memory>
#include <vector>

namespace gondar::danfe {

inline constexpr const char* kProdutorPdf = "Gondar";

// A PDF built page by page, so that a long report never holds all its pages at once.
class EscritorPdfDoModelo {
public:
    explicit EscritorPdfDoModelo(InformacoesPdf info);
    ~EscritorPdfDoModelo();
    EscritorPdfDoModelo(const EscritorPdfDoModelo&) = delete;
    EscritorPdfDoModelo& operator=(const EscritorPdfDoModelo&) = delete;

    void adicionar(const Page& page);
    // The whole file; the writer is done with.
    QByteArray fechar();
    // Written to a file, replacing it; throws std::runtime_error "Erro ao gerar PDF. Arquivo: <file> não pode ser
    // gravado" when it cannot be written.
    void gravar(const std::filesystem::path& arquivo);

private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};

// The whole PDF file.
QByteArray PdfDoModelo(const std::vector<Page>& pages, const InformacoesPdf& info);

// Written to a file, replacing it; throws std::runtime_error "Erro ao gerar PDF. Arquivo: <file> não pode ser
// gravado" when it cannot be written.
void GravarPdfDoModelo(const std::vector<Page>& pages, const std::filesystem::path& arquivo,
                       const InformacoesPdf& info);

// A UTF-8 text in WinAnsiEncoding (Windows-1252): every Portuguese letter has its byte; others become '?'.
QByteArray TextoWinAnsi(const std::string& utf8);

} // namespace gondar::danfe
