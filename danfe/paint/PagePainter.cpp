/*
 * Paints a page by visiting its bands' elements in order with one Pintor, so later elements cover
 * earlier ones. Coordinates stay in layout units and the painter's transform scales them;
 * PintarPaginaNoDispositivo sets that transform before delegating to PintarPagina. Both save and
 * restore the painter, leaving the caller's state as it was.
 */
#include "danfe/paint/PagePainter.h"

#include "danfe/layout/Fonts.h"
#include "danfe/layout/TextPlacement.h"

#include <QPaintDevice>

namespace gondar::danfe {

namespace {

QColor cor(Rgb rgb) {
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

class Pintor {
public:
    explicit Pintor(QPainter& painter) : painter_(painter), dpi_(dpiDe(painter)) {}

    void operator()(const BoxElement& e) {
        if (e.filled) painter_.fillRect(e.rect, cor(e.fill));
        // A Qt pen of width zero still draws a one-pixel line, so a frame without a pen must stop
        // here.
        if (e.pen <= 0.0) return;
        painter_.setPen(QPen(Qt::black, e.pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(e.rect);
    }

    void operator()(const LineElement& e) {
        painter_.setPen(QPen(Qt::black, e.pen, e.dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(e.from, e.to);
    }

    void operator()(const TextElement& e) {
        // The font is set only when it changes. The flag covers the first text, whose font could
        // equal the default-constructed fonte_ and would otherwise never reach the painter.
        if (!fonteDefinida_ || !(fonte_ == e.font)) {
            painter_.setFont(FonteQt(e.font, dpi_));
            fonte_ = e.font;
            fonteDefinida_ = true;
        }
        painter_.setPen(cor(e.color));
        if (e.angle != 0.0) {
            painter_.save();
            // Moving to the centre before rotating makes the text turn about the box's centre, and
            // its origin is then relative to that point. Qt turns clockwise for positive angles,
            // hence the minus: an angle of 90 reads upwards.
            painter_.translate(e.box.center());
            painter_.rotate(-e.angle);
            if (!e.lines.empty()) painter_.drawText(OrigemGirada(e), QString::fromStdString(e.lines.front()));
            painter_.restore();
            return;
        }
        if (e.clip) {
            painter_.save();
            // Intersecting keeps a clip the caller has already set; replacing it could let text
            // spill outside that area.
            painter_.setClipRect(e.box, Qt::IntersectClip);
        }
        const auto origens = OrigensDasLinhas(e);
        for (std::size_t i = 0; i < e.lines.size(); ++i)
            painter_.drawText(origens[i], QString::fromStdString(e.lines[i]));
        if (e.clip) painter_.restore();
    }

    void operator()(const BarsElement& e) {
        for (const auto& bar : e.bars)
            painter_.fillRect(bar, Qt::black);
    }

    void operator()(const ImageElement& e) { painter_.drawImage(e.rect, e.image); }

private:
    static double dpiDe(QPainter& painter) {
        const QPaintDevice* device = painter.device();
        return device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    }

    QPainter& painter_;
    double dpi_;
    FontSpec fonte_;
    bool fonteDefinida_ = false; // restore() brings back the font in force before the clip, so this stays true
};

} // namespace

void PintarPagina(QPainter& painter, const Page& page) {
    CarregarFontesDanfe();
    painter.save();
    // Each page gets its own Pintor because the restore below brings back the caller's font, which
    // a remembered fonte_ would no longer match.
    Pintor pintor(painter);
    for (const auto& band : page.bands)
        for (const auto& element : band.elements)
            std::visit(pintor, element);
    painter.restore();
}

QTransform TransformacaoParaDispositivo(const QPaintDevice& device) {
    return QTransform::fromScale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
}

void PintarPaginaNoDispositivo(QPainter& painter, const Page& page) {
    painter.save();
    // This replaces the caller's transform instead of combining with it, until the restore.
    if (painter.device() != nullptr) painter.setWorldTransform(TransformacaoParaDispositivo(*painter.device()));
    PintarPagina(painter, page);
    painter.restore();
}

} // namespace gondar::danfe
