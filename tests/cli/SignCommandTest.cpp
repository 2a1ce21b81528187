// assinar: the publisher's signature file of a release, as the self-update checks it and as OpenSSL's own tool
// checks its manifest.
#include "TempWorkspace.h"
#include "UpdateFiles.h"
#include "cli/Commands.h"

#include <QByteArray>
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

// Calls the command in this process with string streams in place of the console, so a test can
// compare the exit status and both texts.
Run assinar(const cli::Arguments& arguments) {
    std::ostringstream out, err;
    const int status = cli::runAssinar(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Runs openssl with the arguments; its exit status, or -1 when it did not run.
int openssl(const QStringList& arguments, std::string* output = nullptr) {
    QProcess process;
    process.start("openssl", arguments);
    // waitForFinished is also false when openssl cannot start or takes over ten seconds. A crash
    // counts as finished, so exitStatus has to be asked as well before exitCode means anything. A
    // process still running is killed when the QProcess goes out of scope.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit) return -1;
    if (output) *output = process.readAllStandardOutput().toStdString();
    return process.exitCode();
}

QString q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The key pair and a small release in a folder of their own for each test. The folder is declared
// first because the paths after it are built from it. The signature path is only named here and
// not written, so a file found there came from the command.
class SignCommand : public ::testing::Test {
protected:
    SignCommand() {
        writeBytes(key, kTestPrivateKey);
        writeBytes(publicKey, kTestPublicKey);
        // These are 25 bytes with the newline, the number that the manifest test expects in
        // tamanho.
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
    const auto run = assinar({"--chave", key.string(), "--versao", std::string(kNewerVersion), release.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, signature.string() + "\n");
    // One signature is put to three checks: with the matching key and an older running version it
    // is valid, with another key it is not, and with the signed version already running it is
    // refused as not newer although the signature matches.
    EXPECT_EQ(web::verifyUpdate(release, signature, kTestPublicKey, kRunningVersion), web::Verdict::Valid);
    EXPECT_EQ(web::verifyUpdate(release, signature, kOtherPublicKey, kRunningVersion), web::Verdict::WrongSignature);
    EXPECT_EQ(web::verifyUpdate(release, signature, kTestPublicKey, kNewerVersion), web::Verdict::NotNewer);
    // The options in the other order sign the same.
    const std::string first = fileBytes(signature);
    ASSERT_EQ(assinar({"--versao", std::string(kNewerVersion), "--chave", key.string(), release.string()}).status, 0);
    EXPECT_EQ(fileBytes(signature), first);
}

TEST_F(SignCommand, OpensslChecksTheSignatureOverTheManifestAndTheDigestOfTheFile) {
    if (QStandardPaths::findExecutable("openssl").isEmpty()) GTEST_SKIP() << "openssl is not installed";
    ASSERT_EQ(assinar({"--chave", key.string(), "--versao", "3.0.1", release.string()}).status, 0);
    const std::string text = fileBytes(signature);
    // The signature line comes last and covers the text before it, up to and including the newline
    // that precedes it. Dropping that newline from the manifest would make the verification fail.
    const auto signatureLine = text.rfind("assinatura=");
    ASSERT_NE(signatureLine, std::string::npos) << text;
    const auto manifest = folder.path() / "manifest";
    const auto raw = folder.path() / "signature.bin";
    writeBytes(manifest, text.substr(0, signatureLine));
    // 11 is the length of "assinatura=". By default fromBase64 skips characters outside its
    // alphabet, so a line end after the value does no harm.
    writeBytes(raw, QByteArray::fromBase64(QByteArray::fromStdString(text.substr(signatureLine + 11))).toStdString());
    // With -rawin openssl takes the manifest itself as input rather than a digest made beforehand.
    EXPECT_EQ(openssl({"pkeyutl", "-verify", "-pubin", "-inkey", q(publicKey), "-rawin", "-in", q(manifest), "-sigfile",
                       q(raw)}),
              0);
    std::string digest;
    // With -r the digest comes first on the line and the file name after it, so the first 64
    // characters are the SHA-256 in hexadecimal.
    ASSERT_EQ(openssl({"dgst", "-sha256", "-r", q(release)}, &digest), 0);
    EXPECT_EQ(text.substr(0, signatureLine),
              "produto=Gondar\nversao=3.0.1\ntamanho=25\nsha256=" + digest.substr(0, 64) + "\n");
}

TEST_F(SignCommand, RefusesWhatItCannotSignWithoutWritingASignature) {
    const std::string version(kNewerVersion);
    const struct {
        const char* name;
        cli::Arguments arguments;
        // 2 stands for arguments of the wrong shape, 1 for arguments that are complete but hold a
        // version, key or file that cannot be used.
        int status;
    } cases[] = {
        {"no key option", {"--versao", version, release.string()}, 2},
        {"no version option", {"--chave", key.string(), release.string()}, 2},
        {"options without a file", {"--chave", key.string(), "--versao", version}, 2},
        {"two files", {"--chave", key.string(), "--versao", version, release.string(), release.string()}, 2},
        {"an unknown option", {"--chave", key.string(), "--versao", version, "--forcar", release.string()}, 2},
        {"a version that is not one", {"--chave", key.string(), "--versao", "3.0-rc1", release.string()}, 1},
        {"a public key", {"--chave", publicKey.string(), "--versao", version, release.string()}, 1},
        {"no such key file",
         {"--chave", (folder.path() / "none.pem").string(), "--versao", version, release.string()},
         1},
        {"no such file", {"--chave", key.string(), "--versao", version, (folder.path() / "none").string()}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = assinar(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.err.empty());
        // The cases share one folder, so a signature left by one of them would fail the later ones
        // too; the trace names the first.
        EXPECT_FALSE(std::filesystem::exists(signature));
    }
}
