/*
 * Indexes the tags of one text so that searches in any part of it need a hash lookup and a binary
 * search instead of a scan. build gives each distinct mix of name, opening or closing, following
 * character and case mode a key, then lays out the tag positions key by key in text order. find
 * looks up the key and takes its first position from the start of the part on. Keys refer to their
 * names by offset into the text, which must therefore stay alive and unchanged until clear or the
 * next build. An empty optional from find means the index cannot answer, while npos means there is
 * no such tag.
 */
#include "nfe/reader/MarkupIndex.h"

#include "nfe/reader/TextScan.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace gondar::nfe {
namespace {

// build and isIndexableName share this limit: a longer name is not stored, and asking for one
// gives no answer rather than a false "not found".
constexpr std::size_t kLongestName = 64;

// ':' is not included, so "<ns:tag>" is held under the name "ns" followed by ':'.
constexpr bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

bool isIndexableName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName) return false;
    for (char c : name)
        if (!isNameCharacter(c)) return false;
    return true;
}

// The hash of a name as written and the hash of its upper-case form, in one pass.
void hashesOf(std::string_view name, std::uint32_t& exact, std::uint32_t& folded) {
    // Start value and multiplier must match those of hashOf: build stores keys under these hashes
    // and lookup finds them under the other.
    exact = 2166136261u;
    folded = 2166136261u;
    for (char c : name) {
        exact = (exact ^ static_cast<unsigned char>(c)) * 16777619u;
        folded = (folded ^ static_cast<unsigned char>(scan::asciiUpper(c))) * 16777619u;
    }
}

std::uint32_t withKind(std::uint32_t nameHash, bool closing, char closer, bool ignoreCase) {
    std::uint32_t hash = nameHash ^ (closing ? 0x5bd1e995u : 0u) ^ (ignoreCase ? 0x27d4eb2du : 0u) ^
                         (static_cast<unsigned char>(closer) * 0x01000193u);
    // The table uses only the low bits of a hash, so the high ones are folded into them.
    return hash ^ (hash >> 16);
}

std::uint32_t hashOf(std::string_view name, bool closing, char closer, bool ignoreCase) {
    std::uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(ignoreCase ? scan::asciiUpper(c) : c)) * 16777619u;
    return withKind(hash, closing, closer, ignoreCase);
}

bool sameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    if (!ignoreCase) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (scan::asciiUpper(a[i]) != scan::asciiUpper(b[i])) return false;
    return true;
}

} // namespace

// tableSize_ is left alone on purpose of the next build, which takes its starting size from it.
void MarkupIndex::clear() {
    text_ = {};
    built_ = false;
    keys_.clear();
    table_.clear();
    found_.clear();
    positions_.clear();
}

bool MarkupIndex::covers(std::string_view part) const {
    if (!built_) return false;
    const std::less_equal<const char*> notAfter;
    return notAfter(text_.data(), part.data()) && notAfter(part.data() + part.size(), text_.data() + text_.size());
}

bool MarkupIndex::overlaps(std::string_view text) const {
    if (!built_ || text.empty() || text_.empty()) return false;
    const std::less<const char*> before;
    // Ranges that merely touch do not overlap: one ending at 200 and one starting at 200 are
    // separate.
    return before(text.data(), text_.data() + text_.size()) && before(text_.data(), text.data() + text.size());
}

// `size` must be a power of two for the mask to work. A slot holds the key number plus 1, leaving
// 0 to mark a free one. The keys are already distinct and carry their hashes, so no names are
// compared or hashed again.
void MarkupIndex::rehash(std::size_t size) {
    table_.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::uint32_t id = 0; id < keys_.size(); ++id) {
        std::size_t i = keys_[id].hash & mask;
        while (table_[i] != 0)
            i = (i + 1) & mask;
        table_[i] = id + 1;
    }
}

std::uint32_t MarkupIndex::keyFor(std::string_view name, bool closing, char closer, bool ignoreCase,
                                  std::uint32_t hash) {
    // Keeps the table at most half full, so that probing always meets a free slot and ends. With
    // 256 slots, 128 keys still fit; the next call sees 2 * 129 = 258 and doubles to 512.
    if (2 * (keys_.size() + 1) > table_.size()) rehash(table_.size() * 2);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        if (table_[i] == 0) {
            // `name` has to be a view into text_, as only its offset is kept. Offset and count
            // stay 0 until build has seen all tags.
            keys_.push_back(Key{hash, static_cast<std::uint32_t>(name.data() - text_.data()),
                                static_cast<std::uint16_t>(name.size()), closing, ignoreCase, closer, 0, 0});
            table_[i] = static_cast<std::uint32_t>(keys_.size());
            return table_[i] - 1;
        }
        const Key& key = keys_[table_[i] - 1];
        if (key.hash == hash && key.closing == closing && key.closer == closer && key.ignoreCase == ignoreCase &&
            sameName(text_.substr(key.nameStart, key.nameLength), name, ignoreCase))
            return table_[i] - 1;
    }
}

const MarkupIndex::Key* MarkupIndex::lookup(std::string_view name, bool closing, char closer, bool ignoreCase) const {
    // Before the first build, and after clear, there is no table and the mask below would be
    // meaningless.
    if (table_.empty()) return nullptr;
    const std::uint32_t hash = hashOf(name, closing, closer, ignoreCase);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        if (table_[i] == 0) return nullptr;
        const Key& key = keys_[table_[i] - 1];
        if (key.hash == hash && key.closing == closing && key.closer == closer && key.ignoreCase == ignoreCase &&
            sameName(text_.substr(key.nameStart, key.nameLength), name, ignoreCase))
            return &key;
    }
}

void MarkupIndex::build(std::string_view text) {
    // Comes before the size check so that a refused text leaves the index empty instead of still
    // answering for the previous one.
    clear();
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        return; // positions would not fit: never covers anything, so every search scans
    text_ = text;
    built_ = true;
    // As large as the last text needed: the items of a document are alike, so the table rarely grows twice.
    table_.assign(std::max<std::size_t>(256, tableSize_), 0);
    const char* base = text.data();
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size;) {
        const void* hit = std::memchr(base + at, '<', size - at);
        if (!hit) break;
        const std::size_t open = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
        // Resumes right after the '<', not after the tag, so in "<<a>" the second '<' is still
        // examined.
        at = open + 1;
        const bool closing = open + 1 < size && base[open + 1] == '/';
        const std::size_t nameStart = open + (closing ? 2 : 1);
        std::size_t nameEnd = nameStart;
        while (nameEnd < size && isNameCharacter(base[nameEnd]))
            ++nameEnd;
        // A name runs to the first other character; that character decides which searches the tag answers.
        if (nameEnd == nameStart || nameEnd == size || nameEnd - nameStart > kLongestName) continue;
        const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
        const char closer = base[nameEnd];
        const auto position = static_cast<std::uint32_t>(open);
        std::uint32_t exact = 0;
        std::uint32_t folded = 0;
        hashesOf(name, exact, folded);
        // A tag ended by '>' is entered twice: "<CNPJ>" goes under its exact key and under one
        // shared with "<cnpj>". Other tags get only the exact key.
        found_.emplace_back(keyFor(name, closing, closer, false, withKind(exact, closing, closer, false)), position);
        if (closer == '>')
            found_.emplace_back(keyFor(name, closing, closer, true, withKind(folded, closing, closer, true)), position);
    }
    // Group the positions by key; a stable placement keeps each group in text order.
    for (const auto& [key, position] : found_)
        ++keys_[key].count;
    // Counts of 3, 1 and 2 give offsets 0, 3 and 4. Each count is then reset to serve as the write
    // cursor of its key, and ends at its full value again.
    std::uint32_t offset = 0;
    for (Key& key : keys_) {
        key.offset = offset;
        offset += key.count;
        key.count = 0;
    }
    tableSize_ = table_.size();
    positions_.resize(found_.size());
    for (const auto& [key, position] : found_)
        positions_[keys_[key].offset + keys_[key].count++] = position;
}

std::optional<std::size_t> MarkupIndex::find(std::string_view part, std::string_view name, char closer, bool closing,
                                             bool ignoreCase) const {
    // A closer that is a name character cannot be answered, because stored names run on past it.
    // Ignoring case works only with '>', the one form that has such keys.
    if (!isIndexableName(name) || isNameCharacter(closer) || (ignoreCase && closer != '>') || !covers(part))
        return std::nullopt;
    const Key* key = lookup(name, closing, closer, ignoreCase);
    if (key == nullptr) return scan::npos;
    const auto start = static_cast<std::uint32_t>(part.data() - text_.data());
    const auto begin = positions_.begin() + key->offset;
    const auto end = begin + key->count;
    // Relies on each key's positions being in ascending order.
    const auto first = std::lower_bound(begin, end, start);
    if (first == end) return scan::npos;
    // The length of the whole tag, 6 for "</det>". In a part of 50 characters starting at 100, one
    // at 144 just fits (44 + 6), while one at 145 reaches past the end.
    const std::size_t length = (closing ? 2 : 1) + name.size() + 1;
    if (*first - start + length > part.size())
        return scan::npos; // the first one from here does not end inside the part, nor does any later one
    return *first - start;
}

} // namespace gondar::nfe
