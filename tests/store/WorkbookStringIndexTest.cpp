// The index Excel uses to find shared strings (EXTSST): readers that ignore it cannot catch a wrong one, so the
// stream is walked here record by record and every indexed position checked against the text it must point at.
#include "store/maintenance/xls/BiffWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using gondar::store::xls::BiffWriter;

namespace {

unsigned at16(const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]) | static_cast<unsigned char>(s[i + 1]) << 8;
}
std::size_t at32(const std::string& s, std::size_t i) {
    return at16(s, i) | std::size_t{at16(s, i + 2)} << 16;
}

struct Record {
    unsigned type;
    std::size_t start, size;
};

std::vector<Record> records(const std::string& stream) {
    std::vector<Record> out;
    for (std::size_t i = 0; i + 4 <= stream.size();) {
        out.push_back({at16(stream, i), i, at16(stream, i + 2)});
        i += 4 + out.back().size;
        if (out.back().type == 0x000A) break; // end of the globals
    }
    return out;
}

// The workbook of `texts`, one per row; returns the stream.
std::string workbookOf(const std::vector<std::string>& texts) {
    BiffWriter writer;
    for (std::size_t i = 0; i < texts.size(); ++i)
        writer.text(static_cast<int>(i), 0, texts[i]);
    return writer.workbook("produtos");
}

} // namespace

TEST(WorkbookStringIndex, PointsAtEveryBucketsFirstTextInItsRecord) {
    for (const std::size_t count : {1, 9, 3000}) {
        SCOPED_TRACE(count);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < count; ++i)
            texts.push_back("TEXTO " + std::to_string(i) + std::string(i % 7 == 0 ? 900 : 3, i % 2 ? 'x' : 'y'));
        const std::string stream = workbookOf(texts);
        const auto all = records(stream);
        std::map<std::size_t, unsigned> recordAt;
        const Record* index = nullptr;
        for (const auto& r : all) {
            recordAt[r.start] = r.type;
            if (r.type == 0x00FF) index = &r;
        }
        ASSERT_NE(index, nullptr);
        const std::size_t perBucket = at16(stream, index->start + 4);
        EXPECT_GE(perBucket, 8u);
        const std::size_t buckets = (index->size - 2) / 8;
        EXPECT_EQ(buckets, (count + perBucket - 1) / perBucket);
        EXPECT_LE(buckets, 128u);
        for (std::size_t b = 0; b < buckets; ++b) {
            SCOPED_TRACE(b);
            const std::size_t entry = index->start + 6 + b * 8;
            const std::size_t position = at32(stream, entry), inRecord = at16(stream, entry + 4);
            const auto owner = recordAt.find(position - inRecord);
            ASSERT_NE(owner, recordAt.end()) << "no record starts there";
            EXPECT_TRUE(owner->second == 0x00FC || owner->second == 0x003C);
            const std::string& text = texts[b * perBucket];
            EXPECT_EQ(at16(stream, position), text.size());
            EXPECT_EQ(stream[position + 2], '\0'); // one byte per character
            EXPECT_EQ(stream.substr(position + 3, 6), text.substr(0, 6));
        }
    }
}
