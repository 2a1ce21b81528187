#pragma once
// Zip files in the staging folder, as invoices arrive attached to e-mails: every XML entry, at any depth, becomes
// a staged XML file under its bare name. A zip is checked whole before any of it is written, and a refused one is
// left as it is.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace gondar::store {

struct ZipLimits {
    std::int64_t maxEntries = 10000;
    std::uint64_t maxEntryBytes = 64ull << 20; // uncompressed
    std::uint64_t maxTotalBytes = 1ull << 30;  // of the XML entries together, uncompressed
};

// Why a zip was refused; the message names the zip.
class ZipRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct UnpackedZip {
    int written = 0;       // XML files written into the staging folder
    int alreadyThere = 0;  // entries whose very bytes were staged under their name already
    // Entries whose bare name another file held (another entry, a different file, a link): written under a
    // numbered name, "entry name -> name written".
    std::vector<std::string> renamed;
};

// Unpacks the XML entries of `zip` into `folder`. Nothing is ever written outside `folder` nor through a link in
// it, and no file there is replaced. Entries that are not XML, folder entries, links and the resource forks that
// macOS adds ("__MACOSX/", "._name") are ignored. Throws ZipRefused, having written nothing, for a file that is not
// a readable zip, more than maxEntries entries, an entry over maxEntryBytes, XML entries together over
// maxTotalBytes, or an entry whose content does not match the size and checksum declared.
UnpackedZip unpackZip(const std::filesystem::path& zip, const std::filesystem::path& folder,
                      const ZipLimits& limits = {});

// What unpacking every staged zip gave: lines for the log, and the refusals.
struct StagedZips {
    std::vector<std::string> lines;
    std::vector<std::string> refused;
};

// Unpacks every zip of the staging folder, in listing order; a refused one does not stop the others.
StagedZips unpackStagedZips(const std::filesystem::path& folder, const ZipLimits& limits = {});

} // namespace gondar::store
