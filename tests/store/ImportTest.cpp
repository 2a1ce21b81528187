/*
 * Stages small invoice XML files in a workspace folder, runs the product import over them and
 * checks the rows of the produtos table, the listing, the returned summary and the log lines. A
 * test stages its files first, then calls run, which clears the recorded progress, and reads the
 * outcome back through count, stored or column. Staged files stay in the folder between runs, so a
 * second run meets them again. The order in which a folder lists its files is not fixed, so where
 * it matters the tests sort the names or work the order out from the log. Two plain tests check
 * the tag search and the cancellation event reader on bare strings.
 */
#include "AlphanumericSample.h"
#include "NfeXmlBuilder.h"
#include "RecordingProgress.h"
#include "StoreFixture.h"
#include "TestData.h"
#include "store/import/Cancellations.h"
#include "store/import/GetBetweenTags.h"
#include "store/import/ProductImport.h"

#include <fstream>
#include <map>

using namespace gondar;
using namespace gondar::testing;
using store::ComplementaryInfo;

namespace {

class Import : public StoreFixture {
protected:
    // Creates the staging folder up front, because the std::ofstream in stage creates a file but
    // no folder and fails without throwing; without the folder a test would run with nothing
    // staged.
    Import() : productImport(workspace, store, listing, documents) {
        std::filesystem::create_directories(workspace.stagingFolder());
    }
    // Binary mode writes the bytes as given, with no line-end translation. The temporary stream
    // closes at the end of the statement, so the file is complete before a later run reads it.
    void stage(const std::string& name, const std::string& text) {
        std::ofstream(workspace.stagingFolder() / name, std::ios::binary) << text;
    }
    void stage(const std::string& name, const NfeDocument& document) { stage(name, nfeProcFile({document})); }
    // The fresh progress makes log indexes start at 0 for each run, but it also wipes whatever a
    // test has set on it, such as stopAfter. A test that needs such a setting calls
    // productImport.run itself.
    store::ImportSummary run(bool keepRows, ComplementaryInfo scope = ComplementaryInfo::None) {
        progress = {};
        return productImport.run(store::fixedImportOptions(keepRows, scope), progress);
    }
    // The condition is pasted into the SQL as it stands, so callers pass literal SQL with its own
    // quotes; the default 1=1 counts the whole table.
    int count(const std::string& where = "1=1") {
        return static_cast<int>(store.select("SELECT COUNT(*) FROM produtos WHERE " + where)[0][0].integer());
    }

    // Declared before productImport because members are built in declaration order and the
    // constructor passes this one on to it.
    nfe::TNotasFiscais documents;
    store::ProductImport productImport;
    RecordingProgress progress;
};

// The items are identical defaults, and 0 gives an invoice with none at all. The key comes from
// the number, so a test that needs a particular key sets it afterwards.
NfeDocument invoice(int number, int items, const std::string& infCpl = {}) {
    NfeDocument document;
    document.nNF = number;
    document.key = accessKeyFor(number);
    document.infCpl = infCpl;
    document.items.assign(static_cast<std::size_t>(items), NfeItem{});
    return document;
}

} // namespace

// The result keeps the spaces around the text, as the first case shows. A missing marker, or
// markers in the wrong order, give an empty string, the same result as two markers with nothing
// between them.
TEST(GetBetweenTags, FindsTheTextBetweenTheMarkers) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Pedido 55 Palete:  0042  LACRE: 991 obrigado", "  0042  "},
        {"Pedido 55 palete:  0042  LACRE: 991", ""}, // case matters
        {"Palete: 0042 sem o outro marcador", ""},
        {"LACRE: 1 antes de Palete: 0042", ""},
        {"Palete:LACRE:", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::getBetweenTags("Palete:", "LACRE:", c.text), c.expected) << c.text;
    // In abc the start marker covers positions 0 and 1 and the stop marker begins at 1, so a
    // length taken from the two would be 1 - 2 = -1.
    EXPECT_EQ(store::getBetweenTags("ab", "bc", "abc"), ""); // the stop marker begins inside the start marker
}

// The code is cut to ten characters, COD-1234567890 to COD-123456, and the unit price is rounded
// to four decimals, 1.23456789 to 1.2346. The total is 3.09 as in the file, not the raw product
// 2.5 x 1.23456789 = 3.0864. pMapa gets the trimmed text between the two markers even though the
// scope None leaves nInfCpl null.
TEST_P(Import, MapsItemFieldsAndRepresentation) {
    NfeDocument document = invoice(123, 1, "Obs Palete:  0042  LACRE: 7");
    document.items[0] = {"COD-1234567890", "7891000100103", "ARROZ", "10063021", "5102", "KG",
                         "2.5000",         "1.23456789",    "3.09"};
    stage("a.xml", document);
    run(true);
    openAll();
    EXPECT_EQ(listing.fieldText("pCOD"), "COD-123456");
    EXPECT_EQ(listing.fieldText("pNF"), "123");
    EXPECT_EQ(listing.fieldText("pUND"), "KG");
    EXPECT_EQ(listing.fieldText("pCFOP"), "5102");
    EXPECT_EQ(listing.fieldText("pNCM"), "10063021");
    EXPECT_EQ(listing.fieldText("pMapa"), "0042");
    EXPECT_EQ(stored("pQTD", 1), store::Value(2.5));
    EXPECT_EQ(stored("pVunitario", 1), store::Value(1.2346));
    EXPECT_EQ(stored("pVtotal", 1), store::Value(3.09));
    EXPECT_TRUE(stored("nInfCpl", 1).isNull());
    // pQTDConf starts as null while pConferido starts as 0, so an SQL comparison of pQTDConf with
    // a number does not match a freshly imported row.
    EXPECT_TRUE(stored("pQTDConf", 1).isNull());
    EXPECT_EQ(stored("pConferido", 1), store::Value(0));
}

// Each pass replaces the rows of the one before, so the total stays 3 + 2 = 5. FirstItem means the
// first item of each file, hence 2 rows with the text and not 1 for the run. pMapa is filled in
// all five rows whichever scope is chosen.
TEST_P(Import, ComplementaryInformationFollowsTheOptions) {
    const struct {
        ComplementaryInfo scope;
        int rowsWithInfCpl;
    } cases[] = {
        {ComplementaryInfo::None, 0},
        {ComplementaryInfo::AllItems, 5},
        {ComplementaryInfo::FirstItem, 2},
    };
    stage("a.xml", invoice(1, 3, "Palete: 0042 LACRE: 1"));
    stage("b.xml", invoice(2, 2, "Palete: 0043 LACRE: 2"));
    for (const auto& c : cases) {
        run(false, c.scope);
        EXPECT_EQ(count(), 5);
        EXPECT_EQ(count("nInfCpl IS NOT NULL"), c.rowsWithInfCpl);
        EXPECT_EQ(count("pMapa IN ('0042', '0043') AND pNF IN ('1', '2')"), 5);
    }
    // Relies on FirstItem being the last case in the table, because the rows of the last pass are
    // the ones still stored; after AllItems this count would be 3.
    EXPECT_EQ(count("nInfCpl = 'Palete: 0042 LACRE: 1'"), 1); // the first row of each file only
}

// The first run stores 2 + 1 rows. The second finds all three files in the folder and adds just
// the 2 rows of c.xml, giving 5. The third empties the table and reads the three files again, so
// its 5 also shows that the import leaves staged files in place. A lowest ID of 1 means the
// numbering restarted; had it carried on, it would be above 5.
TEST_P(Import, KeepingRowsAddsAndNotKeepingStartsNumberingAgain) {
    stage("a.xml", invoice(1, 2));
    stage("b.xml", invoice(2, 1));
    run(true);
    stage("c.xml", invoice(3, 2));
    run(true);
    EXPECT_EQ(count(), 5); // kept, and the invoices imported before are not stored twice
    run(false);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(store.select("SELECT MIN(ID) FROM produtos")[0][0], store::Value(1));
}

// A stop asked for ends the run after the invoice being stored, whose rows are kept whole; the listing shows the
// table.
TEST_P(Import, AStopAskedForEndsTheRunAfterTheInvoiceStored) {
    stage("a.xml", invoice(1, 3));
    stage("b.xml", invoice(2, 2));
    // Set on progress and followed by productImport.run, because the fixture's run would replace
    // progress and lose the setting.
    progress.stopAfter = 0;
    const auto summary = productImport.run(store::fixedImportOptions(true, ComplementaryInfo::None), progress);
    EXPECT_TRUE(summary.stopped);
    EXPECT_EQ(summary.filesRead, 1);
    const int first = progress.lines.at(2) == "a.xml" ? 3 : 2;
    EXPECT_EQ(summary.rowsAdded, first);
    EXPECT_EQ(count(), first);
    EXPECT_EQ(summary.rowCount, first);
    EXPECT_EQ(listing.rowCount(), first);
    EXPECT_EQ(progress.lines.at(progress.lines.size() - 3), "processo de xmls interrompido a pedido...");
    EXPECT_FALSE(listing.controlsDisabled());
}

// The scope is asked again before every item, so a change in the middle of a file applies from the next item.
TEST_P(Import, AScopeChangedMidRunAppliesFromTheNextItem) {
    stage("a.xml", invoice(1, 4, "Palete: 0042 LACRE: 1"));
    int asked = 0;
    store::ImportOptions options;
    // The first two questions are answered None and later ones AllItems, so with one question per
    // item rows 3 and 4 get the text. Asking once per file would leave all four null; asking twice
    // per item would already fill row 2.
    options.complementaryInfo = [&] { return ++asked <= 2 ? ComplementaryInfo::None : ComplementaryInfo::AllItems; };
    productImport.run(options, progress);
    EXPECT_EQ(store.select("SELECT ID FROM produtos WHERE nInfCpl IS NOT NULL ORDER BY ID"),
              (std::vector<std::vector<store::Value>>{{3}, {4}}));
}

TEST_P(Import, LogStepsCountAndListingAtTheEnd) {
    stage("a.xml", invoice(1, 2));
    stage("b.xml", invoice(2, 0));                               // no items: counted and logged, no row
    stage("c.XML", nfeProcFile({invoice(3, 1), invoice(4, 5)})); // only the first document counts
    stage("leia-me.txt", "not staged for the import");
    const auto summary = run(true);
    EXPECT_EQ(progress.steps,
              (std::vector<std::string>{"1 XMLs processados...", "2 XMLs processados...", "3 XMLs processados..."}));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(count("pNF = '4'"), 0);
    EXPECT_EQ(summary.filesRead, 3);
    EXPECT_EQ(summary.rowsAdded, 3);
    EXPECT_EQ(summary.rowCount, 3);
    EXPECT_FALSE(summary.stopped);
    EXPECT_EQ(listing.rowCount(), 3);
    EXPECT_EQ(listing.currentRow(), 0);
    const auto& lines = progress.lines;
    // Two opening lines, three names and two closing lines. ASSERT ends the test on any other
    // size, because the indexes below could then read past the end.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], store::kLogSeparator);
    EXPECT_EQ(lines[1], "inicio do processo de xmls...");
    std::vector<std::string> names(lines.begin() + 2, lines.begin() + 5);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.xml", "b.xml", "c.XML"}));
    EXPECT_EQ(lines[5], "fim do processo de xmls...");
    EXPECT_EQ(lines[6], store::kLogSeparator);
    EXPECT_FALSE(listing.controlsDisabled());
}

// Not keeping rows clears the table even when there is nothing to import, so the row inserted here
// is gone afterwards. With no files the log stops after the start message: no steps and no closing
// lines.
TEST_P(Import, NotKeepingWithAnEmptyStagingFolder) {
    insertRows({{"A", "ARROZ", 1, "9", 1}});
    const auto summary = run(false);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(summary.rowCount, 0);
    EXPECT_EQ(summary.filesRead, 0);
    EXPECT_EQ(listing.rowCount(), 0);
    EXPECT_EQ(progress.lines,
              (std::vector<std::string>{std::string(store::kLogSeparator), "inicio do processo de xmls..."}));
    EXPECT_TRUE(progress.steps.empty());
}

// rowCount is the size of the table after the run, not the number of rows the run added, which is
// none here.
TEST_P(Import, KeepingWithAnEmptyStagingFolderCountsTheRowsThere) {
    insertRows({{"A", "ARROZ", 1, "9", 1}, {"B", "SAL", 1, "9", 1}});
    EXPECT_EQ(run(true).rowCount, 2);
}

// The staging folder is read in the order the directory lists it, which differs between file systems; the log
// names the files in the order they were read, and the rows kept are those of the files read before the bad one.
TEST_P(Import, AFileWithoutADocumentEndsTheImportKeepingEarlierRows) {
    // The rows each file contributes, looked up by the names found in the log.
    const std::map<std::string, int> items = {{"1-bom.xml", 2}, {"2-evento.xml", 0}, {"3-bom.xml", 3}};
    stage("1-bom.xml", invoice(1, 2));
    stage("2-evento.xml", "<procEventoNFe><evento/></procEventoNFe>");
    stage("3-bom.xml", invoice(3, 3));
    try {
        run(true);
        FAIL() << "expected the import to fail";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Argument out of range");
    }
    const auto& lines = progress.lines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "2-evento.xml"); // the bad file ends the run: nothing after it, no end lines
    int rowsBefore = 0;
    // Starts after the two opening lines and leaves out the last line, the bad file. If 1-bom.xml
    // is read and then 2-evento.xml, the log has 4 lines, the loop visits index 2 alone and the
    // sum is 2.
    for (std::size_t i = 2; i + 1 < lines.size(); ++i)
        rowsBefore += items.at(lines[i]);
    EXPECT_EQ(count(), rowsBefore);
    EXPECT_EQ(count("pNF = '3'"), rowsBefore == 5 ? 3 : 0);
    // The listing has to be usable again even when the run ends by an exception.
    EXPECT_FALSE(listing.controlsDisabled());
}

// Accented descriptions and complementary texts are stored as the characters the file holds, whatever encoding
// it is in and whether or not it declares it.
class ImportEncoding : public Import {
protected:
    // Copies the file instead of writing text, so its own bytes reach the import. AllItems fills
    // nInfCpl in each row, which is why the tests expect the same text once per item.
    void importFixture(const std::string& name) {
        std::filesystem::copy_file(fixturesDir() / "store" / name, workspace.stagingFolder() / name);
        run(false, ComplementaryInfo::AllItems);
    }
    // Ordering by ID returns the values as the rows were numbered; SQL promises no order without
    // it.
    std::vector<std::string> column(const std::string& name) {
        std::vector<std::string> values;
        for (const auto& row : store.select("SELECT " + name + " FROM produtos ORDER BY ID"))
            values.push_back(row[0].text());
        return values;
    }
};

TEST_P(ImportEncoding, WindowsDeclaredFile) {
    importFixture("windows1252_declarado.xml");
    EXPECT_EQ(column("pDescricao"),
              (std::vector<std::string>{"FEIJÃO CARIOCA SELEÇÃO 1KG", "PÊSSEGO EM CALDA ÇÚCARÁ 450G"}));
    // The en dash exists in Windows-1252 but not in ISO-8859-1, so a decoder that treats the two
    // as the same could not produce this text.
    const std::string infCpl = "Pedido nº 77 – entregar até sábado Palete: 0043 LACRE: 10 Obrigado pela preferência";
    EXPECT_EQ(column("nInfCpl"), (std::vector<std::string>{infCpl, infCpl}));
    EXPECT_EQ(column("pMapa"), (std::vector<std::string>{"0043", "0043"}));
}

TEST_P(ImportEncoding, Utf8FileWithoutDeclaration) {
    importFixture("utf8_sem_declaracao.xml");
    EXPECT_EQ(column("pDescricao"),
              (std::vector<std::string>{"AÇÚCAR CRISTAL SÃO JOÃO 5KG", "CAFÉ TORRADO MOÍDO ÍNDIO 500G"}));
    const std::string infCpl = "Entrega às 8h, conferência na doca Palete: 0042 LACRE: 9 Ação promocional";
    EXPECT_EQ(column("nInfCpl"), (std::vector<std::string>{infCpl, infCpl}));
    EXPECT_EQ(column("pMapa"), (std::vector<std::string>{"0042", "0042"}));
}

// An invoice from an issuer with an alphanumeric CNPJ, its key carrying letters, imports like any other.
TEST_P(Import, AnInvoiceWithAnAlphanumericKeyImportsEveryItem) {
    GONDAR_REQUIRE_SAMPLES();
    stage(std::string(kAlphanumericKey) + "-nfe.xml", alphanumericSampleText());
    run(false, ComplementaryInfo::AllItems);
    // 16 rows in all and 16 with this number: no item is lost and none carries another invoice's
    // number.
    EXPECT_EQ(count(), 16);
    EXPECT_EQ(count("pNF = '47649'"), 16);
}

namespace {

// A cancellation event result as the tax office returns it, for the invoice with `key`.
std::string eventResult(const std::string& key, const std::string& type = "110111", const std::string& cStat = "135") {
    // Returns the bare retEvento element, so a test can join several or place one inside a
    // procEventoNFe. The defaults describe an accepted cancellation; tests pass another type or
    // status to try the rest.
    return "<retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><cStat>" + cStat + "</cStat><chNFe>" + key +
           "</chNFe><tpEvento>" + type +
           "</tpEvento><nSeqEvento>1</nSeqEvento><nProt>135230000000001</nProt>"
           "</infEvento></retEvento>";
}

// Keeps the order of the log, so the line with the total stays the last entry.
std::vector<std::string> warnings(const std::vector<std::string>& log) {
    std::vector<std::string> found;
    for (const auto& line : log)
        if (line.starts_with("ATENÇÃO")) found.push_back(line);
    return found;
}

} // namespace

// The cancelled invoice is still imported: its 2 rows and 1 of the other make 3. Its warning
// follows a.xml directly, wherever the folder lists b-evento.xml, so the import has to know the
// cancellations before it stores the first invoice. This event file is skipped with a note in the
// log, whereas the one in the failing-file test holds no accepted cancellation and ends the run.
TEST_P(Import, ACancellationEventBesideTheInvoiceIsWarnedBeforeItsItemsAndTheFileSkipped) {
    NfeDocument cancelled = invoice(77, 2);
    NfeDocument standing = invoice(78, 1);
    // The event is tied to an invoice by its key, so this one needs a key the event does not name.
    standing.key = "35230712345678000199550010000000781000000786";
    stage("a.xml", cancelled);
    stage("b-evento.xml", "<?xml version=\"1.0\"?><procEventoNFe versao=\"1.00\"><evento><infEvento><tpEvento>110111"
                          "</tpEvento></infEvento></evento>" +
                              eventResult(cancelled.key) + "</procEventoNFe>");
    stage("c.xml", standing);
    run(false);
    EXPECT_EQ(count(), 3);
    const auto& log = progress.lines;
    const auto file = std::find(log.begin(), log.end(), "a.xml");
    ASSERT_NE(file, log.end());
    EXPECT_EQ(*(file + 1), "ATENÇÃO: NF-e nº 77 CANCELADA (protocolo 135230000000001)");
    EXPECT_NE(std::find(log.begin(), log.end(), "b-evento.xml (evento de cancelamento)"), log.end());
    EXPECT_EQ(warnings(log), (std::vector<std::string>{"ATENÇÃO: NF-e nº 77 CANCELADA (protocolo 135230000000001)",
                                                       "ATENÇÃO: 1 NF-e cancelada entre os XMLs"}));
}

// An event counts when its type is 110111 and its result has status 135, 136 or 155. The type may
// stand in the request alone, but with no type anywhere, or with a retEvento that is never closed,
// nothing is found.
TEST(CancellationEvents, OnlyAcceptedCancellationsCount) {
    const std::string key = "35230712345678000199550010000000771000000771";
    const struct {
        std::string text;
        std::size_t found;
    } cases[] = {
        {eventResult(key), 1},
        {eventResult(key, "110111", "136") + eventResult(key, "110111", "155"), 2},
        {eventResult(key, "110110"), 0},        // a correction letter
        {eventResult(key, "110111", "573"), 0}, // a refused cancellation
        {"<evento><infEvento><tpEvento>110111</tpEvento></infEvento></evento><retEvento><infEvento><cStat>135"
         "</cStat></infEvento></retEvento>",
         1}, // the type in the request, the key left to the file it is in
        {"<retEvento><infEvento><cStat>135</cStat></infEvento></retEvento>", 0},
        {"<retEvento><infEvento><tpEvento>110111</tpEvento><cStat>135</cStat>", 0}, // cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::cancellationEventsIn(c.text).size(), c.found) << c.text;
    // The table compares sizes alone; this checks the pair itself, the key first and the protocol
    // second.
    EXPECT_EQ(store::cancellationEventsIn(eventResult(key)),
              (std::vector<std::pair<std::string, std::string>>{{key, "135230000000001"}}));
}

TEST_P(Import, CancelledByTheInvoicesOwnFileOrProtocolInGenuineSamples) {
    GONDAR_REQUIRE_SAMPLES();
    for (const char* name :
         {"sped-da_nfeproc_cancel_retevento_appended.xml", "nfedanfe_nfeproc_bom_event_inside_nfe.xml"})
        std::filesystem::copy_file(sampleNfeDir() / name, workspace.stagingFolder() / name);
    NfeDocument byProtocol = invoice(90, 1);
    byProtocol.key = "35230712345678000199550010000000901000000905";
    std::string file = nfeProcFile({byProtocol});
    // Searching from the end finds the closing tag of the root, so the protocol lands inside it.
    // Status 101 marks the invoice as cancelled without any event.
    file.insert(file.rfind("</nfeProc>"), "<protNFe versao=\"4.00\"><infProt><chNFe>" + byProtocol.key +
                                              "</chNFe><nProt>135230000000099</nProt><cStat>101</cStat></infProt>"
                                              "</protNFe>");
    stage("z.xml", file);
    store::ImportSummary result = run(false);
    // The result names them for the window's box; the files come in the order the folder lists them.
    std::sort(result.cancelled.begin(), result.cancelled.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    // Sorted by number the order is 90, 1450, 57366; the warnings further down are sorted as text,
    // which puts 90 last. An empty protocol here appears in the log as "não informado".
    EXPECT_EQ(result.cancelled,
              (std::vector<store::CancelledInvoice>{
                  {90, "EMITENTE LTDA", "12345678000199", "135230000000099", "z.xml"},
                  {1450, "EMPRESA EXEMPLO LTDA", "06990590000123", "", "nfedanfe_nfeproc_bom_event_inside_nfe.xml"},
                  {57366, "FIMATEC TEXTIL LTDA", "58716523000119", "135210128997350",
                   "sped-da_nfeproc_cancel_retevento_appended.xml"}}));
    auto found = warnings(progress.lines);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found.back(), "ATENÇÃO: 3 NF-e canceladas entre os XMLs");
    // The total has to go before the sort: as text "ATENÇÃO: 3" precedes "ATENÇÃO: NF-e" and would
    // move to the front.
    found.pop_back();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"ATENÇÃO: NF-e nº 1450 CANCELADA (protocolo não informado)",
                                               "ATENÇÃO: NF-e nº 57366 CANCELADA (protocolo 135210128997350)",
                                               "ATENÇÃO: NF-e nº 90 CANCELADA (protocolo 135230000000099)"}));
}

// With nothing cancelled the log has no total line either, rather than one that says 0.
TEST_P(Import, NoCancellationNoWarning) {
    stage("a.xml", invoice(5, 2));
    EXPECT_TRUE(run(false).cancelled.empty());
    EXPECT_TRUE(warnings(progress.lines).empty());
    EXPECT_EQ(count(), 2);
}

// TEST_P bodies run just for suites that are instantiated with parameters, and a derived fixture
// is a suite of its own, so ImportEncoding needs its own line.
GONDAR_ON_BOTH_ENGINES(Import);
GONDAR_ON_BOTH_ENGINES(ImportEncoding);
