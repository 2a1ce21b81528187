// The divergence report's pages: every row on a page with the column heading above it, no number cut, and the
// texts where pdftotext finds them.
#include "danfe/report/DivergencePdf.h"
#include "ExternalTools.h"
#include "danfe/layout/Fonts.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <iterator>
#include <regex>

using namespace gondar;

namespace {

store::DivergenceReport bigReport(int rows) {
    store::DivergenceReport report;
    for (int nf = 1; nf <= 3; ++nf) {
        store::InvoiceDivergences invoice{std::to_string(nf), {}, {}};
        for (int i = 0; i < rows; ++i) {
            store::DivergentRow row{store::Divergence::Short,
                                    "COD" + std::to_string(i),
                                    "DESCRIÇÃO MUITO LONGA DE UM PRODUTO QUE NÃO CABE NA COLUNA DA TABELA " +
                                        std::to_string(i),
                                    "17898931140373",
                                    99999999.25,
                                    1,
                                    99999999.99};
            invoice.rows.push_back(row);
            invoice.totals.add(row);
            report.overall.add(row);
        }
        report.invoices.push_back(std::move(invoice));
    }
    return report;
}

std::vector<const danfe::TextElement*> texts(const danfe::PlacedBand& band) {
    std::vector<const danfe::TextElement*> found;
    for (const auto& element : band.elements)
        if (const auto* text = std::get_if<danfe::TextElement>(&element)) found.push_back(text);
    return found;
}

// The text pdftotext reads from the report's PDF.
std::string textoDoPdf(const store::DivergenceReport& report) {
    gondar::testing::TempFolder folder;
    const auto file = folder.path() / "divergencias.pdf";
    danfe::GravarDivergenciasPdf(report, "15/12/2026 10:00", file);
    return danfe::testing::saida("pdftotext -enc UTF-8 " + danfe::testing::citar(file) + " -");
}

} // namespace

TEST(DivergencePdf, RowsFlowOverPagesUnderTheirHeadingAndNoNumberIsCut) {
    const auto pages = danfe::PaginasDivergencias(bigReport(60), "15/12/2026 10:00");
    ASSERT_GE(pages.size(), 3u);
    int rows = 0;
    for (const auto& page : pages) {
        EXPECT_EQ(page.count, static_cast<int>(pages.size()));
        bool heading = false;
        for (const auto& band : page.bands) {
            EXPECT_LE(band.top + band.height, page.size.height()) << band.name;
            if (band.name == "colunas") heading = true;
            if (band.name != "linha") continue;
            ++rows;
            EXPECT_TRUE(heading) << "a row above its column heading on page " << page.number;
            for (const auto* text : texts(band)) {
                if (text->halign != danfe::HAlign::Right) continue;
                EXPECT_LE(danfe::LarguraTexto(text->font, text->lines.at(0)), text->box.width() + 0.01)
                    << text->lines.at(0);
            }
        }
    }
    EXPECT_EQ(rows, 180);
}

// The cells fit by the widths the PDF draws with, so none needs a clip: a long description is cut with its ellipsis.
TEST(DivergencePdf, ALongDescriptionEndsInAnEllipsisWithinItsCellAndNoCellIsClipped) {
    const auto pages = danfe::PaginasDivergencias(bigReport(3), "15/12/2026 10:00");
    int cortadas = 0;
    for (const auto& page : pages)
        for (const auto& band : page.bands)
            for (const auto* text : texts(band)) {
                EXPECT_FALSE(text->clip) << text->lines.at(0);
                EXPECT_LE(danfe::LarguraPorAvancos(text->font, text->lines.at(0)), text->box.width() + 0.01)
                    << text->lines.at(0);
                if (text->lines.at(0).starts_with("DESCRIÇÃO MUITO LONGA")) {
                    EXPECT_TRUE(text->lines.at(0).ends_with("…")) << text->lines.at(0);
                    ++cortadas;
                }
            }
    EXPECT_EQ(cortadas, 9);
}

TEST(DivergencePdf, PdftotextFindsTheValuesAndTheSums) {
    if (!danfe::testing::temPrograma("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
    const std::string text = textoDoPdf(bigReport(2));
    for (const char* expected : {"RELATÓRIO DE DIVERGÊNCIAS DA CONFERÊNCIA", "NF 3", "COD1", "99.999.999,25",
                                 "-99.999.998,25", "99.999.999,99", "TOTAL GERAL: 6 itens", "fl. 1/1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// Every page after the first is written over what the page before left behind: no row may be lost, doubled or keep a
// text of the page before.
TEST(DivergencePdf, EveryRowOfAManyPageReportIsWrittenOnceWithItsOwnTexts) {
    if (!danfe::testing::temPrograma("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
    const std::string text = textoDoPdf(bigReport(60));
    const auto count = [&](const std::regex& pattern) {
        return std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator());
    };
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(count(std::regex("\\bCOD" + std::to_string(i) + "\\b")), 3) << "COD" << i;
    EXPECT_EQ(count(std::regex("DESCRIÇÃO MUITO LONGA")), 180);
    const auto pages = danfe::PaginasDivergencias(bigReport(60), "15/12/2026 10:00").size();
    ASSERT_GE(pages, 3u);
    for (std::size_t page = 1; page <= pages; ++page)
        EXPECT_EQ(count(std::regex("fl\\. " + std::to_string(page) + "/" + std::to_string(pages) + "\\b")), 1)
            << "page " << page;
}
