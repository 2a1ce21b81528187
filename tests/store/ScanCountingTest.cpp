// Counting by scanner against the listing, wired as the window wires it; the lines it logs are recorded.
#include "store/conference/ScanCounting.h"
#include "RecordingProgress.h"
#include "StoreFixture.h"
#include "store/conference/Gtin.h"

using namespace gondar;
using namespace gondar::testing;
using Outcome = store::ScanCounting::Outcome;

TEST(Gtin, ValidLengthsWithTheirCheckDigits) {
    // Check digits worked out by hand: weights 3,1,3,... leftwards from the digit before the check digit.
    const std::pair<const char*, bool> cases[] = {
        {"7891234567895", true},                      // 9·3+8+7·3+6+5·3+4+3·3+2+1·3+9+8·3+7 = 135 → 5
        {"7891234567894", false}, {"96385074", true}, // GTIN-8: 7·3+0+5·3+8+3·3+6+9·3 = 86 → 4
        {"17898931140373", true},                     // GTIN-14 from a genuine invoice
        {"012345678905", true},                       // GTIN-12
        {"789123456789", false},  {"78912345678955", false}, {"789A234567895", false}, {"", false},
    };
    for (const auto& [code, valid] : cases)
        EXPECT_EQ(store::isValidGtin(code), valid) << code;
    EXPECT_EQ(store::gtinMatchKey("0007891234567895"), "7891234567895");
    EXPECT_EQ(store::gtinMatchKey("0000"), std::nullopt);
    EXPECT_EQ(store::gtinMatchKey("SEM GTIN"), std::nullopt);
}

namespace {

constexpr const char* kCode = "7891234567895";
constexpr const char* kOtherCode = "96385074";

class ScanCounting : public StoreFixture {
protected:
    ScanCounting() { scanning.start(); }
    void row(const std::string& ean, double invoiced, const std::string& nf = "1") {
        store.execute("INSERT INTO produtos (pCOD, pEAN, pQTD, pNF) VALUES ('C', ?, ?, ?)", {ean, invoiced, nf});
    }
    // Count and conferred flag of each row as stored, in ID order.
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        for (const auto& r : store.select("SELECT pQTDConf, pConferido FROM produtos ORDER BY ID"))
            out.push_back((r[0].isNull() ? "-" : listing.format().general(r[0].asDouble())) + "/" +
                          std::to_string(r[1].asDouble() != 0));
        return out;
    }
    std::string currentId() { return listing.fieldText("ID"); }

    Outcome scan(std::string_view code) { return scanning.scan(code, progress); }

    store::ScanCounting scanning{store, listing};
    RecordingProgress progress;
};

} // namespace

TEST_P(ScanCounting, EachScanAddsOneSavedAsAConfirmedCountAndSelectsTheRow) {
    row(kOtherCode, 5);
    row(kCode, 2);
    openAll();
    EXPECT_EQ(scan(kCode), Outcome::Counted);
    EXPECT_EQ(currentId(), "2");
    EXPECT_EQ(stored(), (std::vector<std::string>{"-/0", "1/0"}));
    EXPECT_EQ(shownBalance, (store::Balance{store::Balance::State::Short, "-1"}));
    EXPECT_EQ(scan(std::string(" ") + kCode + "\r"), Outcome::Counted);
    EXPECT_EQ(stored(), (std::vector<std::string>{"-/0", "2/1"})); // "2" against "2": conferred
    EXPECT_EQ(shownBalance, (store::Balance{store::Balance::State::Exact, "0"}));
    EXPECT_TRUE(progress.lines.empty());
}

TEST_P(ScanCounting, TheSameCodeInTwoInvoicesFillsTheFirstOpenRowThenOverflowsIntoTheFirst) {
    row(kCode, 1, "10");
    row(kCode, 1, "11");
    openAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scan(kCode), Outcome::Counted);
    EXPECT_EQ(stored(), (std::vector<std::string>{"2/0", "1/1"}));
}

TEST_P(ScanCounting, LeadingZerosAreIgnoredOnBothSides) {
    row("0007891234567895", 3);
    openAll();
    EXPECT_EQ(scan("07891234567895"), Outcome::Counted); // GTIN-14 of the same item
    EXPECT_EQ(scan(kCode), Outcome::Counted);
    EXPECT_EQ(stored(), (std::vector<std::string>{"2/0"}));
}

TEST_P(ScanCounting, AnUnknownOrInvalidCodeChangesNothingAndIsSignalled) {
    row("7891234567894", 3); // stored with a wrong check digit: never matched by a scan
    row("SEM GTIN", 1);
    openAll();
    for (const std::string code : {"7891234567894", kCode, "SEM GTIN", "", "12345"}) {
        SCOPED_TRACE(code);
        progress.lines.clear();
        EXPECT_EQ(scan(code), Outcome::NotFound);
        EXPECT_EQ(progress.lines, std::vector<std::string>{"Código não encontrado: " + code});
    }
    EXPECT_EQ(stored(), (std::vector<std::string>{"-/0", "-/0"}));
}

TEST_P(ScanCounting, UndoTakesBackOneScanAtATimeToTheStartOfTheMode) {
    row(kCode, 2);
    row(kOtherCode, 1);
    openAll();
    scan(kCode);
    scanning.stop();
    scanning.start(); // a new mode starts with nothing to undo
    for (const char* code : {kCode, kOtherCode, kCode})
        scan(code);
    EXPECT_EQ(stored(), (std::vector<std::string>{"3/0", "1/1"}));
    EXPECT_TRUE(scanning.undo());
    EXPECT_EQ(stored(), (std::vector<std::string>{"2/1", "1/1"}));
    EXPECT_TRUE(scanning.undo());
    EXPECT_EQ(stored(), (std::vector<std::string>{"2/1", "-/0"}));
    EXPECT_TRUE(scanning.undo());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1/0", "-/0"}));
    EXPECT_FALSE(scanning.undo());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1/0", "-/0"}));
}

TEST_P(ScanCounting, ScansFollowTheListingWhenItIsOpenedAgainOrAnEanIsEdited) {
    row(kOtherCode, 4);
    row(kCode, 4);
    openAll();
    scan(kCode);
    listing.open("SELECT * FROM produtos WHERE ID = 2"); // a search: the row moves to position 0
    scan(kCode);
    EXPECT_EQ(stored(), (std::vector<std::string>{"-/0", "2/0"}));
    openAll();
    listing.moveTo(0);
    listing.setFieldText("pEAN", kCode); // the first row now carries the code
    listing.post();
    scan(kCode);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1/0", "2/0"}));
    listing.open("SELECT * FROM produtos WHERE ID = 2");
    EXPECT_TRUE(scanning.undo()); // the undone row is no longer listed: the store still takes it back
    EXPECT_EQ(stored(), (std::vector<std::string>{"-/0", "2/0"}));
}

TEST_P(ScanCounting, AStuckScannerIsRefusedPastAHundredTimesTheInvoicedQuantityWithoutABox) {
    row(kCode, 1.5);
    store.execute("UPDATE produtos SET pQTDConf = 150, pDescricao = 'FEIJAO'");
    openAll();
    EXPECT_EQ(scan(kCode), Outcome::Refused);
    EXPECT_EQ(stored(), (std::vector<std::string>{"150/0"}));
    ASSERT_EQ(progress.lines.size(), 1u);
    EXPECT_EQ(progress.lines[0], "Leitura recusada: C FEIJAO passaria a 151, mais de 100 vezes a quantidade da nota "
                                 "(1,5). Verifique se o leitor está travado.");
    store.execute("UPDATE produtos SET pQTDConf = 149");
    openAll();
    EXPECT_EQ(scan(kCode), Outcome::Counted);
}

TEST_P(ScanCounting, ACodeOutsideTheListingIsFoundInTheTableWhichIsListedAgainWhole) {
    row(kOtherCode, 5);
    row(kCode, 4, "10");
    row(kCode, 2, "11");
    openAll();
    scan(kCode); // 1 of 4: the first invoice takes it, and only it is counted in what follows
    const std::pair<const char*, const char*> filters[] = {
        {"SELECT * FROM produtos where pQTDConf = 0", "2/0"},    // a filter that lists none of its rows
        {"SELECT * FROM produtos WHERE ID = 1", "3/0"},          // a search that lists another item
        {"SELECT * FROM produtos where pQTDConf > pQTD", "4/1"}, // listed nowhere, short on both invoices
    };
    for (const auto& [statement, count] : filters) {
        SCOPED_TRACE(statement);
        listing.open(statement);
        progress.lines.clear();
        EXPECT_EQ(scan(kCode), Outcome::Counted);
        EXPECT_EQ(stored()[1], std::string(count));
        EXPECT_EQ(listing.rowCount(), 3);
        EXPECT_EQ(currentId(), "2");
        EXPECT_EQ(progress.lines, std::vector<std::string>{"Leitor: o item de " + std::string(kCode) +
                                                           " estava fora da lista; a lista mostra de novo todos os "
                                                           "produtos"});
    }
    // The listed row of the first invoice is full; the second invoice, not listed, is still short and is counted.
    listing.open("SELECT * FROM produtos WHERE ID = 2");
    EXPECT_EQ(scan(kCode), Outcome::Counted);
    EXPECT_EQ(stored(), (std::vector<std::string>{"-/0", "4/1", "1/0"}));
    EXPECT_EQ(currentId(), "3");
    // Both full: the listed row takes the extra one, and the listing stays as it is.
    store.execute("UPDATE produtos SET pQTDConf = 2 WHERE ID = 3");
    listing.open("SELECT * FROM produtos WHERE ID = 2");
    progress.lines.clear();
    EXPECT_EQ(scan(kCode), Outcome::Counted);
    EXPECT_EQ(stored(), (std::vector<std::string>{"-/0", "5/0", "2/0"}));
    EXPECT_EQ(listing.rowCount(), 1);
    EXPECT_TRUE(progress.lines.empty());
}

TEST_P(ScanCounting, AScanWithTheListingClosedOrAnEditTypedListsEveryRowAndKeepsTheEdit) {
    row(kOtherCode, 5);
    row(kCode, 4);
    listing.open("SELECT * FROM produtos where pQTDConf = 0");
    listing.close(); // a failed search leaves it closed
    EXPECT_EQ(scan(kCode), Outcome::Counted);
    EXPECT_EQ(stored(), (std::vector<std::string>{"-/0", "1/0"}));
    listing.open("SELECT * FROM produtos WHERE ID = 1");
    listing.setFieldText("pQTDConf", "3"); // typed, not yet saved, when the scan comes
    EXPECT_EQ(scan(kCode), Outcome::Counted);
    EXPECT_EQ(stored(), (std::vector<std::string>{"3/0", "2/0"}));
    EXPECT_EQ(scan("7891234567802"), Outcome::NotFound); // valid, in no row of the table
}

GONDAR_ON_BOTH_ENGINES(ScanCounting);
