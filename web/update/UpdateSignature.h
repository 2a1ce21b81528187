#pragma once
// The publisher's signature of an update: Ed25519 over a manifest naming the product, the version, the size and
// the SHA-256 of the file (UpdateManifest.h), so that a signed file is accepted only as what it was released as
// and never in place of a newer version.
#include "web/update/UpdateManifest.h"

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
    MalformedSignature, // the signature file is not a manifest and its signature line as laid down
    WrongSignature,     // the manifest is not signed by that key, or was changed after signing
    UnusableKey,        // the public key is no Ed25519 key in PEM
    OtherProduct,       // signed as a release of another program
    NotNewer,           // signed as a version that is not after the running one
    WrongSize,          // the file's size is not the one signed
    WrongDigest,        // the file's SHA-256 is not the one signed
};

inline constexpr std::uintmax_t kMaxUpdateBytes = 512ull * 1024 * 1024;

// Checks the signature file against an Ed25519 public key in PEM (SubjectPublicKeyInfo), then that it signs the
// file as a release of Gondar newer than `runningVersion`.
Verdict verifyUpdate(const std::filesystem::path& file, const std::filesystem::path& signature,
                     std::string_view publicKeyPem, std::string_view runningVersion);

// The signature file of `file` released as `version`, under an Ed25519 private key in PEM (PKCS#8). Throws
// std::runtime_error with a message in Portuguese when the key, the version or the file cannot be used.
std::string signUpdate(const std::filesystem::path& file, std::string_view privateKeyPem, std::string_view version);

// The signature file of a manifest as given, under an Ed25519 private key in PEM; throws as signUpdate.
std::string signManifest(const UpdateManifest& manifest, std::string_view privateKeyPem);

} // namespace gondar::web
