// The page flow: bands on every page or once, item rows over as many pages as they need, the continuation of the
// additional information, the footers of page 1 and the page numbers.
#include "CaseNames.h"
#include "DanfeDocuments.h"
#include "LayoutTestSupport.h"
#include "danfe/layout/AdditionalInfoSplit.h"
#include "danfe/layout/Bands.h"
#include "danfe/layout/DocumentSequence.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/PageGeometry.h"
#include "danfe/layout/PortraitLayout.h"
#include "danfe/layout/TextWrap.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

// Band and text positions are page coordinates, so the tests add column offsets to the left edge
// of this area.
const QRectF kArea = AreaImprimivel(kSettings);

// The items are numbered from 1 in the order they are added, which lets the tests notice a row
// that is lost, repeated or out of place.
nfe::TNFe notaComItens(int itens, const std::string& descricao = "PRODUTO") {
    auto nota = notaAutorizada();
    for (int i = 0; i < itens; ++i)
        novoItem(nota, descricao + " " + std::to_string(i + 1));
    return nota;
}

// The description of every item row, page after page (the description column starts at x 57.5 of the band).
std::vector<std::string> itensImpressos(const std::vector<Page>& pages) {
    // Only the first line of a text counts, so a wrapped description still gives one entry. The
    // column is matched with a small tolerance because the positions are floating-point sums.
    std::vector<std::string> found;
    for (const auto& page : pages)
        for (const auto* band : bandas(page, "rlbItens"))
            for (const auto* text : elementos<TextElement>(*band))
                if (std::abs(text->box.left() - kArea.left() - 57.5) < 0.01) found.push_back(text->lines.front());
    return found;
}

// The heading of the band is left out, so the result can be compared line by line with the wrapped
// text, however many pages it covers.
std::vector<std::string> linhasDaContinuacao(const std::vector<Page>& pages) {
    std::vector<std::string> lines;
    for (const auto& page : pages)
        for (const auto* band : bandas(page, "rlbContinuacaoInformacoesComplementares"))
            for (const auto& line : textos(*band))
                if (line != "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES") lines.push_back(line);
    return lines;
}

// Where the bands of a page may go: above the page-1 footers, or down to the bottom margin.
double limiteDoConteudo(const Page& page) {
    double limite = kArea.bottom();
    for (const auto& band : page.bands)
        if (band.kind == BandKind::Footer) limite = std::min(limite, band.top);
    return limite;
}

// Footers are left out because they sit at the bottom whatever the fill of the page. A page
// without other bands gives the top of the printable area.
double fimDoConteudo(const Page& page) {
    double fim = kArea.top();
    for (const auto& band : page.bands)
        if (band.kind != BandKind::Footer) fim = std::max(fim, band.top + band.height);
    return fim;
}

// Needs the bands of a page stored from top to bottom, because each one is compared with the end
// of the one before it. Gaps are accepted and only an overlap fails; 0.01 allows for rounding.
// Footers are skipped in the walk, but the last band must still end above them.
void verificarQueNadaSeSobrepoe(const std::vector<Page>& pages) {
    for (const auto& page : pages) {
        double fim = kArea.top();
        for (const auto& band : page.bands) {
            if (band.kind == BandKind::Footer) continue;
            EXPECT_GE(band.top, fim - 0.01) << band.name << " on page " << page.number;
            fim = band.top + band.height;
        }
        EXPECT_LE(fim, limiteDoConteudo(page) + 0.01) << "page " << page.number;
    }
}

// The ASSERT lines leave only this helper, not the calling test, so a test that needs the emitter
// band afterwards has to check for it itself.
void verificarNumeracao(const std::vector<Page>& pages) {
    const int total = static_cast<int>(pages.size());
    for (int i = 0; i < total; ++i) {
        const auto& page = pages[static_cast<std::size_t>(i)];
        EXPECT_EQ(page.number, i + 1);
        EXPECT_EQ(page.count, total);
        const auto* emitente = banda(page, "rlbEmitente");
        ASSERT_NE(emitente, nullptr) << "page " << i + 1;
        const auto* folha = textoCom(*emitente, "fl. " + std::to_string(i + 1) + "/" + std::to_string(total));
        ASSERT_NE(folha, nullptr) << "page " << i + 1;
        EXPECT_NEAR(folha->box.right(), kArea.left() + 426, 0.01);
    }
}

TEST(LayoutPageFlow, OneItemGivesOnePageWithTheBandsInPrintOrder) {
    const auto pages = LayoutRetrato(notaComItens(1), kSettings);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> nomes;
    for (const auto& band : pages[0].bands)
        nomes.push_back(band.name);
    // The comparison is exact, so a new band on an ordinary page 1, or a changed order, has to be
    // entered here too.
    EXPECT_EQ(nomes, (std::vector<std::string>{"rlbReciboHeader", "rlbDivisaoRecibo", "rlbEmitente", "rlbDestinatario",
                                               "rlbImposto", "rlbTransp", "rlbCabecalhoItens", "rlbItens",
                                               "rlbDadosAdicionais"}));
    EXPECT_DOUBLE_EQ(pages[0].bands.front().top, kArea.top());
    // A4 at 96 units per inch: 210 / 25.4 * 96 is 793.70 and 297 / 25.4 * 96 is 1122.52, hence the
    // wider tolerance for the height.
    EXPECT_NEAR(pages[0].size.width(), 793.7, 0.01);
    EXPECT_NEAR(pages[0].size.height(), 1122.5, 0.05);
    // DADOS ADICIONAIS is aligned to the page bottom.
    const auto* dados = banda(pages[0], "rlbDadosAdicionais");
    EXPECT_DOUBLE_EQ(dados->top + dados->height, kArea.bottom());
    verificarNumeracao(pages);
}

class LayoutManyItems : public ::testing::TestWithParam<int> {};

// The parameter is the number of items. Together the checks cover the order of the rows, overlaps,
// page numbers, the bands that belong to page 1 and the fill of each page but the last.
TEST_P(LayoutManyItems, RowsFlowOverPagesOnceEachInOrderFillingEveryPage) {
    const int n = GetParam();
    const auto pages = LayoutRetrato(notaComItens(n), kSettings);
    std::vector<std::string> esperado;
    for (int i = 0; i < n; ++i)
        esperado.push_back("PRODUTO " + std::to_string(i + 1));
    // Comparing whole lists catches a row dropped or printed twice at a page break, which a count
    // might not.
    EXPECT_EQ(itensImpressos(pages), esperado);
    verificarQueNadaSeSobrepoe(pages);
    verificarNumeracao(pages);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        const bool primeira = p == 0;
        EXPECT_EQ(banda(page, "rlbReciboHeader") != nullptr, primeira);
        EXPECT_EQ(banda(page, "rlbDadosAdicionais") != nullptr, primeira);
        EXPECT_EQ(banda(page, "rlbDestinatario") != nullptr, primeira);
        const auto* cabecalho = banda(page, "rlbCabecalhoItens");
        ASSERT_NE(cabecalho, nullptr);
        EXPECT_TRUE(temTexto(*cabecalho,
                             primeira ? "DADOS DO PRODUTO / SERVIÇOS" : "CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"));
        if (!primeira) {
            // The receipt bands are printed on page 1 only, so on later pages the emitter moves up
            // to the top of the area.
            EXPECT_DOUBLE_EQ(banda(page, "rlbEmitente")->top, kArea.top());
        }
        // The page is full: the first row of the next page would not have fitted.
        if (p + 1 < pages.size()) {
            // The next page must have at least one item row for front() to be valid. Its height is
            // added to the end of this page's content, and the sum has to pass the limit, which is
            // the footer on page 1 and the bottom margin elsewhere.
            const auto* seguinte = bandas(pages[p + 1], "rlbItens").front();
            EXPECT_GT(fimDoConteudo(page) + seguinte->height, limiteDoConteudo(page)) << "page " << p + 1;
        }
    }
}

// One item covers the single page, while 100 and more run past two pages, so a middle page without
// the page 1 bands is laid out too.
INSTANTIATE_TEST_SUITE_P(Casos, LayoutManyItems, ::testing::Values(1, 27, 28, 100, 250),
                         gondar::testing::namedBy([](int itens) { return std::to_string(itens) + " itens"; }));

TEST(LayoutPageFlow, MorePagesForMoreItemsAndPageTwoRepeatsTheEmitter) {
    const auto poucos = LayoutRetrato(notaComItens(10), kSettings);
    const auto muitos = LayoutRetrato(notaComItens(100), kSettings);
    EXPECT_EQ(poucos.size(), 1u);
    // Must be an ASSERT, because muitos[1] is read below.
    ASSERT_GE(muitos.size(), 2u);
    EXPECT_GT(muitos.size(), 2u);
    // Same emitter band on every page, except for its page number.
    auto semFolha = [](const PlacedBand& band) {
        // Drops the lines that begin with "fl. ", since these differ from page to page by design.
        // Comparing rfind(..., 0) with 0 tests for a prefix only, so the same letters further
        // along a line do not count.
        auto lines = textos(band);
        lines.erase(
            std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("fl. ", 0) == 0; }),
            lines.end());
        return lines;
    };
    EXPECT_EQ(semFolha(*banda(muitos[0], "rlbEmitente")), semFolha(*banda(muitos[1], "rlbEmitente")));
}

TEST(LayoutPageFlow, ALongDescriptionGrowsItsRowAndTheNextRowStartsBelowIt) {
    auto nota = notaComItens(3);
    // det counts from 0, so this is the second item, with a row both before and after it.
    nota.det[1].prod.xProd = "PRODUTO 2 COM DESCRICAO MUITO LONGA QUE PRECISA DE VARIAS LINHAS PARA CABER NA COLUNA "
                             "DE DESCRICAO DO PRODUTO E SERVICO DO DANFE EM RETRATO";
    const auto pages = LayoutRetrato(nota, kSettings);
    const auto linhas = bandas(pages[0], "rlbItens");
    // All three rows have to be on page 1, otherwise the comparison of their tops below would mix
    // pages.
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_GT(linhas[1]->height, 3 * AlturaLinha(FonteItens()));
    // Rows follow without a gap, so the top of the third row is exactly the end of the grown one.
    EXPECT_DOUBLE_EQ(linhas[2]->top, linhas[1]->top + linhas[1]->height);
}

TEST(LayoutPageFlow, ARowTallerThanAPageIsSplitInsteadOfRunningOffThePage) {
    auto nota = notaComItens(2);
    std::string infAdProd;
    // Each semicolon ends a line in print, so the text becomes 200 lines, "LOTE 1" to "LOTE 200",
    // all belonging to the first item.
    for (int i = 1; i <= 200; ++i)
        infAdProd += "LOTE " + std::to_string(i) + ";";
    nota.det[0].infAdProd = infAdProd;
    const auto pages = LayoutRetrato(nota, kSettings);
    ASSERT_GE(pages.size(), 3u);
    verificarQueNadaSeSobrepoe(pages);
    std::vector<std::string> lotes;
    for (const auto& page : pages)
        for (const auto* band : bandas(page, "rlbItens"))
            for (const auto& line : textos(*band))
                if (line.rfind("LOTE ", 0) == 0) lotes.push_back(line);
    // Exactly 200 lines means that no line was lost or repeated where the row was cut at a page
    // end.
    ASSERT_EQ(lotes.size(), 200u);
    EXPECT_EQ(lotes.front(), "LOTE 1");
    EXPECT_EQ(lotes.back(), "LOTE 200");
    // The second item must still come after the last piece of the split row.
    EXPECT_EQ(itensImpressos(pages).back(), "PRODUTO 2");
}

// Each clause ends in a semicolon and so starts a new line in print. The number of clauses sets
// how far the text runs past its area on page 1.
std::string informacoes(int clausulas) {
    std::string texto;
    for (int i = 1; i <= clausulas; ++i)
        texto += "CLAUSULA " + std::to_string(i) + ": A MERCADORIA VIAJA POR CONTA E RISCO DO DESTINATARIO;";
    return texto;
}

// The largest number of one-line items that still fits on page 1.
int itensQueEnchemAPrimeiraPagina() {
    // Lays out n + 1 items until a second page appears, so n is the last count that fits.
    // Measuring it keeps the tests valid when a band height changes. It takes for granted that one
    // item fits on a page.
    int n = 1;
    while (LayoutRetrato(notaComItens(n + 1), kSettings).size() == 1)
        ++n;
    return n;
}

TEST(LayoutContinuation, GoesAfterTheLastItemOnPageOneWhenItFits) {
    auto nota = notaComItens(3);
    // Fourteen clauses are too many for the area on page 1, but the rest still fits below three
    // items.
    nota.infAdic.infCpl = informacoes(14);
    const auto pages = LayoutRetrato(nota, kSettings);
    ASSERT_EQ(pages.size(), 1u);
    const auto* continuacao = banda(pages[0], "rlbContinuacaoInformacoesComplementares");
    ASSERT_NE(continuacao, nullptr);
    const auto itens = bandas(pages[0], "rlbItens");
    // The continuation is placed directly below the last row and not against the footer, so space
    // may remain under it.
    EXPECT_DOUBLE_EQ(continuacao->top, itens.back()->top + itens.back()->height);
    EXPECT_LE(continuacao->top + continuacao->height, banda(pages[0], "rlbDadosAdicionais")->top);

    // Area and continuation together hold the whole text, whole lines each.
    const auto dados = CalcularDadosDanfe(nota, kSettings);
    // The expected text comes from the same split and wrap functions, so this checks that the
    // layout prints all of their result and not that they cut in the right place.
    const auto divisao = DividirInformacoesComplementares(dados.informacoesComplementares);
    EXPECT_EQ(linhasDaContinuacao(pages), QuebrarLinhas(divisao.continuacao, FonteInformacoes(), kLarguraContinuacao));
    const auto* area = textoCom(*banda(pages[0], "rlbDadosAdicionais"),
                                "CLAUSULA 1: A MERCADORIA VIAJA POR CONTA E RISCO DO DESTINATARIO");
    ASSERT_NE(area, nullptr);
    // The area has to be filled to its last whole line before text moves to the continuation.
    EXPECT_EQ(static_cast<int>(area->lines.size()), LinhasQueCabem(FonteInformacoes(), kAlturaAreaInformacoes));
}

// A page that holds only the continuation carries no empty items heading.
TEST(LayoutContinuation, GoesToTheNextPageUnderTheEmitterWhenPageOneIsFull) {
    // With page 1 filled by items there is no room left for the continuation, so the same 14
    // clauses now need a second page.
    auto nota = notaComItens(itensQueEnchemAPrimeiraPagina());
    nota.infAdic.infCpl = informacoes(14);
    const auto pages = LayoutRetrato(nota, kSettings);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(banda(pages[0], "rlbContinuacaoInformacoesComplementares"), nullptr);
    EXPECT_TRUE(bandas(pages[1], "rlbItens").empty());
    std::vector<std::string> nomes;
    for (const auto& band : pages[1].bands)
        nomes.push_back(band.name);
    EXPECT_EQ(nomes, (std::vector<std::string>{"rlbEmitente", "rlbContinuacaoInformacoesComplementares"}));
    verificarNumeracao(pages);
}

TEST(LayoutContinuation, ATextLongerThanAPageGoesOnOverAsManyPagesAsItNeeds) {
    auto nota = notaComItens(2);
    nota.infAdic.infCpl = informacoes(400);
    const auto pages = LayoutRetrato(nota, kSettings);
    ASSERT_GE(pages.size(), 3u);
    verificarQueNadaSeSobrepoe(pages);
    const auto dados = CalcularDadosDanfe(nota, kSettings);
    const auto divisao = DividirInformacoesComplementares(dados.informacoesComplementares);
    EXPECT_EQ(linhasDaContinuacao(pages), QuebrarLinhas(divisao.continuacao, FonteInformacoes(), kLarguraContinuacao));
    // Two items leave room on page 1, so the continuation starts there and has one band on each
    // page. The total therefore equals the number of pages.
    EXPECT_EQ(contarBandas(pages, "rlbContinuacaoInformacoesComplementares"), static_cast<int>(pages.size()));
    EXPECT_EQ(contarBandas(pages, "rlbCabecalhoItens"), 1) << "continuation pages show an empty items heading";
}

TEST(LayoutContinuation, StartsOnPageTwoWhenTheSettingKeepsItOffPageOne) {
    auto nota = notaComItens(3);
    nota.infAdic.infCpl = informacoes(14);
    // The same note fits on one page under kSettings in the first continuation test, so the second
    // page here comes from this setting alone.
    RendererSettings settings;
    settings.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = false;
    const auto pages = LayoutRetrato(nota, settings);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(banda(pages[0], "rlbContinuacaoInformacoesComplementares"), nullptr);
    EXPECT_NE(banda(pages[1], "rlbContinuacaoInformacoesComplementares"), nullptr);
}

TEST(LayoutPageFlow, ADocumentWithoutItemsShowsTheItemsHeadingOnPageOneOnly) {
    auto nota = notaComItens(0);
    // The long text forces further pages although there are no rows, which shows that the heading
    // is repeated for items and not for each page.
    nota.infAdic.infCpl = informacoes(400);
    const auto pages = LayoutRetrato(nota, kSettings);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NE(banda(pages[0], "rlbCabecalhoItens"), nullptr);
    for (std::size_t p = 1; p < pages.size(); ++p)
        EXPECT_EQ(banda(pages[p], "rlbCabecalhoItens"), nullptr);
    verificarQueNadaSeSobrepoe(pages);
}

TEST(LayoutPageFlow, DenialBannerAndContingencyNoticeOnEveryPageHomologationMarkOnPageOne) {
    // Eighty items give at least two pages, so the bands can be checked on a page other than the
    // first.
    auto nota = notaComItens(80);
    nota.procNFe.cStat = 302;
    nota.ide.tpAmb = nfe::TTipoAmbiente::taHomologacao;
    const auto negada = LayoutRetrato(nota, kSettings);
    ASSERT_GE(negada.size(), 2u);
    for (const auto& page : negada) {
        const auto* faixa = banda(page, "rlbCanceladaDenegada");
        ASSERT_NE(faixa, nullptr) << page.number;
        EXPECT_TRUE(temTexto(*faixa, "NF-e DENEGADA"));
        // Above the items heading.
        EXPECT_DOUBLE_EQ(faixa->top + faixa->height, banda(page, "rlbCabecalhoItens")->top);
        EXPECT_EQ(banda(page, "rlbAvisoContingencia"), nullptr);
    }
    // Only page 1 is checked because the mark is part of the additional data band, which is
    // printed there alone.
    EXPECT_TRUE(temTexto(*banda(negada[0], "rlbDadosAdicionais"), "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"));

    // A second note with only the contingency set shows that each condition brings its own band
    // and not the other one.
    auto contingencia = notaComItens(80);
    contingencia.ide.tpEmis = nfe::TTipoEmissao::teContingencia;
    const auto pages = LayoutRetrato(contingencia, kSettings);
    ASSERT_GE(pages.size(), 2u);
    for (const auto& page : pages) {
        const auto* aviso = banda(page, "rlbAvisoContingencia");
        ASSERT_NE(aviso, nullptr) << page.number;
        EXPECT_TRUE(temTexto(*aviso, "DANFE em Contingência - Impresso em decorrência de problemas técnicos"));
        EXPECT_EQ(banda(page, "rlbCanceladaDenegada"), nullptr);
    }
    // This note is not set to homologation, so the mark must be missing; it follows tpAmb and not
    // the contingency.
    EXPECT_FALSE(temTexto(*banda(pages[0], "rlbDadosAdicionais"), "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"));
}

TEST(LayoutPageFlow, TitlesThatDoNotFitAboveTheFootersGoOnOnPageTwo) {
    auto nota = notaComItens(5);
    nota.retirada.xLgr = "RUA DAS DOCAS";
    nota.entrega.xLgr = "AVENIDA BRASIL";
    nota.cobr.fat.nFat = "1";
    for (int i = 0; i < 60; ++i) {
        // New() appends an entry, and the reference is needed so that the number is written to
        // that entry and not to a copy.
        auto& dup = nota.cobr.dup.New();
        dup.nDup = std::to_string(i + 1);
    }
    for (int i = 0; i < 3; ++i)
        nota.transp.vol.New().qVol = i + 1;
    // The contingency notice takes up space too, on top of the optional blocks and the 60 titles,
    // so page 1 overflows before the items.
    nota.ide.tpEmis = nfe::TTipoEmissao::teContingencia;
    const auto pages = LayoutRetrato(nota, kSettings);
    ASSERT_GE(pages.size(), 2u);
    verificarQueNadaSeSobrepoe(pages);
    for (const char* titulo :
         {"rlbDestinatario", "rlbRetirada", "rlbEntrega", "rlbFaturaReal", "rlbFatura", "rlbImposto", "rlbTransp"})
        EXPECT_EQ(contarBandas(pages, titulo), 1) << titulo;
    EXPECT_EQ(itensImpressos(pages).size(), 5u);
    EXPECT_EQ(contarBandas(pages, "rlbDadosAdicionais"), 1);
    // The additional data stays on page 1 even when the bands above it have to go on to page 2.
    EXPECT_NE(banda(pages[0], "rlbDadosAdicionais"), nullptr);
}

TEST(LayoutSequence, DocumentsFollowEachOtherAndNumberTheirOwnPages) {
    nfe::TNotasFiscais notas;
    notas.Add().NFe = notaComItens(1);
    // A document of several pages in the middle shows that its page numbers start again at 1 and
    // that the next document does not carry them on.
    notas.Add().NFe = notaComItens(100);
    notas.Add().NFe = notaComItens(2);
    const auto sequencia = MontarSequencia(notas, kSettings);
    const auto segunda = LayoutRetrato(notas[1].NFe, kSettings);
    // One page each for the first and third documents, plus the pages of the second laid out by
    // itself.
    ASSERT_EQ(sequencia.size(), 2 + segunda.size());
    EXPECT_EQ(sequencia[0].documentIndex, 0);
    EXPECT_EQ(sequencia[0].count, 1);
    for (std::size_t i = 0; i < segunda.size(); ++i) {
        EXPECT_EQ(sequencia[1 + i].documentIndex, 1);
        EXPECT_EQ(sequencia[1 + i].number, static_cast<int>(i + 1));
        EXPECT_EQ(sequencia[1 + i].count, static_cast<int>(segunda.size()));
        // The comparison starts at the first line break, so the first line may differ between a
        // page in the sequence and one laid out alone. Everything after it must be the same.
        EXPECT_EQ(SerializePage(sequencia[1 + i]).substr(SerializePage(sequencia[1 + i]).find('\n')),
                  SerializePage(segunda[i]).substr(SerializePage(segunda[i]).find('\n')));
    }
    EXPECT_EQ(sequencia.back().documentIndex, 2);
    EXPECT_EQ(sequencia.back().number, 1);

    // Passing one note limits the result to its pages, but documentIndex remains its place in the
    // full list, 2 and not 0.
    const auto soUma = MontarSequencia(notas, kSettings, &notas[2].NFe);
    ASSERT_EQ(soUma.size(), 1u);
    EXPECT_EQ(soUma[0].documentIndex, 2);
    EXPECT_TRUE(MontarSequencia(nfe::TNotasFiscais{}, kSettings).empty());
}

} // namespace
