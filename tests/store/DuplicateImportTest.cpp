// The same invoice is never counted twice: its rows are stored once per access key while they are in the table,
// on either engine, also when two stations import it at the same moment.
#include "NfeXmlBuilder.h"
#include "RecordingProgress.h"
#include "StoreFixture.h"
#include "ZipMaker.h"
#include "store/import/ImportedInvoices.h"
#include "store/import/ProductImport.h"
#include "store/maintenance/TableMaintenance.h"

#include <barrier>
#include <fstream>
#include <thread>

using namespace gondar;
using namespace gondar::testing;

namespace {

NfeDocument keyedInvoice(int number, int items, const std::string& issuer = "12345678000199") {
    NfeDocument document;
    document.nNF = number;
    document.key = accessKeyFor(number, issuer);
    document.items.assign(static_cast<std::size_t>(items), NfeItem{});
    return document;
}

void writeStaged(const std::filesystem::path& folder, const std::string& name, const NfeDocument& document) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << nfeProcFile({document});
}

class DuplicateImport : public StoreFixture {
protected:
    DuplicateImport() : productImport(workspace, store, listing, documents) {}
    void stage(const std::string& name, const NfeDocument& document) {
        writeStaged(workspace.stagingFolder(), name, document);
    }
    store::ImportSummary importKeeping() {
        progress = {};
        return productImport.run(store::fixedImportOptions(true, store::ComplementaryInfo::None), progress);
    }
    int rowsOf(const std::string& number) {
        return static_cast<int>(
            store.select("SELECT COUNT(*) FROM produtos WHERE pNF = ?", {number}).at(0).at(0).integer());
    }
    bool logged(const std::string& line) const {
        return std::find(progress.lines.begin(), progress.lines.end(), line) != progress.lines.end();
    }

    nfe::TNotasFiscais documents;
    store::ProductImport productImport;
    RecordingProgress progress;
};

} // namespace

TEST_P(DuplicateImport, ImportingTheSameFilesAgainAddsNoRow) {
    const NfeDocument first = keyedInvoice(1, 2), second = keyedInvoice(2, 3);
    stage("a.xml", first);
    stage("b.xml", second);
    EXPECT_EQ(importKeeping().rowsAdded, 5);
    const auto again = importKeeping();
    EXPECT_EQ(again.rowsAdded, 0);
    EXPECT_EQ(again.alreadyImported, 2);
    EXPECT_EQ(again.rowCount, 5);
    EXPECT_EQ(again.filesRead, 2);
    EXPECT_TRUE(logged("NF-e nº 1 já importada (chave " + first.key + ")"));
    EXPECT_TRUE(logged("NF-e nº 2 já importada (chave " + second.key + ")"));
    EXPECT_TRUE(logged("2 NF-e já importadas ficaram de fora"));
    EXPECT_EQ(progress.lines.back(), store::kLogSeparator);
    EXPECT_EQ(rowsOf("1"), 2);
    EXPECT_EQ(rowsOf("2"), 3);
}

TEST_P(DuplicateImport, OneInvoiceInTwoFilesOfOneRunIsImportedOnce) {
    const NfeDocument invoice = keyedInvoice(7, 4);
    stage("nota.xml", invoice);
    stage("reenviada-pelo-fornecedor.xml", invoice);
    stage("outra.xml", keyedInvoice(7, 1, "99887766000155")); // the same number from another issuer
    const auto summary = importKeeping();
    EXPECT_EQ(summary.filesRead, 3);
    EXPECT_EQ(summary.alreadyImported, 1);
    EXPECT_EQ(rowsOf("7"), 5);
    EXPECT_TRUE(logged("1 NF-e já importada ficou de fora"));
}

// Once every row of an invoice is gone, whoever deleted them, it can be imported again; the others stay skipped.
TEST_P(DuplicateImport, GoneRowsLetTheInvoiceBeImportedAgain) {
    store::TableMaintenance maintenance(workspace, store, listing);
    const struct {
        const char* how;
        std::function<void()> remove;
        int reimported; // rows the next import adds
    } cases[] = {
        {"Apagar Tudo", [&] { maintenance.deleteRows("", ""); }, 5},
        {"apagar pNF 1", [&] { maintenance.deleteRows("pNF", "1"); }, 2},
        {"another program", [&] { store.execute("DELETE FROM produtos WHERE pNF = '2'"); }, 3},
        {"one row of two", [&] { store.execute("DELETE FROM produtos WHERE ID = (SELECT MIN(ID) FROM produtos)"); }, 0},
    };
    stage("a.xml", keyedInvoice(1, 2));
    stage("b.xml", keyedInvoice(2, 3));
    importKeeping();
    for (const auto& c : cases) {
        c.remove();
        const int before = static_cast<int>(store.select("SELECT COUNT(*) FROM produtos")[0][0].integer());
        EXPECT_EQ(importKeeping().rowsAdded, c.reimported) << c.how;
        EXPECT_EQ(importKeeping().rowsAdded, 0) << c.how << ", a second time";
        EXPECT_EQ(static_cast<int>(store.select("SELECT COUNT(*) FROM produtos")[0][0].integer()),
                  before + c.reimported)
            << c.how;
    }
}

// Rows restored from a backup are their invoices' rows again, under new identities: staging those invoices once
// more adds nothing. An invoice the backup holds only part of, or whose number another gone invoice shares, is
// imported again as before: produtos alone cannot tell.
TEST_P(DuplicateImport, RestoredRowsAreTheirInvoicesAgain) {
    store::TableMaintenance maintenance(workspace, store, listing);
    stage("a.xml", keyedInvoice(1, 2));
    stage("b.xml", keyedInvoice(2, 3));
    stage("c.xml", keyedInvoice(3, 1));
    stage("d.xml", keyedInvoice(3, 1, "99887766000155"));
    importKeeping();
    store::ImportedInvoices(store).markCancelled(keyedInvoice(1, 2).key, "135200000000001");
    store.execute("DELETE FROM produtos WHERE ID = (SELECT MAX(ID) FROM produtos WHERE pNF = '2')");
    openAll();
    maintenance.backup();
    const struct {
        const char* how;
        std::function<void()> before;
        store::RestoreMode mode;
    } cases[] = {
        {"Apagar Tudo, then a restore keeping the rows", [&] { maintenance.deleteRows("", ""); },
         store::RestoreMode::Keep},
        {"a restore replacing the rows", [] {}, store::RestoreMode::Replace},
    };
    for (const auto& c : cases) {
        c.before();
        RecordingProgress restoring;
        EXPECT_EQ(maintenance.restore(c.mode, restoring), 6) << c.how;
        const auto summary = importKeeping();
        EXPECT_EQ(summary.alreadyImported, 1) << c.how;
        EXPECT_TRUE(logged("NF-e nº 1 já importada (chave " + keyedInvoice(1, 2).key + ")")) << c.how;
        EXPECT_EQ(rowsOf("1"), 2) << c.how;
        EXPECT_EQ(rowsOf("2"), 2 + 3) << c.how;
        EXPECT_EQ(rowsOf("3"), 2 + 2) << c.how;
        EXPECT_EQ(importKeeping().rowsAdded, 0) << c.how << ", a second time";
        // Invoice 1 was found cancelled: its restored rows are drawn as cancelled again.
        const auto ids = store.select("SELECT MIN(ID), MAX(ID) FROM produtos WHERE pNF = '1'").at(0);
        EXPECT_EQ(store::ImportedInvoices(store).cancelledRanges(),
                  (std::vector<store::CancelledRange>{{"1", ids[0].integer(), ids[1].integer()}}))
            << c.how;
    }
}

// After the table is emptied its numbering starts again: another invoice of the same number then gets the
// identities the first one had, and must not pass for it.
TEST_P(DuplicateImport, ANumberingStartedAgainIsNotTakenForTheOldRows) {
    stage("a.xml", keyedInvoice(5, 2));
    importKeeping();
    store::TableMaintenance(workspace, store, listing).deleteRows("", "");
    std::filesystem::remove(workspace.stagingFolder() / "a.xml");
    stage("b.xml", keyedInvoice(5, 2, "99887766000155"));
    EXPECT_EQ(importKeeping().rowsAdded, 2);
    stage("a.xml", keyedInvoice(5, 2));
    const auto summary = importKeeping();
    EXPECT_EQ(summary.rowsAdded, 2);
    EXPECT_EQ(summary.alreadyImported, 1); // b.xml
    EXPECT_EQ(rowsOf("5"), 4);
}

// Answering No to "keep the rows" empties the table, and the record forgets where the rows were.
TEST_P(DuplicateImport, NotKeepingTheRowsImportsEverythingAgain) {
    stage("a.xml", keyedInvoice(1, 2));
    importKeeping();
    progress = {};
    const auto summary = productImport.run(store::fixedImportOptions(false, store::ComplementaryInfo::None), progress);
    EXPECT_EQ(summary.rowsAdded, 2);
    EXPECT_EQ(summary.alreadyImported, 0);
    EXPECT_EQ(rowsOf("1"), 2);
}

// The record is a table of its own; produtos keeps its fifteen columns.
TEST_P(DuplicateImport, ProdutosKeepsItsColumnsAndTheRecordHasItsOwnTable) {
    stage("a.xml", keyedInvoice(1, 2));
    importKeeping();
    openAll();
    EXPECT_EQ(listing.columns().size(), 15u);
    const auto record = store.select("SELECT chave, numero, linhas FROM nfe_importadas");
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0][0], store::Value(keyedInvoice(1, 2).key));
    EXPECT_EQ(record[0][1], store::Value("1"));
    EXPECT_EQ(record[0][2], store::Value(2));
}

// Zips staged beside loose files: their invoices are imported with the others, a refused zip is reported by name
// and nothing of it is imported, and staging the zips again adds nothing.
TEST_P(DuplicateImport, ZippedInvoicesAreImportedBesideLooseOnesAndARefusedZipIsReported) {
    const std::filesystem::path staging = workspace.stagingFolder();
    std::filesystem::create_directories(staging);
    makeZip(staging / "anexos.zip", {{"pedido/nfe/31.xml", nfeProcFile({keyedInvoice(31, 2)})},
                                     {"32.xml", nfeProcFile({keyedInvoice(32, 1)})},
                                     {"danfe.pdf", "%PDF-1.4"}});
    makeZip(staging / "mentiroso.zip", {{"33.xml", nfeProcFile({keyedInvoice(33, 4)})}});
    declareFirstEntrySize(staging / "mentiroso.zip", 100);
    stage("34.xml", keyedInvoice(34, 3));
    const auto summary = importKeeping();
    EXPECT_EQ(summary.rowsAdded, 6);
    EXPECT_EQ(rowsOf("33"), 0);
    const std::string refusal = "mentiroso.zip recusado: o conteúdo de 33.xml não confere com o declarado no zip";
    EXPECT_EQ(summary.refusedZips, (std::vector<std::string>{refusal}));
    EXPECT_TRUE(logged("Erro: " + refusal));
    EXPECT_TRUE(logged("anexos.zip: 2 XMLs extraídos"));
    EXPECT_EQ(progress.lines.at(1), "inicio do processo de xmls...");
    const auto again = importKeeping();
    EXPECT_EQ(again.rowsAdded, 0);
    EXPECT_EQ(again.alreadyImported, 3);
    EXPECT_TRUE(logged("anexos.zip: 0 XMLs extraídos (2 já estavam na pasta)"));
}

namespace {

// A station of its own: its connection to the same table, its workspace and staging folder.
struct ImportStation {
    ImportStation(store::ProductStore::Locate locate)
        : workspace(folder.path()), store(std::move(locate)),
          listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil))),
          import(workspace, store, listing, documents) {}
    store::ImportSummary run() {
        return import.run(store::fixedImportOptions(true, store::ComplementaryInfo::None), progress);
    }

    TempFolder folder;
    store::Workspace workspace;
    store::ProductStore store;
    store::ProductListing listing;
    nfe::TNotasFiscais documents;
    store::ProductImport import;
    RecordingProgress progress;
};

} // namespace

// Both stations start the same invoice at the same moment, round after round: one stores it, the other finds it
// stored, never both and never neither.
TEST_P(DuplicateImport, TwoStationsImportingOneInvoiceAtOnceEndWithOneSetOfRows) {
    const auto locate = [this]() -> store::ProductStore::Locate {
        if (schema)
            return [connection = schema->connection()] {
                return store::DatabaseLocation(store::DatabaseServer{connection});
            };
        return [database = workspace.database()] { return store::DatabaseLocation(store::DatabaseFile(database)); };
    };
    ImportStation first(locate()), second(locate());
    constexpr int kRounds = 6, kItems = 150;
    for (int round = 1; round <= kRounds; ++round) {
        const NfeDocument invoice = keyedInvoice(100 + round, kItems);
        writeStaged(first.workspace.stagingFolder(), "nota.xml", invoice);
        writeStaged(second.workspace.stagingFolder(), "a-mesma-nota.xml", invoice);
        std::barrier start(2);
        store::ImportSummary a, b;
        std::string failure; // of the other station
        std::thread other([&] {
            start.arrive_and_wait();
            try {
                b = second.run();
            } catch (const std::exception& error) {
                failure = error.what();
            }
        });
        start.arrive_and_wait();
        try {
            a = first.run();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        other.join();
        EXPECT_EQ(failure, "");
        EXPECT_EQ(rowsOf(std::to_string(100 + round)), kItems) << "round " << round;
        EXPECT_EQ(a.alreadyImported + b.alreadyImported, 1) << "round " << round;
        EXPECT_EQ(a.rowsAdded + b.rowsAdded, kItems) << "round " << round;
    }
}

GONDAR_ON_BOTH_ENGINES(DuplicateImport);
