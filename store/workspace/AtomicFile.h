#pragma once
// Files written whole or not at all, through a temporary file that no planted link can redirect.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace gondar::store {

// A file being replaced: its bytes go to a new temporary file beside it (`NAME.` + random letters + `.part`,
// created exclusively), which takes the file's place only on commit. Creating one first removes the temporaries
// an earlier, killed writer of the same file left behind (links among them are removed, never followed).
// Every failure throws FileError naming the file; an uncommitted temporary is removed on destruction.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path file);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
    // For writers that take a stdio stream; what they write counts towards nothing here.
    std::FILE* stream() const { return stream_; }
    // The bytes given to write() so far.
    std::uint64_t size() const { return size_; }
    // Flushes the bytes to the disk and renames the temporary over the file.
    void commit();

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    void discard() noexcept;

    std::filesystem::path file_;
    std::filesystem::path temporary_;
    std::FILE* stream_ = nullptr;
    std::uint64_t size_ = 0;
    bool committed_ = false;
};

// Removes what earlier writers of `file` left beside it: NAME.part, NAME.tmp and NAME.<random letters>.part.
// Directories are left alone; links are removed themselves. Failures are ignored.
void removeStaleTemporaries(const std::filesystem::path& file);

// The bytes as the whole new content of `file`, through an AtomicFile. Throws FileError.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace gondar::store
