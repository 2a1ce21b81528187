/*
 * Text helpers without shared state that build addresses, normalise line ends, and count or cut
 * UTF-8 text, which they do not check for being well formed.
 */
#include "web/text/WebText.h"

#include <QByteArray>
#include <QUrl>

namespace gondar::web {

std::string ApenasNumerosStr(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

std::string trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string joinUrl(std::string_view base, std::string_view path) {
    std::string url(base);
    // An empty base also gets the slash; a path that itself starts with one yields two.
    if (url.empty() || url.back() != '/') url += '/';
    return url.append(path);
}

std::string withQueryValue(std::string_view base, std::string_view key, std::string_view value) {
    std::string url(base);
    // A base that already has a query is extended: "x?a=1" becomes "x?a=1&key=value".
    url += url.find('?') == std::string::npos ? '?' : '&';
    url.append(key).append("=");
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromUtf8(value.data(), qsizetype(value.size())));
    return url.append(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

std::string withCrLf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // Skips the LF of a CR LF pair, so that the pair gives one break and not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx, so counting the others counts code points: "ção"
    // is five bytes but three characters.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string firstCharacters(std::string_view utf8, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Cuts only where a character starts: for "ação" and 2 the cut falls at byte 3, before
        // "ã", and gives "aç".
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && seen++ == characters)
            return std::string(utf8.substr(0, i));
    }
    return std::string(utf8);
}

} // namespace gondar::web
