#pragma once
// The workbook's shared string table (SST): each distinct text stored once, cells refer to it by index.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::store::xls {

class SharedStrings {
public:
    static constexpr std::size_t kMaxTextLength = 32767; // UTF-16 units a cell holds

    // The index of `utf8`, added on first use; counts one more reference from a cell.
    std::uint32_t reference(std::string_view utf8);

    // The SST record with its CONTINUE records, then the EXTSST record that indexes them, for a table that starts
    // at `streamPosition` of the Workbook stream.
    std::string records(std::size_t streamPosition) const;

private:
    // One text: its UTF-8 key and its characters as the SST stores them, both in the pools below so that a new
    // text costs no allocation of its own.
    struct Entry {
        std::size_t keyAt, keySize, bytesAt;
        std::uint32_t length;
        bool wide;
    };

    std::string_view key(const Entry& entry) const {
        return std::string_view(keys_).substr(entry.keyAt, entry.keySize);
    }
    std::uint32_t add(std::string_view utf8);
    void grow();

    std::string keys_, bytes_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_; // open addressing: entry index + 1, 0 when free
    std::uint32_t references_ = 0;
};

} // namespace gondar::store::xls
