#pragma once
// The page model painted through QPainter into QPdfWriter: the reference our own PDF writer is compared with in
// the tests and the benchmark. The program itself writes every PDF with danfe/output/PdfModelWriter.
#include "danfe/layout/PageModel.h"
#include "danfe/output/PdfDocumentInfo.h"
#include "danfe/paint/PagePainter.h"

#include <QFile>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace gondar::danfe {

// The pages as one A4 PDF with the document information into an open device.
inline void GravarPdf(const std::vector<Page>& pages, QIODevice& destino, const InformacoesPdf& info) {
    QPdfWriter writer(&destino);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(1200);
    writer.setTitle(QString::fromStdString(info.titulo));
    writer.setCreator(QString::fromStdString(info.criador));
    writer.setDocumentXmpMetadata(MetadadosXmp(info));
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("Erro ao gerar PDF.");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.newPage();
        PintarPaginaNoDispositivo(painter, pages[i]);
    }
    if (!painter.end()) throw std::runtime_error("Erro ao gerar PDF.");
}

// The same into a file, replaced.
inline void GravarPdf(const std::vector<Page>& pages, const std::filesystem::path& arquivo,
                      const InformacoesPdf& info) {
    QFile file(QString::fromStdString(arquivo.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Erro ao gerar PDF. Arquivo: " + arquivo.string() + " não pode ser gravado");
    GravarPdf(pages, file, info);
}

} // namespace gondar::danfe
