#pragma once
// Every tag of a text, by name, found in one pass: where "<name" and "</name" occur and which character follows the
// name. A document is searched for hundreds of groups and fields; answering each from here replaces a scan of the
// text per search with one scan in all, and gives exactly what the scan would give.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gondar::nfe {

class MarkupIndex {
public:
    // Indexes `text`, which must stay alive and unchanged while the index is used.
    void build(std::string_view text);
    void clear();
    bool indexes(std::string_view text) const {
        return built_ && text.data() == text_.data() && text.size() == text_.size();
    }

    // True when `part` lies within the indexed text, so that searches in it can be answered here.
    bool covers(std::string_view part) const;
    // True when `text` shares a character with the indexed text.
    bool overlaps(std::string_view text) const;
    std::size_t textSize() const { return built_ ? text_.size() : 0; }

    // The offset in `part` of the first "<name" + closer ("</name" + closer when `closing`) lying wholly inside
    // `part`, or npos. With `ignoreCase` the letters of the name match in either case and the closer must be '>'.
    // Nothing when the name holds characters other than letters, digits, '_', '-' and '.': such a name is not
    // indexed and the caller has to search `part` itself.
    std::optional<std::size_t> find(std::string_view part, std::string_view name, char closer, bool closing,
                                    bool ignoreCase = false) const;

private:
    struct Key {
        std::uint32_t hash = 0;
        std::uint32_t nameStart = 0; // in the indexed text
        std::uint16_t nameLength = 0;
        bool closing = false;
        bool ignoreCase = false;
        char closer = 0;
        std::uint32_t count = 0;  // of its positions
        std::uint32_t offset = 0; // of its first position in positions_
    };
    std::uint32_t keyFor(std::string_view name, bool closing, char closer, bool ignoreCase, std::uint32_t hash);
    const Key* lookup(std::string_view name, bool closing, char closer, bool ignoreCase) const;
    void rehash(std::size_t size);

    std::string_view text_;
    bool built_ = false;
    // Storage is kept between builds, so indexing one item after another allocates nothing.
    std::vector<Key> keys_;
    std::vector<std::uint32_t> table_;                           // key number + 1 by hash; 0 is a free slot
    std::size_t tableSize_ = 0;                                  // of the last build
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found_; // (key, position) in text order
    std::vector<std::uint32_t> positions_;                       // grouped by key, ascending within each
};

} // namespace gondar::nfe
