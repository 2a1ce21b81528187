#pragma once
// A PDF written straight from the page model: frames, lines, fills, bars and images as path operators, texts as
// text in the standard fonts whose metrics equal the Liberation faces the layout measures with (Times for Liberation
// Serif, Helvetica for Liberation Sans, WinAnsiEncoding), streams compressed, nothing embedded but images.
#include "danfe/layout/PageModel.h"
#include "danfe/output/PdfDocumentInfo.h"

#include <QByteArray>

#include <filesystem>
#include <vector>

namespace gondar::danfe {

inline constexpr const char* kProdutorPdf = "Gondar";

// The whole PDF file.
QByteArray PdfDoModelo(const std::vector<Page>& pages, const InformacoesPdf& info);

// Written to a file, replacing it; throws std::runtime_error "Erro ao gerar PDF. Arquivo: <file> não pode ser
// gravado" when it cannot be written.
void GravarPdfDoModelo(const std::vector<Page>& pages, const std::filesystem::path& arquivo,
                       const InformacoesPdf& info);

// A UTF-8 text in WinAnsiEncoding (Windows-1252): every Portuguese letter has its byte; others become '?'.
QByteArray TextoWinAnsi(const std::string& utf8);

} // namespace gondar::danfe
