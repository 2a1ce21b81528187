/*
 * Finds accepted cancellations by searching XML as plain text, without building a document tree.
 * forEachCancellation walks the event results of a text and passes on those whose type and status
 * qualify; cancellationIn, eventsOf and cancellationEventsIn each use that walk for a different
 * result. cancellationNear tries the invoice's own file first, then the other XML files of its
 * folder through eventsOf, whose process-wide cache, guarded by a mutex, keeps parsed events
 * between calls.
 */
#include "nfe/event/CancellationEvents.h"

#include "nfe/key/KeyCharacters.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

namespace gondar::nfe {
namespace {

// Matches the bare opening tag only, without attributes or a namespace prefix, and takes its first
// occurrence. A missing or unclosed tag gives an empty view, just as an empty element does. The
// result points into `text` and must not outlive it.
std::string_view tagText(std::string_view text, std::string_view tag) {
    std::string open = "<", close = "</";
    open.append(tag).append(">");
    close.append(tag).append(">");
    const auto start = text.find(open);
    if (start == std::string_view::npos) return {};
    const auto end = text.find(close, start + open.size());
    return end == std::string_view::npos ? std::string_view{}
                                         : text.substr(start + open.size(), end - start - open.size());
}

// Accepted and linked (135), accepted unlinked (136) or out of time (155); 101 and 151 are what a
// "Cancelamento homologado" carries in some files' event results.
bool acceptedCancellation(std::string_view cStat) {
    return cStat == "135" || cStat == "136" || cStat == "155" || cStat == "101" || cStat == "151";
}

struct EventResult {
    std::string key;
    CancellationEvent event;
};

template <typename Visit> void forEachCancellation(std::string_view text, Visit visit) {
    std::size_t from = 0;
    for (auto at = text.find("<retEvento"); at != std::string_view::npos; at = text.find("<retEvento", from)) {
        const auto end = text.find("</retEvento>", at);
        // An unclosed result ends the walk, so a truncated file yields only the results completed
        // before the cut.
        if (end == std::string_view::npos) break;
        const std::string_view result = text.substr(at, end - at);
        // The event's type is in its result, or in the request it answers, just before it.
        std::string_view type = tagText(result, "tpEvento");
        if (type.empty()) {
            const auto request = text.rfind("<evento", at);
            // `from` is the end of the previous result, so a request that was already answered
            // cannot lend its type to this one.
            if (request != std::string_view::npos && request >= from)
                type = tagText(text.substr(request, at - request), "tpEvento");
        }
        if (type == kCancellationEvent && acceptedCancellation(tagText(result, "cStat")))
            visit(EventResult{accessKeyIn(tagText(result, "chNFe")),
                              {std::string(tagText(result, "nProt")), std::string(tagText(result, "dhRegEvento"))}});
        from = end;
    }
}

// `ownFile`: an event that names no key cancels the invoice of the file it is in.
std::optional<CancellationEvent> cancellationIn(std::string_view text, std::string_view key, bool ownFile) {
    std::optional<CancellationEvent> found;
    // A qualifying event must contain the type as text, so its absence settles the answer without
    // a walk.
    if (text.find(kCancellationEvent) == std::string_view::npos) return found;
    forEachCancellation(text, [&](EventResult result) {
        // A later match overwrites an earlier one, so the last in text order is returned.
        if (result.key == key || (ownFile && result.key.empty())) found = std::move(result.event);
    });
    return found;
}

bool isXmlFile(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    std::string extension = entry.path().extension().string();
    // The cast matters because tolower is undefined for negative char values, which accented bytes
    // can be.
    for (auto& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".xml";
}

// The events of a file of the folder, read again only when the file changed: a batch of DANFes from one folder
// reads each of its files once, not once per invoice.
std::vector<EventResult> eventsOf(const std::filesystem::directory_entry& entry) {
    struct Seen {
        std::uintmax_t size;
        std::filesystem::file_time_type written;
        std::vector<EventResult> events;
    };
    static std::mutex guard;
    static std::unordered_map<std::string, Seen> seen;
    std::error_code ec;
    const auto size = entry.file_size(ec);
    const auto written = entry.last_write_time(ec);
    const std::string name = entry.path().string();
    if (!ec) {
        // The lock covers only the lookup; reading and parsing run without it, so threads do not
        // wait on each other's files. Two threads may parse the same file, and the later store
        // replaces the earlier. A hit is returned as a copy, which lets the caller move events out
        // without touching the cache.
        const std::lock_guard lock(guard);
        if (const auto it = seen.find(name);
            it != seen.end() && it->second.size == size && it->second.written == written)
            return it->second.events;
    }
    std::vector<EventResult> events;
    const std::string text = xmlFileText(entry.path());
    if (text.find(kCancellationEvent) != std::string::npos)
        forEachCancellation(text, [&](EventResult result) { events.push_back(std::move(result)); });
    if (!ec) {
        const std::lock_guard lock(guard);
        if (seen.size() >= 100000) seen.clear(); // bounded whatever folders a long session visits
        // A file without cancellations is stored too, with an empty list, so it is not read again
        // while its size and time stay the same.
        seen[name] = Seen{size, written, events};
    }
    return events;
}

} // namespace

std::string xmlFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::pair<std::string, std::string>> cancellationEventsIn(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> events;
    forEachCancellation(text, [&](EventResult result) {
        events.emplace_back(std::move(result.key), std::move(result.event.protocol));
    });
    return events;
}

std::optional<CancellationEvent> cancellationNear(const std::filesystem::path& invoiceFile, std::string_view key) {
    // An empty key would equal the empty key of events that name no invoice, so it must not reach
    // the comparisons below.
    if (invoiceFile.empty() || key.empty()) return std::nullopt;
    if (auto own = cancellationIn(xmlFileText(invoiceFile), key, true)) return own;
    std::error_code ec;
    // A bare file name has an empty parent path, which cannot be iterated.
    const auto folder = invoiceFile.parent_path().empty() ? std::filesystem::path(".") : invoiceFile.parent_path();
    // A folder that cannot be opened gives an end iterator, hence no result. Directory order is
    // unspecified, so among several matching files the first one visited wins.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // The invoice's own file was searched above; equivalent recognises it even when the two
        // paths are spelled differently.
        if (!isXmlFile(entry) || std::filesystem::equivalent(entry.path(), invoiceFile, ec)) continue;
        for (auto& other : eventsOf(entry))
            if (other.key == key) return std::move(other.event);
    }
    return std::nullopt;
}

} // namespace gondar::nfe
