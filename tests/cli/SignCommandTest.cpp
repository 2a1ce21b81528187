// assinar: the publisher's signature of a release, as the self-update checks it and as OpenSSL's own tool
// makes and checks it.
#include "TempWorkspace.h"
#include "UpdateFiles.h"
#include "cli/Commands.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sstream>

using namespace gondar;
using namespace gondar::testing;

namespace {

struct Run {
    int status;
    std::string out, err;
};

Run assinar(const cli::Arguments& arguments) {
    std::ostringstream out, err;
    const int status = cli::runAssinar(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Runs openssl with the arguments; its exit status, or -1 when it did not run.
int openssl(const QStringList& arguments) {
    QProcess process;
    process.start("openssl", arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}

QString q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

class SignCommand : public ::testing::Test {
protected:
    SignCommand() {
        writeBytes(key, kTestPrivateKey);
        writeBytes(publicKey, kTestPublicKey);
        writeBytes(release, "a release of the program\n");
    }
    TempFolder folder;
    std::filesystem::path key = folder.path() / "publisher-private.pem";
    std::filesystem::path publicKey = folder.path() / "publisher-public.pem";
    std::filesystem::path release = folder.path() / "Gondar";
    std::filesystem::path signature = folder.path() / "Gondar.sig";
};

} // namespace

TEST_F(SignCommand, WritesTheSignatureBesideTheFileThatTheUpdateAccepts) {
    const auto run = assinar({"--chave", key.string(), release.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, signature.string() + "\n");
    EXPECT_EQ(web::verifyUpdate(release, signature, kTestPublicKey), web::Verdict::Valid);
    EXPECT_EQ(web::verifyUpdate(release, signature, kOtherPublicKey), web::Verdict::WrongSignature);
}

TEST_F(SignCommand, TheSignatureIsTheOneOpensslMakesAndChecks) {
    if (QStandardPaths::findExecutable("openssl").isEmpty()) GTEST_SKIP() << "openssl is not installed";
    ASSERT_EQ(assinar({"--chave", key.string(), release.string()}).status, 0);
    EXPECT_EQ(openssl({"pkeyutl", "-verify", "-pubin", "-inkey", q(publicKey), "-rawin", "-in", q(release), "-sigfile",
                       q(signature)}),
              0);
    const auto theirs = folder.path() / "openssl.sig";
    ASSERT_EQ(openssl({"pkeyutl", "-sign", "-inkey", q(key), "-rawin", "-in", q(release), "-out", q(theirs)}), 0);
    EXPECT_EQ(fileBytes(theirs), fileBytes(signature)); // Ed25519 signatures are deterministic
}

TEST_F(SignCommand, RefusesWhatItCannotSignWithoutWritingASignature) {
    const struct {
        const char* name;
        cli::Arguments arguments;
        int status;
    } cases[] = {
        {"no key option", {release.string()}, 2},
        {"key option without a file", {"--chave", key.string()}, 2},
        {"a public key", {"--chave", publicKey.string(), release.string()}, 1},
        {"no such key file", {"--chave", (folder.path() / "none.pem").string(), release.string()}, 1},
        {"no such file", {"--chave", key.string(), (folder.path() / "none").string()}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = assinar(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.err.empty());
        EXPECT_FALSE(std::filesystem::exists(signature));
    }
}
