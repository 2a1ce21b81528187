// "Gerar XML" on a real listing with the scripted view: the document built row by row, the file written, the
// DANFe asked for, the message, and the failures.
#include "app/shell/GeneratedNfe.h"
#include "FakeView.h"
#include "TempWorkspace.h"
#include "app/shell/Menu.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace gondar;
using namespace gondar::testing;

using gondar::testing::fileBytes;

namespace {

// Runs the operation on rows put straight into the product table and checks the document in
// memory, the file on disk, the print count and the message. A test calls add for each row and
// then run, which reloads the listing, builds a GeneratedNfe over the menu's own parts and passes
// a counter in place of printing. Errors leave run as exceptions, so the failure tests can compare
// their text and then confirm that no later step took place.
const store::NumberFormat kBrazilian(QLocale(QLocale::Portuguese, QLocale::Brazil));

// Every column is a store::Value, so a case can put null or text where a number belongs. The
// initialisers are positional and follow this order.
struct Row {
    store::Value cod, ean, descricao, qtd, und, nf, vunitario, vtotal, cfop, ncm;
};

class GerarXml : public ::testing::Test {
protected:
    GerarXml() : menu(folder.path() / "prog", view, kBrazilian) {
        std::filesystem::create_directories(folder.path() / "prog");
        menu.formCreate();
        menu.formShow();
    }
    void add(const Row& r) {
        menu.store().execute("INSERT INTO produtos (pCOD, pEAN, pDescricao, pQTD, pUND, pNF, pVunitario, pVtotal, "
                             "pCFOP, pNCM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {r.cod, r.ean, r.descricao, r.qtd, r.und, r.nf, r.vunitario, r.vtotal, r.cfop, r.ncm});
    }
    // The rows were inserted through the store, behind the listing's back, so it is refreshed
    // before the operation reads it.
    void run() {
        menu.listing().refresh();
        app::GeneratedNfe operation(menu.workspace(), menu.listing(), menu.documents(), view, [this] { ++prints; });
        operation.run();
    }
    // The program folder is "prog" inside the temporary folder, so a path that climbs to the
    // parent still ends within the temporary folder.
    std::filesystem::path output() const { return folder.path() / "prog" / "xml-gerado" / "all.xml"; }
    // For use after run, which puts the document at index 0; the tests call it even after a run
    // that failed halfway.
    const nfe::TNFe& document() { return menu.documents()[0].NFe; }

    // The menu's initialiser uses the folder and the view, so both must stay declared before it.
    TempFolder folder;
    FakeView view;
    app::Menu menu;
    int prints = 0;
};

Row row(const char* nf, const char* ean = "7891000315507", const char* cfop = "5102") {
    return {"C1", ean, "PRODUTO", 1.0, "UN", nf, 1.5, 1.5, cfop, "09012100"};
}

// The numbers 10, 20, 20 show that the items of both invoices go into one document, whose nNF no
// longer holds the first row's 10.
TEST_F(GerarXml, RowsBecomeItemsAndTheLastInvoiceNumberWins) {
    add(row("10"));
    add(row("20"));
    add(row("20"));
    run();
    ASSERT_EQ(menu.documents().Count(), 1);
    ASSERT_EQ(document().det.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(document().det[i].prod.nItem, i + 1);
    EXPECT_EQ(document().ide.nNF, 20);
    EXPECT_EQ(prints, 1);
    ASSERT_EQ(view.informations.size(), 1u);
    EXPECT_EQ(view.informations[0], "3 produtos em: \n" + menu.workspace().local() + "xml-gerado/all.xml");
    EXPECT_EQ(menu.documents()[0].NomeArq, menu.workspace().local() + "xml-gerado/all.xml");
    const std::string xml = fileBytes(output());
    EXPECT_EQ(xml, menu.documents()[0].XMLOriginal);
    EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns="));
    // The whole file is a single line, with no break after the XML declaration either.
    EXPECT_EQ(xml.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(xml.find("<nNF>20</nNF>"), std::string::npos);
}

// pVunitario is a currency column: the listing hands over 4 places, which vUnCom writes with its 10.
TEST_F(GerarXml, RowValuesAsTheItemCarriesThem) {
    // This row brings the special cases together: an empty pEAN becomes SEM GTIN, accents are
    // dropped, the line break turns into a semicolon, the ampersand is escaped, and the unit price
    // is cut to 3.3333 before being written as 3.3333000000.
    add({"C1", "", "CAFÉ & AÇÚCAR\nMOÍDO", 2.5, "KG", "7", 3.3333333333, 8.33, "3102", "09012100"});
    add(row("7"));
    run();
    const std::string xml = fileBytes(output());
    const char* expected[] = {
        "<cProd>C1</cProd><cEAN>SEM GTIN</cEAN><xProd>CAFE &amp; ACUCAR;MOIDO</xProd><NCM>09012100</NCM>"
        "<CFOP>3102</CFOP><uCom>KG</uCom><qCom>2.5000</qCom><vUnCom>3.3333000000</vUnCom><vProd>8.33</vProd>"
        "<cEANTrib>SEM GTIN</cEANTrib><uTrib>KG</uTrib><qTrib>2.5000</qTrib><vUnTrib>3.3333000000</vUnTrib>"
        "<indTot>1</indTot></prod>",
        "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>",
        "<ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>0.00</vProd>",
    };
    for (const char* part : expected)
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    // Equal first and last positions mean a single II group, since the loop above has already
    // required one. The second row, with CFOP 5102, must not add another.
    EXPECT_EQ(xml.find("<II>"), xml.rfind("<II>")) << "only the item of CFOP 3xxx has an II group";
}

TEST_F(GerarXml, EmptyListingWritesAndPrintsADocumentWithoutItems) {
    run();
    // With no rows there is still a document at index 0, so creating it cannot depend on the first
    // row.
    EXPECT_EQ(document().det.Count(), 0);
    EXPECT_TRUE(std::filesystem::exists(output()));
    EXPECT_EQ(prints, 1);
    // The first 16 characters are the count, the fixed words and the line break; the path after
    // them is not compared.
    EXPECT_EQ(view.informations.at(0).substr(0, 16), "0 produtos em: \n");
}

TEST_F(GerarXml, TrataErroRelWritesUnderTheParentFolder) {
    view.at("chTrataErro", FakeView::Use::Check).checked = true;
    add(row("1"));
    run();
    const auto parent = folder.path() / "xml-gerado" / "all.xml";
    EXPECT_TRUE(std::filesystem::exists(parent));
    // The folder under the program's own directory is expected as well, next to the one in the
    // parent.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "prog" / "xml-gerado"));
    EXPECT_NE(view.informations.at(0).find("../xml-gerado/all.xml"), std::string::npos);
}

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct Failure {
    const char* name;
    Row row;
    std::string message;
};

class GerarXmlFailure : public GerarXml, public ::testing::WithParamInterface<Failure> {};

// The valid row comes first, so the error arises on the second row, with a document already begun.
TEST_P(GerarXmlFailure, StopsBeforeAnyFileWithTheConversionError) {
    add(row("5"));
    add(GetParam().row);
    try {
        run();
        // FAIL returns from the test instead of throwing, so the handler below does not catch it.
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
    EXPECT_FALSE(std::filesystem::exists(output()));
    EXPECT_EQ(prints, 0);
    EXPECT_TRUE(view.informations.empty());
    EXPECT_EQ(document().det.Count(), 2) << "the rows before it, and the one that failed, are in the document";
}

// Each case spoils one column. The message names the type found and the type wanted: Integer for
// pNF, Currency for pQTD and pVtotal, Double for pVunitario, UnicodeString for pDescricao. Empty
// text and null in pNF therefore give different messages.
INSTANTIATE_TEST_SUITE_P(
    Table, GerarXmlFailure,
    ::testing::Values(Failure{"empty_pNF",
                              {"C", "1", "D", 1.0, "UN", "", 1.0, 1.0, "5102", "1"},
                              "Could not convert variant of type (UnicodeString) into type (Integer)"},
                      Failure{"null_pNF",
                              {"C", "1", "D", 1.0, "UN", nullptr, 1.0, 1.0, "5102", "1"},
                              "Could not convert variant of type (Null) into type (Integer)"},
                      Failure{"text_pNF",
                              {"C", "1", "D", 1.0, "UN", "12A", 1.0, 1.0, "5102", "1"},
                              "Could not convert variant of type (UnicodeString) into type (Integer)"},
                      Failure{"null_pQTD",
                              {"C", "1", "D", nullptr, "UN", "5", 1.0, 1.0, "5102", "1"},
                              "Could not convert variant of type (Null) into type (Currency)"},
                      Failure{"null_pVunitario",
                              {"C", "1", "D", 1.0, "UN", "5", nullptr, 1.0, "5102", "1"},
                              "Could not convert variant of type (Null) into type (Double)"},
                      Failure{"text_pVtotal",
                              {"C", "1", "D", 1.0, "UN", "5", 1.0, "x", "5102", "1"},
                              "Could not convert variant of type (UnicodeString) into type (Currency)"},
                      Failure{"null_pDescricao",
                              {"C", "1", nullptr, 1.0, "UN", "5", 1.0, 1.0, "5102", "1"},
                              "Could not convert variant of type (Null) into type (UnicodeString)"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(GerarXml, AFileThatCannotBeWrittenStopsPrintAndMessage) {
    add(row("1"));
    std::filesystem::create_directories(output()); // a folder where the file should go
    try {
        run();
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Erro ao salvar.\n")) << error.what();
    }
    EXPECT_EQ(prints, 0);
    EXPECT_TRUE(view.informations.empty());
}

TEST_F(GerarXml, SecondRunOverwritesWithANewKey) {
    add(row("1"));
    run();
    // Copied as a string, because the second run replaces the document's contents and a reference
    // would show the new key.
    const std::string first = document().infNFe.Id;
    run();
    EXPECT_NE(document().infNFe.Id, first);
    EXPECT_NE(fileBytes(output()).find(document().infNFe.Id), std::string::npos);
    EXPECT_EQ(menu.documents().Count(), 1);
}

} // namespace
