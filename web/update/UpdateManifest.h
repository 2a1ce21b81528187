#pragma once
// The signature file of an update, published beside it as FILE.sig and downloaded as Xml.app.sig: a manifest of
// four lines naming what was released, then the line of the publisher's Ed25519 signature of the manifest.
//
//     produto=Gondar
//     versao=1.2.3
//     tamanho=48213576
//     sha256=<the file's SHA-256, 64 lowercase hexadecimal digits>
//     assinatura=<the 64 signature bytes in base64, 88 characters>
//
// Every line ends in LF; the keys come in this order and nothing else is allowed (no CR, no blank, no spaces,
// no leading zeros). The signature covers the manifest's bytes exactly: its four lines with their line ends.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gondar::web {

inline constexpr std::string_view kProductName = "Gondar";
inline constexpr std::size_t kMaxSignatureFileBytes = 512; // the largest well-formed file has about 250

struct UpdateManifest {
    std::string product;
    std::string version; // as parseReleaseVersion reads it
    std::uintmax_t size = 0;
    std::string sha256; // lowercase hexadecimal
};

struct SignedManifest {
    std::string manifest;  // the signed bytes
    std::string signature; // the 64 signature bytes
};

std::string manifestText(const UpdateManifest& manifest);

// The manifest the text is, when it is exactly manifestText of one; nothing otherwise.
std::optional<UpdateManifest> parseManifest(std::string_view text);

std::string signatureFileText(const SignedManifest& signedManifest);

// The manifest bytes and the decoded signature of a signature file laid out as above; nothing when the last line
// is not a signature line of canonical base64 of 64 bytes, or the file is larger than kMaxSignatureFileBytes.
std::optional<SignedManifest> splitSignatureFile(std::string_view text);

} // namespace gondar::web
