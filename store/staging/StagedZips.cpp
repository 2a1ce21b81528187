#include "store/staging/StagedZips.h"

#include "store/platform/ExclusiveFile.h"
#include "store/platform/FreeName.h"
#include "store/staging/StagingFiles.h"
#include "store/workspace/FileErrors.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <thread>

namespace gondar::store {
namespace {

namespace fs = std::filesystem;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); } // opened read-only: nothing to write back
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryStream = std::unique_ptr<zip_file_t, EntryCloser>;

struct XmlEntry {
    zip_uint64_t index = 0;
    std::string name; // as the zip names it, folders included
    std::string bare; // the name the staged file takes
    std::uint64_t size = 0;
};

// An entry's temporary copy beside the staged files, removed unless it takes its place.
struct Extracted {
    const XmlEntry* entry = nullptr;
    fs::path temporary;
};

constexpr std::uint32_t kFileTypeMask = 0170000;
constexpr std::uint32_t kSymbolicLink = 0120000;

[[noreturn]] void refuse(const fs::path& zip, const std::string& why) {
    throw ZipRefused(zip.filename().string() + " recusado: " + why);
}

std::string sizeText(std::uint64_t bytes) {
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// After the last folder separator: '/' in the format, '\' from some Windows tools.
std::string bareName(const std::string& name) {
    const auto slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool isXmlName(const std::string& bare) {
    return bare.size() > 4 && lowerAscii(bare.substr(bare.size() - 4)) == ".xml";
}

// What macOS adds beside each file it zips: binary "._name" forks, under "__MACOSX/".
bool isResourceFork(const std::string& name, const std::string& bare) {
    return bare.starts_with("._") || name.starts_with("__MACOSX/") || name.find("/__MACOSX/") != std::string::npos;
}

bool isLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileTypeMask) == kSymbolicLink;
}

// A name a file can take in the folder: no control characters, not "." or "..", within the usual length.
bool usableName(const std::string& bare) {
    if (bare.empty() || bare == "." || bare == ".." || bare.size() > 255) return false;
    return std::none_of(bare.begin(), bare.end(), [](unsigned char c) { return c < 32 || c == 127; });
}

Archive openArchive(const fs::path& zip) {
    int code = 0;
    zip_t* archive = zip_open(zip.string().c_str(), ZIP_RDONLY, &code);
    if (archive) return Archive(archive);
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    refuse(zip, "não é um arquivo zip legível (" + reason + ")");
}

// The XML entries to stage, from the zip's directory alone: the limits are checked before anything is read.
std::vector<XmlEntry> xmlEntries(zip_t* archive, const fs::path& zip, const ZipLimits& limits) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) refuse(zip, zip_strerror(archive));
    if (count > limits.maxEntries) refuse(zip, "tem mais de " + std::to_string(limits.maxEntries) + " arquivos");
    std::vector<XmlEntry> entries;
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            refuse(zip, "o diretório do zip não pôde ser lido (" + std::string(zip_strerror(archive)) + ")");
        const std::string name = stat.name;
        if (stat.size > limits.maxEntryBytes)
            refuse(zip, name + " tem mais de " + sizeText(limits.maxEntryBytes) + " descompactado");
        const std::string bare = bareName(name);
        if (!isXmlName(bare) || isResourceFork(name, bare) || isLink(archive, i)) continue;
        if (!usableName(bare)) refuse(zip, "o nome \"" + name + "\" não serve para um arquivo");
        total += stat.size;
        if (total > limits.maxTotalBytes)
            refuse(zip, "os XMLs somam mais de " + sizeText(limits.maxTotalBytes) + " descompactados");
        entries.push_back({i, name, bare, stat.size});
    }
    return entries;
}

// Streams the entry into `out`, never taking more than its declared size: a zip that says little and inflates to
// much (or the other way round) is caught here, before its bytes are trusted.
void copyEntry(zip_t* archive, const XmlEntry& entry, const fs::path& zip, std::FILE* out) {
    EntryStream stream(zip_fopen_index(archive, entry.index, 0));
    if (!stream) refuse(zip, entry.name + " não pôde ser lido (" + std::string(zip_strerror(archive)) + ")");
    const std::string mismatch = "o conteúdo de " + entry.name + " não confere com o declarado no zip";
    std::uint64_t read = 0;
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t n = zip_fread(stream.get(), buffer, sizeof buffer);
        if (n < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(stream.get()));
            if (code == ZIP_ER_CRC || code == ZIP_ER_INCONS) refuse(zip, mismatch);
            refuse(zip, entry.name + " não pôde ser lido (" + std::string(zip_file_strerror(stream.get())) + ")");
        }
        if (n == 0) break;
        read += static_cast<std::uint64_t>(n);
        if (read > entry.size) refuse(zip, mismatch);
        if (std::fwrite(buffer, 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n))
            throw FileError("Não foi possível gravar " + entry.bare + " de " + zip.filename().string());
    }
    if (read != entry.size) refuse(zip, mismatch);
}

// Every XML entry into a temporary file of its own in the folder; all or none of them.
class Extraction {
public:
    Extraction() = default;
    Extraction(const Extraction&) = delete;
    Extraction& operator=(const Extraction&) = delete;
    ~Extraction() {
        for (const auto& extracted : extracted_)
            if (!extracted.temporary.empty()) {
                std::error_code ignored;
                fs::remove(extracted.temporary, ignored);
            }
    }
    void add(zip_t* archive, const XmlEntry& entry, const fs::path& zip, const fs::path& folder) {
        std::error_code error;
        platform::CreatedFile file = platform::createExclusive(folder, ".zip-", ".part", error);
        if (!file.stream) throwCannotCreate(folder / ".zip-.part", error);
        extracted_.push_back({&entry, file.path});
        try {
            copyEntry(archive, entry, zip, file.stream);
        } catch (...) {
            std::fclose(file.stream);
            throw;
        }
        if (std::fclose(file.stream) != 0) throwCannotCreate(file.path, "");
    }
    std::vector<Extracted>& files() { return extracted_; }

private:
    std::vector<Extracted> extracted_;
};

bool sameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    char x[1 << 14], y[1 << 14];
    for (;;) {
        first.read(x, sizeof x);
        second.read(y, sizeof y);
        if (first.gcount() != second.gcount()) return false;
        if (first.gcount() == 0) return first.eof() && second.eof();
        if (!std::equal(x, x + first.gcount(), y)) return false;
    }
}

// The file there under the name is this very entry (a zip staged again): a plain file, never a link.
bool holdsSameFile(const fs::path& target, const fs::path& temporary) {
    std::error_code error;
    const auto status = fs::symlink_status(target, error);
    if (error || !fs::is_regular_file(status)) return false;
    if (fs::file_size(target, error) != fs::file_size(temporary, error) || error) return false;
    return sameBytes(target, temporary);
}

// "nota.xml", then "nota (2).xml", "nota (3).xml", …
fs::path candidate(const fs::path& folder, const std::string& bare, int number) {
    if (number == 1) return folder / bare;
    const std::string stem = bare.substr(0, bare.size() - 4);
    return folder / (stem + " (" + std::to_string(number) + ")" + bare.substr(bare.size() - 4));
}

void place(Extracted& extracted, const fs::path& folder, const ZipLimits& limits, UnpackedZip& result) {
    const std::string& bare = extracted.entry->bare;
    for (std::int64_t number = 1; number <= limits.maxEntries + 1; ++number) {
        const fs::path target = candidate(folder, bare, static_cast<int>(number));
        // The name is usually free; only a taken one is compared with the entry.
        if (platform::moveToFreeName(extracted.temporary, target)) {
            extracted.temporary.clear();
            ++result.written;
            if (number > 1) result.renamed.push_back(extracted.entry->name + " -> " + target.filename().string());
            return;
        }
        if (holdsSameFile(target, extracted.temporary)) {
            ++result.alreadyThere;
            return; // the temporary goes with the extraction
        }
    }
    throw FileError("Não há nome livre para " + bare + " na pasta " + folder.string());
}

std::string countText(int count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

std::string unpackedLine(const fs::path& zip, const UnpackedZip& unpacked) {
    std::string line = zip.filename().string() + ": " + countText(unpacked.written, " XML extraído", " XMLs extraídos");
    if (unpacked.alreadyThere > 0)
        line += " (" + countText(unpacked.alreadyThere, " já estava na pasta)", " já estavam na pasta)");
    return line;
}

// Inflating is most of the cost of a large zip, so its entries are split in runs, one per core, each inflated
// over a handle of its own (libzip's handles are not shared between threads). The runs keep the entries' order, and
// of several failures the one of the earliest entry is reported, as one run over them all would.
std::vector<Extraction> extractAll(zip_t* archive, const std::vector<XmlEntry>& entries, const fs::path& zip,
                                   const fs::path& folder) {
    constexpr std::size_t kEntriesPerRun = 64; // fewer are not worth a thread
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t runs =
        std::clamp<std::size_t>(entries.size() / kEntriesPerRun, 1, std::min<std::size_t>(cores, 4));
    std::vector<Extraction> extractions(runs);
    std::vector<std::exception_ptr> failures(runs);
    const auto extractRun = [&](std::size_t run, zip_t* handle) {
        try {
            for (std::size_t i = run * entries.size() / runs; i < (run + 1) * entries.size() / runs; ++i)
                extractions[run].add(handle, entries[i], zip, folder);
        } catch (...) {
            failures[run] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> workers;
        for (std::size_t run = 1; run < runs; ++run)
            workers.emplace_back([&, run] {
                try {
                    const Archive own = openArchive(zip);
                    extractRun(run, own.get());
                } catch (...) {
                    failures[run] = std::current_exception();
                }
            });
        extractRun(0, archive);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    return extractions;
}

} // namespace

UnpackedZip unpackZip(const fs::path& zip, const fs::path& folder, const ZipLimits& limits) {
    const Archive archive = openArchive(zip);
    const std::vector<XmlEntry> entries = xmlEntries(archive.get(), zip, limits);
    std::vector<Extraction> extractions = extractAll(archive.get(), entries, zip, folder);
    UnpackedZip result;
    for (Extraction& extraction : extractions)
        for (Extracted& extracted : extraction.files())
            place(extracted, folder, limits, result);
    return result;
}

StagedZips unpackStagedZips(const fs::path& folder, const ZipLimits& limits) {
    StagedZips staged;
    for (const fs::path& zip : listStagedZips(folder)) {
        try {
            const UnpackedZip unpacked = unpackZip(zip, folder, limits);
            staged.lines.push_back(unpackedLine(zip, unpacked));
            for (const std::string& renamed : unpacked.renamed)
                staged.lines.push_back(zip.filename().string() + ": " + renamed + " (o nome já era de outro arquivo)");
        } catch (const ZipRefused& refusal) {
            staged.lines.push_back("Erro: " + std::string(refusal.what()));
            staged.refused.emplace_back(refusal.what());
        } catch (const std::exception& error) {
            staged.lines.push_back("Erro: " + zip.filename().string() + ": " + error.what());
        }
    }
    return staged;
}

} // namespace gondar::store
