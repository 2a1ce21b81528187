// The PDF written from the page model, checked from outside on every genuine sample: it looks like the same pages
// painted through QPainter into a PDF, its texts are text, and the key barcode scans. Skips without poppler/zbar.
#include "danfe/output/PdfModelWriter.h"
#include "ExternalTools.h"
#include "LayoutTestSupport.h"
#include "QtPdfReference.h"
#include "danfe/data/DanfeData.h"
#include "danfe/data/ItemValues.h"
#include "danfe/data/TextFormat.h"
#include "danfe/layout/PortraitLayout.h"
#include "nfe/key/KeyCharacters.h"
#include "support/TempWorkspace.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

#include <array>
#include <cstdio>
#include <memory>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> amostras() {
    std::vector<std::string> nomes;
    std::error_code ec;
    for (const auto& entrada : fs::directory_iterator(gondar::testing::sampleNfeDir(), ec))
        if (entrada.path().extension() == ".xml") nomes.push_back(entrada.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// The share of 4 × 4 pixel cells whose mean grey differs by more than a fifth of the scale: glyphs rasterised by
// another font engine pass, anything misplaced or missing does not.
double diferenca(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1.0;
    const QSize celulas = a.size() / 4;
    const QImage ga =
        a.convertToFormat(QImage::Format_Grayscale8).scaled(celulas, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage gb =
        b.convertToFormat(QImage::Format_Grayscale8).scaled(celulas, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long diferentes = 0;
    for (int y = 0; y < ga.height(); ++y) {
        const uchar* la = ga.constScanLine(y);
        const uchar* lb = gb.constScanLine(y);
        for (int x = 0; x < ga.width(); ++x)
            diferentes += std::abs(la[x] - lb[x]) > 51 ? 1 : 0;
    }
    return static_cast<double>(diferentes) / (ga.width() * ga.height());
}

// Where the page draws its barcode, quiet zones included; empty without one.
QRectF areaDoCodigoDeBarras(const Page& page) {
    for (const auto& band : page.bands)
        for (const auto& element : band.elements)
            if (const auto* barras = std::get_if<BarsElement>(&element)) return barras->area;
    return {};
}

class PdfDoModeloAmostra : public ::testing::TestWithParam<std::string> {
protected:
    gondar::testing::TempFolder pasta_;
};

TEST_P(PdfDoModeloAmostra, LooksLikeThePaintedPdfKeepsItsTextsAndScans) {
    GONDAR_REQUIRE_SAMPLES();
    if (!temPrograma("pdftoppm") || !temPrograma("pdftotext") || !temPrograma("zbarimg"))
        GTEST_SKIP() << "pdftoppm, pdftotext or zbarimg not installed";
    nfe::TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile((gondar::testing::sampleNfeDir() / GetParam()).string()));
    const auto& nota = notas[0].NFe;
    const auto paginas = LayoutRetrato(nota, kSettings);
    const fs::path proprio = pasta_.path() / "proprio.pdf";
    const fs::path pintado = pasta_.path() / "pintado.pdf";
    InformacoesPdf info;
    info.titulo = "DANFE";
    GravarPdfDoModelo(paginas, proprio, info);
    GravarPdf(paginas, pintado, info);

    // Uncompressed grey images: the same pixels as a PNG, without the seconds its compression takes.
    saida("pdftoppm -r 100 -gray " + citar(proprio) + " " + citar(pasta_.path() / "a"));
    saida("pdftoppm -r 100 -gray " + citar(pintado) + " " + citar(pasta_.path() / "b"));
    for (std::size_t i = 1; i <= paginas.size(); ++i) {
        const auto sufixo = paginas.size() >= 10 && i < 10 ? "-0" + std::to_string(i) : "-" + std::to_string(i);
        const QImage a(QString::fromStdString((pasta_.path() / ("a" + sufixo + ".pgm")).string()));
        const QImage b(QString::fromStdString((pasta_.path() / ("b" + sufixo + ".pgm")).string()));
        ASSERT_FALSE(a.isNull()) << "page " << i;
        EXPECT_LT(diferenca(a, b), 0.01) << "page " << i;
    }

    const auto texto = saida("pdftotext -enc UTF-8 " + citar(proprio) + " -");
    EXPECT_NE(texto.find(FormatarChaveEmGrupos(nota.infNFe.Id)), std::string::npos);
    EXPECT_NE(texto.find(CompletarEsquerda(std::to_string(nota.ide.nNF), 9, '0')), std::string::npos);
    for (int item = 0; item < nota.det.Count(); ++item) {
        const auto codigo = CalcularLinhaItem(nota, item, kSettings).codigo;
        EXPECT_NE(texto.find(codigo), std::string::npos) << "item " << item + 1 << " code " << codigo;
    }

    // The key scans at 300 dpi; at 150 dpi, where a module is barely a pixel and a half, wherever the painted PDF
    // scans too. Only the barcode's surroundings are rendered and scanned: a whole page at 300 dpi takes seconds.
    const std::string chave = nfe::accessKeyIn(nota.infNFe.Id);
    const QRectF codigo = areaDoCodigoDeBarras(paginas.front()).adjusted(-8, -8, 8, 8);
    ASSERT_FALSE(codigo.isEmpty()) << "no barcode on the first page";
    const auto decodifica = [&](const fs::path& pdf, int dpi) {
        const fs::path imagem = pasta_.path() / ("z" + std::to_string(dpi));
        const auto pixels = [&](double unidades) { return std::to_string(std::lround(unidades * dpi / 96.0)); };
        saida("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -x " + pixels(codigo.x()) + " -y " +
              pixels(codigo.y()) + " -W " + pixels(codigo.width()) + " -H " + pixels(codigo.height()) +
              " -gray -singlefile " + citar(pdf) + " " + citar(imagem));
        const auto codigos =
            saida("zbarimg -q --raw -Sdisable -Scode128.enable " + citar(fs::path(imagem.string() + ".pgm")) + " 2>&1");
        return codigos.find(chave + "\n") != std::string::npos;
    };
    EXPECT_TRUE(decodifica(proprio, 300)) << "300 dpi";
    if (decodifica(pintado, 150)) {
        EXPECT_TRUE(decodifica(proprio, 150)) << "150 dpi";
    } else {
        EXPECT_TRUE(decodifica(proprio, 160)) << "160 dpi"; // hers neither: still within a hair of 150
    }
}

INSTANTIATE_TEST_SUITE_P(Amostras, PdfDoModeloAmostra, ::testing::ValuesIn(amostras()), [](const auto& caso) {
    std::string nome = caso.param.substr(0, caso.param.size() - 4);
    std::replace_if(
        nome.begin(), nome.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return nome;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PdfDoModeloAmostra);

TEST(PdfDoModelo, SmallCompressedWithTheProducerAndEveryPortugueseLetter) {
    EXPECT_EQ(TextoWinAnsi("ÇÃÕÁÉÍÓÚÂÊÔÀçãõáéíóúâêôàº€"),
              QByteArray("\xC7\xC3\xD5\xC1\xC9\xCD\xD3\xDA\xC2\xCA\xD4\xC0\xE7\xE3\xF5\xE1\xE9\xED\xF3\xFA\xE2\xEA\xF4"
                         "\xE0\xBA\x80"));
    EXPECT_EQ(TextoWinAnsi("漢"), QByteArray("?"));
    const auto paginas = LayoutRetrato(lerFixture("multi-page.xml"), kSettings);
    const QByteArray pdf = PdfDoModelo(paginas, InformacoesPdf{});
    EXPECT_LE(pdf.size() / static_cast<qsizetype>(paginas.size()), 12 * 1024) << "bytes per page";
    EXPECT_TRUE(pdf.contains("/Producer <feff0047006f006e006400610072>")) << "Gondar, in UTF-16 with its mark";
    EXPECT_TRUE(pdf.contains("/BaseFont /Times-Roman /Encoding /WinAnsiEncoding"));
    EXPECT_FALSE(pdf.contains("/FontFile")) << "no font is embedded";
}

} // namespace
