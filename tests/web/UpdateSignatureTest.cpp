// The detached Ed25519 signature of an update: what passes, and every way a file or signature is refused.
#include "TempWorkspace.h"
#include "UpdateFiles.h"
#include "web/update/PublisherKey.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;
using web::Verdict;

namespace {

class UpdateSignature : public ::testing::Test {
protected:
    UpdateSignature() {
        writeBytes(file, "the new executable's bytes\n");
        writeBytes(signature, web::signUpdate(file, kTestPrivateKey));
    }
    Verdict verdict(std::string_view key = kTestPublicKey) const { return web::verifyUpdate(file, signature, key); }

    TempFolder folder;
    std::filesystem::path file = folder.path() / "Xml.app";
    std::filesystem::path signature = folder.path() / "Xml.app.sig";
};

} // namespace

TEST_F(UpdateSignature, TheSignatureOfTheFilesBytesUnderTheKeyIsValid) {
    EXPECT_EQ(fileBytes(signature).size(), web::kSignatureBytes);
    EXPECT_EQ(verdict(), Verdict::Valid);
}

TEST_F(UpdateSignature, ChangedFilesAndForeignOrMalformedSignaturesAreRefused) {
    const std::string original = fileBytes(file);
    const std::string valid = fileBytes(signature);
    const struct {
        const char* name;
        std::function<void()> fault;
        Verdict expected;
    } cases[] = {
        {"one byte of the file changed",
         [&] {
             std::string changed = original;
             changed[4] ^= 1;
             writeBytes(file, changed);
         },
         Verdict::WrongSignature},
        {"a byte appended to the file", [&] { writeBytes(file, original + '\0'); }, Verdict::WrongSignature},
        {"signed by another key", [&] { writeBytes(signature, web::signUpdate(file, kOtherPrivateKey)); },
         Verdict::WrongSignature},
        {"one bit of the signature changed",
         [&] {
             std::string changed = valid;
             changed[63] ^= 0x40;
             writeBytes(signature, changed);
         },
         Verdict::WrongSignature},
        {"no signature", [&] { std::filesystem::remove(signature); }, Verdict::NoSignature},
        {"an empty signature", [&] { writeBytes(signature, ""); }, Verdict::MalformedSignature},
        {"a signature cut short", [&] { writeBytes(signature, valid.substr(0, 63)); }, Verdict::MalformedSignature},
        {"a signature with a line end", [&] { writeBytes(signature, valid + '\n'); }, Verdict::MalformedSignature},
        {"the signature as base64 text",
         [&] { writeBytes(signature, QByteArray::fromStdString(valid).toBase64().toStdString()); },
         Verdict::MalformedSignature},
        {"no update file", [&] { std::filesystem::remove(file); }, Verdict::Unreadable},
        {"an update beyond 512 MiB", [&] { std::filesystem::resize_file(file, web::kMaxUpdateBytes + 1); },
         Verdict::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file, original);
        writeBytes(signature, valid);
        c.fault();
        EXPECT_EQ(verdict(), c.expected);
    }
}

TEST_F(UpdateSignature, OnlyAnEd25519PublicKeyIsUsed) {
    EXPECT_EQ(verdict(kX25519PublicKey), Verdict::UnusableKey);
    EXPECT_EQ(verdict(kTestPrivateKey), Verdict::UnusableKey);
    EXPECT_EQ(verdict(""), Verdict::UnusableKey);
    // The key built into the program is a usable key, and the tests' signatures are not its signatures.
    EXPECT_EQ(verdict(web::kPublisherPublicKey), Verdict::WrongSignature);
}

TEST_F(UpdateSignature, SigningNeedsAnEd25519PrivateKeyAndAReadableFile) {
    EXPECT_THROW(web::signUpdate(file, kTestPublicKey), std::runtime_error);
    EXPECT_THROW(web::signUpdate(file, "not a key"), std::runtime_error);
    EXPECT_THROW(web::signUpdate(folder.path() / "missing", kTestPrivateKey), std::runtime_error);
}
