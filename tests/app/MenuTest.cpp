/*
 * Drives app::Menu through its form events and button handlers with a FakeView in place of the
 * window, and checks the files, database rows, boxes and log lines that result. The fixture gives
 * each test its own temporary folder, and start() runs formCreate and then formShow, the order in
 * which the menu seeds its files and opens the listing. Tests script the user beforehand by
 * queuing answers and save paths in the view, then read back what it recorded. A second Menu with
 * a fresh view on the same folder plays the next run of the program, so whatever it knows must
 * have come from disk.
 */
#include "app/shell/Menu.h"
#include "FakeView.h"
#include "NfeXmlBuilder.h"
#include "TempWorkspace.h"
#include "app/shell/CancelledInvoices.h"
#include "store/workspace/FileErrors.h"
#include "support/FileBytes.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace gondar;
using namespace gondar::testing;

using gondar::testing::fileBytes;
using gondar::testing::writeBytes;

namespace {

const store::NumberFormat kBrazil(QLocale(QLocale::Portuguese, QLocale::Brazil));

class Startup : public ::testing::Test {
protected:
    Startup() : menu(folder.path(), view, kBrazil) {}
    void start() {
        menu.formCreate();
        menu.formShow();
    }
    std::filesystem::path file(const char* name) const { return folder.path() / name; }

    // Declaration order matters: members are built top down and destroyed bottom up, and menu is
    // given the folder's path and the view, so both must exist before it and outlive it.
    TempFolder folder;
    FakeView view;
    app::Menu menu;
};

} // namespace

TEST_F(Startup, FirstStartInAnEmptyFolderSeedsAndOpensAnEmptyListing) {
    start();
    EXPECT_TRUE(std::filesystem::exists(file("xml.db")));
    EXPECT_TRUE(std::filesystem::exists(file("DANFeRetrato.fr3")));
    EXPECT_EQ(view.text("lbQTD"), "0 produtos");
    EXPECT_TRUE(menu.listing().isOpen());
    EXPECT_EQ(menu.openDialogFilter(), store::kXmlOpenFilter);
    EXPECT_EQ(view.items("cbCNPJHistorico"), std::vector<std::string>{""});
    EXPECT_TRUE(view.errors.empty());
}

// The two lists differ when nothing was saved before: the CNPJ list starts with one empty entry,
// which is written as a bare line end, while the key list has no entries and gives a file of zero
// bytes.
TEST_F(Startup, NoHistoryFilesWritesOneEmptyLineAndAnEmptyFile) {
    start();
    menu.formCloseQuery();
    EXPECT_EQ(fileBytes(file("cnpjs.txt")), "\r\n");
    EXPECT_EQ(fileBytes(file("Chaves.txt")), "");
}

TEST_F(Startup, HistoryFilesKeepTheEncodingTheyWereReadIn) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL bytes of the UTF-16 cases, where a plain char pointer would stop
    // at the first. The literals are split because an escape takes in the digits after it: \xBF
    // followed by 3521 would be read as one hex number, and \0 followed by 2 as an octal one.
    const struct {
        std::string_view bytes;
        std::vector<std::string> entries;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "3521\r\nJos\xC3\xA9\r\n"sv,
         {"3521", "Jos\u00E9"}},                          // UTF-8 with mark
        {"3521\r\nJos\xE9\r\n"sv, {"3521", "Jos\u00E9"}}, // Windows-1252
        {"\xFF\xFE"
         "4\0"
         "2\0\r\0\n\0"sv,
         {"42"}}, // UTF-16 LE
        {"\xFE\xFF\0"
         "4\0"
         "2\0\r\0\n"sv,
         {"42"}},                       // UTF-16 BE
        {"a\nb\rc"sv, {"a", "b", "c"}}, // other line ends
    };
    for (const auto& c : cases) {
        const std::string original(c.bytes);
        writeBytes(file("Chaves.txt"), original);
        // Each case gets its own view and menu, so the entries and the remembered encoding come
        // from this file and not from the case before.
        FakeView fresh;
        app::Menu again(folder.path(), fresh, kBrazil);
        again.formCreate();
        again.formShow();
        EXPECT_EQ(fresh.items("cbbChaves"), c.entries);
        again.formCloseQuery();
        if (c.entries.size() == 3) continue; // lone CR and LF come back as CR LF
        EXPECT_EQ(fileBytes(file("Chaves.txt")), original);
    }
    // The loop leaves the last case's file behind. "a\nb\rc" had no final line end and comes back
    // with CR LF after each entry, the last included.
    EXPECT_EQ(fileBytes(file("Chaves.txt")), "a\r\nb\r\nc\r\n");
}

// The CNPJ file is read first, and its failure ends the loading of both histories: the keys stay
// empty although Chaves.txt is readable. It is not reported as an error, so the program still
// starts.
TEST_F(Startup, UnreadableCnpjHistoryLeavesTheKeyListUnreadToo) {
    std::filesystem::create_directory(file("cnpjs.txt")); // exists, but cannot be read as a file
    writeBytes(file("Chaves.txt"), "123\r\n");
    start();
    EXPECT_EQ(view.items("cbCNPJHistorico"), std::vector<std::string>{""});
    EXPECT_TRUE(view.items("cbbChaves").empty());
    EXPECT_TRUE(view.errors.empty());
}

TEST_F(Startup, AHistoryFileThatCannotBeWrittenFailsTheClose) {
    start();
    // The folder is made after start(), so the reading at startup is not affected and only the
    // write at closing fails.
    std::filesystem::create_directory(file("cnpjs.txt"));
    EXPECT_THROW(menu.formCloseQuery(), store::FileError);
    // cnpjs.txt is written first, and the exception leaves before Chaves.txt is reached.
    EXPECT_FALSE(std::filesystem::exists(file("Chaves.txt")));
    std::filesystem::remove(file("cnpjs.txt"));
    menu.formCloseQuery(); // the next attempt goes through
    EXPECT_TRUE(std::filesystem::exists(file("Chaves.txt")));
}

TEST_F(Startup, LeftoverOldExecutableIsRemoved) {
    writeBytes(file("Xml.old"), "old");
    start();
    EXPECT_FALSE(std::filesystem::exists(file("Xml.old")));
}

TEST(StartupFailure, SeedErrorsGoToTheErrorBoxAndEndTheShowEarly) {
    TempFolder folder;
    FakeView view;
    // The parent folder does not exist, so none of the startup files can be created in it.
    app::Menu menu(folder.path() / "missing", view, kBrazil);
    menu.formCreate();
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_NE(view.errors[0].find("Não foi possível criar o arquivo"), std::string::npos);
    // Run through handle, the way the window's events are, so the failure becomes a second entry
    // in view.errors. The show ends before the listing is opened and before the dialog filter is
    // set.
    menu.handle([&] { menu.formShow(); });
    EXPECT_EQ(view.errors.size(), 2u);
    EXPECT_FALSE(menu.listing().isOpen());
    EXPECT_TRUE(menu.openDialogFilter().empty());
}

TEST_F(Startup, DeletedTemplateAndDatabaseAreSeededAgainOnConnect) {
    start();
    std::filesystem::remove(file("DANFeRetrato.fr3"));
    menu.workspace().extrairDB();
    EXPECT_TRUE(std::filesystem::exists(file("DANFeRetrato.fr3")));

    FakeView fresh;
    app::Menu later(folder.path(), fresh, kBrazil);
    // Removed after later is built and without calling its form events, so opening the listing is
    // the one step left that can bring xml.db back.
    std::filesystem::remove(file("xml.db"));
    later.listing().open("SELECT * FROM produtos"); // the connection seeds a missing database first
    EXPECT_TRUE(std::filesystem::exists(file("xml.db")));
}

TEST_F(Startup, WindowOnlyHandlers) {
    start();
    // The handler follows the state of the box, so the test sets that state before each call, as a
    // real click would have done.
    view.setChecked("CheckBox1", true);
    menu.checkBox1Click();
    EXPECT_TRUE(view.get("mXML").visible);
    view.setChecked("CheckBox1", false);
    menu.checkBox1Click();
    EXPECT_FALSE(view.get("mXML").visible);

    view.log("linha");
    menu.button5Click();
    EXPECT_TRUE(view.logLines.empty());

    view.setItems("cbbChaves", {"1", "2"});
    menu.btnClearClick();
    EXPECT_TRUE(view.items("cbbChaves").empty());
}

TEST_F(Startup, NavigatorDeleteAsksFirst) {
    start();
    menu.store().execute("INSERT INTO produtos (pCOD) VALUES ('A'), ('B')");
    // The rows were inserted straight into the store, so the listing is opened again to see them.
    // It stands on the first row, A, which is the one the second Delete removes.
    menu.listing().open("SELECT * FROM produtos");
    // One answer for each Delete click: after No both rows are still there, after Yes one is left.
    view.answers = {app::Answer::No, app::Answer::Yes};
    menu.dbnDadosClick(app::NavigatorButton::Delete);
    EXPECT_EQ(menu.listing().rowCount(), 2);
    menu.dbnDadosClick(app::NavigatorButton::Delete);
    EXPECT_EQ(menu.listing().rowCount(), 1);
    EXPECT_EQ(view.questions, (std::vector<std::string>{"Delete record?", "Delete record?"}));
    menu.dbnDadosClick(app::NavigatorButton::Last);
    EXPECT_EQ(menu.listing().fieldText("pCOD"), "B");
}

TEST_F(Startup, TheAfterActionRunsAlsoWhenTheDialogIsCancelled) {
    start();
    std::filesystem::create_directories(file("xmls"));
    writeBytes(file("xmls/velho.xml"), "x");
    view.setChecked("chApaga", true);
    view.at("rgXMLs").selected = 0; // "Grava produtos"
    // The view is given no file to choose. The question being asked at all shows that the action
    // after the copy still ran, and velho.xml is gone even though that question was answered with
    // Cancel.
    view.answers = {app::Answer::Cancel};
    menu.btnXMLsClick();
    EXPECT_FALSE(std::filesystem::exists(file("xmls/velho.xml")));
    EXPECT_EQ(view.text("btnXMLs"), "Selecionar XMLs");
    EXPECT_EQ(view.questions, std::vector<std::string>{"Deseja manter os dados atuais?"});

    view.at("rgXMLs").selected = 2; // "Nenhum": nothing after the copy
    menu.btnXMLsClick();
    EXPECT_EQ(view.questions.size(), 1u);
}

// The menu's divergence report: the file chosen in the save dialog, PDF unless it names a CSV, and a log line.
TEST_F(Startup, DivergenciasWritesTheChosenReportAndLogsIt) {
    start();
    menu.store().execute("INSERT INTO produtos (pNF, pCOD, pQTD, pQTDConf, pVunitario) VALUES ('7', 'A', 3, 1, 2)");
    // The first name has no extension and gets .pdf, the second keeps its .csv. Once the list is
    // cleared the third request comes back without a path, hence three requests but two log lines.
    view.savePaths = {file("relatorio").string(), file("relatorio.csv").string()};
    menu.divergenciasClick();
    menu.divergenciasClick();
    view.savePaths.clear();
    menu.divergenciasClick(); // cancelled: nothing more
    ASSERT_EQ(view.saveRequests.size(), 3u);
    EXPECT_EQ(view.saveRequests[0].filter, "PDF (*.pdf)|*.pdf|CSV (*.csv)|*.csv");
    EXPECT_EQ(view.saveRequests[0].fileName, "divergencias.pdf");
    EXPECT_EQ(fileBytes(file("relatorio.pdf")).substr(0, 5), "%PDF-");
    // Invoice 7 expects 3 of product A and 1 was confirmed, so the row is reported as FALTA.
    EXPECT_NE(fileBytes(file("relatorio.csv")).find("7;FALTA;A;"), std::string::npos);
    EXPECT_EQ(view.logLines,
              (std::vector<std::string>{"Relatório de divergências gravado em " + file("relatorio.pdf").string(),
                                        "Relatório de divergências gravado em " + file("relatorio.csv").string()}));
}

// The DANFe logo named in edtLogo is remembered in Gondar.ini and handed to the DANFe again at the next start.
TEST_F(Startup, TheLogoNameIsRememberedBetweenRuns) {
    start();
    menu.edtLogoExit("logo.png");
    EXPECT_NE(fileBytes(file("Gondar.ini")).find("LogoDanfe=logo.png"), std::string::npos)
        << fileBytes(file("Gondar.ini"));
    FakeView next;
    app::Menu again(folder.path(), next, kBrazil);
    again.formCreate();
    again.formShow();
    EXPECT_EQ(next.text("edtLogo"), "logo.png");
    ASSERT_FALSE(next.logLines.empty()); // the file is not there: one line says so
    EXPECT_NE(next.logLines.back().find("logo.png"), std::string::npos);
}

namespace {

// An invoice whose own protocol says it was cancelled (cStat 101).
std::string cancelledInvoiceFile(int number, const std::string& key, const std::string& protocol) {
    NfeDocument document;
    document.nNF = number;
    document.key = key;
    std::string text = nfeProcFile({document});
    // Added before the last closing tag, so this protocol follows whatever nfeProcFile wrote. If
    // the tag were absent, rfind would give npos and insert would throw instead of building a
    // wrong file.
    text.insert(text.rfind("</nfeProc>"), "<protNFe versao=\"4.00\"><infProt><chNFe>" + key + "</chNFe><nProt>" +
                                              protocol + "</nProt><cStat>101</cStat></infProt></protNFe>");
    return text;
}

} // namespace

// At the end of an import that found cancelled invoices one box names them all; the log keeps its lines.
TEST_F(Startup, AnImportWithCancelledInvoicesEndsWithOneBoxListingThem) {
    start();
    std::filesystem::create_directories(file("xmls"));
    writeBytes(file("xmls/a.xml"),
               cancelledInvoiceFile(77, "35230712345678000199550010000000771000000771", "135230000000077"));
    NfeDocument standing;
    standing.nNF = 78;
    standing.key = "35230712345678000199550010000000781000000786";
    writeBytes(file("xmls/b.xml"), nfeProcFile({standing}));
    // An empty protocol number, which the box must show as "protocolo não informado".
    writeBytes(file("xmls/c.xml"), cancelledInvoiceFile(79, "35230712345678000199550010000000791000000790", ""));
    view.answers = {app::Answer::No, app::Answer::No};
    menu.actGondarsExecute();
    EXPECT_TRUE(view.errors.empty());
    EXPECT_EQ(view.informations,
              std::vector<std::string>{"ATENÇÃO: 2 NF-e CANCELADAS entre os XMLs importados:\n\n"
                                       "NF-e nº 77 — EMITENTE LTDA (12345678000199) — protocolo 135230000000077\n"
                                       "NF-e nº 79 — EMITENTE LTDA (12345678000199) — protocolo não informado\n"
                                       "\nOs itens dessas notas foram importados; confira antes de receber a "
                                       "mercadoria."});
    EXPECT_NE(std::find(view.logLines.begin(), view.logLines.end(), "ATENÇÃO: 2 NF-e canceladas entre os XMLs"),
              view.logLines.end());
    // Three files with one item each: a cancelled invoice is announced, not left out.
    EXPECT_EQ(menu.store().select("SELECT COUNT(*) FROM produtos")[0][0], store::Value(3)); // imported all the same

    // The view keeps adding to this list, so it is emptied before the run that must show no box.
    // Only b.xml, the standing invoice, is left to import.
    view.informations.clear();
    std::filesystem::remove(file("xmls/a.xml"));
    std::filesystem::remove(file("xmls/c.xml"));
    view.answers = {app::Answer::No, app::Answer::No};
    menu.actGondarsExecute();
    EXPECT_TRUE(view.informations.empty()); // none cancelled: no box
}

// A run with many cancelled invoices keeps the box on the screen: the first twenty by number, the rest counted.
TEST(CancelledInvoicesBox, ManyInvoicesListTheFirstTwentyByNumberAndCountTheRest) {
    std::vector<store::CancelledInvoice> cancelled;
    // Filled from 25 down to 1, so the ascending order in the text must come from the function and
    // not from the input.
    for (int number = 25; number >= 1; --number)
        cancelled.push_back({number, "EMITENTE", "", std::to_string(number), "n.xml"});
    const std::string text = app::cancelledInvoicesMessage(cancelled);
    std::size_t lines = 0;
    // Searching again from at + 1 counts each listed invoice once. With 25 given and 20 listed, 5
    // remain for the closing line.
    for (std::size_t at = text.find("NF-e nº "); at != std::string::npos; at = text.find("NF-e nº ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 20u) << text;
    // The space after the 2 matters: without it the text would also match 20.
    EXPECT_NE(text.find("NF-e nº 1 — EMITENTE — protocolo 1\nNF-e nº 2 "), std::string::npos) << text;
    EXPECT_EQ(text.find("NF-e nº 21 "), std::string::npos) << text;
    EXPECT_NE(text.find("… e mais 5 (veja o log)\n"), std::string::npos) << text;
}
