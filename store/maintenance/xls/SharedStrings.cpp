/*
 * Collects distinct texts and writes them as the workbook's SST record, its CONTINUE records and
 * the EXTSST index. reference looks a text up in an open-addressing hash table and returns its
 * index, adding it on first sight; add keeps the full UTF-8 key in keys_ and the encoded
 * characters in bytes_. records walks the entries in index order, so the indexes handed out
 * earlier match the positions in the written table.
 */
#include "store/maintenance/xls/SharedStrings.h"

#include "store/maintenance/xls/RecordBytes.h"

#include <QString>
#include <algorithm>
#include <functional>

namespace gondar::store::xls {
namespace {

constexpr std::size_t kMaxRecordData = 8224;
constexpr std::size_t kMaxBuckets = 128; // EXTSST's index entries, as Excel writes at most

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t hashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

} // namespace

std::uint32_t SharedStrings::reference(std::string_view utf8) {
    ++references_;
    // After this more than half the slots are free, so the probe below meets an empty one and
    // ends. The first call, with no slots at all, also grows here.
    if (entries_.size() * 2 >= slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hashOf(utf8) & mask;; slot = (slot + 1) & mask) {
        // Slots hold the index plus one, so that 0 can mean empty.
        if (slots_[slot] == 0) {
            slots_[slot] = add(utf8) + 1;
            return slots_[slot] - 1;
        }
        if (key(entries_[slots_[slot] - 1]) == utf8) return slots_[slot] - 1;
    }
}

void SharedStrings::grow() {
    // Starting at 1024 and doubling keeps the size a power of two, which the masks need to wrap a
    // slot number correctly.
    slots_.assign(std::max<std::size_t>(1024, slots_.size() * 2), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t index = 0; index < entries_.size(); ++index) {
        std::size_t slot = hashOf(key(entries_[index])) & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = index + 1;
    }
}

// Most texts are ASCII and are stored as they are; others go through UTF-16, one byte per character when all
// fit in one.
std::uint32_t SharedStrings::add(std::string_view utf8) {
    Entry entry{keys_.size(), utf8.size(), bytes_.size(), 0, false};
    // The key stays uncut even when the stored text is shortened, so texts that differ only beyond
    // the limit remain separate entries.
    keys_ += utf8;
    if (isAscii(utf8)) {
        entry.length = static_cast<std::uint32_t>(std::min(utf8.size(), kMaxTextLength));
        bytes_ += utf8.substr(0, entry.length);
    } else {
        std::u16string text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
        if (text.size() > kMaxTextLength) {
            text.resize(kMaxTextLength);
            if (QChar::isHighSurrogate(text.back())) text.pop_back(); // never half a character
        }
        entry.length = static_cast<std::uint32_t>(text.size());
        // "é" is U+00E9 and takes one byte, while a single character such as U+20AC makes the
        // whole text two bytes per character.
        entry.wide = std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0xFF; });
        for (char16_t c : text) {
            if (entry.wide)
                put16(bytes_, c);
            else
                bytes_ += static_cast<char>(c);
        }
    }
    entries_.push_back(entry);
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

// A text's length and flags never split over records, and each continued piece of characters starts again
// with the flags byte. Every `perBucket`-th text is indexed in EXTSST by its stream position and its position in
// its record.
std::string SharedStrings::records(std::size_t streamPosition) const {
    // Rounding up keeps the index within 128 buckets, with a step of at least 8: 1000 texts give a
    // step of 8 and 125 buckets, 1025 give 9 and 114.
    const std::size_t perBucket = std::max<std::size_t>(8, (entries_.size() + kMaxBuckets - 1) / kMaxBuckets);
    struct Bucket {
        std::size_t piece, offset;
    };
    std::vector<Bucket> buckets;
    std::vector<std::string> pieces(1);
    put32(pieces.back(), references_);
    put32(pieces.back(), static_cast<std::uint32_t>(entries_.size()));
    const auto room = [&] { return kMaxRecordData - pieces.back().size(); };
    for (const Entry& entry : entries_) {
        const std::size_t charSize = entry.wide ? 2 : 1;
        const char flags = entry.wide ? '\x01' : '\0';
        // Room for the first character is asked for too, so a text's header is not left alone at
        // the end of a record.
        if (room() < 3 + charSize) pieces.emplace_back();
        if ((&entry - entries_.data()) % perBucket == 0) buckets.push_back({pieces.size() - 1, pieces.back().size()});
        put16(pieces.back(), entry.length);
        pieces.back() += flags;
        for (std::size_t done = 0; done < entry.length;) {
            if (room() < charSize) {
                pieces.emplace_back();
                pieces.back() += flags;
            }
            // A one-byte text of 10000 characters that comes first puts 8224 - 8 - 3 = 8213 of
            // them in the first record and 1787 in the next. For wide text the division leaves an
            // odd byte unused rather than splitting a character.
            const std::size_t count = std::min(entry.length - done, room() / charSize);
            pieces.back().append(bytes_, entry.bytesAt + done * charSize, count * charSize);
            done += count;
        }
    }
    std::string out;
    std::vector<std::size_t> pieceStarts;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieceStarts.push_back(streamPosition + out.size());
        record(out, i == 0 ? 0x00FC : 0x003C, pieces[i]);
    }
    std::string index;
    put16(index, static_cast<std::uint32_t>(perBucket));
    for (const Bucket& bucket : buckets) {
        // pieceStarts marks the record's header, so its 4 bytes are added to both positions. The
        // first text, after the two counts, lies at 12 in its record.
        put32(index, static_cast<std::uint32_t>(pieceStarts[bucket.piece] + 4 + bucket.offset));
        put16(index, static_cast<std::uint32_t>(4 + bucket.offset));
        put16(index, 0);
    }
    record(out, 0x00FF, index);
    return out;
}

} // namespace gondar::store::xls
