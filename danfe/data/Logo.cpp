/*
 * Resolves a logo name to a file, loads it and returns the image, or a null image with the log
 * line that explains the failure. The suffix alone chooses between the SVG renderer and Qt's image
 * reader; both paths then share one null check and one pixel-format conversion.
 */
#include "danfe/data/Logo.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#ifdef GONDAR_DANFE_SVG
#include <QSvgRenderer>
#endif

namespace gondar::danfe {

namespace {

constexpr int kLadoSvg = 1200; // the longer side of a rasterised drawing: sharp at 300 dpi in the issuer box

QImage lerSvg(const QString& arquivo) {
#ifdef GONDAR_DANFE_SVG
    QSvgRenderer svg(arquivo);
    if (!svg.isValid()) return {};
    QSizeF tamanho = svg.defaultSize();
    // A drawing without a usable default size is measured by its view box; with neither there are
    // no proportions to scale.
    if (tamanho.isEmpty()) tamanho = svg.viewBoxF().size();
    if (tamanho.isEmpty()) return {};
    tamanho.scale(kLadoSvg, kLadoSvg, Qt::KeepAspectRatio);
    QImage imagem(tamanho.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show wherever the drawing paints
    // nothing.
    imagem.fill(Qt::transparent);
    QPainter painter(&imagem);
    svg.render(&painter);
    return imagem;
#else
    (void)arquivo;
    return {};
#endif
}

} // namespace

LogoCarregado CarregarLogo(const std::string& nome, const std::filesystem::path& pasta) {
    if (nome.empty()) return {};
    std::filesystem::path arquivo(nome);
    if (arquivo.is_relative()) arquivo = pasta / arquivo;
    const QString caminho = QString::fromStdString(arquivo.string());
    if (!QFileInfo(caminho).isFile()) return {{}, "Logotipo não encontrado: " + arquivo.string()};
    QImage imagem;
    if (QFileInfo(caminho).suffix().compare("svg", Qt::CaseInsensitive) == 0) {
        imagem = lerSvg(caminho);
    } else {
        QImageReader leitor(caminho);
        // Applies the orientation stored in the file, so a photo saved sideways prints upright.
        leitor.setAutoTransform(true);
        imagem = leitor.read();
    }
    if (imagem.isNull()) return {{}, "Logotipo ilegível: " + arquivo.string()};
    return {imagem.convertToFormat(imagem.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32), {}};
}

} // namespace gondar::danfe
