#include "web/update/UpdateSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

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

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// A PEM key of type Ed25519, public or private; null for anything else.
Key ed25519Key(std::string_view pem, bool isPrivate) {
    std::unique_ptr<BIO, FreeBio> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    Key key(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                      : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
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
    if (!in.good() && !in.eof()) return std::nullopt;
    if (bytes.size() > limit) return std::nullopt; // grew while it was read
    return bytes;
}

bool tooLarge(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size > kMaxUpdateBytes;
}

} // namespace

Verdict verifyUpdate(const std::filesystem::path& file, const std::filesystem::path& signature,
                     std::string_view publicKeyPem) {
    const Key key = ed25519Key(publicKeyPem, false);
    if (!key) return Verdict::UnusableKey;
    if (tooLarge(file)) return Verdict::TooLarge;
    const auto bytes = readAtMost(file, kMaxUpdateBytes);
    if (!bytes) return Verdict::Unreadable;
    if (!std::filesystem::exists(signature)) return Verdict::NoSignature;
    const auto given = readAtMost(signature, kSignatureBytes);
    if (!given || given->size() != kSignatureBytes) return Verdict::MalformedSignature;

    const Context context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return Verdict::UnusableKey;
    const int result = EVP_DigestVerify(context.get(), bytesOf(*given), given->size(), bytesOf(*bytes), bytes->size());
    return result == 1 ? Verdict::Valid : Verdict::WrongSignature;
}

std::string signUpdate(const std::filesystem::path& file, std::string_view privateKeyPem) {
    const Key key = ed25519Key(privateKeyPem, true);
    if (!key) throw std::runtime_error("A chave não é uma chave privada Ed25519 em PEM");
    if (tooLarge(file)) throw std::runtime_error("O arquivo " + file.string() + " passa de 512 MiB");
    const auto bytes = readAtMost(file, kMaxUpdateBytes);
    if (!bytes) throw std::runtime_error("Não foi possível ler o arquivo " + file.string());

    const Context context(EVP_MD_CTX_new());
    std::string signature(kSignatureBytes, '\0');
    std::size_t length = signature.size();
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytesOf(*bytes),
                       bytes->size()) != 1 ||
        length != kSignatureBytes)
        throw std::runtime_error("Não foi possível assinar o arquivo " + file.string());
    return signature;
}

} // namespace gondar::web
