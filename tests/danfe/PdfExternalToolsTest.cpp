// Rendered PDFs checked from outside: poppler extracts the texts, zbar reads the barcodes from page 1 as an image.
// Skips when the tools are not installed.
#include "ExternalTools.h"
#include "LayoutTestSupport.h"
#include "danfe/data/NumberFormat.h"
#include "danfe/data/TextFormat.h"
#include "danfe/output/DanfeRenderer.h"
#include "support/AlphanumericSample.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

namespace fs = std::filesystem;

class PdfExternalTools : public ::testing::Test {
protected:
    fs::path gerarPdf(const std::string& fixture) {
        notas_.Clear();
        notas_.Add().NFe = lerFixture(fixture);
        TDANFeRenderer renderer(notas_);
        renderer.PathPDF(pasta_.path().string());
        return renderer.ImprimirDANFEPDF().at(0);
    }

    // The contents zbar finds on page 1 rendered at the given resolution, one per line. The page goes through an
    // uncompressed grey image: zbar reads grey levels anyway, and compressing a 600-dpi PNG took most of the time.
    std::string codigosDaPrimeiraPagina(const fs::path& pdf, int dpi) {
        const fs::path imagem = pasta_.path() / "pagina";
        saida("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -gray -singlefile " + citar(pdf) + " " +
              citar(imagem));
        return saida("zbarimg -q --raw " + citar(fs::path(imagem.string() + ".pgm")));
    }

    nfe::TNotasFiscais notas_;
    gondar::testing::TempFolder pasta_;
};

TEST_F(PdfExternalTools, TextOfThePagesHoldsKeyInGroupsNumberAndTotals) {
    if (!temPrograma("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    const auto pdf = gerarPdf("multi-page.xml");
    const auto texto = saida("pdftotext -enc UTF-8 " + citar(pdf) + " -");
    const auto& nota = notas_[0].NFe;
    EXPECT_NE(texto.find(FormatarChaveEmGrupos(nota.infNFe.Id)), std::string::npos);
    EXPECT_NE(texto.find("Nº 000098765"), std::string::npos);
    EXPECT_NE(texto.find(FormatarValorBr(nota.total.ICMSTot.vNF)), std::string::npos);
    EXPECT_NE(texto.find(FormatarValorBr(nota.total.ICMSTot.vProd)), std::string::npos);
    EXPECT_NE(texto.find("fl. 3/3"), std::string::npos);
    EXPECT_NE(texto.find("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"), std::string::npos);
    // pdfinfo reads the title from the document information.
    if (temPrograma("pdfinfo")) {
        const auto info = saida("pdfinfo -enc UTF-8 " + citar(pdf));
        EXPECT_NE(info.find("DANFE - Nota fiscal nº 000"), std::string::npos) << info;
        const auto paginas = info.find("Pages:");
        ASSERT_NE(paginas, std::string::npos) << info;
        EXPECT_EQ(std::stoi(info.substr(paginas + 6)), 3) << info;
    }
}

TEST_F(PdfExternalTools, TheKeyBarcodeOfPageOneDecodesToTheKey) {
    if (!temPrograma("pdftoppm") || !temPrograma("zbarimg")) GTEST_SKIP() << "pdftoppm or zbarimg not installed";
    const auto pdf = gerarPdf("one-item.xml");
    const auto codigos = codigosDaPrimeiraPagina(pdf, 300);
    EXPECT_EQ(codigos, ApenasNumerosStr(notas_[0].NFe.infNFe.Id) + "\n");
}

TEST_F(PdfExternalTools, TheContingencyBarcodeDecodesToTheContingencyKey) {
    if (!temPrograma("pdftoppm") || !temPrograma("zbarimg")) GTEST_SKIP() << "pdftoppm or zbarimg not installed";
    const auto pdf = gerarPdf("contingency.xml");
    const auto dados = CalcularDadosDanfe(notas_[0].NFe, RendererSettings{});
    const auto codigos = codigosDaPrimeiraPagina(pdf, 600);
    EXPECT_NE(codigos.find(dados.quadroChave.codigoBarras + "\n"), std::string::npos) << codigos;
    EXPECT_NE(codigos.find(dados.quadroChave.segundoCodigoBarrasConteudo + "\n"), std::string::npos) << codigos;
}

} // namespace

namespace {

class AlphanumericPdf : public PdfExternalTools {
protected:
    void SetUp() override {
        GONDAR_REQUIRE_SAMPLES();
        if (!temPrograma("pdftoppm") || !temPrograma("zbarimg") || !temPrograma("pdftotext"))
            GTEST_SKIP() << "pdftoppm, pdftotext or zbarimg not installed";
    }
    fs::path pdfDe(const std::string& xml) {
        notas_.Clear();
        EXPECT_TRUE(notas_.LoadFromString(xml));
        TDANFeRenderer renderer(notas_);
        renderer.PathPDF(pasta_.path().string());
        return renderer.ImprimirDANFEPDF().at(0);
    }
};

TEST_F(AlphanumericPdf, TheBarcodeHoldsTheWholeKeyAndThePageTheMaskedCnpj) {
    const auto pdf = pdfDe(gondar::testing::alphanumericSampleText());
    EXPECT_EQ(pdf.filename(), std::string(gondar::testing::kAlphanumericKey) + "-nfe.pdf");
    EXPECT_EQ(codigosDaPrimeiraPagina(pdf, 300), std::string(gondar::testing::kAlphanumericKey) + "\n");
    const auto texto = saida("pdftotext -enc UTF-8 -f 1 -l 1 " + citar(pdf) + " -");
    EXPECT_NE(texto.find("12.ABC.345/01DE-35"), std::string::npos) << texto;
    EXPECT_NE(texto.find("3518 0812 ABC3 4501 DE35 5500 1000 0476 4915 5280 6940"), std::string::npos) << texto;
}

// Letters alternating with digits over the whole CNPJ take the most symbols a key can: the bars get narrower and
// must still scan at the resolution of an office printer.
TEST_F(AlphanumericPdf, TheWidestAlphanumericKeyStillScansAt300Dpi) {
    const std::string chave = "351808A1B2C3D4E5F635550010000476491552806940";
    const auto pdf = pdfDe(gondar::testing::replacedEverywhere(gondar::testing::alphanumericSampleText(),
                                                               gondar::testing::kAlphanumericKey, chave));
    EXPECT_EQ(codigosDaPrimeiraPagina(pdf, 300), chave + "\n");
}

} // namespace
