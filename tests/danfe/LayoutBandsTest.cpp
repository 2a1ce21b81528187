// The bands of the portrait DANFe: heights, cells and the values they carry.
#include "CaseNames.h"
#include "DanfeDocuments.h"
#include "LayoutTestSupport.h"
#include "danfe/layout/Bands.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/PageGeometry.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

// Runs the full data calculation, so the bands receive values derived from a note; tests that need
// a special value overwrite the field in the result.
DadosDanfe dadosDe(const nfe::TNFe& nota) {
    return CalcularDadosDanfe(nota, kSettings);
}

// Placing a band at the origin makes the element coordinates equal to the band's own, so the
// numbers in the tests can be read as offsets within the band.
PlacedBand colocada(const Band& band) {
    return Posicionar(band, 0, 0);
}

// Finds vertical lines that cover the whole span from y0 to y1. Longer lines match too, and a line
// has to run downwards, from the smaller y to the larger, to be found.
std::vector<const LineElement*> linhasVerticais(const PlacedBand& band, double y0, double y1) {
    std::vector<const LineElement*> found;
    for (const auto* line : elementos<LineElement>(band))
        if (line->from.x() == line->to.x() && line->from.y() <= y0 && line->to.y() >= y1) found.push_back(line);
    return found;
}

TEST(LayoutBands, FixedHeightsOfTheBandTable) {
    auto nota = notaAutorizada();
    novoItem(nota);
    const auto dados = dadosDe(nota);
    // Duplicatas is not in the table because its height depends on the number of duplicates, which
    // LayoutDuplicates covers. Transporte, the item row and the continuation band can grow too;
    // the heights here are those for short content.
    const struct {
        Band band;
        const char* nome;
        BandKind kind;
        double altura;
    } casos[] = {
        {ReciboHeader(dados), "rlbReciboHeader", BandKind::Header, 57},
        {DivisaoRecibo(), "rlbDivisaoRecibo", BandKind::Header, 16},
        {Emitente(dados), "rlbEmitente", BandKind::Header, 180},
        {Destinatario(dados), "rlbDestinatario", BandKind::Title, 105},
        {Retirada(dados), "rlbRetirada", BandKind::Title, 112},
        {Entrega(dados), "rlbEntrega", BandKind::Title, 112},
        {FaturaReal(dados), "rlbFaturaReal", BandKind::Title, 45},
        {Imposto(dados), "rlbImposto", BandKind::Title, 74},
        {Transporte(dados), "rlbTransp", BandKind::Title, 104},
        {CanceladaDenegada(), "rlbCanceladaDenegada", BandKind::ColumnHeader, 30},
        {AvisoContingencia(dados), "rlbAvisoContingencia", BandKind::ColumnHeader, 36},
        {CabecalhoItens(dados, 1), "rlbCabecalhoItens", BandKind::ColumnHeader, 31},
        {LinhaDeItem(dados.itens[0], 0, kSettings), "rlbItens", BandKind::Detail, 12},
        {ContinuacaoInformacoes({"UMA LINHA"}), "rlbContinuacaoInformacoesComplementares", BandKind::Summary, 41},
        {Issqn(dados), "rlbISSQN", BandKind::Footer, 52},
        {DadosAdicionais(dados, ""), "rlbDadosAdicionais", BandKind::Footer, 169},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(caso.band.name, caso.nome);
        EXPECT_EQ(caso.band.kind, caso.kind) << caso.nome;
        EXPECT_DOUBLE_EQ(caso.band.height, caso.altura) << caso.nome;
    }
}

TEST(LayoutBands, EveryBandStaysWithinTheBandWidth) {
    const auto nota = lerFixture("multi-page.xml");
    const auto dados = dadosDe(nota);
    for (const Band& band : {ReciboHeader(dados), Emitente(dados), Destinatario(dados), Duplicatas(dados),
                             Imposto(dados), Transporte(dados), CabecalhoItens(dados, 1), DadosAdicionais(dados, "")}) {
        for (const auto* box : elementos<BoxElement>(colocada(band))) {
            EXPECT_GE(box->rect.left(), 0.0) << band.name;
            EXPECT_LE(box->rect.right(), kLarguraBanda) << band.name;
            EXPECT_LE(box->rect.bottom(), band.height) << band.name;
        }
        for (const auto* text : elementos<TextElement>(colocada(band)))
            EXPECT_LE(text->box.right(), kLarguraBanda + 0.01) << band.name << " " << text->lines.front();
    }
}

// The height follows 31 + 13 × lines with four duplicates on a line: 5 duplicates take 2 lines and
// 57 units. From 60 on, the band stays at 15 lines, 31 + 195 = 226, and the rest is not printed.
struct CasoDuplicatas {
    int duplicatas;
    double alturaBanda;
    int impressas;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show a failing case
// in words instead of raw bytes.
void PrintTo(const CasoDuplicatas& c, std::ostream* out) {
    *out << c.duplicatas << " duplicatas: banda " << c.alturaBanda << ", " << c.impressas << " impressas";
}

class LayoutDuplicates : public ::testing::TestWithParam<CasoDuplicatas> {};

TEST_P(LayoutDuplicates, FourPerLineThirteenUnitsALineAtMostSixty) {
    auto dados = dadosDe(notaAutorizada());
    // The duplicates are numbered D1, D2 and so on, and the count below finds them by their first
    // letter. They are appended to those of the fixture, which must have none for the totals to
    // hold.
    for (int i = 0; i < GetParam().duplicatas; ++i)
        dados.duplicatas.push_back({"D" + std::to_string(i + 1), "15/08/2019", "10,00"});
    const auto band = colocada(Duplicatas(dados));
    EXPECT_DOUBLE_EQ(band.height, GetParam().alturaBanda);
    EXPECT_DOUBLE_EQ(AlturaDuplicatas(GetParam().duplicatas), GetParam().alturaBanda);
    int numeros = 0;
    // Counts the printed numbers by their leading D, leaving out a lone D and the title. A new
    // caption in this band that starts with D would be counted as well and break the totals.
    for (const auto& line : textos(band))
        numeros += line.rfind('D', 0) == 0 && line.size() > 1 && line != "DUPLICATAS";
    EXPECT_EQ(numeros, GetParam().impressas);
    // The box is 17 units shorter than the band.
    const auto quadros = elementos<BoxElement>(band);
    const auto quadro = std::find_if(quadros.begin(), quadros.end(), [](const BoxElement* b) { return b->pen > 0; });
    ASSERT_NE(quadro, quadros.end());
    EXPECT_DOUBLE_EQ((*quadro)->rect.height(), GetParam().alturaBanda - 17);
}

// The cases sit on both sides of the limits: 4 and 5 around a full line, 60 and 61 around the cap.
// The lambda supplies the text from which each case gets its name.
INSTANTIATE_TEST_SUITE_P(
    Casos, LayoutDuplicates,
    ::testing::Values(CasoDuplicatas{1, 44, 1}, CasoDuplicatas{4, 44, 4}, CasoDuplicatas{5, 57, 5},
                      CasoDuplicatas{9, 70, 9}, CasoDuplicatas{60, 226, 60}, CasoDuplicatas{61, 226, 60}),
    gondar::testing::namedBy([](const CasoDuplicatas& c) { return std::to_string(c.duplicatas) + " duplicatas"; }));

TEST(LayoutDuplicates, NineDuplicatesFillThreeLinesInFourGroups) {
    auto dados = dadosDe(notaAutorizada());
    for (int i = 0; i < 9; ++i)
        dados.duplicatas.push_back({"D" + std::to_string(i + 1), "15/08/2019", "10,00"});
    const auto band = colocada(Duplicatas(dados));
    // Group g starts at 185·g; line l at y 26 + 13·l.
    const auto* quinta = textoCom(band, "D5");
    const auto* sexta = textoCom(band, "D6");
    const auto* nona = textoCom(band, "D9");
    ASSERT_TRUE(quinta && sexta && nona);
    EXPECT_DOUBLE_EQ(quinta->box.left(), 3);
    EXPECT_DOUBLE_EQ(quinta->box.top(), 39);
    EXPECT_DOUBLE_EQ(sexta->box.left(), 188);
    EXPECT_DOUBLE_EQ(nona->box.top(), 52);
    // Four groups need three dividers, and these run the full height of the frame, which is 70 -
    // 17 = 53 units from y 12.
    EXPECT_EQ(linhasVerticais(band, 12, 12 + 53).size(), 3u);
}

TEST(LayoutTax, FiveCellsWithoutApproximateTaxesSixWithThem) {
    auto dados = dadosDe(notaAutorizada());
    for (bool comTributos : {false, true}) {
        dados.imposto.exibeTributosAproximados = comTributos;
        // The amount is set in both passes, so the flag alone decides whether it is printed.
        dados.imposto.valorTributosAproximados = "12,34";
        const auto band = colocada(Imposto(dados));
        EXPECT_EQ(temTexto(band, "VALOR APROX. DOS TRIBUTOS"), comTributos);
        EXPECT_EQ(temTexto(band, "12,34"), comTributos);
        // Row 1 lies between y 11 and 41: its dividers.
        std::vector<double> divisores;
        // linhasVerticais also returns longer lines that pass through the row; the extra condition
        // keeps those that end at its lower edge.
        for (const auto* line : linhasVerticais(band, 11, 41))
            if (line->to.y() <= 41) divisores.push_back(line->from.x());
        // The last divider stays at 573 in both cases, so the last cell keeps its width and the
        // others share the rest: five at about 115 units instead of four at about 143. The vectors
        // are compared in drawing order, so reordering the lines fails too.
        const std::vector<double> esperado =
            comTributos ? std::vector<double>{112, 228, 344, 460, 573} : std::vector<double>{141, 285, 429, 573};
        EXPECT_EQ(divisores, esperado);
    }
}

TEST(LayoutTax, ValuesAreRightAlignedInTheirCellLessTenUnits) {
    auto dados = dadosDe(notaAutorizada());
    dados.imposto.valorTotalNota = "1.234,56";
    const auto band = colocada(Imposto(dados));
    const auto* total = textoCom(band, "1.234,56");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->halign, HAlign::Right);
    // The cell runs from 573 to 740. Five units are taken off each side, hence 578 and 735.
    EXPECT_DOUBLE_EQ(total->box.left(), 578);
    EXPECT_DOUBLE_EQ(total->box.right(), 735);
    // Values sit at the bottom of the row.
    EXPECT_NEAR(total->box.bottom(), 72, 1.5);
    // VALOR TOTAL DA NOTA stands on a grey ground.
    bool cinza = false;
    for (const auto* box : elementos<BoxElement>(band))
        cinza = cinza || (box->filled && box->fill == kCinzaTitulo && box->rect == QRectF(573, 41, 167, 31));
    EXPECT_TRUE(cinza);
}

TEST(LayoutTransport, EachVolumeAfterTheFirstAddsFourteenUnitsAndALineOfValues) {
    auto dados = dadosDe(notaAutorizada());
    // No volumes and one volume give the same 104 units, because the first line is part of the
    // fixed height; three volumes give 104 + 2 × 14 = 132.
    for (int volumes : {0, 1, 3}) {
        dados.transporte.volumes.clear();
        for (int i = 0; i < volumes; ++i)
            dados.transporte.volumes.push_back({std::to_string(i + 1), "CAIXA", "M", "N", "1,000", "2,000"});
        const auto band = colocada(Transporte(dados));
        EXPECT_DOUBLE_EQ(band.height, 104 + 14 * std::max(0, volumes - 1)) << volumes;
        int especies = 0;
        for (const auto& line : textos(band))
            especies += line == "CAIXA";
        EXPECT_EQ(especies, volumes);
    }
    // dados still holds the three volumes of the last pass, so the third line lies two steps of 14
    // units below the first.
    const auto band = colocada(Transporte(dados));
    const auto* terceiro = textoCom(band, "3");
    const auto* primeiro = textoCom(band, "1");
    ASSERT_TRUE(terceiro && primeiro);
    EXPECT_DOUBLE_EQ(terceiro->box.bottom() - primeiro->box.bottom(), 28);
}

TEST(LayoutItems, ARowGrowsWithItsWrappedDescriptionAndIsShadedOnOddIndexes) {
    auto dados = dadosDe(notaAutorizada());
    LinhaItem curto;
    curto.codigo = "P1";
    curto.descricao = "ARROZ";
    LinhaItem longo = curto;
    longo.descricao = "FEIJAO CARIOCA TIPO 1 PACOTE 1 KG\r\nLOTE L0004\r\nVALIDADE 12/2025\r\nC.P. ANVISA 1234567";
    const auto linhaCurta = colocada(LinhaDeItem(curto, 0, kSettings));
    const auto linhaLonga = colocada(LinhaDeItem(longo, 1, kSettings));
    EXPECT_DOUBLE_EQ(linhaCurta.height, 12);
    const auto* descricao = textoCom(linhaLonga, "LOTE L0004");
    ASSERT_NE(descricao, nullptr);
    EXPECT_GE(descricao->lines.size(), 4u);
    EXPECT_GE(linhaLonga.height, AlturaLinha(FonteItens()) * static_cast<double>(descricao->lines.size()));
    EXPECT_LE(descricao->box.bottom(), linhaLonga.height);
    EXPECT_DOUBLE_EQ(descricao->box.left(), 57.5);
    EXPECT_DOUBLE_EQ(descricao->box.width(), 165);

    // Returns the rectangle of the row shading, or a null one when the row has none; the colour
    // tells it apart from other filled boxes.
    auto sombreado = [](const PlacedBand& band) {
        for (const auto* box : elementos<BoxElement>(band))
            if (box->filled && box->fill == kCinzaLinha) return box->rect;
        return QRectF();
    };
    EXPECT_TRUE(sombreado(linhaCurta).isNull());
    EXPECT_EQ(sombreado(linhaLonga), QRectF(0, 0, 740, linhaLonga.height));
    // Shading lies behind the texts.
    EXPECT_TRUE(std::holds_alternative<BoxElement>(linhaLonga.elements.front()));
    EXPECT_EQ(linhasVerticais(linhaLonga, 0, linhaLonga.height).size(), std::size(kColunasItens));
}

TEST(LayoutItems, HeadingReadsCsosnForSimplesNacionalAndContinuesFromPageTwo) {
    auto dados = dadosDe(notaAutorizada());
    // The column caption follows this flag and the title follows the page number. The two are
    // independent, though each call here changes both.
    dados.simplesNacional = true;
    const auto primeira = colocada(CabecalhoItens(dados, 1));
    EXPECT_TRUE(temTexto(primeira, "CSOSN"));
    EXPECT_TRUE(temTexto(primeira, "DADOS DO PRODUTO / SERVIÇOS"));
    EXPECT_TRUE(temTexto(primeira, "PERC.(%)"));
    EXPECT_TRUE(temTexto(primeira, "ALÍQUOTAS"));
    dados.simplesNacional = false;
    const auto segunda = colocada(CabecalhoItens(dados, 2));
    EXPECT_TRUE(temTexto(segunda, "CST"));
    EXPECT_FALSE(temTexto(segunda, "CSOSN"));
    EXPECT_TRUE(temTexto(segunda, "CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"));
}

TEST(LayoutEmitter, KeyBoxHoldsBarcodeKeyAndConsultationLinesOrTheSecondBarcode) {
    auto nota = notaAutorizada();
    auto dados = dadosDe(nota);
    const auto band = colocada(Emitente(dados));
    const auto barras = elementos<BarsElement>(band);
    ASSERT_EQ(barras.size(), 1u);
    EXPECT_EQ(barras[0]->content, dados.quadroChave.codigoBarras);
    EXPECT_EQ(barras[0]->area, QRectF(435, 5, 298, 40));
    EXPECT_TRUE(temTexto(band, dados.quadroChave.chaveDeAcesso));
    EXPECT_TRUE(temTexto(band, "Consulta de autenticidade no portal nacional da NF-e"));
    EXPECT_TRUE(temTexto(band, "PROTOCOLO DE AUTORIZAÇÃO DE USO"));
    EXPECT_TRUE(temTexto(band, "Nº 000001234"));
    EXPECT_TRUE(temTexto(band, "SÉRIE 001"));

    // The security paper form swaps the consultation lines for a second barcode with the 36-digit
    // key. Its area is centred at x 584 like the first: 512 + 72 and 435 + 149.
    nota.ide.tpEmis = nfe::TTipoEmissao::teFSDA;
    dados = dadosDe(nota);
    const auto contingencia = colocada(Emitente(dados));
    const auto barrasContingencia = elementos<BarsElement>(contingencia);
    ASSERT_EQ(barrasContingencia.size(), 2u);
    EXPECT_EQ(barrasContingencia[1]->content.size(), 36u);
    EXPECT_EQ(barrasContingencia[1]->area, QRectF(512, 81, 144, 33));
    EXPECT_TRUE(temTexto(contingencia, "DADOS DA NF-E"));
    EXPECT_FALSE(temTexto(contingencia, "Consulta de autenticidade no portal nacional da NF-e"));
}

// The state is written across the item area (see StateMarkTest): under the bars nobody could read it.
TEST(LayoutEmitter, TheKeyBoxKeepsTheStateOffItsBars) {
    // A note without a protocol has a status text, but this band must not carry it. The protocol
    // caption is absent too, while the key barcode stays.
    auto dados = dadosDe(notaSemProtocolo());
    const auto band = colocada(Emitente(dados));
    EXPECT_FALSE(temTexto(band, "NF-E NÃO ENVIADA PARA SEFAZ"));
    EXPECT_EQ(elementos<BarsElement>(band).size(), 1u);
    EXPECT_FALSE(temTexto(band, "PROTOCOLO DE AUTORIZAÇÃO DE USO"));
}

TEST(LayoutEmitter, KeyTextShrinksAPointAtATimeUntilItKeepsTenUnitsFromTheEdge) {
    auto dados = dadosDe(notaAutorizada());
    const auto normal = colocada(Emitente(dados));
    const auto* chave = textoCom(normal, dados.quadroChave.chaveDeAcesso);
    ASSERT_NE(chave, nullptr);
    EXPECT_DOUBLE_EQ(chave->font.size, PontosParaUnidades(8));

    // Thirteen groups of digits in place of eleven are too wide at 8 points. The text is centred
    // at 586 and must end by 730, so it may be 288 units wide.
    dados.quadroChave.chaveDeAcesso = "1234 5678 9012 3456 7890 1234 5678 9012 3456 7890 1234 5678 9012";
    const auto longa = colocada(Emitente(dados));
    const auto* reduzida = textoCom(longa, dados.quadroChave.chaveDeAcesso);
    ASSERT_NE(reduzida, nullptr);
    EXPECT_LT(reduzida->font.size, PontosParaUnidades(8));
    const double largura = LarguraTexto(reduzida->font, dados.quadroChave.chaveDeAcesso);
    EXPECT_LE(586 + largura / 2, 730.01);
    // One point more must overflow, which shows that shrinking stopped at the first size that fits
    // and did not go further down.
    FontSpec umPontoMaior = reduzida->font;
    umPontoMaior.size += PontosParaUnidades(1);
    EXPECT_GT(586 + LarguraTexto(umPontoMaior, dados.quadroChave.chaveDeAcesso) / 2, 730);
}

TEST(LayoutFooter, AdditionalDataShowsWholeLinesTheHomologationMarkAndTheProducer) {
    auto dados = dadosDe(notaAutorizada());
    dados.marcaHomologacao = true;
    dados.reservadoFisco = "MENSAGEM DO FISCO";
    std::string texto;
    for (int i = 0; i < 30; ++i)
        texto += "LINHA " + std::to_string(i) + "\r\n";
    // Thirty lines are more than the area takes. The surplus is cut at a line boundary, so what
    // stays fits in 120 units without clipping.
    const auto band = colocada(DadosAdicionais(dados, texto));
    const auto* area = textoCom(band, "LINHA 0");
    ASSERT_NE(area, nullptr);
    EXPECT_LE(static_cast<double>(area->lines.size()) * AlturaLinha(FonteInformacoes()), 120.0);
    EXPECT_FALSE(area->clip);
    EXPECT_TRUE(temTexto(band, "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"));
    EXPECT_TRUE(temTexto(band, "MENSAGEM DO FISCO"));
    const auto* sistema = textoCom(band, kSettings.Sistema);
    ASSERT_NE(sistema, nullptr);
    EXPECT_EQ(sistema->halign, HAlign::Right);
    EXPECT_DOUBLE_EQ(sistema->box.right(), 739);

    dados.marcaHomologacao = false;
    EXPECT_FALSE(temTexto(colocada(DadosAdicionais(dados, "")), "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"));
}

TEST(LayoutContinuation, FrameClosesTwoUnitsBelowTheTextAndTheBandGrows) {
    std::vector<std::string> linhas;
    for (int i = 0; i < 10; ++i)
        linhas.push_back("LINHA " + std::to_string(i));
    const auto band = colocada(ContinuacaoInformacoes(linhas));
    // The text starts at y 24, below the heading, and the frame that opens at y 10 closes 2 units
    // after the last line. The band height must match AlturaContinuacao for the same number of
    // lines.
    const double alturaTexto = 10 * AlturaLinha(FonteInformacoes());
    EXPECT_DOUBLE_EQ(band.height, AlturaContinuacao(10));
    EXPECT_GT(band.height, 41);
    const auto quadros = elementos<BoxElement>(band);
    ASSERT_EQ(quadros.size(), 1u);
    EXPECT_DOUBLE_EQ(quadros[0]->rect.top(), 10);
    EXPECT_DOUBLE_EQ(quadros[0]->rect.bottom(), 24 + alturaTexto + 2);
    EXPECT_TRUE(temTexto(band, "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"));
}

} // namespace
