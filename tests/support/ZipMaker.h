#pragma once
// Zip files for tests, made by libzip itself, and the byte surgery that makes one lie about an entry's size.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace gondar::testing {

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool link = false;   // a Unix symbolic link whose target is `bytes`
    bool stored = false; // kept uncompressed
};

inline void makeZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip_open failed");
    for (const ZipEntry& entry : entries) {
        zip_int64_t index = -1;
        if (entry.name.ends_with('/')) {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        if (index < 0) throw std::runtime_error(std::string("zip_file_add: ") + zip_strerror(archive));
        const auto at = static_cast<zip_uint64_t>(index);
        if (entry.link) zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, 0120777u << 16);
        if (entry.stored) zip_set_file_compression(archive, at, ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0) throw std::runtime_error(std::string("zip_close: ") + zip_strerror(archive));
}

// Rewrites the uncompressed size the first entry declares, in its local header and in the central directory, as a
// hostile tool would: the entry's data and checksum stay as they were.
inline void declareFirstEntrySize(const std::filesystem::path& file, std::uint32_t size) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto put = [&bytes](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const std::size_t local = bytes.find(std::string("PK\x03\x04", 4));
    const std::size_t central = bytes.find(std::string("PK\x01\x02", 4));
    if (local == std::string::npos || central == std::string::npos) throw std::runtime_error("not a zip");
    put(local + 22, size);
    put(central + 24, size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace gondar::testing
