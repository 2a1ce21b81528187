// The divergence report's pages: every row on a page with the column heading above it, no number cut, and the
// texts where pdftotext finds them.
#include "danfe/report/DivergencePdf.h"
#include "ExternalTools.h"
#include "danfe/layout/Fonts.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <regex>

using namespace gondar;

namespace {

// A report of the rows given per invoice, summed as the store sums them.
store::DivergenceReport
reportOf(const std::vector<std::pair<std::string, std::vector<store::DivergentRow>>>& invoices) {
    store::DivergenceReport report;
    for (const auto& [number, rows] : invoices) {
        store::InvoiceDivergences invoice{number, rows, {}};
        for (const auto& row : rows) {
            invoice.totals.add(row);
            report.overall.add(row);
        }
        report.invoices.push_back(std::move(invoice));
    }
    return report;
}

store::DivergenceReport bigReport(int rows) {
    std::vector<std::pair<std::string, std::vector<store::DivergentRow>>> invoices;
    for (int nf = 1; nf <= 3; ++nf) {
        std::vector<store::DivergentRow> divergent;
        for (int i = 0; i < rows; ++i)
            divergent.push_back(store::divergentRow(store::Divergence::Short, "COD" + std::to_string(i),
                                                    "DESCRIÇÃO MUITO LONGA DE UM PRODUTO QUE NÃO CABE NA COLUNA DA "
                                                    "TABELA " +
                                                        std::to_string(i),
                                                    "17898931140373", 999999992500, 10000, 99999900));
        invoices.emplace_back(std::to_string(nf), std::move(divergent));
    }
    return reportOf(invoices);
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
    for (const char* expected : {"RELATÓRIO DE DIVERGÊNCIAS DA CONFERÊNCIA", "NF 3", "COD1", "17898931140373",
                                 "99.999.999,25", "-99.999.998,25", "9.999,99", "TOTAL GERAL: 6 itens", "fl. 1/1"})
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

namespace {

// "1.234,56" or "-0,01" as cents.
long long centavos(const std::string& texto) {
    std::string digitos;
    for (char c : texto)
        if (c != '.' && c != ',') digitos += c;
    return std::stoll(digitos);
}

} // namespace

// The dock's item: 238 short at 2,0475 is -487,305, printed -487,31 as in the CSV, with the unit price in full. A
// never-counted item is in the report at its full value, and the note says what "valor NF" adds.
TEST(DivergencePdf, ANeverCountedItemAndAHalfCentPrintAsTheCsvPrintsThem) {
    if (!danfe::testing::temPrograma("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
    const auto report = reportOf(
        {{"5",
          {store::divergentRow(store::Divergence::Short, "BACIA", "BACIA TOPA-TUDO", "", 2400000, 20000, 20475),
           store::divergentRow(store::Divergence::NotCounted, "BALDE", "BALDE 10L", "", 60000, 0, 12345)}}});
    const std::string text = textoDoPdf(report);
    for (const char* expected :
         {"BACIA TOPA-TUDO", "2,0475", "491,40", "4,10", "-487,31", "NÃO CONTADO", "BALDE 10L", "1,2345", "7,41",
          "-7,41", "TOTAL NF 5: 2 itens", "498,81", "-494,72", "Valor NF: Qtd NF × valor unitário dos itens listados"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("-487,30"), std::string::npos) << text;
}

// Half a cent on every row, over several pages: each sum line is the sum of the values printed in the rows above it.
TEST(DivergencePdf, EverySumLineAddsTheValuesPrintedInItsRows) {
    std::vector<std::pair<std::string, std::vector<store::DivergentRow>>> invoices;
    for (int nf = 1; nf <= 2; ++nf) {
        std::vector<store::DivergentRow> rows;
        for (int i = 0; i < 70; ++i)
            rows.push_back(store::divergentRow(i % 2 ? store::Divergence::Short : store::Divergence::NotCounted,
                                               "P" + std::to_string(i), "PRODUTO", "", 30000, i % 2 ? 20000 : 0, 50));
        invoices.emplace_back(std::to_string(nf), std::move(rows));
    }
    const auto pages = danfe::PaginasDivergencias(reportOf(invoices), "15/12/2026 10:00");
    ASSERT_GE(pages.size(), 2u);
    std::array<long long, 3> sinceLast{}, overall{};
    const std::regex sums("valor NF (\\S+) +valor contado (\\S+) +diferença (\\S+)$");
    int sumLines = 0;
    for (const auto& page : pages)
        for (const auto& band : page.bands) {
            const auto found = texts(band);
            if (band.name == "linha") {
                ASSERT_EQ(found.size(), 11u);
                for (std::size_t c = 0; c < 3; ++c) {
                    sinceLast[c] += centavos(found[8 + c]->lines.at(0));
                    overall[c] += centavos(found[8 + c]->lines.at(0));
                }
            }
            std::smatch match;
            if (band.name != "faixa" || found.empty() || !std::regex_search(found[0]->lines.at(0), match, sums))
                continue;
            const bool geral = found[0]->lines.at(0).starts_with("TOTAL GERAL");
            for (std::size_t c = 0; c < 3; ++c)
                EXPECT_EQ(centavos(match[c + 1].str()), geral ? overall[c] : sinceLast[c]) << found[0]->lines.at(0);
            sinceLast = {};
            ++sumLines;
        }
    EXPECT_EQ(sumLines, 3);
    // 3 × 0,005 = 0,015 → 0,02 on each of 140 rows, where the exact sum would be 2,10.
    EXPECT_EQ(overall[0], 280);
}

// Labels whose lot or expiry did not match the invoice: a section of their own after the sums, one line each.
TEST(DivergencePdf, LotMismatchesFollowTheSumsInASectionOfTheirOwn) {
    if (!danfe::testing::temPrograma("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
    auto report = bigReport(1);
    report.lots = {{"2", "ITE-002", "DIPIRONA 500MG", "17898931140373", "99999", "", "lote 99999 não consta na nota"},
                   {"2", "ITE-003", "AMOXICILINA", "17898931140434", "10252024", "2027-01-26",
                    "validade 26/01/2027 do lote 10252024 difere da nota (25/01/2027)"}};
    const std::string text = textoDoPdf(report);
    const auto section = text.find("LOTES DIVERGENTES");
    ASSERT_NE(section, std::string::npos) << text;
    EXPECT_GT(section, text.find("TOTAL GERAL"));
    for (const char* expected : {"ITE-002 DIPIRONA 500MG", "lote 99999 não consta na nota", "validade 26/01/2027",
                                 "difere da nota (25/01/2027)"})
        EXPECT_NE(text.find(expected, section), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(textoDoPdf(bigReport(1)).find("LOTES DIVERGENTES"), std::string::npos);
}
