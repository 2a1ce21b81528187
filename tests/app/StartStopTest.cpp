// The program as a new user meets it: started from another directory in an empty folder, then stopped.
#include "TempWorkspace.h"
#include "support/FileBytes.h"

#include <QProcess>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

using namespace gondar::testing;

using gondar::testing::fileBytes;

namespace {

// Runs the built program as a separate process from a copy in an empty folder, waits for a seeded
// file, ends it with SIGTERM and examines what it left behind. The process keeps its own pace, so
// waitFor polls every 50 ms, at most 200 times or about ten seconds, and evaluates the condition
// once more for its answer.
bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 200 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return condition();
}

} // namespace

TEST(StartStop, SeedsTheExecutablesFolderAndSavesTheListsOnSigterm) {
    // The program lies in one folder and is started from the other, so the final check can prove
    // that nothing is written to the working directory.
    TempFolder workspace, elsewhere;
    const auto program = workspace.path() / "Gondar";
    std::filesystem::copy_file(GONDAR_APP_PATH, program);
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(elsewhere.path().string()));
    auto environment = QProcessEnvironment::systemEnvironment();
    // Lets Qt run without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program.string()), {});
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(workspace.path() / "DANFeRetrato.fr3"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the window finish showing

    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(10000));
    // A process that SIGTERM kills outright is reported as CrashExit, so this shows the signal was
    // handled.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(std::filesystem::file_size(workspace.path() / "xml.db"), 16384u);
    EXPECT_EQ(fileBytes(workspace.path() / "cnpjs.txt"), "\r\n");
    EXPECT_EQ(fileBytes(workspace.path() / "Chaves.txt"), "");
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}
