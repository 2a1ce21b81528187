/*
 * Converts the signature file between its text and its parts: four key=value lines that form the
 * manifest, then a line with the base64 signature. splitSignatureFile cuts off that last line and
 * returns the manifest still unparsed, and parseManifest reads such a text into fields. Both
 * accept one exact spelling, so signatureFileText and manifestText give back the accepted text
 * byte for byte.
 */
#include "web/update/UpdateManifest.h"

#include "web/update/ReleaseVersion.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace gondar::web {
namespace {

// The order is part of the format: manifestText and parseManifest both pick these by index.
constexpr std::array<std::string_view, 4> kKeys = {"produto", "versao", "tamanho", "sha256"};
constexpr std::string_view kSignatureKey = "assinatura";
constexpr std::size_t kSignatureBytes = 64;
constexpr std::size_t kSizeDigits = 12; // far beyond any update the verifier accepts
constexpr std::size_t kDigestDigits = 64;

bool isPrintableWord(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

bool isLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<std::uintmax_t> parseSize(std::string_view digits) {
    // Twelve digits stay far from overflowing the value, and refusing "007" leaves one spelling
    // per number.
    if (digits.empty() || digits.size() > kSizeDigits || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    std::uintmax_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uintmax_t>(c - '0');
    }
    return value;
}

// The value of the line `key=value\n` at the start of `text`, which then starts after it.
std::optional<std::string_view> takeLine(std::string_view& text, std::string_view key) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    // The size test comes first so that key.size() is a valid index: "versao" without "=" stops
    // there. An empty value passes and is left to the caller to judge.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') return std::nullopt;
    text.remove_prefix(end + 1);
    return line.substr(key.size() + 1);
}

std::string base64(std::string_view bytes) {
    // Four characters per started group of three bytes: 64 bytes give 4 * 22 = 88. EVP_EncodeBlock
    // also writes a final NUL, which falls on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

// The 64 signature bytes of their canonical base64 text; nothing for any other text.
std::optional<std::string> signatureFromBase64(std::string_view text) {
    if (text.size() != base64(std::string(kSignatureBytes, '\0')).size()) return std::nullopt;
    // The decoder writes whole groups: 88 characters give 66 bytes, two of them from the "=="
    // padding.
    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())) < 0)
        return std::nullopt;
    bytes.resize(kSignatureBytes); // the decoder also gives the bytes of the padding
    // Encoding again refuses a text that decodes to the same 64 bytes but is spelled differently,
    // for example in the unused bits before the padding.
    if (base64(bytes) != text) return std::nullopt;
    return bytes;
}

} // namespace

std::string manifestText(const UpdateManifest& manifest) {
    return std::string(kKeys[0]) + '=' + manifest.product + '\n' + std::string(kKeys[1]) + '=' + manifest.version +
           '\n' + std::string(kKeys[2]) + '=' + std::to_string(manifest.size) + '\n' + std::string(kKeys[3]) + '=' +
           manifest.sha256 + '\n';
}

std::optional<UpdateManifest> parseManifest(std::string_view text) {
    std::string_view rest = text;
    const auto product = takeLine(rest, kKeys[0]);
    const auto version = takeLine(rest, kKeys[1]);
    const auto size = takeLine(rest, kKeys[2]);
    const auto sha256 = takeLine(rest, kKeys[3]);
    // The rest must be empty, so a repeated key or a fifth line refuses the whole manifest.
    if (!product || !version || !size || !sha256 || !rest.empty()) return std::nullopt;
    if (!isPrintableWord(*product) || !parseReleaseVersion(*version)) return std::nullopt;
    const auto bytes = parseSize(*size);
    if (!bytes || sha256->size() != kDigestDigits || !isLowerHex(*sha256)) return std::nullopt;
    UpdateManifest manifest{std::string(*product), std::string(*version), *bytes, std::string(*sha256)};
    // Makes sure that the fields write back to the very text they came from.
    if (manifestText(manifest) != text) return std::nullopt;
    return manifest;
}

std::string signatureFileText(const SignedManifest& signedManifest) {
    return signedManifest.manifest + std::string(kSignatureKey) + '=' + base64(signedManifest.signature) + '\n';
}

std::optional<SignedManifest> splitSignatureFile(std::string_view text) {
    if (text.size() > kMaxSignatureFileBytes || text.empty() || text.back() != '\n') return std::nullopt;
    // For a text of just "\n" the subtraction wraps and the search covers everything; start
    // becomes 1, and the empty line then fails in takeLine.
    const auto lastLine = text.find_last_of('\n', text.size() - 2); // the line end before the last line
    const std::size_t start = lastLine == std::string_view::npos ? 0 : lastLine + 1;
    std::string_view line = text.substr(start);
    const auto value = takeLine(line, kSignatureKey);
    if (!value) return std::nullopt;
    auto signature = signatureFromBase64(*value);
    if (!signature) return std::nullopt;
    // The manifest keeps its final line end. It is empty when the signature is the only line, and
    // parseManifest refuses an empty text.
    return SignedManifest{std::string(text.substr(0, start)), std::move(*signature)};
}

} // namespace gondar::web
