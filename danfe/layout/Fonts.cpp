#include "danfe/layout/Fonts.h"

#include "danfe/layout/PageGeometry.h"
#include "nfe/text/Cp1252.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

#include <array>
#include <bitset>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <unordered_map>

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

// Characters of numbers and dates; those of them that kern with none of the others are measured by adding advances.
constexpr std::string_view kCaracteresDeNumeros = "0123456789 .,-+/:%()";

// The measurements of one font: Qt's metrics, the advances of the characters met so far, and which characters of
// numbers never kern, for which a sum of advances is exactly the shaped width.
struct Medidas {
    explicit Medidas(const QFont& fonte, const QImage& dispositivo)
        : metricas(fonte, &dispositivo), ascendente(metricas.ascent()), descendente(metricas.descent()) {
        latin1.fill(-1.0);
        for (char32_t c = 0; c < 0x80; ++c) // ASCII measured up front: the sum of advances then needs no check
            avanco(c);
        for (char c : kCaracteresDeNumeros)
            semKerning.set(static_cast<unsigned char>(c));
        for (char a : kCaracteresDeNumeros)
            for (char b : kCaracteresDeNumeros)
                if (metricas.horizontalAdvance(QString(QChar(a)) + QChar(b)) !=
                    avanco(char32_t(a)) + avanco(char32_t(b))) {
                    semKerning.reset(static_cast<unsigned char>(a));
                    semKerning.reset(static_cast<unsigned char>(b));
                }
    }

    double avanco(char32_t c) {
        if (c < latin1.size()) {
            if (latin1[c] < 0.0) latin1[c] = metricas.horizontalAdvance(QChar(static_cast<char16_t>(c)));
            return latin1[c];
        }
        auto [posicao, nova] = outros.try_emplace(c, 0.0);
        if (nova) {
            const char32_t texto[] = {c};
            posicao->second = metricas.horizontalAdvance(QString::fromUcs4(texto, 1));
        }
        return posicao->second;
    }

    // The sum of advances when every character is one that never kerns; negative otherwise.
    template <typename Texto> double somaSemKerning(const Texto& texto) const {
        double soma = 0.0;
        for (const auto c : texto) {
            const auto codigo = static_cast<unsigned>(static_cast<std::make_unsigned_t<decltype(c)>>(c));
            if (codigo >= semKerning.size() || !semKerning.test(codigo)) return -1.0;
            soma += latin1[codigo];
        }
        return soma;
    }

    // The width of a text Qt shapes, kept for the short ones: labels and headings come back on every page.
    double larguraModelada(const QString& texto) {
        if (texto.size() > kMaiorTextoGuardado) return metricas.horizontalAdvance(texto);
        if (modelados.size() >= kTextosGuardados) modelados.clear(); // values of many documents: start over
        auto [posicao, nova] = modelados.try_emplace(texto, 0.0);
        if (nova) posicao->second = metricas.horizontalAdvance(texto);
        return posicao->second;
    }

    static constexpr qsizetype kMaiorTextoGuardado = 24;
    static constexpr std::size_t kTextosGuardados = 4096;

    QFontMetricsF metricas;
    double ascendente;
    double descendente;
    std::array<double, 256> latin1{}; // -1 until measured; ASCII always is
    std::bitset<128> semKerning;
    std::map<char32_t, double> outros;
    std::unordered_map<QString, double> modelados;
};

// Measuring happens against a 96-dpi image, so that one pixel is one unit whatever the screen says.
Medidas& medidas(const FontSpec& spec) {
    static const QImage dispositivo96 = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    // Never freed: the metrics must not outlive the application object at process exit.
    thread_local auto* cache = new std::map<ChaveFonte, std::unique_ptr<Medidas>>;
    // Reports and tables measure one font many times in a row.
    thread_local Medidas* ultima = nullptr;
    thread_local FontSpec ultimaSpec;
    if (ultima && ultimaSpec == spec) return *ultima;
    auto& entrada = (*cache)[chave(spec)];
    if (!entrada) {
        CarregarFontesDanfe();
        entrada = std::make_unique<Medidas>(FonteQt(spec, 96.0), dispositivo96);
    }
    ultima = entrada.get();
    ultimaSpec = spec;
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
    auto& m = medidas(spec);
    const double soma =
        m.somaSemKerning(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
    return soma >= 0.0 ? soma : m.larguraModelada(text);
}

double LarguraTexto(const FontSpec& spec, std::string_view utf8) {
    auto& m = medidas(spec);
    const double soma = m.somaSemKerning(utf8);
    return soma >= 0.0 ? soma : m.larguraModelada(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

double LarguraPorAvancos(const FontSpec& spec, std::string_view utf8) {
    auto& m = medidas(spec);
    double soma = 0.0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) {
            soma += m.latin1[byte];
            ++pos;
        } else {
            soma += m.avanco(text::decodeUtf8(utf8, pos));
        }
    }
    return soma;
}

double Ascendente(const FontSpec& spec) {
    return medidas(spec).ascendente;
}
double Descendente(const FontSpec& spec) {
    return medidas(spec).descendente;
}
double AlturaLinha(const FontSpec& spec) {
    const auto& m = medidas(spec);
    return m.ascendente + m.descendente;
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
