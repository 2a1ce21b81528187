/*
 * Signs update files and verifies them with OpenSSL's Ed25519 and SHA-256. The signature covers
 * only a short manifest, and the file is tied to it by size and digest, so a large file can be
 * hashed in pieces. To sign, signUpdate hashes the file and fills in the manifest, and
 * signManifest signs its text. To verify, the signature file is split and parsed, its signature
 * checked, then product and version, and the file is hashed last. Failures come back as a Verdict
 * when verifying and as exceptions when signing.
 */
#include "web/update/UpdateSignature.h"

#include "web/update/ReleaseVersion.h"
#include "web/update/UpdateManifest.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

namespace gondar::web {
namespace {

struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeContext {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct FreeBio {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
using Context = std::unique_ptr<EVP_MD_CTX, FreeContext>;

constexpr std::size_t kSignatureBytes = 64;

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// A PEM key of type Ed25519, public or private; null for anything else.
Key ed25519Key(std::string_view pem, bool isPrivate) {
    // The BIO reads the caller's memory without copying it, so the PEM text has to stay alive
    // until the key is parsed.
    std::unique_ptr<BIO, FreeBio> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    Key key(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                      : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // A PEM key of another type, such as RSA, can parse well and is turned away here.
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
    return key;
}

// The whole file, at most `limit` bytes; nothing when it cannot be read or is longer.
std::optional<std::string> readAtMost(const std::filesystem::path& file, std::uintmax_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > limit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The iterators work on the stream buffer and leave the stream's own state alone, so a failed
    // open still shows here.
    if (!in.good() && !in.eof()) return std::nullopt;
    if (bytes.size() > limit) return std::nullopt; // grew while it was read
    return bytes;
}

// A size that cannot be read counts as not too large; the later reading of the file reports that
// failure. Exactly kMaxUpdateBytes passes.
bool tooLarge(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size > kMaxUpdateBytes;
}

struct FileDigest {
    std::uintmax_t size = 0;
    std::string sha256; // lowercase hexadecimal
};

// Two digits per byte, high half first, with leading zeros kept: 0x0a becomes "0a", and a 32-byte
// digest gives 64 digits.
std::string hex(const unsigned char* bytes, unsigned length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xf];
    }
    return text;
}

// The SHA-256 of the file read piece by piece, so that an update of hundreds of MiB never sits in memory; stops
// (nothing) once more than kMaxUpdateBytes came or the file cannot be read.
std::optional<FileDigest> digestOf(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const Context context(EVP_MD_CTX_new());
    if (!in || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::array<char, 64 * 1024> buffer{};
    FileDigest digest;
    while (in) {
        in.read(buffer.data(), buffer.size());
        // A short last read ends the loop, yet its bytes still count: a file of 100000 bytes
        // arrives as 65536 and then 34464.
        const auto count = static_cast<std::size_t>(in.gcount());
        digest.size += count;
        if (digest.size > kMaxUpdateBytes || EVP_DigestUpdate(context.get(), buffer.data(), count) != 1)
            return std::nullopt;
    }
    // The loop also ends on a read error, and the digest of a part must not pass for that of the
    // whole file.
    if (!in.eof()) return std::nullopt;
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum{};
    unsigned length = 0;
    if (EVP_DigestFinal_ex(context.get(), sum.data(), &length) != 1) return std::nullopt;
    digest.sha256 = hex(sum.data(), length);
    return digest;
}

bool validSignature(EVP_PKEY* key, const SignedManifest& signedManifest) {
    const Context context(EVP_MD_CTX_new());
    // The digest type is null because Ed25519 does its own hashing, so the whole message goes in
    // one call. Only 1 means a match; OpenSSL may also return 0 or a negative number.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key) == 1 &&
           EVP_DigestVerify(context.get(), bytesOf(signedManifest.signature), signedManifest.signature.size(),
                            bytesOf(signedManifest.manifest), signedManifest.manifest.size()) == 1;
}

// When either version does not parse the answer is false, which verifyUpdate reports as NotNewer.
bool isNewerThan(std::string_view version, std::string_view runningVersion) {
    const auto candidate = parseReleaseVersion(version);
    const auto running = parseReleaseVersion(runningVersion);
    return candidate && running && isNewerVersion(*candidate, *running);
}

// What the file is against what the manifest says it is.
Verdict checkFile(const std::filesystem::path& file, const UpdateManifest& manifest) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return Verdict::Unreadable;
    // Comparing sizes first spares the hashing of a file that cannot match.
    if (size != manifest.size) return Verdict::WrongSize;
    const auto digest = digestOf(file);
    if (!digest) return Verdict::Unreadable;
    if (digest->size != manifest.size) return Verdict::WrongSize; // changed while it was read
    return digest->sha256 == manifest.sha256 ? Verdict::Valid : Verdict::WrongDigest;
}

} // namespace

Verdict verifyUpdate(const std::filesystem::path& file, const std::filesystem::path& signature,
                     std::string_view publicKeyPem, std::string_view runningVersion) {
    const Key key = ed25519Key(publicKeyPem, false);
    if (!key) return Verdict::UnusableKey;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return Verdict::Unreadable;
    if (tooLarge(file)) return Verdict::TooLarge;
    if (!std::filesystem::exists(signature, error)) return Verdict::NoSignature;
    const auto given = readAtMost(signature, kMaxSignatureFileBytes);
    const auto signedManifest = given ? splitSignatureFile(*given) : std::nullopt;
    // Each step runs only if the one before gave a value, so a manifest here also means that
    // signedManifest can be dereferenced below.
    const auto manifest = signedManifest ? parseManifest(signedManifest->manifest) : std::nullopt;
    if (!manifest) return Verdict::MalformedSignature;
    // Checked over the manifest bytes as received, before any of its fields decides the verdict.
    if (!validSignature(key.get(), *signedManifest)) return Verdict::WrongSignature;
    if (manifest->product != kProductName) return Verdict::OtherProduct;
    if (!isNewerThan(manifest->version, runningVersion)) return Verdict::NotNewer;
    return checkFile(file, *manifest);
}

std::string signUpdate(const std::filesystem::path& file, std::string_view privateKeyPem, std::string_view version) {
    // Parsed here to refuse a bad key before the file is hashed; signManifest parses the PEM again
    // for itself.
    const Key key = ed25519Key(privateKeyPem, true);
    if (!key) throw std::runtime_error("A chave não é uma chave privada Ed25519 em PEM");
    if (!parseReleaseVersion(version))
        throw std::runtime_error("Versão inválida: " + std::string(version) +
                                 " (números separados por pontos, como 1.2.3)");
    if (tooLarge(file)) throw std::runtime_error("O arquivo " + file.string() + " passa de 512 MiB");
    const auto digest = digestOf(file);
    if (!digest) throw std::runtime_error("Não foi possível ler o arquivo " + file.string());

    // The size is the count of bytes hashed, not a separate query, so size and digest describe the
    // same content.
    return signManifest({std::string(kProductName), std::string(version), digest->size, digest->sha256}, privateKeyPem);
}

std::string signManifest(const UpdateManifest& manifest, std::string_view privateKeyPem) {
    const Key key = ed25519Key(privateKeyPem, true);
    if (!key) throw std::runtime_error("A chave não é uma chave privada Ed25519 em PEM");
    const std::string text = manifestText(manifest);
    const Context context(EVP_MD_CTX_new());
    std::string signature(kSignatureBytes, '\0');
    // Holds the room available going in and the bytes written coming out.
    std::size_t length = signature.size();
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytesOf(text),
                       text.size()) != 1 ||
        length != kSignatureBytes)
        throw std::runtime_error("Não foi possível assinar o manifesto da versão " + manifest.version);
    // Writes out the very text that was signed, since one differing byte would make verification
    // fail.
    return signatureFileText({text, signature});
}

} // namespace gondar::web
