#include "danfe/layout/Fonts.h"

#include "danfe/layout/PageGeometry.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace gondar::danfe {

namespace {

constexpr const char* kFamiliaSerif = "Liberation Serif";
constexpr const char* kFamiliaSans = "Liberation Sans";

bool carregarArquivos() {
    bool todos = true;
    for (const char* arquivo : {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSans-Regular.ttf",
                                "LiberationSans-Bold.ttf"}) {
        const QString caminho = QString::fromUtf8(kPastaFontesLiberation) + "/" + arquivo;
        if (QFontDatabase::addApplicationFont(caminho) < 0) todos = false;
    }
    return todos;
}

using ChaveFonte = std::tuple<int, double, bool>;

ChaveFonte chave(const FontSpec& spec) {
    return {static_cast<int>(spec.family), spec.size, spec.bold};
}

// Measuring happens against a 96-dpi image, so that one pixel is one unit whatever the screen says.
const QFontMetricsF& metricas(const FontSpec& spec) {
    static const QImage dispositivo96 = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    // Never freed: the metrics must not outlive the application object at process exit.
    thread_local auto* cache = new std::map<ChaveFonte, std::unique_ptr<QFontMetricsF>>;
    auto& entrada = (*cache)[chave(spec)];
    if (!entrada) {
        CarregarFontesDanfe();
        entrada = std::make_unique<QFontMetricsF>(FonteQt(spec, 96.0), &dispositivo96);
    }
    return *entrada;
}

} // namespace

bool CarregarFontesDanfe() {
    static std::once_flag once;
    static bool carregadas = false;
    std::call_once(once, [] { carregadas = carregarArquivos(); });
    return carregadas;
}

QFont FonteQt(const FontSpec& spec, double deviceDpi) {
    QFont font(QString::fromUtf8(spec.family == FontFamily::Serif ? kFamiliaSerif : kFamiliaSans));
    font.setStyleHint(spec.family == FontFamily::Serif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(spec.size * 72.0 / deviceDpi);
    font.setBold(spec.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double LarguraTexto(const FontSpec& spec, const QString& text) {
    return metricas(spec).horizontalAdvance(text);
}

double LarguraTexto(const FontSpec& spec, std::string_view utf8) {
    return LarguraTexto(spec, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

double Ascendente(const FontSpec& spec) {
    return metricas(spec).ascent();
}
double Descendente(const FontSpec& spec) {
    return metricas(spec).descent();
}
double AlturaLinha(const FontSpec& spec) {
    return metricas(spec).ascent() + metricas(spec).descent();
}

namespace fontes {
FontSpec Serif(double units, bool bold) {
    return {FontFamily::Serif, units, bold};
}
FontSpec Sans(double units, bool bold) {
    return {FontFamily::Sans, units, bold};
}
FontSpec Legenda() {
    return Serif(7.0);
}
FontSpec TituloSecao() {
    return Serif(8.0, true);
}
FontSpec Valor() {
    return Serif(PontosParaUnidades(8.0));
}
FontSpec ValorDuplicata() {
    return Serif(9.0);
}
} // namespace fontes

} // namespace gondar::danfe
