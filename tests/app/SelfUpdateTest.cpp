// The self-update in the window's close: with the window's logic and a scripted view, where the new version starts
// and what a failed check keeps; then on the real window, which trusts only the publisher's key.
#include "FakeView.h"
#include "ModalBoxText.h"
#include "UpdateFiles.h"
#include "WindowFixture.h"
#include "app/shell/Menu.h"
#include "web/update/ReplacementChecks.h"

#include <QAction>
#include <QMessageBox>
#include <cstdlib>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Follows a self-update from the menu click to the start of the new executable, with a local
// server handing out a test release and its signature. The click downloads and asks for the close;
// formCloseQuery then swaps the files, writes the session's lists and starts the program.
// UpdateAtClose runs this with a fake view and the test's own public key, so the release is
// accepted. The WindowTest cases run the real window, where the same release is refused, or no
// address is set at all.
const std::string kOld = probeVersion("v1-old--");
const std::string kNew = probeVersion("v2-new--");

// A proxy configured on the machine could catch the requests meant for the local server, so both
// spellings of each variable are removed.
void withoutProxies() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
}

// Serves `executable` at /Gondar and its signature by `privateKey` at /Gondar.sig.
RecordingServer::Reply releasing(std::string executable, std::string signature) {
    // Both strings are captured by value because the reply outlives this call.
    return [executable, signature](const RecordedRequest& request, httplib::Response& response) {
        if (request.path == "/Gondar")
            response.set_content(executable, "application/octet-stream");
        else if (request.path == "/Gondar.sig")
            response.set_content(signature, "application/octet-stream");
        else
            response.status = 404;
    };
}

class UpdateAtClose : public ::testing::Test {
protected:
    UpdateAtClose() {
        withoutProxies();
        // The members are already built when this body runs, so the server's address is known and
        // can go into the settings before formCreate.
        std::ofstream(file("Gondar.ini")) << "[General]\nUrlAtualizacao=" << server.base() << "/Gondar\n";
        installExecutable(file("Gondar"), kOld);
        menu.formCreate();
        menu.formShow();
        view.setItems("cbbChaves", {"123"});
    }
    std::filesystem::path file(const char* name) const { return folder.path() / name; }

    TempFolder folder;
    // Initialised after folder, whose path the signing uses for its scratch file; the declaration
    // order has to stay.
    RecordingServer server{releasing(kNew, signatureOf(kNew, kTestPrivateKey, folder.path() / "scratch"))};
    FakeView view;
    std::vector<std::filesystem::path> started;
    bool listsWrittenAtStart = false;
    app::Menu menu{folder.path(),
                   view,
                   store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)),
                   {std::string(kTestPublicKey),
                    [this](const std::filesystem::path& executable) {
                        started.push_back(executable);
                        // Looks at the file at the very moment of the start, which is the only way
                        // to see that the list was written first and not just eventually.
                        listsWrittenAtStart = fileBytes(file("Chaves.txt")) == "123\r\n";
                    },
                    std::string(kRunningVersion)}};
};

} // namespace

TEST_F(UpdateAtClose, TheNewVersionStartsOnceTheListsOfThisSessionAreWritten) {
    menu.handle([this] { menu.atualizar1Click(); });
    // So far the click has only requested the close; the swap waits for formCloseQuery.
    EXPECT_EQ(view.closeRequests, 1);
    menu.formCloseQuery();
    EXPECT_EQ(fileBytes(file("Gondar")), kNew);
    EXPECT_EQ(started, std::vector{file("Gondar")});
    EXPECT_TRUE(listsWrittenAtStart);
    menu.formCreate(); // the next start
    EXPECT_FALSE(std::filesystem::exists(file("Xml.old")));
}

TEST_F(UpdateAtClose, AnExecutableOfAnotherNameKeepsTheWindowOpenWithTheListsUnsavedAtThatAttempt) {
    // With the old executable under another name, there is no Gondar in the folder when the close
    // tries to replace it.
    std::filesystem::rename(file("Gondar"), file("Gondar-1.0"));
    menu.handle([this] { menu.atualizar1Click(); });
    // Caught by hand rather than with EXPECT_THROW so that the message can be compared too.
    try {
        menu.formCloseQuery();
        FAIL() << "the window closed";
    } catch (const web::ReplacementError& error) {
        EXPECT_STREQ(error.what(), "The specified file was not found");
    }
    // The start is recorded under the expected name even in this failing attempt, before either
    // list reaches the disk.
    EXPECT_EQ(started, std::vector{file("Gondar")});
    EXPECT_FALSE(std::filesystem::exists(file("Chaves.txt")));
    EXPECT_FALSE(std::filesystem::exists(file("cnpjs.txt")));
    EXPECT_EQ(fileBytes(file("Gondar-1.0")), kOld);

    menu.formCloseQuery(); // the next attempt closes
    EXPECT_EQ(fileBytes(file("Chaves.txt")), "123\r\n");
    // The second close writes the lists but does not start anything again.
    EXPECT_EQ(started.size(), 1u);
}

// The real window: the action downloads, closes the window, and the close refuses what the publisher did not sign.
TEST_F(WindowTest, AtualizarClosesTheWindowAndAnUpdateSignedByAnotherKeyIsDeleted) {
    withoutProxies();
    TempFolder scratch;
    RecordingServer server(releasing(kNew, signatureOf(kNew, kTestPrivateKey, scratch.path() / "file")));
    std::ofstream(folder.path() / "Gondar.ini") << "[General]\nUrlAtualizacao=" << server.base() << "/Gondar\n";
    installExecutable(folder.path() / "Gondar", kOld);
    openWindow({});
    window->findChild<QAction*>("Atualizar1")->trigger();
    // Gives events queued by the action a chance to run before the window is examined.
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    // One request for the executable and one for its signature, so the refusal comes after a
    // complete download.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Xml.app"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Xml.app.sig"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Xml.old"));
    // The refused release must leave the installed executable byte for byte as it was.
    EXPECT_EQ(fileBytes(folder.path() / "Gondar"), kOld);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Chaves.txt")); // the close went on
}

TEST_F(WindowTest, AtualizarWithoutTheSettingNamesItInTheErrorBoxAndTheWindowStaysOpen) {
    openWindow({});
    const QString shown = gondar::testing::triggerClosingBox(*window->findChild<QAction*>("Atualizar1"));
    EXPECT_TRUE(shown.contains("UrlAtualizacao") && shown.contains("Gondar.ini")) << shown.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Xml.app"));
    // The lists are written at close, so their absence confirms that no close took place.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Chaves.txt"));
}
