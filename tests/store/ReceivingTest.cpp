// Receiving against a genuine invoice whose items come in boxes and bales of units (cEAN of the box, cEANTrib of the
// unit) and two of whose items carry lots (rastro): what the import keeps beside produtos, how it follows deletes,
// and counting by unit, box, case and GS1 label.
#include "RecordingProgress.h"
#include "StoreFixture.h"
#include "TestData.h"
#include "nfe/model/NotasFiscais.h"
#include "store/conference/ScanCounting.h"
#include "store/import/ItemUnits.h"
#include "store/import/ProductImport.h"
#include "store/maintenance/TableMaintenance.h"
#include "store/report/DivergenceCsv.h"
#include "store/report/DivergenceQuery.h"

#include <gmock/gmock.h>

namespace {

using ReceivingOutcome = gondar::store::ScanCounting::Outcome;

constexpr const char* kBoxedSample = "bfr_nfe_12items_med_comb_infadprod.xml";
const std::string kSeparator = "\x1d";

class Receiving : public gondar::testing::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        if (IsSkipped()) return;
        GONDAR_REQUIRE_SAMPLES();
        importSample(true);
        scanning.start();
    }
    void importSample(bool keepRows) {
        std::filesystem::create_directories(workspace.stagingFolder());
        std::filesystem::copy_file(gondar::testing::sampleNfeDir() / kBoxedSample,
                                   workspace.stagingFolder() / kBoxedSample,
                                   std::filesystem::copy_options::overwrite_existing);
        importing.run(gondar::store::fixedImportOptions(keepRows, gondar::store::ComplementaryInfo::None), quiet);
    }
    gondar::store::Value idOf(const std::string& code) {
        return store.select("SELECT ID FROM produtos WHERE pCOD = ? ORDER BY ID", {code}).at(0).at(0);
    }
    std::string countOf(const std::string& code) {
        const auto count = store.select("SELECT pQTDConf FROM produtos WHERE pCOD = ?", {code}).at(0).at(0);
        return count.isNull() ? "-" : listing.format().general(count.asDouble());
    }
    std::int64_t rowsOf(const std::string& table) {
        return static_cast<std::int64_t>(store.select("SELECT COUNT(*) FROM " + table).at(0).at(0).asDouble());
    }
    // Side rows whose product row is gone.
    std::int64_t orphans() {
        std::int64_t total = 0;
        for (const std::string table : {"produtos_unidades", "produtos_lotes", "produtos_lotes_divergentes"})
            total += static_cast<std::int64_t>(
                store.select("SELECT COUNT(*) FROM " + table + " WHERE ID NOT IN (SELECT ID FROM produtos)")
                    .at(0)
                    .at(0)
                    .asDouble());
        return total;
    }
    ReceivingOutcome scan(const std::string& code) { return scanning.scan(code, progress); }
    std::string lastLine() const { return progress.lines.empty() ? "" : progress.lines.back(); }

    gondar::nfe::TNotasFiscais documents;
    gondar::store::ProductImport importing{workspace, store, listing, documents};
    gondar::store::ScanCounting scanning{store, listing};
    gondar::store::TableMaintenance maintenance{workspace, store, listing};
    gondar::store::ItemUnits units{store};
    gondar::testing::RecordingProgress progress;
    gondar::store::NoProgress quiet;
};

} // namespace

TEST_P(Receiving, TheImportKeepsTaxUnitAndLotsBesideAnUnchangedProdutos) {
    EXPECT_EQ(listing.rowCount(), 12);
    EXPECT_EQ(listing.columns().size(), 15u);
    const auto boxed = units.taxUnitOf(idOf("ITE-002"));
    ASSERT_TRUE(boxed);
    EXPECT_EQ(boxed->ean, "7898931140376");
    EXPECT_EQ(boxed->unit, "UN");
    EXPECT_EQ(boxed->quantity, 2400000); // 240 units, exactly
    EXPECT_FALSE(boxed->unitsPerCase);
    EXPECT_EQ(units.lotsOf(idOf("ITE-002")),
              (std::vector<gondar::store::ItemLot>{{"10252024", "2027-01-25"}, {"20252025", "2028-07-12"}}));
    EXPECT_EQ(units.lotsOf(idOf("ITE-003")).size(), 2u);
    EXPECT_TRUE(units.lotsOf(idOf("ITE-048")).empty());
    EXPECT_EQ(units.taxUnitOf(idOf("ITE-048"))->quantity, 600000);
    EXPECT_EQ(rowsOf("produtos_unidades"), 12);
    EXPECT_EQ(rowsOf("produtos_lotes"), 4);
}

TEST_P(Receiving, WhatIsKeptFollowsEveryWayRowsAreDeleted) {
    ASSERT_EQ(scan("]C1" "0107898931140376" "1099" + kSeparator + "17270125"), ReceivingOutcome::Counted);
    ASSERT_EQ(rowsOf("produtos_lotes_divergentes"), 1);
    units.rememberUnitsPerCase(idOf("ITE-048"), 30);
    maintenance.backup(); // before anything goes, for the restore below

    listing.moveTo(0); // the navigator's delete of ITE-002
    listing.deleteCurrent();
    EXPECT_EQ(rowsOf("produtos_unidades"), 11);
    EXPECT_EQ(rowsOf("produtos_lotes"), 2);
    EXPECT_EQ(rowsOf("produtos_lotes_divergentes"), 0);

    maintenance.deleteRows("pCOD", "ITE-003"); // "Apagar Tudo" with a field and its value
    EXPECT_EQ(rowsOf("produtos_lotes"), 0);
    EXPECT_EQ(rowsOf("produtos_unidades"), 10);
    EXPECT_EQ(orphans(), 0);

    maintenance.deleteRows("", ""); // "Apagar Tudo": numbering starts again, nothing old may match the new rows
    EXPECT_EQ(rowsOf("produtos_unidades"), 0);
    importSample(true);
    EXPECT_EQ(idOf("ITE-002"), gondar::store::Value(1));
    EXPECT_FALSE(units.taxUnitOf(idOf("ITE-048"))->unitsPerCase); // the case size of the deleted row is gone
    EXPECT_EQ(rowsOf("produtos_lotes"), 4);

    maintenance.restore(gondar::store::RestoreMode::Replace, quiet); // the backup holds produtos only
    EXPECT_EQ(listing.rowCount(), 12);
    EXPECT_EQ(rowsOf("produtos_unidades"), 0);
    EXPECT_EQ(orphans(), 0);

    importSample(false); // the import that empties the table first
    EXPECT_EQ(listing.rowCount(), 12);
    EXPECT_EQ(rowsOf("produtos_unidades"), 12);
    EXPECT_EQ(orphans(), 0);
}

TEST_P(Receiving, UnitBoxAndCaseCodesCountTheirShareOfTheCommercialUnit) {
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(scan("7898931140192"), ReceivingOutcome::Counted); // a unit of a bale of ten
    EXPECT_EQ(countOf("ITE-048"), "1");
    EXPECT_THAT(lastLine(), ::testing::StartsWith("ITE-048 "));
    EXPECT_THAT(lastLine(), ::testing::EndsWith(": 1 UN = 0,1 FD"));
    EXPECT_EQ(store.select("SELECT pConferido FROM produtos WHERE pCOD = 'ITE-048'").at(0).at(0).asDouble(), 0);

    EXPECT_EQ(scan("17898931140199"), ReceivingOutcome::Counted); // the bale itself: one commercial unit
    EXPECT_EQ(countOf("ITE-048"), "2");

    // A case of units, whose size the invoice does not give: asked once, then remembered for the row.
    EXPECT_EQ(scan("27898931140196"), ReceivingOutcome::CaseSizeNeeded);
    EXPECT_EQ(countOf("ITE-048"), "2");
    ASSERT_TRUE(scanning.caseQuestion());
    EXPECT_EQ(scanning.caseQuestion()->id, idOf("ITE-048"));
    EXPECT_EQ(scanning.caseQuestion()->unit, "UN");
    scanning.rememberUnitsPerCase(scanning.caseQuestion()->id, 40);
    EXPECT_EQ(scan("27898931140196"), ReceivingOutcome::Counted);
    EXPECT_EQ(countOf("ITE-048"), "6");
    EXPECT_THAT(lastLine(), ::testing::EndsWith(": 1 caixa de 40 UN = 4 FD"));
    gondar::store::ScanCounting otherStation(store, listing);
    otherStation.start();
    EXPECT_EQ(otherStation.scan("27898931140196", progress), ReceivingOutcome::Counted);
    EXPECT_EQ(countOf("ITE-048"), "10");

    EXPECT_TRUE(scanning.undo());
    EXPECT_EQ(countOf("ITE-048"), "6"); // the other station's case stays
    for (int i = 0; i < 2; ++i)
        scanning.undo();
    EXPECT_EQ(countOf("ITE-048"), "4,9");
    for (int i = 0; i < 9; ++i)
        scanning.undo();
    EXPECT_EQ(countOf("ITE-048"), "4");
    EXPECT_FALSE(scanning.undo());
}

TEST_P(Receiving, ALabelCountsAtOnceChecksItsLotAgainstTheInvoiceAndIsUndoneWhole) {
    // 20 units of a box of 240 for 12 boxes, with a lot the invoice does not have.
    ASSERT_EQ(scan("]C1" "0207898931140376" "3720" + kSeparator + "1099999"), ReceivingOutcome::Counted);
    EXPECT_EQ(countOf("ITE-002"), "1");
    ASSERT_GE(progress.lines.size(), 2u);
    EXPECT_THAT(progress.lines[progress.lines.size() - 2],
                ::testing::EndsWith(": 20 UN = 1 CX"));
    EXPECT_THAT(lastLine(), ::testing::StartsWith("Lote divergente ITE-002 "));
    EXPECT_THAT(lastLine(), ::testing::EndsWith(": lote 99999 não consta na nota (lotes da nota: 10252024, 20252025)"));

    // The box's own GTIN, a lot of the invoice and another expiry; then one that matches.
    ASSERT_EQ(scan("(01)17898931140373(17)270126(10)10252024"), ReceivingOutcome::Counted);
    EXPECT_THAT(lastLine(), ::testing::EndsWith(": validade 26/01/2027 do lote 10252024 difere da nota (25/01/2027)"));
    progress.lines.clear();
    ASSERT_EQ(scan("(01)17898931140373(37)3(17)280712(10)20252025"), ReceivingOutcome::NotFound); // (37) needs (02)
    ASSERT_EQ(scan("(02)17898931140373(37)3(17)280712(10)20252025"), ReceivingOutcome::Counted);
    EXPECT_EQ(countOf("ITE-002"), "5");
    EXPECT_THAT(lastLine(), ::testing::EndsWith(": 3 CX = 3 CX"));

    auto report = gondar::store::readDivergences(store);
    ASSERT_EQ(report.lots.size(), 2u);
    EXPECT_EQ(report.lots[0].invoice, "2");
    EXPECT_EQ(report.lots[0].code, "ITE-002");
    EXPECT_EQ(report.lots[0].lot, "99999");
    EXPECT_EQ(report.lots[1].expiry, "2027-01-26");
    EXPECT_THAT(gondar::store::divergenceCsv(report),
                ::testing::HasSubstr("\r\nLOTES DIVERGENTES\r\nNF;Código;Descrição;EAN;Lote lido;Validade lida;"
                                     "Divergência\r\n2;ITE-002;"));

    EXPECT_TRUE(scanning.undo()); // the whole label of 3 boxes
    EXPECT_EQ(countOf("ITE-002"), "2");
    EXPECT_TRUE(scanning.undo()); // the box with the wrong expiry, and its mismatch
    EXPECT_EQ(countOf("ITE-002"), "1");
    report = gondar::store::readDivergences(store);
    ASSERT_EQ(report.lots.size(), 1u);
    EXPECT_EQ(report.lots[0].lot, "99999");
}

TEST_P(Receiving, AnUnreadableLabelIsRefusedLikeAnUnknownCode) {
    EXPECT_EQ(scan("]C1" "0107898931140375" "10A"), ReceivingOutcome::NotFound);
    EXPECT_EQ(lastLine(), "Etiqueta GS1 ilegível (dígito verificador errado em (01) 07898931140375): ]C1"
                          "0107898931140375" "10A");
    EXPECT_EQ(scan("0107898931140376" "10A" + kSeparator + "3"), ReceivingOutcome::NotFound);
    EXPECT_EQ(lastLine(), "Etiqueta GS1 ilegível (AI desconhecido em 3): 0107898931140376" "10A<GS>3");
    EXPECT_EQ(countOf("ITE-002"), "-");
}

GONDAR_ON_BOTH_ENGINES(Receiving);
