// Where the working files go: beside the executable where the user may write (the portable form), else in the
// user's data folder (an installed program); what the system is asked to decide it; and the window of an
// installed program, which says where its files are and leaves its updates to the package manager.
#include "app/shell/WorkspaceLocation.h"
#include "ModalBoxText.h"
#include "RecordingServer.h"
#include "TempWorkspace.h"
#include "app/platform/ProgramFolder.h"
#include "app/ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

using namespace gondar;
using namespace gondar::testing;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object (unset with nullopt), then puts the old value back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        apply(value);
    }
    ~EnvironmentValue() { apply(old_); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    void apply(const std::optional<std::string>& value) const {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(WorkspaceLocation, BesideTheProgramOnlyWhereTheUserMayWriteAndItIsNoSystemFolder) {
    struct Case {
        bool writable;
        bool systemFolder;
        const char* dataFolder;
        const char* expected;
    };
    const Case cases[] = {
        {true, false, "/home/ana/.local/share", "/home/ana/gondar"},               // the portable form
        {false, false, "/home/ana/.local/share", "/home/ana/.local/share/Gondar"}, // installed
        {true, true, "/root/.local/share", "/root/.local/share/Gondar"}, // the administrator runs /usr/bin/gondar
        {false, false, "", "/home/ana/gondar"}, // no data folder: beside, where the seed files' error shows
    };
    for (const Case& c : cases) {
        const app::WorkspaceLocation location =
            app::chooseWorkspace({"/home/ana/gondar", c.writable, c.systemFolder, c.dataFolder});
        EXPECT_EQ(location.folder, fs::path(c.expected)) << c.writable << c.systemFolder << c.dataFolder;
        EXPECT_EQ(location.programFolder, fs::path("/home/ana/gondar"));
        EXPECT_EQ(location.besideProgram(), location.folder == "/home/ana/gondar");
        EXPECT_EQ(app::workspaceNotice(location).empty(), location.besideProgram());
    }
}

TEST(ProgramFolderPlatform, SystemProgramFoldersAreTheFoldersUnderUsr) {
    const std::pair<const char*, bool> cases[] = {
        {"/usr/bin", true},      {"/usr/local/bin", true}, {"/usr", true}, {"/usr2/bin", false},
        {"/tmp/usr/bin", false}, {"/usr/../tmp", false},   {"/", false},   {"/opt/gondar", false},
    };
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(app::platform::isSystemProgramFolder(folder), expected) << folder;
}

TEST(ProgramFolderPlatform, TheUserDataFolderIsAnAbsoluteXdgDataHomeElseTheHomesLocalShare) {
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"/srv/dados", "/srv/dados"},
        {std::nullopt, "/home/ana/.local/share"},
        {"", "/home/ana/.local/share"},
        {"relativo/dados", "/home/ana/.local/share"}, // relative paths are to be ignored
    };
    const EnvironmentValue home("HOME", "/home/ana");
    for (const auto& [dataHome, expected] : cases) {
        const EnvironmentValue xdg("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(app::platform::userDataFolder(), fs::path(expected)) << dataHome.value_or("(unset)");
    }
}

TEST(ProgramFolderPlatform, AFolderIsWritableWhereAFileCanBeCreatedThereAndTheTryLeavesNothing) {
    TempFolder folder;
    EXPECT_TRUE(app::platform::canCreateFilesIn(folder.path()));
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_FALSE(app::platform::canCreateFilesIn(folder.path() / "missing"));
    EXPECT_FALSE(app::platform::canCreateFilesIn("/proc")); // not even the administrator creates files there
    if (::geteuid() == 0) return;                           // the write bits below do not stop the administrator
    fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_FALSE(app::platform::canCreateFilesIn(folder.path()));
}

TEST(ProgramFolderPlatform, TheOwnFolderIsMadeWithItsParentsEachForThisUserOnly) {
    TempFolder folder;
    const auto before = fs::status(folder.path()).permissions();
    const fs::path workspace = folder.path() / "home" / ".local" / "share" / "Gondar";
    ASSERT_TRUE(app::platform::makeOwnFolder(workspace));
    for (fs::path made = workspace; made != folder.path(); made = made.parent_path())
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    EXPECT_EQ(fs::status(folder.path()).permissions(), before); // what was there is left as it was
    EXPECT_TRUE(app::platform::makeOwnFolder(workspace));       // the next start
    EXPECT_FALSE(app::platform::makeOwnFolder("/proc/gondar-test/Gondar"));
}

// The window of an installed program: its folder holds nothing of the user's; the workspace is the data folder.
class InstalledWindow : public ::testing::Test {
protected:
    void openWindow() {
        ASSERT_TRUE(app::platform::makeOwnFolder(location.folder));
        window = std::make_unique<app::MainWindow>(location, QLocale(QLocale::Portuguese, QLocale::Brazil));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    TempFolder program, data;
    app::WorkspaceLocation location{program.path(), data.path() / "Gondar"};
    std::unique_ptr<app::MainWindow> window;
};

TEST_F(InstalledWindow, SeedsTheUsersDataFolderAndTheLogSaysWhereItIs) {
    openWindow();
    EXPECT_TRUE(fs::exists(location.folder / "xml.db"));
    EXPECT_TRUE(fs::exists(location.folder / "DANFeRetrato.fr3"));
    EXPECT_TRUE(fs::is_empty(program.path()));
    const QString log = window->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    EXPECT_TRUE(log.startsWith(QString::fromStdString(app::workspaceNotice(location)))) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromStdString(location.folder.string()))) << log.toStdString();

    window->close();
    EXPECT_TRUE(fs::exists(location.folder / "cnpjs.txt"));
    EXPECT_TRUE(fs::is_empty(program.path()));
}

TEST_F(InstalledWindow, AtualizarSaysThatUpdatesComeFromThePackageManagerAndDownloadsNothing) {
    RecordingServer server([](const RecordedRequest&, httplib::Response& response) {
        response.set_content("not a program", "application/octet-stream");
    });
    fs::create_directories(location.folder);
    std::ofstream(location.folder / "Gondar.ini") << "[General]\nUrlAtualizacao=" << server.base() << "/Gondar\n";
    openWindow();
    const QString shown = gondar::testing::triggerClosingBox(*window->findChild<QAction*>("Atualizar1"));

    EXPECT_EQ(shown.toStdString(), app::installedUpdateMessage(location));
    EXPECT_TRUE(shown.contains("gerenciador de pacotes")) << shown.toStdString();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(fs::exists(location.folder / "Xml.app"));
    EXPECT_TRUE(fs::is_empty(program.path()));
}
