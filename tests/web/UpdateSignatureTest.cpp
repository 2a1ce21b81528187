// The signed manifest of an update: its exact layout, what passes, and every way a file, a manifest, a version
// or a signature is refused.
#include "TempWorkspace.h"
#include "UpdateFiles.h"
#include "web/update/PublisherKey.h"
#include "web/update/ReleaseVersion.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;
using web::Verdict;

namespace {

// More than one piece of the hashing's reads, and not a whole number of them.
std::string releaseBytes() {
    std::string bytes;
    // The running number makes every line different, so a piece read twice or out of order changes
    // the digest. The loop ends after the first whole line that reaches 204807 bytes, so the real
    // size may be a little larger.
    for (int i = 0; bytes.size() < 200 * 1024 + 7; ++i)
        bytes += "the new executable's bytes " + std::to_string(i) + '\n';
    return bytes;
}

// toHex writes lower-case digits, the form the manifest needs; the case with capitals below is
// refused.
std::string sha256Hex(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// Each test starts from an update file and a valid signature for it, released as kNewerVersion. A
// test then changes one side and asks verdict(), which checks both files on disk against the
// running version, so changes count only once they are written.
class UpdateSignature : public ::testing::Test {
protected:
    UpdateSignature() {
        // The file has to be written first, because signUpdate reads it for the size and digest it
        // signs.
        writeBytes(file, original);
        writeBytes(signature, web::signUpdate(file, kTestPrivateKey, kNewerVersion));
    }
    Verdict verdict(std::string_view key = kTestPublicKey) const {
        return web::verifyUpdate(file, signature, key, kRunningVersion);
    }
    // The manifest of the file as it is, released as the newer version, to be changed by a case.
    web::UpdateManifest truthfulManifest() const {
        return {"Gondar", std::string(kNewerVersion), original.size(), sha256Hex(original)};
    }

    // Members are initialised in this order: both paths need the folder, and the constructor's
    // body needs the bytes and the paths.
    TempFolder folder;
    const std::string original = releaseBytes();
    std::filesystem::path file = folder.path() / "Xml.app";
    std::filesystem::path signature = folder.path() / "Xml.app.sig";
};

// The text with its first occurrence of `from` replaced.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    // The text must contain `from`. Otherwise find gives npos and replace throws
    // std::out_of_range, so a case cannot go on with an unchanged text.
    return text.replace(text.find(from), from.size(), to);
}

} // namespace

TEST_F(UpdateSignature, TheFileIsTheManifestOfProductVersionSizeAndDigestThenTheSignatureLine) {
    const std::string text = fileBytes(signature);
    // The expected text is put together by hand instead of by the signing code, so a change to key
    // names, order or line ends shows up here.
    const std::string manifest = "produto=Gondar\nversao=2.10.0\ntamanho=" + std::to_string(original.size()) +
                                 "\nsha256=" + sha256Hex(original) + "\n";
    ASSERT_EQ(text.substr(0, manifest.size()), manifest);
    const std::string line = text.substr(manifest.size());
    ASSERT_EQ(line.rfind("assinatura=", 0), 0u) << line;
    ASSERT_EQ(line.back(), '\n');
    // "assinatura=" takes 11 characters, and the 12 taken off the length are those and the line
    // end. What remains must be strict base64, since the option turns a stray character into a
    // failure.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(line.substr(11, line.size() - 12)),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(decoded);
    // An Ed25519 signature is 64 bytes, which makes 88 base64 characters with padding.
    EXPECT_EQ(decoded.decoded.size(), 64);
    // verifyUpdate refuses a file over this bound as malformed, so what signing writes has to fit
    // in it.
    EXPECT_LE(text.size(), web::kMaxSignatureFileBytes);
    EXPECT_EQ(verdict(), Verdict::Valid);
}

TEST_F(UpdateSignature, OnlyAVersionAfterTheRunningOneIsAccepted) {
    // Parts are compared as numbers from the left and a missing part counts as zero: 2.4 is read
    // as 2.4.0 and comes before 2.4.1, while 3 comes after it at the first part.
    const struct {
        const char* running;
        const char* released;
        Verdict expected;
    } cases[] = {
        {"2.4.1", "2.4.2", Verdict::Valid},
        {"2.4.1", "2.10.0", Verdict::Valid}, // numbers, not text: 10 comes after 4
        {"2.4.1", "3", Verdict::Valid},
        {"0.1", "0.1.1", Verdict::Valid},
        {"2.4.1", "2.4.1", Verdict::NotNewer},
        {"2.4.1", "2.4.1.0", Verdict::NotNewer}, // the same version written longer
        {"2.4.1", "2.4", Verdict::NotNewer},
        {"2.4.1", "2.4.0", Verdict::NotNewer},
        {"2.4.1", "1.99.99", Verdict::NotNewer},
        {"0.10", "0.9", Verdict::NotNewer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.released) + " over " + c.running);
        // Each released version is properly signed, so size, digest and signature all pass and the
        // version alone decides the verdict.
        writeBytes(signature, web::signUpdate(file, kTestPrivateKey, c.released));
        EXPECT_EQ(web::verifyUpdate(file, signature, kTestPublicKey, c.running), c.expected);
    }
}

TEST_F(UpdateSignature, ChangedFilesAndForeignAlteredOrMalformedSignaturesAreRefused) {
    const std::string valid = fileBytes(signature);
    const std::string signatureLine = valid.substr(valid.find("assinatura="));
    // Signs a changed manifest with the right key. The signature then holds, and the refusal has
    // to come from the check of the changed value itself.
    const auto signedAs = [&](std::function<void(web::UpdateManifest&)> change) {
        auto manifest = truthfulManifest();
        change(manifest);
        return web::signManifest(manifest, kTestPrivateKey);
    };
    // The exact verdict matters, as it shows which check refused. An appended byte is WrongSize
    // although the digest differs too, and an oversized file is TooLarge although its size also
    // differs from the manifest. In the padding case "=\n" occurs only at the end of the signature
    // line, so one of its two padding signs goes.
    const struct {
        const char* name;
        std::function<void()> fault;
        Verdict expected;
    } cases[] = {
        {"one byte of the file changed",
         [&] {
             std::string changed = original;
             // Flipping one bit keeps the size, so the size check passes and only the digest can
             // tell the files apart.
             changed[100000] ^= 1;
             writeBytes(file, changed);
         },
         Verdict::WrongDigest},
        {"a byte appended to the file", [&] { writeBytes(file, original + '\0'); }, Verdict::WrongSize},
        {"the file cut short", [&] { writeBytes(file, original.substr(1)); }, Verdict::WrongSize},
        {"signed by another key",
         [&] { writeBytes(signature, web::signUpdate(file, kOtherPrivateKey, kNewerVersion)); },
         Verdict::WrongSignature},
        {"the signed version raised in the text", [&] { writeBytes(signature, replaced(valid, "2.10.0", "9.10.0")); },
         Verdict::WrongSignature},
        {"another file under the manifest's size and digest changed to its own",
         [&] {
             // Size and digest are both brought into line with the longer file below, which leaves
             // the signature as the only thing that no longer fits.
             const std::string other = original + "payload";
             writeBytes(file, other);
             std::string changed = replaced(valid, "tamanho=" + std::to_string(original.size()),
                                            "tamanho=" + std::to_string(other.size()));
             writeBytes(signature, replaced(changed, sha256Hex(original), sha256Hex(other)));
         },
         Verdict::WrongSignature},
        {"one character of the signature changed",
         [&] {
             std::string changed = valid;
             // Offset 21 is 11 characters of key name plus 10 of base64, well before the padding.
             // The line still decodes to 64 bytes, so the refusal is WrongSignature and not
             // MalformedSignature.
             char& c = changed[valid.find("assinatura=") + 21];
             // The choice between two letters guarantees a change whatever character stood there.
             c = c == 'A' ? 'B' : 'A';
             writeBytes(signature, changed);
         },
         Verdict::WrongSignature},
        {"a validly signed manifest of another size",
         [&] { writeBytes(signature, signedAs([](auto& m) { m.size += 1; })); }, Verdict::WrongSize},
        {"a validly signed manifest of another digest",
         [&] { writeBytes(signature, signedAs([](auto& m) { m.sha256 = sha256Hex("something else"); })); },
         Verdict::WrongDigest},
        {"a validly signed manifest of another product",
         [&] { writeBytes(signature, signedAs([](auto& m) { m.product = "Gondor"; })); }, Verdict::OtherProduct},
        {"a validly signed manifest with the digest in capitals",
         [&] {
             writeBytes(signature, signedAs([](auto& m) {
                            // Capitals name the same digest value, but the manifest has one
                            // accepted spelling, so even a valid signature does not let it
                            // through.
                            for (auto& c : m.sha256)
                                c = static_cast<char>(std::toupper(c));
                        }));
         },
         Verdict::MalformedSignature},
        {"a validly signed manifest with a leading zero in the version",
         [&] { writeBytes(signature, signedAs([](auto& m) { m.version = "2.010.0"; })); }, Verdict::MalformedSignature},
        {"no signature", [&] { std::filesystem::remove(signature); }, Verdict::NoSignature},
        {"an empty signature file", [&] { writeBytes(signature, ""); }, Verdict::MalformedSignature},
        {"the bare 64 signature bytes of the old layout",
         [&] {
             // 88 characters from offset 11 are the whole base64 value without key name or line
             // end, and they decode to the 64 raw bytes.
             const auto bytes = QByteArray::fromBase64(QByteArray::fromStdString(signatureLine.substr(11, 88)));
             writeBytes(signature, bytes.toStdString());
         },
         Verdict::MalformedSignature},
        {"line ends of CR LF",
         [&] { writeBytes(signature, QByteArray::fromStdString(valid).replace("\n", "\r\n").toStdString()); },
         Verdict::MalformedSignature},
        {"without the last line end", [&] { writeBytes(signature, valid.substr(0, valid.size() - 1)); },
         Verdict::MalformedSignature},
        {"a line after the signature", [&] { writeBytes(signature, valid + "nota=x\n"); }, Verdict::MalformedSignature},
        {"a line added to the manifest",
         [&] { writeBytes(signature, replaced(valid, "assinatura=", "nota=x\nassinatura=")); },
         Verdict::MalformedSignature},
        {"the signature without its padding", [&] { writeBytes(signature, replaced(valid, "=\n", "\n")); },
         Verdict::MalformedSignature},
        {"a signature file beyond its bound",
         [&] { writeBytes(signature, std::string(web::kMaxSignatureFileBytes, '\n') + valid); },
         Verdict::MalformedSignature},
        {"no update file", [&] { std::filesystem::remove(file); }, Verdict::Unreadable},
        {"an update beyond 512 MiB", [&] { std::filesystem::resize_file(file, web::kMaxUpdateBytes + 1); },
         Verdict::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are restored before every fault, because earlier cases delete, resize or
        // rewrite them. Without this a case could be refused for the damage of the one before.
        writeBytes(file, original);
        writeBytes(signature, valid);
        c.fault();
        EXPECT_EQ(verdict(), c.expected);
    }
}

TEST_F(UpdateSignature, OnlyAnEd25519PublicKeyIsUsed) {
    // File and signature are the fixture's valid pair, so the key alone causes these verdicts. An
    // X25519 key is a well-formed public key of another algorithm, and the next line passes a
    // private key where a public one belongs.
    EXPECT_EQ(verdict(kX25519PublicKey), Verdict::UnusableKey);
    EXPECT_EQ(verdict(kTestPrivateKey), Verdict::UnusableKey);
    EXPECT_EQ(verdict(""), Verdict::UnusableKey);
    // The key built into the program is a usable key, and the tests' signatures are not its signatures.
    EXPECT_EQ(verdict(web::kPublisherPublicKey), Verdict::WrongSignature);
}

TEST_F(UpdateSignature, SigningNeedsAnEd25519PrivateKeyAReadableFileAndAVersion) {
    // The public key cannot stand in for the private one, just as verdict() refuses the reverse.
    EXPECT_THROW(web::signUpdate(file, kTestPublicKey, "1.0"), std::runtime_error);
    EXPECT_THROW(web::signUpdate(file, "not a key", "1.0"), std::runtime_error);
    EXPECT_THROW(web::signUpdate(folder.path() / "missing", kTestPrivateKey, "1.0"), std::runtime_error);
    for (const char* version :
         {"", "v1.0", "1.0-beta", "1..0", "1.0.", "01.0", " 1.0", "1.0\n", "1.2.3.4.5", "1234567890", "-1"}) {
        SCOPED_TRACE(version);
        EXPECT_THROW(web::signUpdate(file, kTestPrivateKey, version), std::runtime_error);
    }
}

TEST(ReleaseVersion, TheProgramKnowsTheVersionItWasBuiltAs) {
    // The running version is one side of the newer-than comparison, so a build version the parser
    // refuses, such as 1.0-beta, has to fail here.
    EXPECT_TRUE(web::parseReleaseVersion(web::programVersion())) << web::programVersion();
    EXPECT_EQ(web::programVersion(), GONDAR_PROJECT_VERSION);
}
