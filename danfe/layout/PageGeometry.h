#pragma once
// A4 portrait in layout units (1/96 inch) and the printable area the margins leave.
#include "danfe/data/RendererSettings.h"

#include <QRectF>
#include <QSizeF>

namespace gondar::danfe {

inline constexpr double kUnidadesPorMm = 96.0 / 25.4;
inline constexpr double kUnidadesPorPonto = 96.0 / 72.0;
inline constexpr double kLarguraA4Mm = 210.0;
inline constexpr double kAlturaA4Mm = 297.0;

inline constexpr double kLarguraBanda = 742.0;
inline constexpr double kLarguraQuadro = 740.0;
// A measure that exceeds its room by rounding alone still fits.
inline constexpr double kFolgaDeMedida = 0.01;

inline constexpr double MmParaUnidades(double mm) {
    return mm * kUnidadesPorMm;
}
inline constexpr double PontosParaUnidades(double pt) {
    return pt * kUnidadesPorPonto;
}

inline QSizeF TamanhoPaginaA4() {
    return {MmParaUnidades(kLarguraA4Mm), MmParaUnidades(kAlturaA4Mm)};
}

// The part of the page inside the margins of the settings.
inline QRectF AreaImprimivel(const RendererSettings& settings) {
    const QSizeF page = TamanhoPaginaA4();
    const double left = MmParaUnidades(settings.MargemEsquerda);
    const double top = MmParaUnidades(settings.MargemSuperior);
    const double right = MmParaUnidades(settings.MargemDireita);
    const double bottom = MmParaUnidades(settings.MargemInferior);
    return {left, top, page.width() - left - right, page.height() - top - bottom};
}

} // namespace gondar::danfe
