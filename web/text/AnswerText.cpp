#include "web/text/AnswerText.h"

namespace gondar::web {
namespace {

struct Decoded {
    std::size_t length = 0; // 0: the bytes there are no well-formed sequence
    char32_t codePoint = 0;
};

// The well-formed UTF-8 sequence at the start of a text, by the table of the Unicode standard (3.9, table 3-7):
// the bounds of the second byte shut out overlong forms, surrogates and code points past U+10FFFF.
Decoded decodedAt(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, lead};
    std::size_t length = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {length, codePoint};
}

bool isLineOrTab(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r';
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string answerExcerpt(std::string_view answer, std::size_t characters) {
    std::string shown;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < answer.size() && count < characters) {
        const Decoded next = decodedAt(answer.substr(i));
        if (next.length == 0) {
            ++i; // a stray byte: dropped, and the next one is read afresh
            continue;
        }
        if (isLineOrTab(next.codePoint)) {
            shown += ' ';
            ++count;
        } else if (!isControl(next.codePoint)) {
            shown.append(answer.substr(i, next.length));
            ++count;
        }
        i += next.length;
    }
    return shown;
}

} // namespace gondar::web
