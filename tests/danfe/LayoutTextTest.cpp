// Word wrapping with the form's fonts, and the split of the additional information between its area and the
// continuation band.
#include "danfe/layout/AdditionalInfoSplit.h"
#include "danfe/layout/Bands.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/TextWrap.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

#include <sstream>

using namespace gondar::danfe;

namespace {

const FontSpec kFonte = fontes::Serif(PontosParaUnidades(8));

std::string palavrasDe(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        std::istringstream in(line);
        std::string word;
        while (in >> word)
            out += word + " ";
    }
    return out;
}

std::string repetir(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

TEST(LayoutFonts, LiberationFacesAreLoadedAndMeasured) {
    ASSERT_TRUE(CarregarFontesDanfe()) << "fonts-liberation missing in " << kPastaFontesLiberation;
    EXPECT_EQ(FonteQt(kFonte).family().toStdString(), "Liberation Serif");
    // Same advance widths as Times New Roman: 8 pt digits are half an em (5.33 units) each, give or take the
    // rounding of advances at small sizes.
    EXPECT_NEAR(LarguraTexto(kFonte, std::string("0000000000")), 53.3, 2.5);
    EXPECT_GT(LarguraTexto(fontes::Sans(8), std::string("0000000000")),
              LarguraTexto(fontes::Serif(8), std::string("0000000000")));
    EXPECT_GT(LarguraTexto(fontes::Serif(8, true), std::string("MMMM")),
              LarguraTexto(fontes::Serif(8), std::string("MMMM")));
}

// Numbers are measured by adding cached advances; that must be the shaper's width to the bit in every face, and a
// text of letters (which kern) never wider by its advances than on screen.
TEST(LayoutFonts, NumbersMeasuredByAdvancesAreTheShapedWidthAndLettersNeverExceedIt) {
    QImage dispositivo(1, 1, QImage::Format_RGB32);
    dispositivo.setDotsPerMeterX(3780);
    dispositivo.setDotsPerMeterY(3780);
    for (const FontSpec fonte :
         {fontes::Sans(7.5), fontes::Sans(7.25, true), fontes::Serif(8), fontes::Serif(9, true)}) {
        const QFontMetricsF qt(FonteQt(fonte), &dispositivo);
        for (const char* numero : {"1.234.567,89", "-27,50", "11", "0,0001", "15/12/2026 10:00", "(99) 1111-0000"})
            EXPECT_EQ(LarguraTexto(fonte, std::string_view(numero)), qt.horizontalAdvance(QString::fromUtf8(numero)))
                << numero << " at " << fonte.size;
        for (const char* texto : {"AVTA WAY Te", "DESCRIÇÃO MUITO LONGA", "QTD CONTADA"})
            EXPECT_GE(LarguraPorAvancos(fonte, texto), LarguraTexto(fonte, std::string_view(texto))) << texto;
    }
}

struct CasoQuebra {
    const char* nome;
    std::string texto;
    double largura;
    std::vector<std::string> esperado;
};

void PrintTo(const CasoQuebra& caso, std::ostream* os) {
    *os << caso.nome;
}

class LayoutWrapLines : public ::testing::TestWithParam<CasoQuebra> {};

TEST_P(LayoutWrapLines, BreaksAtLineBreaksAndBlanks) {
    EXPECT_EQ(QuebrarLinhas(GetParam().texto, kFonte, GetParam().largura), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, LayoutWrapLines,
                         ::testing::Values(CasoQuebra{"empty", "", 100, {}},
                                           CasoQuebra{"oneLine", "PEDIDO 4521", 200, {"PEDIDO 4521"}},
                                           CasoQuebra{"crlfCrLf", "A\r\nB\rC\nD", 200, {"A", "B", "C", "D"}},
                                           CasoQuebra{"emptyLineKept", "A\r\n\r\nB", 200, {"A", "", "B"}},
                                           CasoQuebra{"blanksAtWrapDropped", "AAAA   BBBB", 40, {"AAAA", "BBBB"}},
                                           CasoQuebra{"leadingBlanksKept", "  AB", 200, {"  AB"}},
                                           CasoQuebra{"trailingBlanksDropped", "AB   ", 200, {"AB"}}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST(LayoutWrap, EveryLineFitsAndNoWordIsLostOrSplit) {
    const std::string texto = repetir("ICMS RECOLHIDO POR SUBSTITUICAO TRIBUTARIA CONFORME DECRETO 45.490/2000 ", 12);
    for (double largura : {458.0, 261.0, 165.0}) {
        const auto lines = QuebrarLinhas(texto, kFonte, largura);
        ASSERT_GT(lines.size(), 1u);
        for (const auto& line : lines)
            EXPECT_LE(LarguraTexto(kFonte, line), largura + 0.01) << line;
        EXPECT_EQ(palavrasDe(lines), palavrasDe({texto})) << largura;
        // Greedy: the first word of a line would not have fitted at the end of the previous one.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string primeira = lines[i].substr(0, lines[i].find(' '));
            EXPECT_GT(LarguraTexto(kFonte, lines[i - 1] + " " + primeira), largura) << lines[i - 1];
        }
    }
}

TEST(LayoutWrap, AWordWiderThanTheBoxIsBrokenBetweenCharacters) {
    const std::string codigo = "7891234567895123456789";
    const auto lines = QuebrarLinhas(codigo, FonteItens(), 54);
    ASSERT_GE(lines.size(), 2u);
    std::string junto;
    for (const auto& line : lines) {
        EXPECT_LE(LarguraTexto(FonteItens(), line), 54.01);
        junto += line;
    }
    EXPECT_EQ(junto, codigo);
    // Multi-byte characters are never cut in half.
    const auto acentos = QuebrarLinhas("ÇÃÕÉÍÓÚÂÊÔÀÇÃÕÉÍÓÚÂÊÔÀ", kFonte, 30);
    std::string juntoAcentos;
    for (const auto& line : acentos)
        juntoAcentos += line;
    EXPECT_EQ(juntoAcentos, "ÇÃÕÉÍÓÚÂÊÔÀÇÃÕÉÍÓÚÂÊÔÀ");
}

// --- Splitting the additional information --------------------------------------------------------------------

std::string informacaoLonga() {
    std::string texto = "DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL\r\n";
    for (int i = 1; i <= 30; ++i)
        texto += "CLAUSULA " + std::to_string(i) + ": A MERCADORIA VIAJA POR CONTA E RISCO DO DESTINATARIO\r\n";
    return texto;
}

TEST(LayoutAdditionalInformation, AFittingTextStaysWholeInTheArea) {
    const std::string texto = "PEDIDO 4521\r\nENTREGA EM HORARIO COMERCIAL";
    const auto divisao = DividirInformacoesComplementares(texto);
    EXPECT_EQ(divisao.area, texto);
    EXPECT_EQ(divisao.continuacao, "");
}

TEST(LayoutAdditionalInformation, ALongTextKeepsTheWholeLinesThatFitAndContinuesAfterTheCut) {
    const std::string texto = informacaoLonga();
    const auto divisao = DividirInformacoesComplementares(texto);
    ASSERT_FALSE(divisao.continuacao.empty());
    EXPECT_TRUE(CabeNaArea(divisao.area, FonteInformacoes(), kLarguraAreaInformacoes, kAlturaAreaInformacoes));
    // Area, the dropped cut character and the continuation give back the whole text.
    ASSERT_LT(divisao.area.size(), texto.size());
    const char corte = texto[divisao.area.size()];
    EXPECT_TRUE(corte == ' ' || corte == '\r' || corte == '\n');
    EXPECT_EQ(divisao.area + corte + divisao.continuacao, texto);
    // The cut is the last one that fits: taking the text up to the next separator no longer fits.
    const auto proximo = texto.find_first_of(" \r\n", divisao.area.size() + 1);
    ASSERT_NE(proximo, std::string::npos);
    EXPECT_FALSE(
        CabeNaArea(texto.substr(0, proximo), FonteInformacoes(), kLarguraAreaInformacoes, kAlturaAreaInformacoes));
    // The area shows as many lines as whole lines fit its 120 units (the line break it ends with starts none).
    std::string area = divisao.area;
    while (!area.empty() && (area.back() == '\r' || area.back() == '\n'))
        area.pop_back();
    EXPECT_EQ(static_cast<int>(QuebrarLinhas(area, FonteInformacoes(), kLarguraAreaInformacoes).size()),
              LinhasQueCabem(FonteInformacoes(), kAlturaAreaInformacoes));
}

TEST(LayoutAdditionalInformation, ATextWithoutBlankOrLineBreakGoesWholeToTheContinuation) {
    const std::string texto = repetir("ABCDEFGHIJ", 200);
    const auto divisao = DividirInformacoesComplementares(texto);
    EXPECT_EQ(divisao.area, "");
    EXPECT_EQ(divisao.continuacao, texto);
}

TEST(LayoutAdditionalInformation, TrailingLineBreaksDoNotCountAsLines) {
    const FontSpec font = FonteInformacoes();
    const int cabem = LinhasQueCabem(font, kAlturaAreaInformacoes);
    std::string texto;
    for (int i = 0; i < cabem; ++i)
        texto += "LINHA " + std::to_string(i) + "\r\n";
    EXPECT_TRUE(CabeNaArea(texto, font, kLarguraAreaInformacoes, kAlturaAreaInformacoes));
    EXPECT_FALSE(CabeNaArea(texto + "MAIS UMA", font, kLarguraAreaInformacoes, kAlturaAreaInformacoes));
    const auto divisao = DividirInformacoesComplementares(texto + "MAIS UMA");
    EXPECT_EQ(divisao.continuacao, "MAIS UMA");
}

} // namespace
