// The issuer's logo: each kind of image file printed in the issuer box with its aspect kept, the name and address
// beside it; a missing or unreadable file prints none and says so in one line.
#include "danfe/data/Logo.h"
#include "DanfeDocuments.h"
#include "LayoutTestSupport.h"
#include "danfe/layout/PageGeometry.h"
#include "danfe/layout/PortraitLayout.h"
#include "danfe/output/DanfeRenderer.h"

#include <QColor>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

namespace fs = std::filesystem;

// One case of the parameterised test: the name shown in the test's title, the file that SetUp
// writes, and the aspect expected both after loading and in the laid-out page.
struct TipoDeLogo {
    const char* nome;
    const char* arquivo;
    double proporcao; // width over height of the drawing
};

// Paints the upper half red and leaves the rest transparent where the format has an alpha channel.
// A loader that cropped to the painted part would turn the 200 by 100 PNG into 200 by 50, aspect
// 4.0 instead of 2.0. The function returns void because a fatal gtest assertion needs that; a
// failure leaves only this function, not SetUp.
void gravarImagem(const fs::path& arquivo, int largura, int altura, const char* formato) {
    QImage imagem(largura, altura, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    for (int y = 0; y < altura / 2; ++y)
        for (int x = 0; x < largura; ++x)
            imagem.setPixelColor(x, y, QColor(200, 0, 0));
    ASSERT_TRUE(imagem.save(QString::fromStdString(arquivo.string()), formato));
}

// The temporary stream closes at the end of the statement, so the file is complete before it is
// read. The rectangle covers only the upper half of the 300 by 100 drawing: the aspect must come
// from the declared size, 3.0, not from what is drawn, 6.0.
void gravarSvg(const fs::path& arquivo) {
    std::ofstream(arquivo) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100">)"
                           << R"(<rect x="0" y="0" width="300" height="50" fill="#0000C8"/></svg>)";
}

// Counts over all pages and bands, so a logo placed outside the issuer band would be noticed too.
int contarImagens(const std::vector<Page>& paginas) {
    int n = 0;
    for (const auto& pagina : paginas)
        for (const auto& faixa : pagina.bands)
            n += static_cast<int>(elementos<ImageElement>(faixa).size());
    return n;
}

// gtest makes a new fixture for each case, so each one gets its own folder with all three files,
// although it loads just one.
class LogoDoEmitente : public ::testing::TestWithParam<TipoDeLogo> {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta_.isValid());
        const fs::path p(pasta_.path().toStdString());
        gravarImagem(p / "transparente.png", 200, 100, "PNG");
        gravarImagem(p / "foto.jpg", 80, 160, "JPEG");
        gravarSvg(p / "desenho.svg");
    }
    fs::path pasta() const { return pasta_.path().toStdString(); }

private:
    // Deletes the folder with its files when the fixture is destroyed, so paths from pasta() must
    // not be used after the test.
    QTemporaryDir pasta_;
};

TEST_P(LogoDoEmitente, PrintedInTheIssuerBoxWithItsAspectAndTheAddressBeside) {
    const auto tipo = GetParam();
    const auto logo = CarregarLogo(tipo.arquivo, pasta()); // relative to the workspace folder
    ASSERT_FALSE(logo.imagem.isNull()) << logo.aviso;
    EXPECT_EQ(logo.aviso, "");
    EXPECT_NEAR(static_cast<double>(logo.imagem.width()) / logo.imagem.height(), tipo.proporcao, 0.02);

    RendererSettings settings;
    settings.Logo = logo.imagem;
    auto nota = notaAutorizada();
    // A name too long for one line beside the logo, so the layout has to wrap it in the narrower
    // space.
    nota.emit.xNome = "COMERCIO IMPORTACAO EXPORTACAO DE PRODUTOS ALIMENTICIOS LTDA";
    const auto paginas = LayoutRetrato(nota, settings);
    for (const auto& pagina : paginas) {
        const auto* emitente = banda(pagina, "rlbEmitente");
        ASSERT_NE(emitente, nullptr);
        const auto imagens = elementos<ImageElement>(*emitente);
        ASSERT_EQ(imagens.size(), 1u);
        const double esquerda = AreaImprimivel(settings).left();
        // Element rectangles are in page coordinates. Taking off the left margin and the band's
        // top makes them comparable with the issuer box, which starts at 0,0 in the band.
        const QRectF r = imagens[0]->rect.translated(-esquerda, -emitente->top); // in the band
        EXPECT_NEAR(r.width() / r.height(), tipo.proporcao, 0.02) << "aspect ratio lost";
        EXPECT_TRUE(QRectF(0, 0, 273, 116).contains(r)) << "outside the issuer box";
        // The longer side must reach 90 units: at aspect 3.0 that is at least about 90 by 30, at
        // 0.5 about 45 by 90. A tiny logo would pass the aspect and containment checks alone.
        EXPECT_GE(std::max(r.width(), r.height()), 90.0) << "the logo does not use its area";
        // Name and address: beside the logo, inside the issuer box, whole.
        for (const std::string& linha : {std::string("COMERCIO IMPORTACAO"), std::string("TEL: (11)3333-4444")}) {
            const TextElement* texto = nullptr;
            // Searches for a part of a line, since where the long name wraps depends on the font's
            // widths.
            for (const auto* t : elementos<TextElement>(*emitente))
                for (const auto& l : t->lines)
                    if (l.find(linha) != std::string::npos) texto = t;
            ASSERT_NE(texto, nullptr) << linha;
            const QRectF caixa = texto->box.translated(-esquerda, -emitente->top);
            EXPECT_GE(caixa.left(), r.right()) << linha;
            EXPECT_LE(caixa.right(), 273.0) << linha;
            // A set clip flag would let the painter cut the text at its box.
            EXPECT_FALSE(texto->clip) << linha;
        }
    }
    // The page model's text form records it.
    EXPECT_NE(SerializePages(paginas).find("  image "), std::string::npos);
}

// The aspects follow from the sizes written in SetUp: 200/100, 80/160 and 300/100.
INSTANTIATE_TEST_SUITE_P(Tipos, LogoDoEmitente,
                         ::testing::Values(TipoDeLogo{"pngTransparente", "transparente.png", 2.0},
                                           TipoDeLogo{"jpeg", "foto.jpg", 0.5}, TipoDeLogo{"svg", "desenho.svg", 3.0}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST(LogoDoEmitenteAusente, AMissingOrUnreadableFilePrintsNoLogoAndSaysSoInOneLine) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const fs::path p(pasta.path().toStdString());
    // The file exists but holds no image, so this case fails at decoding, while ausente.png fails
    // at opening.
    std::ofstream(p / "quebrado.png") << "not an image";
    nfe::TNotasFiscais notas;
    notas.Add().NFe = notaAutorizada();
    TDANFeRenderer renderer(notas);
    for (const char* nome : {"ausente.png", "quebrado.png"}) {
        const std::string aviso = renderer.Logo(nome, p);
        // The warning must name the full path, folder included, not just the name passed in.
        EXPECT_NE(aviso.find((p / nome).string()), std::string::npos) << aviso;
        EXPECT_EQ(aviso.find('\n'), std::string::npos);
        EXPECT_EQ(contarImagens(renderer.PaginasDANFE()), 0) << nome;
    }
    EXPECT_EQ(renderer.Logo("", p), "") << "no name, nothing to say";
}

} // namespace
