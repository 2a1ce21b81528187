/*
 * Exercises the staging folder, where chosen XML files are gathered, and the way its failures are
 * reported. Preparing and deleting return an optional message, empty on success, while staging and
 * copying throw StagingError. The first test takes one workspace through a sequence in which later
 * steps rely on files left by earlier ones; the second runs a table of copies that must fail.
 */
#include "TempWorkspace.h"
#include "store/staging/StagingFiles.h"
#include "store/staging/XmlSelection.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace gondar;
using namespace gondar::testing;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty text.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file before
// the next step reads it.
void make(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

TEST(XmlSelection, PreparesStagesAndDeletesGivingFailuresAsValues) {
    TempFolder root, elsewhere;
    const store::Workspace workspace(root.path());
    store::XmlSelection selection(workspace);
    const fs::path staging = workspace.stagingFolder();
    EXPECT_EQ(selection.deleteStaged(), std::nullopt); // no folder yet: nothing to delete
    EXPECT_EQ(selection.prepare(false), std::nullopt);
    EXPECT_TRUE(fs::is_directory(staging));

    make(staging / "velho.xml", "old");
    make(staging / "leia.txt", "kept");
    // Shares its bare name with a file already staged; staging replaces that one, so "old" becomes
    // "new".
    make(elsewhere.path() / "a" / "velho.xml", "new");
    make(elsewhere.path() / "b" / "novo.XML", "n");
    selection.stage({(elsewhere.path() / "a" / "velho.xml").string(), (elsewhere.path() / "b" / "novo.XML").string(),
                     (staging / "leia.txt").string()}); // one already staged is left as it is
    EXPECT_EQ(readText(staging / "velho.xml"), "new");
    EXPECT_EQ(readText(staging / "novo.XML"), "n");
    EXPECT_EQ(readText(staging / "leia.txt"), "kept");

    // With true, the staged XML files are deleted whatever the case of their extension, and the
    // text file stays.
    EXPECT_EQ(selection.prepare(true), std::nullopt);
    EXPECT_FALSE(fs::exists(staging / "velho.xml"));
    EXPECT_FALSE(fs::exists(staging / "novo.XML"));
    EXPECT_TRUE(fs::exists(staging / "leia.txt"));

    try {
        selection.stage({(elsewhere.path() / "nada.xml").string()});
        ADD_FAILURE() << "a missing file was staged";
    } catch (const store::StagingError& error) {
        EXPECT_STREQ(error.what(), "The specified file was not found");
    }

    make(staging / "preso.xml", "x");
    fs::permissions(staging / "preso.xml", fs::perms::owner_read); // read-only: never deleted
    EXPECT_EQ(selection.deleteStaged(), std::optional<std::string>("Acesso negado"));
    EXPECT_EQ(selection.prepare(true), std::optional<std::string>("Acesso negado"));
    // With false no deletion is tried, so the read-only file is no obstacle.
    EXPECT_EQ(selection.prepare(false), std::nullopt);
    EXPECT_TRUE(fs::exists(staging / "preso.xml"));
}

TEST(StagingFiles, CopyNeverOverwritesAndNamesWhatIsWrong) {
    TempFolder folder;
    const auto file = folder.path() / "f.xml";
    std::ofstream(file) << "x";
    // In the first case the target is missing too, yet the source is the one reported. The target
    // is a folder and the copy keeps its bare name, so in the third case f.xml collides with
    // itself. The last path has a 5000-character component, far beyond the usual limit of 255.
    const struct {
        fs::path source, target;
        const char* message;
    } cases[] = {
        {folder.path() / "nada.xml", folder.path() / "t", "The specified file was not found"},
        {file, folder.path() / "sem-pasta", "The specified path was not found"},
        {file, folder.path(), "The specified file already exists"},
        {fs::path(std::string(5000, 'a')) / "f.xml", folder.path(), "The specified path is too long"},
    };
    for (const auto& c : cases) {
        try {
            store::copyWithoutOverwrite(c.source, c.target);
            ADD_FAILURE() << "expected " << c.message;
        } catch (const store::StagingError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}
