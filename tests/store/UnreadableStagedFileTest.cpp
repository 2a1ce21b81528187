// An entry of the staging folder that cannot be read ends the import at that entry, like any unreadable file.
#include "NfeXmlBuilder.h"
#include "RecordingProgress.h"
#include "StoreFixture.h"
#include "store/import/ProductImport.h"
#include "store/staging/StagingFiles.h"

#include <fstream>

using namespace gondar;
using namespace gondar::testing;

TEST_P(StoreFixture, LinkLoopInTheStagingFolderEndsTheImportThereKeepingEarlierRows) {
    namespace fs = std::filesystem;
    const fs::path staging = workspace.stagingFolder();
    fs::create_directories(staging);
    for (int number : {1, 2, 3}) {
        NfeDocument document;
        document.nNF = number;
        document.items.assign(2, NfeItem{});
        std::ofstream(staging / ("nota" + std::to_string(number) + ".xml"), std::ios::binary)
            << nfeProcFile({document});
    }
    fs::create_symlink("laco.xml", staging / "laco.xml"); // points at itself

    const auto order = store::listStagedXmls(staging);
    ASSERT_EQ(order.size(), 4u);
    const auto loop = std::find(order.begin(), order.end(), staging / "laco.xml");
    ASSERT_NE(loop, order.end());
    const auto filesBefore = loop - order.begin();

    nfe::TNotasFiscais documents;
    store::ProductImport productImport(workspace, store, listing, documents);
    RecordingProgress progress;
    EXPECT_THROW(productImport.run(store::fixedImportOptions(true, store::ComplementaryInfo::None), progress),
                 std::exception);
    EXPECT_EQ(store.select("SELECT COUNT(*) FROM produtos").at(0).at(0), store::Value(2 * filesBefore));
    EXPECT_FALSE(store.inWriteAheadLog()); // the failed run still leaves the file at rest
}

GONDAR_ON_BOTH_ENGINES(StoreFixture);
