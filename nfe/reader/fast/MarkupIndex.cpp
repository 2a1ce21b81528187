/*
 * Records the tags TagScanner reports for one text, grouped by case-folded name, so that later
 * searches within parts of that text need not scan it again. build must run first; the searches
 * then go by binary search to the tags of a name, or use the table tabulate made for one part.
 * They answer nullopt when the index cannot decide and the caller has to search by other means,
 * and npos when it knows there is no match. The text is viewed and not copied, so it must stay
 * alive and unchanged while indexed.
 */
#include "nfe/reader/fast/MarkupIndex.h"

#include "nfe/reader/fast/TagScanner.h"
#include "nfe/reader/fast/TextScan.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace gondar::nfe {
namespace {

using tagname::folded;
using tagname::isNameCharacter;

using tagname::sameFoldedName;

// TagName::head of a name in the text: eight bytes in one load where the text has them.
std::uint64_t headAt(const char* name, std::size_t length, const char* end) {
    // The load puts the first character in the lowest byte only on little-endian machines; others
    // build the value through headOf. Both ways must agree, as heads are compared for equality.
    if constexpr (std::endian::native == std::endian::little) {
        // The load may run past the name but must not run past the text, so a name in the last few
        // bytes takes the slower way.
        if (end - name >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, name, 8);
            // Clears the bytes after the name: for length 3 the mask is 0xFFFFFF. Lengths from 8
            // up are handled apart because shifting a 64-bit value by 64 is undefined. The 0x20
            // bits below fold ASCII capitals, 'A' 0x41 becoming 0x61.
            const std::uint64_t kept = length >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
            return (word | 0x2020202020202020ull) & kept;
        }
    }
    return tagname::headOf(name, length);
}

} // namespace

// What an index leaves behind for the next one on its thread: its arrays, emptied but with their capacity.
struct MarkupIndex::Storage {
    std::vector<Name> names;
    std::vector<Slot> table;
    std::vector<Tag> tags;
    std::vector<Tag> positions;
    // Stored separately because the table itself is handed on empty and no longer tells how many
    // slots it had.
    std::size_t tableSize = 0;
};

namespace {

// Two indexes are alive at a time per reader; a few more allow for readers side by side. Arrays grown for an
// unusually large text are not kept.
constexpr std::size_t kSpareStorages = 4;
// 4,194,304 tags, measured by the capacity of tags_; an index above it frees its arrays instead of
// passing them on.
constexpr std::size_t kLargestSpareTags = std::size_t{1} << 22;

} // namespace

std::vector<std::unique_ptr<MarkupIndex::Storage>>& MarkupIndex::spareStorages() {
    // One list per thread needs no lock. An index destroyed on another thread than it was created
    // on leaves its arrays to that other thread.
    static thread_local std::vector<std::unique_ptr<Storage>> spares;
    return spares;
}

MarkupIndex::MarkupIndex() {
    auto& spares = spareStorages();
    if (spares.empty()) return;
    Storage& spare = *spares.back();
    // Moving takes over the capacity, so a following build can fill the arrays without allocating
    // until they outgrow it.
    names_ = std::move(spare.names);
    table_ = std::move(spare.table);
    tags_ = std::move(spare.tags);
    positions_ = std::move(spare.positions);
    tableSize_ = spare.tableSize;
    spares.pop_back();
}

MarkupIndex::~MarkupIndex() {
    auto& spares = spareStorages();
    if (spares.size() >= kSpareStorages || tags_.capacity() > kLargestSpareTags) return;
    // Emptying before the moves means a spare holds no entries of the old text, only capacity.
    // tableSize_ is not reset by clear, so it can still be saved below.
    clear();
    auto spare = std::make_unique<Storage>();
    spare->names = std::move(names_);
    spare->table = std::move(table_);
    spare->tags = std::move(tags_);
    spare->positions = std::move(positions_);
    spare->tableSize = tableSize_;
    spares.push_back(std::move(spare));
}

void MarkupIndex::clear() {
    text_ = {};
    built_ = false;
    passedOverNames_ = false;
    names_.clear();
    table_.clear();
    tags_.clear();
    positions_.clear();
    // The table of first tags refers to names_ and to the old text, so it must not be consulted
    // after either is gone.
    tableValid_ = false;
}

bool MarkupIndex::covers(std::string_view part) const {
    if (!built_) return false;
    // The standard function objects order pointers into unrelated buffers consistently, which the
    // built-in operators do not promise. The test is on addresses: an equal copy of the text
    // stored elsewhere is not covered.
    const std::less_equal<const char*> notAfter;
    return notAfter(text_.data(), part.data()) && notAfter(part.data() + part.size(), text_.data() + text_.size());
}

bool MarkupIndex::overlaps(std::string_view text) const {
    if (!built_ || text.empty() || text_.empty()) return false;
    const std::less<const char*> before;
    // Both ranges are half-open, so buffers that merely touch end to start do not overlap.
    return before(text.data(), text_.data() + text_.size()) && before(text_.data(), text.data() + text.size());
}

void MarkupIndex::rehash(std::size_t size) {
    table_.assign(size, Slot{});
    // The mask works only when size is a power of two; starting from 256 and doubling keeps it so.
    const std::size_t mask = size - 1;
    for (std::uint32_t id = 0; id < names_.size(); ++id) {
        const Name& entry = names_[id];
        std::size_t i = entry.hash & mask;
        while (table_[i].name != 0)
            i = (i + 1) & mask;
        // Ids are stored plus one because 0 marks a free slot.
        table_[i] = Slot{entry.head, entry.length, id + 1};
    }
}

std::uint32_t MarkupIndex::nameFor(const char* name, std::uint32_t length, std::uint64_t head, std::uint32_t hash) {
    const std::size_t mask = table_.size() - 1;
    // Linear probing ends because at least half of the slots are free: the table is doubled as
    // soon as names fill more than half of it.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = table_[i];
        if (slot.name == 0) break;
        // The head holds the first eight folded characters and so settles names of up to eight by
        // itself. Longer ones are compared from the ninth character with the name's first
        // occurrence in the text.
        if (slot.head == head && slot.length == length &&
            (length <= 8 || sameFoldedName(text_.data() + names_[slot.name - 1].nameStart + 8, name + 8, length - 8)))
            return slot.name - 1;
    }
    Name entry;
    entry.head = head;
    entry.hash = hash;
    entry.nameStart = static_cast<std::uint32_t>(name - text_.data());
    entry.length = length;
    names_.push_back(entry);
    // With 256 slots the 129th name triggers this, as 258 exceeds 256. rehash places the new name
    // too, since it is already in names_, so the other branch must not run as well.
    if (2 * names_.size() > table_.size()) {
        rehash(table_.size() * 2);
    } else {
        std::size_t i = hash & mask;
        while (table_[i].name != 0)
            i = (i + 1) & mask;
        table_[i] = Slot{head, length, static_cast<std::uint32_t>(names_.size())};
    }
    return static_cast<std::uint32_t>(names_.size() - 1);
}

void MarkupIndex::build(std::string_view text) {
    clear();
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        return; // positions would not fit: never covers anything, so every search scans
    text_ = text;
    built_ = true;
    // As large as the last text needed: the texts read one after another are alike, so the table rarely grows.
    table_.assign(std::max<std::size_t>(256, tableSize_), Slot{});
    // A guess of one tag per eight bytes, which only saves reallocations; the array still grows if
    // there are more.
    tags_.reserve(text.size() / 8);
    const char* base = text.data();
    const char* end = base + text.size();
    TagScanner scanner(text);
    TagScanner::Tag found{};
    while (scanner.next(found)) {
        const char* name = base + found.nameStart;
        const auto length = static_cast<std::uint32_t>(found.nameEnd - found.nameStart);
        const std::uint64_t head = headAt(name, length, end);
        const std::uint32_t hash = tagname::hashOf(head, length, base[found.nameEnd - 1]);
        // Most tags repeat a short name already met, found in the first slot tried.
        const Slot& slot = table_[hash & (table_.size() - 1)];
        // nameFor may rehash and leave slot dangling, so slot must not be used after this
        // statement.
        const std::uint32_t id = slot.head == head && slot.length == length && length <= 8
                                     ? slot.name - 1
                                     : nameFor(name, length, head, hash);
        ++names_[id].count;
        // packed joins the name's id with two flags. kAngle means that '>' follows the name
        // directly, so "<det>" has it and "<det nItem="1">" does not.
        tags_.push_back(Tag{static_cast<std::uint32_t>(found.open),
                            id | (found.closing ? kClosing : 0u) | (base[found.nameEnd] == '>' ? kAngle : 0u)});
    }
    passedOverNames_ = scanner.passedOverNames();
    // Group the tags by name; a stable placement keeps each group in text order.
    std::uint32_t offset = 0;
    // Counts become offsets: names seen 2, 3 and 1 times start at 0, 2 and 5. The count is set to
    // zero to serve as the write cursor of the loop below, which brings it back to 2, 3 and 1.
    for (Name& entry : names_) {
        entry.offset = offset;
        offset += entry.count;
        entry.count = 0;
    }
    // Remembers the size reached for the next build. clear leaves it alone, and the destructor
    // passes it on with the arrays.
    tableSize_ = table_.size();
    positions_.resize(tags_.size());
    for (const Tag& tag : tags_) {
        Name& entry = names_[tag.packed & kNameMask];
        positions_[entry.offset + entry.count++] = tag;
    }
}

const MarkupIndex::Tag* MarkupIndex::firstFrom(const Name& entry, std::size_t start) const {
    const Tag* begin = positions_.data() + entry.offset;
    // Positions ascend within a name's group, which the binary search needs. With no tag left it
    // returns the end of the group, where the next name's tags may begin, so callers must compare
    // with their stop before reading.
    return std::lower_bound(begin, begin + entry.count, start,
                            [](const Tag& tag, std::size_t position) { return tag.position < position; });
}

// The first tag of `entry` in `part` that has the closer asked for and, unless `ignoreCase`, the very letters of
// `name`; its offset in `part`, or npos.
std::size_t MarkupIndex::first(const Name& entry, std::string_view part, char closer, bool closing, bool ignoreCase,
                               std::string_view name) const {
    const auto start = static_cast<std::size_t>(part.data() - text_.data());
    const std::size_t end = start + part.size();
    const std::size_t nameOffset = closing ? 2 : 1;
    const std::size_t length = nameOffset + name.size() + 1;
    const Tag* const stop = positions_.data() + entry.offset + entry.count;
    for (const Tag* at = firstFrom(entry, start); at != stop; ++at) {
        const std::size_t position = at->position;
        if (position + length > end) return npos; // neither this one nor any later one ends inside the part
        if (((at->packed & kClosing) != 0) != closing) continue;
        const char* tagName = text_.data() + position + nameOffset;
        // For '>' the flag recorded by build is enough; another closer is read from the text,
        // which the length check above keeps within the part.
        if (closer == '>' ? (at->packed & kAngle) == 0 : tagName[name.size()] != closer) continue;
        // Names that differ only in case share a group, so an exact search still has to compare
        // the letters.
        if (!ignoreCase && std::memcmp(tagName, name.data(), name.size()) != 0) continue;
        return position - start;
    }
    return npos;
}

std::optional<std::size_t> MarkupIndex::find(std::string_view part, const TagName& name, char closer, bool closing,
                                             bool ignoreCase) const {
    // A name character as closer would really ask for a longer name, which is filed under another
    // entry. Case-folded searches are answered for '>' only.
    if (!name.indexable() || isNameCharacter(closer) || (ignoreCase && closer != '>') || !covers(part))
        return std::nullopt;
    const Name* entry = lookup(name);
    if (entry == nullptr) return npos;
    return first(*entry, part, closer, closing, ignoreCase, name.text());
}

std::optional<std::size_t> MarkupIndex::findOpening(std::string_view part, const TagName& name) const {
    if (!name.indexable() || !covers(part)) return std::nullopt;
    const Name* entry = lookup(name);
    if (entry == nullptr) return npos;
    const auto start = static_cast<std::size_t>(part.data() - text_.data());
    const std::size_t end = start + part.size();
    const std::size_t length = name.size() + 2;
    std::size_t space = npos;
    std::size_t colon = npos;
    const Tag* const stop = positions_.data() + entry->offset + entry->count;
    for (const Tag* at = firstFrom(*entry, start); at != stop; ++at) {
        const std::size_t position = at->position;
        // Breaks instead of returning npos, because a tag with a space or colon may already have
        // been noted.
        if (position + length > end) break;
        if ((at->packed & kClosing) != 0) continue;
        const char* tagName = text_.data() + position + 1;
        if (std::memcmp(tagName, name.text().data(), name.size()) != 0) continue;
        if ((at->packed & kAngle) != 0) return position - start; // "<name>" anywhere comes first
        const char closer = tagName[name.size()];
        if (closer == ' ' && space == npos) space = position - start;
        if (closer == ':' && colon == npos) colon = position - start;
    }
    // With "<det nItem="1">" at 0 and "<det>" at 40 the loop has returned 40; without the plain
    // tag the answer is 0. A colon counts only when neither form was found.
    return space != npos ? space : colon;
}

std::optional<std::size_t> MarkupIndex::findPattern(std::string_view part, std::string_view pattern,
                                                    std::size_t from) const {
    if (pattern.size() < 3 || pattern[0] != '<' || !covers(part)) return std::nullopt;
    const bool closing = pattern[1] == '/';
    const std::size_t nameStart = closing ? 2 : 1;
    std::size_t nameEnd = nameStart;
    // Splits off the name to look up: "<det nItem=" gives "det", and the whole pattern is compared
    // with the text at each of that name's tags.
    while (nameEnd < pattern.size() && isNameCharacter(pattern[nameEnd]))
        ++nameEnd;
    if (nameEnd == pattern.size()) { // a name that may go on: the start of any name beginning so
        // findNamePrefix looks at opening tags only, so a closing prefix is declined.
        if (closing || from > part.size()) return std::nullopt;
        const auto found = findNamePrefix(part.substr(from), pattern.substr(1));
        // The inner offset counts from the substring, so from is added back; npos must pass
        // through unshifted.
        if (found && *found != npos) return *found + from;
        return found;
    }
    const TagName name = TagName::of(pattern.substr(nameStart, nameEnd - nameStart));
    if (!name.indexable()) return std::nullopt;
    if (from > part.size()) return npos;
    const Name* entry = lookup(name);
    if (entry == nullptr) return npos;
    const auto start = static_cast<std::size_t>(part.data() - text_.data());
    const std::size_t end = start + part.size();
    const Tag* const stop = positions_.data() + entry->offset + entry->count;
    for (const Tag* at = firstFrom(*entry, start + from); at != stop; ++at) {
        const std::size_t position = at->position;
        if (position + pattern.size() > end) return npos;
        if (((at->packed & kClosing) != 0) == closing &&
            std::memcmp(text_.data() + position, pattern.data(), pattern.size()) == 0)
            return position - start;
    }
    return npos;
}

std::optional<std::size_t> MarkupIndex::findNamePrefix(std::string_view part, std::string_view prefix) const {
    // If the scanner passed over names, one of them might begin with the prefix, and an answer
    // from the index could miss it.
    if (prefix.empty() || prefix.size() > tagname::kLongest || !covers(part) || passedOverNames_) return std::nullopt;
    for (char c : prefix)
        if (!isNameCharacter(c)) return std::nullopt;
    const auto start = static_cast<std::size_t>(part.data() - text_.data());
    const std::size_t end = start + part.size();
    // npos is larger than any position, so the first match found replaces it.
    std::size_t best = npos;
    // Every '<' followed by the prefix starts a tag whose name begins with it, so only those names are looked at.
    for (const Name& entry : names_) {
        if (entry.length < prefix.size() ||
            !tagname::sameFoldedName(text_.data() + entry.nameStart, prefix.data(), prefix.size()))
            continue;
        const Tag* const stop = positions_.data() + entry.offset + entry.count;
        for (const Tag* at = firstFrom(entry, start); at != stop; ++at) {
            const std::size_t position = at->position;
            // Positions only rise within a group, so nothing further in it can beat best or fit
            // the part. This ends the walk for this name, and the next one is tried.
            if (position >= best || position + 1 + prefix.size() > end) break;
            if ((at->packed & kClosing) == 0 &&
                std::memcmp(text_.data() + position + 1, prefix.data(), prefix.size()) == 0) {
                best = position;
                break;
            }
        }
    }
    return best == npos ? npos : best - start;
}

std::optional<MarkupIndex::FieldTags> MarkupIndex::findField(std::string_view part, const TagName& name) const {
    if (!name.indexable() || !covers(part)) return std::nullopt;
    // The table answers without a walk, but only for the part last given to tabulate; other parts
    // use the loop below.
    if (tabulated(part)) return tabulatedField(name);
    const Name* entry = lookup(name);
    if (entry == nullptr) return FieldTags{npos, npos};
    // Both in one walk: a field's closing tag mostly follows its opening one.
    const auto start = static_cast<std::size_t>(part.data() - text_.data());
    const std::size_t end = start + part.size();
    const std::size_t openLength = name.size() + 2;
    FieldTags found{npos, npos};
    const Tag* const stop = positions_.data() + entry->offset + entry->count;
    for (const Tag* at = firstFrom(*entry, start); at != stop; ++at) {
        const std::size_t position = at->position;
        if (position + openLength > end) break; // no later tag ends inside the part
        // Only plain "<name>" and "</name>" count as a field, so a tag with attributes is skipped.
        if ((at->packed & kAngle) == 0) continue;
        if ((at->packed & kClosing) == 0) {
            // The first tag of each kind is noted independently, so close may lie before open when
            // a stray closing tag comes first.
            if (found.open == npos) found.open = position - start;
        } else if (found.close == npos && position + openLength + 1 <= end) {
            found.close = position - start;
        }
        if (found.open != npos && found.close != npos) break;
    }
    return found;
}

void MarkupIndex::tabulate(std::string_view part) {
    if (!covers(part)) return;
    // Raising the stamp makes the first tags noted in earlier passes stale at once, without
    // visiting every name.
    if (++stamp_ == 0) { // wrapped: no name may keep a stamp that could be taken for the new one
        for (Name& entry : names_)
            entry.stamp = 0;
        stamp_ = 1;
    }
    tablePart_ = part;
    tableValid_ = true;
    const auto start = static_cast<std::uint32_t>(part.data() - text_.data());
    const std::size_t end = start + part.size();
    // tags_ is in text order across all names, so the tags of the part form one run and a single
    // pass serves every field in it.
    auto at = std::lower_bound(tags_.begin(), tags_.end(), start,
                               [](const Tag& tag, std::uint32_t position) { return tag.position < position; });
    for (; at != tags_.end() && at->position < end; ++at) {
        if ((at->packed & kAngle) == 0) continue;
        Name& entry = names_[at->packed & kNameMask];
        const bool closing = (at->packed & kClosing) != 0;
        // Two characters surround an opening name and three a closing one: "<ide>" takes 5 and
        // "</ide>" takes 6.
        if (at->position + (closing ? 3u : 2u) + entry.length > end) continue; // does not end inside the part
        // A name is reset when this pass first meets it, so names absent from the part cost
        // nothing and keep an old stamp that shows their values are stale.
        if (entry.stamp != stamp_) {
            entry.stamp = stamp_;
            entry.firstOpen = kNone;
            entry.firstClose = kNone;
        }
        std::uint32_t& firstOfKind = closing ? entry.firstClose : entry.firstOpen;
        // Only the first tag of each kind is kept, as an offset from the start of the part,
        // matching what the walk in findField returns.
        if (firstOfKind == kNone) firstOfKind = at->position - start;
    }
}

} // namespace gondar::nfe
