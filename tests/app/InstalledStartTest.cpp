// The program started from a folder its user cannot write, as an installed program is: it keeps its files in the
// user's data folder, shows its window without an error in the way, and saves its lists there at close.
#include "TempWorkspace.h"
#include "Unprivileged.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace gondar::testing;
namespace fs = std::filesystem;

TEST(InstalledStart, AProgramFolderTheUserCannotWriteLeavesTheWorkspaceInTheUsersDataFolder) {
    const Unprivileged user{};
    if (const std::string why = user.unavailable(); !why.empty()) GTEST_SKIP() << why;
    TempFolder program, home;
    fs::copy_file(GONDAR_APP_PATH, program.path() / "Gondar");
    user.denyWriting(program.path());
    ASSERT_TRUE(user.letWrite(home.path()));

    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(home.path().string()));
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", QString::fromStdString(home.path().string()));
    environment.remove("XDG_DATA_HOME");
    // Once shown, the window photographs its pages and closes itself: an error box at start would stop it first.
    environment.insert("GONDAR_SCREENSHOT_DIR", QString::fromStdString((home.path() / "telas").string()));
    process.setProcessEnvironment(environment);
    user.start(process, program.path() / "Gondar");
    ASSERT_TRUE(process.waitForStarted());
    const bool finished = process.waitForFinished(60000);
    if (!finished) process.kill();
    ASSERT_TRUE(finished) << "the window did not close by itself; its output:\n"
                          << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const fs::path workspace = home.path() / ".local" / "share" / "Gondar";
    for (const char* name : {"xml.db", "DANFeRetrato.fr3", "Gondar.ini", "cnpjs.txt", "Chaves.txt"})
        EXPECT_TRUE(fs::exists(workspace / name)) << name;
    EXPECT_EQ(fs::status(workspace).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(home.path() / "telas" / "tbNFe.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(program.path()), fs::directory_iterator()), 1);
}
