// The writers of the workspace's files against links planted under the names their temporary files have had or
// may have, and under the file's own name: what a link points to never changes, the file comes out whole and
// as a file of its own, and what an earlier, killed writer left beside it is gone afterwards.
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "StoreFixture.h"
#include "store/maintenance/BackupJson.h"
#include "store/maintenance/Spreadsheet.h"
#include "store/workspace/AtomicFile.h"
#include "store/workspace/FileErrors.h"
#include "store/workspace/HistoryFile.h"

#include <fstream>
#include <functional>
#include <iterator>

using namespace gondar;
using namespace gondar::testing;

namespace {

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Writer {
    std::string file;                                        // its name in a folder of its own
    std::function<void(const std::filesystem::path&)> write; // writes it
    std::function<bool(const std::filesystem::path&)> whole; // whether what was written is right
};

class PlantedLinks : public StoreFixture {
protected:
    std::vector<Writer> writers() {
        insertRows({{"A1", "CAFÉ", 2, "10", 1.5}, {"B2", "SAL", 3, "11", 0}});
        openAll();
        return {
            {"KEY.xml", [](const auto& f) { store::writeFileAtomically(f, "<nfeProc/>"); },
             [](const auto& f) { return fileBytes(f) == "<nfeProc/>"; }},
            {"Chaves.txt",
             [](const auto& f) {
                 store::writeHistoryFile(f, {"1", "2"}, store::TextEncoding::Utf8);
             },
             [](const auto& f) {
                 return store::readHistoryFile(f).entries == std::vector<std::string>{"1", "2"};
             }},
            {"bak.json", [this](const auto& f) { store::writeBackupFile(listing, f); },
             [this](const auto& f) { return fileBytes(f) == store::backupJson(listing); }},
            {"produtos.xls", [this](const auto& f) { store::writeSpreadsheetFile(listing, f); },
             [this](const auto& f) {
                 return fileBytes(f).size() > 512 && fileBytes(f).starts_with("\xD0\xCF\x11\xE0");
             }},
        };
    }

    // The names a link is planted under: the fixed temporaries of earlier versions, names of the unique form
    // (one dangling), and the file itself.
    static std::vector<std::string> plantedNames(const std::string& file) {
        return {file + ".part", file + ".tmp", file + ".abcd1234.part", file + ".zzzzzzzz.part", file};
    }
};

TEST_P(PlantedLinks, NoWriterWritesThroughALinkAndNoneLeavesATemporary) {
    for (const auto& writer : writers()) {
        SCOPED_TRACE(writer.file);
        const auto place = folder.path() / ("w-" + writer.file);
        std::filesystem::create_directory(place);
        const auto victim = folder.path() / ("victim-" + writer.file);
        writeBytes(victim, "intact");
        for (const auto& name : plantedNames(writer.file)) {
            const bool dangling = name.find("zzzz") != std::string::npos;
            std::filesystem::create_symlink(dangling ? folder.path() / ("made-" + writer.file) : victim, place / name);
        }

        writer.write(place / writer.file);

        EXPECT_EQ(fileBytes(victim), "intact");
        EXPECT_FALSE(std::filesystem::exists(folder.path() / ("made-" + writer.file)));
        EXPECT_EQ(std::filesystem::symlink_status(place / writer.file).type(), std::filesystem::file_type::regular);
        EXPECT_TRUE(writer.whole(place / writer.file));
        EXPECT_EQ(namesIn(place), std::vector<std::string>{writer.file}); // the planted links are gone too
    }
}

TEST_P(PlantedLinks, LeftoversOfTheSameFileGoAndOthersStay) {
    const auto file = folder.path() / "KEY.xml";
    const std::vector<std::string> others = {"OTHER.xml.abcd1234.part", "KEY.xml.abcd1234.part.keep",
                                             "KEY.xml.abc.part", "XKEY.xml.abcd1234.part"};
    for (const auto& name : others)
        writeBytes(folder.path() / name, "alheio");
    writeBytes(folder.path() / "KEY.xml.part", "metade");
    writeBytes(folder.path() / "KEY.xml.q1w2e3r4.part", "metade");
    std::filesystem::create_directory(folder.path() / "KEY.xml.d1r2e3c4.part"); // not a writer's: left alone

    store::writeFileAtomically(file, "inteiro");

    EXPECT_EQ(fileBytes(file), "inteiro");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "KEY.xml.part"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "KEY.xml.q1w2e3r4.part"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "KEY.xml.d1r2e3c4.part"));
    for (const auto& name : others)
        EXPECT_EQ(fileBytes(folder.path() / name), "alheio") << name;
}

// A write that fails half-way (the file size limit of the process stands in for a full disk) leaves the earlier
// file whole and no temporary behind.
TEST_P(PlantedLinks, AWriteFailingHalfWayLeavesTheEarlierFileAndNoTemporary) {
    const auto file = folder.path() / "bak.json";
    writeBytes(file, "anterior");
    {
        FileSizeLimit full(1000);
        EXPECT_THROW(store::writeFileAtomically(file, std::string(100000, 'x')), store::FileError);
    }
    EXPECT_EQ(fileBytes(file), "anterior");
    for (const auto& name : namesIn(folder.path()))
        EXPECT_FALSE(name.starts_with("bak.json.")) << name;
}

GONDAR_ON_SQLITE_ONLY(PlantedLinks);

} // namespace
