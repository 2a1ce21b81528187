/*
 * Renders laid-out pages to PDF by replaying them through a QPainter on a QPdfWriter. The path
 * overload opens the file and passes it to the device overload, which configures the writer before
 * the painter begins, since the first page starts with the layout and resolution then in force. A
 * painter that fails to begin or end, or a file that fails to open or close, becomes a
 * std::runtime_error.
 */
#include "danfe/output/PdfWriter.h"

#include "danfe/paint/PagePainter.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace gondar::danfe {

namespace {

// A layout unit of 1/96 inch becomes 1200 / 96 = 12.5 device pixels.
constexpr int kResolucaoPdf = 1200;

void prepararEscritor(QPdfWriter& writer, const InformacoesPdf& info) {
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(kResolucaoPdf);
    writer.setTitle(QString::fromStdString(info.titulo));
    writer.setCreator(QString::fromStdString(info.criador));
    writer.setDocumentXmpMetadata(MetadadosXmp(info));
}

// False when the painter could not start on the writer.
bool pintarPaginas(QPdfWriter& writer, const std::vector<Page>& pages) {
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Beginning the painter already opens the first page, so three pages take two calls; one
        // more would leave a blank sheet.
        if (i > 0) writer.newPage();
        PintarPaginaNoDispositivo(painter, pages[i]);
    }
    return painter.end();
}

} // namespace

void GravarPdf(const std::vector<Page>& pages, QIODevice& destino, const InformacoesPdf& info) {
    QPdfWriter writer(&destino);
    prepararEscritor(writer, info);
    if (!pintarPaginas(writer, pages)) throw std::runtime_error("Erro ao gerar PDF.");
}

void GravarPdf(const std::vector<Page>& pages, const std::filesystem::path& arquivo, const InformacoesPdf& info) {
    const QString nome = QString::fromStdString(arquivo.string());
    QFile file(nome);
    // The writer would fail silently on a file it cannot open; a PDF that was not written must not pass for one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Erro ao gerar PDF. Arquivo: " + arquivo.string() + " não pode ser gravado");
    GravarPdf(pages, file, info);
    file.close();
    // Buffered bytes may reach the disk only on closing, so the error is read afterwards.
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("Erro ao gerar PDF. Arquivo: " + arquivo.string() + " não pode ser gravado");
}

} // namespace gondar::danfe
