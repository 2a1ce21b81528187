// The download of an update and the swap at close, in a temporary workspace holding a copy of the stand-in executable,
// with updates served from a server of the test's own.
#include "web/update/SelfUpdate.h"
#include "CaseNames.h"
#include "UpdateFiles.h"
#include "WebFixture.h"
#include "web/update/ReplacementChecks.h"

#include <map>

using namespace gondar;
using namespace gondar::testing;

namespace {

const std::string kOld = probeVersion("v1-old--");
const std::string kNew = probeVersion("v2-new--");

class SelfUpdateTest : public WebTest {
protected:
    SelfUpdateTest() {
        installExecutable(file("Gondar"), kOld);
        publish(kNew, signatureOf(kNew, kTestPrivateKey, folder.path() / "scratch"));
        settings.set("UrlAtualizacao", server.base() + "/release/Gondar");
    }

    std::filesystem::path file(const char* name) const { return folder.path() / name; }

    // What the server answers for the executable and for its signature; no signature answers 404.
    void publish(std::string executable, std::optional<std::string> signature) {
        published["/release/Gondar"] = std::move(executable);
        if (signature)
            published["/release/Gondar.sig"] = std::move(*signature);
        else
            published.erase("/release/Gondar.sig");
    }

    void expectNothingChanged() const {
        EXPECT_EQ(fileBytes(file("Gondar")), kOld);
        EXPECT_FALSE(std::filesystem::exists(file("Xml.old")));
        EXPECT_TRUE(started.empty());
    }

    std::map<std::string, std::string> published;
    RecordingServer server{[this](const RecordedRequest& request, httplib::Response& response) {
        const auto found = published.find(request.path);
        if (found == published.end())
            response.status = 404;
        else
            response.set_content(found->second, "application/octet-stream");
    }};
    // Whether the close swapped the update in.
    bool swapped() { return update.swapAtClose().kind == web::UpdateVerdict::Kind::Installed; }

    web::NfeDownload download{workspace, settings, http};
    std::vector<std::filesystem::path> started;
    web::SelfUpdate update{workspace,
                           settings,
                           download,
                           {std::string(kTestPublicKey),
                            [this](const std::filesystem::path& executable) {
                                started.push_back(executable);
                                web::platform::startDetached(executable);
                            },
                            std::string(kRunningVersion)}};
};

} // namespace

TEST_F(SelfUpdateTest, ASignedUpdateIsSwappedInAtCloseAndStartedAndTheNextStartRemovesTheOldOne) {
    EXPECT_EQ(update.download().kind, web::UpdateVerdict::Kind::Downloaded);
    EXPECT_TRUE(update.atualizacao());
    EXPECT_EQ(fileBytes(file("Xml.app")), kNew);
    EXPECT_FALSE(isExecutable(file("Xml.app"))); // not before it is verified
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].path, "/release/Gondar.sig");

    ASSERT_TRUE(swapped());
    EXPECT_EQ(fileBytes(file("Gondar")), kNew);
    EXPECT_TRUE(isExecutable(file("Gondar")));
    EXPECT_EQ(fileBytes(file("Xml.old")), kOld);
    EXPECT_FALSE(std::filesystem::exists(file("Xml.app")));
    EXPECT_FALSE(std::filesystem::exists(file("Xml.app.sig")));
    update.startExecutable();
    EXPECT_EQ(started, std::vector{file("Gondar")});
    EXPECT_EQ(startedVersion(folder.path()), "v2-new--");

    update.removePreviousExecutable();
    EXPECT_FALSE(std::filesystem::exists(file("Xml.old")));
    EXPECT_FALSE(swapped()); // one download, one swap
}

TEST_F(SelfUpdateTest, AnEarlierOldExecutableIsOverwritten) {
    writeBytes(file("Xml.old"), "from an earlier update");
    update.download();
    ASSERT_TRUE(swapped());
    EXPECT_EQ(fileBytes(file("Xml.old")), kOld);
    EXPECT_EQ(fileBytes(file("Gondar")), kNew);
}

TEST_F(SelfUpdateTest, WithoutNetworkTheWindowClosesAndNothingChanges) {
    settings.set("UrlAtualizacao", refusedBase() + "/release/Gondar");
    EXPECT_EQ(update.download().kind, web::UpdateVerdict::Kind::NoUpdate);
    EXPECT_FALSE(update.atualizacao());
    EXPECT_FALSE(swapped());
    EXPECT_FALSE(std::filesystem::exists(file("Xml.app")));
    expectNothingChanged();
}

TEST_F(SelfUpdateTest, WithoutTheSettingNothingIsDownloadedAndTheWindowStaysOpen) {
    settings.set("UrlAtualizacao", "");
    try {
        update.download();
        FAIL() << "no message";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("UrlAtualizacao"), std::string::npos) << message;
        EXPECT_NE(message.find("Gondar.ini"), std::string::npos) << message;
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(update.swapAtClose().kind, web::UpdateVerdict::Kind::NoUpdate);
    expectNothingChanged();
}

TEST_F(SelfUpdateTest, AFailedCheckStartsTheExecutableThrowsItsTextOnceAndKeepsTheUpdate) {
    update.download();
    std::filesystem::rename(file("Gondar"), file("Gondar-1.0")); // the program runs under another name
    try {
        update.swapAtClose();
        FAIL() << "the swap went on without the executable";
    } catch (const web::ReplacementError& error) {
        EXPECT_STREQ(error.what(), "The specified file was not found");
    }
    EXPECT_EQ(started, std::vector{file("Gondar")}); // started whatever the replacement did
    EXPECT_EQ(fileBytes(file("Gondar-1.0")), kOld);
    EXPECT_EQ(fileBytes(file("Xml.app")), kNew);
    EXPECT_FALSE(std::filesystem::exists(file("Gondar")));
    EXPECT_FALSE(swapped()); // the next close attempt goes through
}

namespace {

struct Unverified {
    std::string name;
    std::string executable;               // what the server gives as the new executable
    std::optional<std::string> signature; // what it gives as its signature; none answers 404
    std::optional<std::string> leftOver;  // a signature left in the workspace by an earlier download
    std::string reason;                   // what the log says after "Atualização recusada e apagada: "
};

// Test listings show a case by its name, not its bytes.
void PrintTo(const Unverified& c, std::ostream* out) {
    *out << c.name;
}

std::string signedBy(std::string_view privateKey, const std::string& bytes, std::string_view version = kNewerVersion) {
    TempFolder scratch;
    return signatureOf(bytes, privateKey, scratch.path() / "file", version);
}

std::string tampered(std::string bytes) {
    bytes[bytes.size() / 2] ^= 1;
    return bytes;
}

class UnverifiedUpdate : public SelfUpdateTest, public ::testing::WithParamInterface<Unverified> {};

} // namespace

TEST_P(UnverifiedUpdate, IsDeletedWithItsSignatureAndNothingIsSwappedOrStarted) {
    publish(GetParam().executable, GetParam().signature);
    if (GetParam().leftOver) writeBytes(file("Xml.app.sig"), *GetParam().leftOver);
    update.download();
    ASSERT_TRUE(update.atualizacao());
    const web::UpdateVerdict verdict = update.swapAtClose();
    EXPECT_EQ(verdict.kind, web::UpdateVerdict::Kind::Refused);
    EXPECT_EQ(verdict.message, "Atualização recusada e apagada: " + GetParam().reason + ".");
    EXPECT_FALSE(std::filesystem::exists(file("Xml.app")));
    EXPECT_FALSE(std::filesystem::exists(file("Xml.app.sig")));
    expectNothingChanged();
}

const std::string kNotNewer = "a versão publicada não é mais nova que a versão em uso (2.4.1)";

INSTANTIATE_TEST_SUITE_P(
    SelfUpdate, UnverifiedUpdate,
    ::testing::Values(
        Unverified{
            "Tampered", tampered(kNew), signedBy(kTestPrivateKey, kNew), {}, "o conteúdo do arquivo não é o assinado"},
        Unverified{"SignedByAnotherKey",
                   kNew,
                   signedBy(kOtherPrivateKey, kNew),
                   {},
                   "a assinatura não é do publicador ou foi alterada"},
        Unverified{"AnOlderVersion", kNew, signedBy(kTestPrivateKey, kNew, "2.4.0"), {}, kNotNewer},
        Unverified{"TheRunningVersion", kNew, signedBy(kTestPrivateKey, kNew, kRunningVersion), {}, kNotNewer},
        Unverified{"TheSignatureOfAnotherRelease",
                   kNew,
                   signedBy(kTestPrivateKey, kOld),
                   {},
                   "o conteúdo do arquivo não é o assinado"},
        Unverified{"NoSignaturePublished", kNew, {}, {}, "não veio a assinatura"},
        Unverified{"SignatureNotAManifest", kNew, "c2lnbmF0dXJl\n", {}, "a assinatura não está no formato esperado"},
        Unverified{
            "OnlyAnEarlierSignatureLeftOver", kNew, {}, signedBy(kTestPrivateKey, kNew), "não veio a assinatura"}),
    namedBy([](const Unverified& c) { return c.name; }));

// The address of the update: https only, plain http to this machine alone, and no redirect away from https.
TEST_F(SelfUpdateTest, AnAddressOtherThanHttpsIsRefusedBeforeAnythingIsSentAndTheWindowStaysOpen) {
    // Whatever the proxy would carry to another machine lands in the test's server instead.
    ::setenv("http_proxy", server.base().c_str(), 1);
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    const std::string port = std::to_string(server.port());
    for (const std::string& url : std::vector<std::string>{
             "http://atualizacao.example.invalid/release/Gondar", "http://127.0.0.1.example.invalid/release/Gondar",
             "ftp://127.0.0.1:" + port + "/release/Gondar", "127.0.0.1:" + port + "/release/Gondar"}) {
        SCOPED_TRACE(url);
        settings.set("UrlAtualizacao", url);
        try {
            update.download();
            ADD_FAILURE() << "no message";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("UrlAtualizacao"), std::string::npos) << message;
            EXPECT_NE(message.find("https"), std::string::npos) << message;
            EXPECT_NE(message.find("Gondar.ini"), std::string::npos) << message;
        }
    }
    ::unsetenv("http_proxy");
    ::unsetenv("no_proxy");
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(update.atualizacao());
    EXPECT_FALSE(std::filesystem::exists(file("Xml.app")));
    expectNothingChanged();
}

TEST_F(SelfUpdateTest, ARedirectToPlainHttpIsNotFollowed) {
    RecordingServer elsewhere([](const RecordedRequest&, httplib::Response& response) {
        response.set_content(kNew, "application/octet-stream");
    });
    RecordingServer redirecting([&elsewhere](const RecordedRequest& request, httplib::Response& response) {
        response.set_redirect(elsewhere.base() + request.path);
    });
    settings.set("UrlAtualizacao", redirecting.base() + "/release/Gondar");
    // The same redirect is followed by an ordinary download: only the update's requests refuse it.
    ASSERT_TRUE(download.BaixarArquivoURL(redirecting.base() + "/release/Gondar", file("ordinary")));
    ASSERT_EQ(elsewhere.requests().size(), 1u);

    EXPECT_EQ(update.download().kind, web::UpdateVerdict::Kind::NoUpdate);
    EXPECT_FALSE(update.atualizacao());
    EXPECT_EQ(redirecting.requests().size(), 2u); // the ordinary download and the update
    EXPECT_EQ(elsewhere.requests().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file("Xml.app")));
    EXPECT_FALSE(swapped());
    expectNothingChanged();
}

namespace {

// The update's own bounds: an executable announced beyond 512 MB is never written, and a signature file beyond
// its few hundred bytes is stopped and never stands for the update.
TEST_F(SelfUpdateTest, AnOversizedUpdateOrSignatureIsNeverWritten) {
    RecordingServer hostileServer([](const RecordedRequest& request, httplib::Response& response) {
        if (request.path.ends_with(".sig"))
            response.set_content(std::string(web::kMaxSignatureFileBytes + 1, 's'), "application/octet-stream");
        else
            response.set_content_provider(600 * web::kMiB, "application/octet-stream",
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    });
    settings.set("UrlAtualizacao", hostileServer.base() + "/release/Gondar");
    update.download();
    EXPECT_FALSE(update.atualizacao());
    EXPECT_FALSE(std::filesystem::exists(file("Xml.app")));

    published["/release/Gondar.sig"] = std::string(web::kMaxSignatureFileBytes + 1, 's');
    settings.set("UrlAtualizacao", server.base() + "/release/Gondar");
    update.download();
    EXPECT_TRUE(update.atualizacao());
    EXPECT_FALSE(std::filesystem::exists(file("Xml.app.sig")));
    EXPECT_FALSE(swapped());
    expectNothingChanged();
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();
}

// Links planted beside the executable under the update's temporary names, old and new, are not written through:
// an unsigned payload never lands outside the workspace, and the signed update still goes in.
TEST_F(SelfUpdateTest, LinksPlantedUnderTheUpdatesTemporaryNamesAreNotFollowed) {
    const auto victim = folder.path() / "scratch-victim";
    writeBytes(victim, "intact");
    for (const char* name :
         {"Xml.app.part", "Xml.app.sig.part", "Xml.app.tmp", "Xml.app.k3y5a7b9.part", "Xml.app.sig.k3y5a7b9.part"})
        std::filesystem::create_symlink(victim, file(name));
    update.download();
    EXPECT_EQ(fileBytes(victim), "intact");
    for (const char* name : {"Xml.app.part", "Xml.app.sig.part", "Xml.app.tmp", "Xml.app.k3y5a7b9.part"})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file(name)))) << name;
    ASSERT_TRUE(swapped());
    EXPECT_EQ(fileBytes(file("Gondar")), kNew);
}

} // namespace
