#pragma once
// Writes laid-out pages to a PDF file.
#include "danfe/layout/PageModel.h"
#include "danfe/output/PdfDocumentInfo.h"

#include <QByteArray>
#include <QIODevice>

#include <filesystem>
#include <vector>

namespace gondar::danfe {

// The pages as one A4 PDF with the document information; an existing file is replaced. Throws
// std::runtime_error when the file cannot be written.
void GravarPdf(const std::vector<Page>& pages, const std::filesystem::path& arquivo, const InformacoesPdf& info);

// The same into any open device (a buffer for measuring, for instance).
void GravarPdf(const std::vector<Page>& pages, QIODevice& destino, const InformacoesPdf& info);

} // namespace gondar::danfe
