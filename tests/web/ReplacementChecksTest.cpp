// The checks before the update takes the executable's place, each with its exact text.
#include "web/update/ReplacementChecks.h"
#include "TempWorkspace.h"
#include "UpdateFiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace gondar;
using namespace gondar::testing;

namespace {

// A folder of this machine on another file system than the temporary folder, when there is one.
std::optional<std::filesystem::path> otherFileSystem() {
    struct stat temporary {};
    struct stat shared {};
    // The device numbers are compared only after both `stat` calls succeed. Equal numbers mean one
    // file system, which is of no use here, and write access is needed because the test puts a
    // file there.
    if (::stat(std::filesystem::temp_directory_path().c_str(), &temporary) != 0 || ::stat("/dev/shm", &shared) != 0 ||
        temporary.st_dev == shared.st_dev || ::access("/dev/shm", W_OK) != 0)
        return std::nullopt;
    return std::filesystem::path("/dev/shm");
}

// Every test starts with an executable and an update in place and no backup, a state in which all
// checks pass, so a failure comes from what the test changes.
class Replacement : public ::testing::Test {
protected:
    Replacement() {
        writeBytes(executable, "old");
        writeBytes(update, "new");
    }
    // The text of the failed check, or "" when every check passes.
    std::string failure(const std::filesystem::path& backupFile) const {
        // Only `ReplacementError` becomes text; any other exception escapes and fails the test.
        try {
            web::checkReplacement(executable, update, backupFile);
            return "";
        } catch (const web::ReplacementError& error) {
            return error.what();
        }
    }

    // Declared first because the paths below are built from it in declaration order.
    TempFolder folder;
    std::filesystem::path executable = folder.path() / "Gondar";
    std::filesystem::path update = folder.path() / "Xml.app";
    std::filesystem::path backup = folder.path() / "Xml.old";
};

} // namespace

TEST_F(Replacement, EachFailedCheckGivesItsText) {
    // `setUp` disturbs one thing just before the check, and an empty `expected` means that the
    // replacement is allowed.
    const struct {
        const char* name;
        std::function<void()> setUp;
        std::filesystem::path backup;
        std::string expected;
    } cases[] = {
        {"everything in place", [] {}, backup, ""},
        {"an earlier backup is no obstacle", [&] { writeBytes(backup, "earlier"); }, backup, ""},
        {"no executable of that name", [&] { std::filesystem::rename(executable, folder.path() / "Gondar-2"); }, backup,
         "The specified file was not found"},
        {"no update file", [&] { std::filesystem::remove(update); }, backup, "The specified file was not found"},
        {"no folder for the backup", [] {}, folder.path() / "missing" / "Xml.old", "The specified path was not found"},
        {"the update is the executable under a second name",
         [&] {
             // The name must be free before a hard link can take it. Both names then lead to one
             // file, which comparing the paths as text would not reveal.
             std::filesystem::remove(update);
             std::filesystem::create_hard_link(executable, update);
         },
         backup, "The source file is the same as the destination file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        EXPECT_EQ(failure(c.backup), c.expected);
        // The cases share one folder, so each has to be undone before the next. Removing a file
        // that is not there is no error, which lets the same steps serve every case. The update is
        // removed before it is rewritten because, after the hard link case, writing to it could
        // change the executable too.
        std::filesystem::remove(backup);
        std::filesystem::remove(update);
        // Only the renaming case leaves this file behind.
        if (std::filesystem::exists(folder.path() / "Gondar-2"))
            std::filesystem::rename(folder.path() / "Gondar-2", executable);
        writeBytes(update, "new");
    }
}

TEST_F(Replacement, AnUpdateOnAnotherFileSystemIsRefused) {
    const auto elsewhere = otherFileSystem();
    // The skip returns from the test, so the path is dereferenced below only when there is one.
    if (!elsewhere) GTEST_SKIP() << "no second file system to write to";
    // Borrows the temporary folder's name to keep apart from files of other runs.
    const auto target = *elsewhere / ("gondar-update-" + folder.path().filename().string());
    writeBytes(target, "new");
    std::filesystem::remove(update);
    // The link lies beside the executable while its content is on the other file system, so the
    // refusal shows that the check follows the link.
    std::filesystem::create_symlink(target, update);
    EXPECT_EQ(failure(backup), "The source and destination paths must contain the same root drive");
    // This file is outside the temporary folder, so the test deletes it itself.
    std::filesystem::remove(target);
}
