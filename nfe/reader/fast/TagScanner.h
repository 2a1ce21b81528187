#pragma once
// The tags of a text in one pass, for the tag index: every '<' followed by a name (after a '/' for a closing tag),
// with the name and the character that ends it. Sixteen bytes are looked at a time, both for the next '<' and for
// the end of a name, since markup has a tag every few bytes.
#include "nfe/reader/fast/TagName.h"

#include "nfe/reader/fast/Simd.h"
#include <cstddef>
#include <string_view>

namespace gondar::nfe {

class TagScanner {
public:
    explicit TagScanner(std::string_view text) : text_(text) {}

    struct Tag {
        std::size_t open;      // of the '<'
        std::size_t nameStart; // right after "<" or "</"
        std::size_t nameEnd;   // of the character after the name, which is inside the text
        bool closing;
    };

    // The next tag whose name has 1 to 64 characters and is followed by some character; false at the end. A '<'
    // without such a name is passed over, and the search goes on right after it.
    bool next(Tag& tag) {
        for (;;) {
            const std::size_t open = nextOpen(at_);
            if (open == npos) return false;
            const std::size_t size = text_.size();
            const bool closing = open + 1 < size && text_[open + 1] == '/';
            const std::size_t nameStart = open + (closing ? 2 : 1);
            const std::size_t nameEnd = endOfName(nameStart);
            at_ = nameEnd > open + 1 ? nameEnd : open + 1;
            const std::size_t length = nameEnd - nameStart;
            if (length == 0) continue;
            if (nameEnd == size || length > tagname::kLongest) {
                passedOverNames_ = true;
                continue;
            }
            tag = Tag{open, nameStart, nameEnd, closing};
            return true;
        }
    }

    // Whether a '<' with a name was passed over: one whose name runs to the end of the text or is too long.
    bool passedOverNames() const { return passedOverNames_; }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    // The first '<' at or after `from` (never before a position asked for earlier).
    std::size_t nextOpen(std::size_t from) {
#if GONDAR_SCAN_SSE2
        for (;;) {
            if (from < blockEnd_) {
                const unsigned pending = blockMask_ & (~0u << (from - blockStart_));
                if (pending != 0) return blockStart_ + static_cast<std::size_t>(__builtin_ctz(pending));
                from = blockEnd_;
            }
            if (from + 16 > text_.size()) break;
            blockStart_ = from;
            blockEnd_ = from + 16;
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + from));
            blockMask_ = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('<'))));
        }
#endif
        for (; from < text_.size(); ++from)
            if (text_[from] == '<') return from;
        return npos;
    }

    // The first character at or after `from` that cannot be part of a name, or the size.
    std::size_t endOfName(std::size_t from) const {
#if GONDAR_SCAN_SSE2
        while (from + 16 <= text_.size()) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + from));
            // Each range test shifts its range to the bottom of the signed bytes: outside it, a byte compares greater.
            const auto outside = [](__m128i v, char low, char high) {
                const __m128i shifted = _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80 - low)));
                return _mm_cmpgt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + (high - low))));
            };
            const __m128i notLetter = outside(_mm_or_si128(c, _mm_set1_epi8(0x20)), 'a', 'z');
            const __m128i notDigit = outside(c, '0', '9');
            const __m128i notDashOrPoint = outside(c, '-', '.');
            const __m128i underscore = _mm_cmpeq_epi8(c, _mm_set1_epi8('_'));
            const __m128i other =
                _mm_andnot_si128(underscore, _mm_and_si128(_mm_and_si128(notLetter, notDigit), notDashOrPoint));
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(other));
            if (mask != 0) return from + static_cast<std::size_t>(__builtin_ctz(mask));
            from += 16;
        }
#endif
        while (from < text_.size() && tagname::isNameCharacter(text_[from]))
            ++from;
        return from;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool passedOverNames_ = false;
#if GONDAR_SCAN_SSE2
    // The last sixteen bytes looked at, and where the '<' among them are.
    std::size_t blockStart_ = 0;
    std::size_t blockEnd_ = 0;
    unsigned blockMask_ = 0;
#endif
};

} // namespace gondar::nfe
