#pragma once
// Every tag of a text found in one pass: where "<name" and "</name" occur and which character follows the name,
// grouped by the name with its letters folded. A document is searched for hundreds of groups and fields; answering
// each from here replaces a scan of the text per search with one scan in all, and gives exactly what the scan would
// give.
#include "nfe/reader/fast/TagName.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace gondar::nfe {

class MarkupIndex {
public:
    // The storage of an index is handed on to the next index made on the same thread, so that reading file after
    // file does not allocate (and fault in) the same large arrays again and again.
    MarkupIndex();
    ~MarkupIndex();
    MarkupIndex(const MarkupIndex&) = delete;
    MarkupIndex& operator=(const MarkupIndex&) = delete;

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
    std::optional<std::size_t> find(std::string_view part, const TagName& name, char closer, bool closing,
                                    bool ignoreCase = false) const;

    // The first "<name>" in `part`; when there is none the first "<name ", and then the first "<name:". As three
    // finds would give it, from one look-up of the name.
    std::optional<std::size_t> findOpening(std::string_view part, const TagName& name) const;

    // The first `pattern` in `part` from offset `from` on, when the pattern starts with a whole tag name ("<name"
    // or "</name" and one more character that cannot continue a name) or is the start of an opening tag ("<" and
    // name characters), as a substring search would find it. Nothing for other patterns, which the caller has to
    // search itself.
    std::optional<std::size_t> findPattern(std::string_view part, std::string_view pattern, std::size_t from) const;

    // The first "<" + `prefix` in `part`, where the prefix is the start of a name (name characters only): the first
    // opening tag whose name begins with it. Nothing when the prefix is not such, or some tag of the text could not
    // be indexed.
    std::optional<std::size_t> findNamePrefix(std::string_view part, std::string_view prefix) const;

    // Where the field `name` opens ("<name>") and closes ("</name>") inside `part`, letters in either case: offsets
    // in `part`, npos when absent. The same as two finds with `ignoreCase`.
    struct FieldTags {
        std::size_t open;
        std::size_t close;
    };
    std::optional<FieldTags> findField(std::string_view part, const TagName& name) const;

    // False when no tag of the text, opening or closing, has `name` in any letter case: nothing of that name can be
    // found in any part. True as well when the index cannot tell (a name it does not hold, or not built).
    bool mayHold(const TagName& name) const {
        return !built_ || !name.indexable() || passedOverNames_ || lookup(name) != nullptr;
    }

    // A table of the first "<name>" and "</name>" of every name in `part`, made in one pass over the part's tags, so
    // that the many fields read from one group are looked up rather than searched. Only one part at a time.
    void tabulate(std::string_view part);
    bool tabulated(std::string_view part) const {
        return tableValid_ && part.data() == tablePart_.data() && part.size() == tablePart_.size();
    }
    // findField over the tabulated part, for an indexable name.
    FieldTags tabulatedField(const TagName& name) const {
        const Name* entry = lookup(name);
        if (entry == nullptr || entry->stamp != stamp_) return FieldTags{npos, npos};
        return FieldTags{entry->firstOpen == kNone ? npos : entry->firstOpen,
                         entry->firstClose == kNone ? npos : entry->firstClose};
    }

private:
    // One tag: its position and, packed, the number of its name, whether it closes, whether '>' follows the name.
    struct Tag {
        std::uint32_t position;
        std::uint32_t packed;
    };
    static constexpr std::size_t npos = std::string_view::npos;
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint32_t kClosing = 1u << 31;
    static constexpr std::uint32_t kAngle = 1u << 30;
    static constexpr std::uint32_t kNameMask = kAngle - 1;

    // A name with its letters folded, and where its tags sit in positions_.
    struct Name {
        std::uint64_t head = 0; // as TagName::head
        std::uint32_t hash = 0;
        std::uint32_t nameStart = 0; // of one of its tags' names, in the indexed text
        std::uint32_t length = 0;
        std::uint32_t count = 0;
        std::uint32_t offset = 0;
        // The first "<name>" and "</name>" of the tabulated part, valid while stamp is the table's.
        std::uint32_t stamp = 0;
        std::uint32_t firstOpen = 0;
        std::uint32_t firstClose = 0;
    };

    std::uint32_t nameFor(const char* name, std::uint32_t length, std::uint64_t head, std::uint32_t hash);
    const Name* lookup(const TagName& name) const {
        if (table_.empty()) return nullptr;
        const std::size_t mask = table_.size() - 1;
        const std::size_t length = name.size();
        for (std::size_t i = name.hash() & mask;; i = (i + 1) & mask) {
            const Slot& slot = table_[i];
            if (slot.name == 0) return nullptr;
            if (slot.head != name.head() || slot.length != length) continue;
            const Name& entry = names_[slot.name - 1];
            if (length <= 8 ||
                tagname::sameFoldedName(text_.data() + entry.nameStart + 8, name.text().data() + 8, length - 8))
                return &entry;
        }
    }
    void rehash(std::size_t size);
    // The tags of `entry` from the start of `part` on, while they may still end inside it.
    const Tag* firstFrom(const Name& entry, std::size_t start) const;
    std::size_t first(const Name& entry, std::string_view part, char closer, bool closing, bool ignoreCase,
                      std::string_view name) const;

    struct Storage;
    static std::vector<std::unique_ptr<Storage>>& spareStorages();

    std::string_view text_;
    bool built_ = false;
    bool passedOverNames_ = false; // as TagScanner::passedOverNames
    // Storage is kept between builds, so indexing one text after another allocates little.
    std::vector<Name> names_;
    // By hash, what telling names apart needs in one place: their head and length, and their number + 1 (0 for a free
    // slot).
    struct Slot {
        std::uint64_t head;
        std::uint32_t length;
        std::uint32_t name;
    };
    std::vector<Slot> table_;
    std::size_t tableSize_ = 0;  // of the last build
    std::vector<Tag> tags_;      // in text order
    std::vector<Tag> positions_; // grouped by name, in text order within each

    std::string_view tablePart_;
    bool tableValid_ = false;
    std::uint32_t stamp_ = 0;
};

} // namespace gondar::nfe
