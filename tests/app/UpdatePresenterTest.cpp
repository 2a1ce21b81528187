// "Atualizar" as the window sees it: the window pumps once and closes whatever came, stays open when the address
// is refused, and a refused update is told in the log at close.
#include "app/shell/UpdatePresenter.h"
#include "UpdateFiles.h"
#include "WebPresenterFixture.h"

#include <map>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Exercises the update presenter with a scripted view, a recording server and an installed old
// executable. Each test decides what the server publishes, calls downloadAndClose, and then plays
// the close with swapAtClose. The start is a separate step, and its callback only records the
// path. What the user is told is read from the view's errors, informations and log lines.
class UpdatePresenterTest : public WebPresenterTest {
protected:
    UpdatePresenterTest() {
        installExecutable(folder.path() / "Gondar", probeVersion("v1-old--"));
        settings.set("UrlAtualizacao", server.base() + "/release/Gondar");
    }

    // Maps a request path to the body served for it. The server looks here on each request, so a
    // test can publish after the server is up, and a path left out answers 404.
    std::map<std::string, std::string> published;
    RecordingServer server{[this](const RecordedRequest& request, httplib::Response& response) {
        const auto found = published.find(request.path);
        if (found == published.end())
            response.status = 404;
        else
            response.set_content(found->second, "application/octet-stream");
    }};
    // This object, update and presenter are each built from members above them, so their order of
    // declaration matters.
    web::NfeDownload download{workspace, settings, http};
    std::vector<std::filesystem::path> started;
    web::SelfUpdate update{workspace,
                           settings,
                           download,
                           {std::string(kTestPublicKey),
                            [this](const std::filesystem::path& file) { started.push_back(file); },
                            std::string(kRunningVersion)}};
    app::UpdatePresenter presenter{update, view};
};

TEST_F(UpdatePresenterTest, ASignedUpdateClosesTheWindowSilentlyAndIsSwappedInAtClose) {
    const std::string newer = probeVersion("v2-new--");
    published["/release/Gondar"] = newer;
    // The signature covers the same bytes that are served and is made with the private half of the
    // key given to update.
    published["/release/Gondar.sig"] = signatureOf(newer, kTestPrivateKey, folder.path() / "scratch");
    presenter.downloadAndClose();
    EXPECT_EQ(view.pumps, 1);
    EXPECT_EQ(view.closeRequests, 1);
    EXPECT_TRUE(view.errors.empty() && view.informations.empty() && view.logLines.empty());
    // True means that a new executable was put in place; starting it is left to startExecutable.
    EXPECT_TRUE(presenter.swapAtClose());
    EXPECT_TRUE(view.logLines.empty());
    presenter.startExecutable();
    EXPECT_EQ(started, std::vector{folder.path() / "Gondar"});
}

TEST_F(UpdatePresenterTest, NothingPublishedStillClosesTheWindowAndSwapsNothing) {
    // Nothing is published, so the download gets 404, and yet the window is still asked to close.
    presenter.downloadAndClose();
    EXPECT_EQ(view.closeRequests, 1);
    EXPECT_TRUE(view.informations.empty());
    EXPECT_FALSE(presenter.swapAtClose());
    EXPECT_TRUE(view.logLines.empty());
}

TEST_F(UpdatePresenterTest, ARefusedUpdateIsToldInTheLogAtClose) {
    // Only the executable is published, so the request for its signature gets 404. The refusal
    // does not surface during the download; it appears at swapAtClose as a single log line.
    published["/release/Gondar"] = probeVersion("v2-new--");
    presenter.downloadAndClose();
    EXPECT_FALSE(presenter.swapAtClose());
    EXPECT_EQ(view.logLines, std::vector<std::string>{"Atualização recusada e apagada: não veio a assinatura."});
    EXPECT_TRUE(started.empty());
}

TEST_F(UpdatePresenterTest, AMissingOrPlainAddressKeepsTheWindowOpen) {
    // The empty text is the missing address, and the other is plain http to a foreign host. The
    // loop variable is a std::string so that it can be joined and passed on as one.
    for (const std::string url : {"", "http://atualizacao.example.invalid/Gondar"}) {
        settings.set("UrlAtualizacao", url);
        EXPECT_THROW(presenter.downloadAndClose(), std::runtime_error) << url;
    }
    // Checked after both rounds, so neither address led to a close request.
    EXPECT_EQ(view.closeRequests, 0);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
