#pragma once
// The publisher's detached signature of an update: Ed25519 over the file's bytes, published beside the file as
// FILE.sig holding the 64 signature bytes as they are (the output of `openssl pkeyutl -sign -rawin`).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace gondar::web {

enum class Verdict {
    Valid,
    Unreadable,         // the file cannot be read
    TooLarge,           // beyond kMaxUpdateBytes: no executable of ours is that big
    NoSignature,        // the signature file is missing or unreadable
    MalformedSignature, // the signature file does not hold exactly 64 bytes
    WrongSignature,     // not signed by that key, or changed after signing
    UnusableKey,        // the public key is no Ed25519 key in PEM
};

inline constexpr std::uintmax_t kMaxUpdateBytes = 512ull * 1024 * 1024;
inline constexpr std::size_t kSignatureBytes = 64;

// Checks `signature` over the bytes of `file` against an Ed25519 public key in PEM (SubjectPublicKeyInfo).
Verdict verifyUpdate(const std::filesystem::path& file, const std::filesystem::path& signature,
                     std::string_view publicKeyPem);

// The 64 signature bytes of the file under an Ed25519 private key in PEM (PKCS#8). Throws std::runtime_error
// with a message in Portuguese when the key or the file cannot be used.
std::string signUpdate(const std::filesystem::path& file, std::string_view privateKeyPem);

} // namespace gondar::web
