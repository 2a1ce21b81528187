#include "nfe/event/CancellationEvents.h"

#include "nfe/key/KeyCharacters.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace gondar::nfe {
namespace {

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
        if (end == std::string_view::npos) break;
        const std::string_view result = text.substr(at, end - at);
        // The event's type is in its result, or in the request it answers, just before it.
        std::string_view type = tagText(result, "tpEvento");
        if (type.empty()) {
            const auto request = text.rfind("<evento", at);
            if (request != std::string_view::npos && request >= from)
                type = tagText(text.substr(request, at - request), "tpEvento");
        }
        if (type == kCancellationEvent && acceptedCancellation(tagText(result, "cStat")))
            visit(EventResult{accessKeyIn(tagText(result, "chNFe")),
                              {std::string(tagText(result, "nProt")), std::string(tagText(result, "dhRegEvento"))}});
        from = end;
    }
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `ownFile`: an event that names no key cancels the invoice of the file it is in.
std::optional<CancellationEvent> cancellationIn(std::string_view text, std::string_view key, bool ownFile) {
    std::optional<CancellationEvent> found;
    if (text.find(kCancellationEvent) == std::string_view::npos) return found;
    forEachCancellation(text, [&](EventResult result) {
        if (result.key == key || (ownFile && result.key.empty())) found = std::move(result.event);
    });
    return found;
}

bool isXmlFile(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    std::string extension = entry.path().extension().string();
    for (auto& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".xml";
}

} // namespace

std::vector<std::pair<std::string, std::string>> cancellationEventsIn(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> events;
    forEachCancellation(text, [&](EventResult result) {
        events.emplace_back(std::move(result.key), std::move(result.event.protocol));
    });
    return events;
}

std::optional<CancellationEvent> cancellationNear(const std::filesystem::path& invoiceFile, std::string_view key) {
    if (invoiceFile.empty() || key.empty()) return std::nullopt;
    if (auto own = cancellationIn(fileText(invoiceFile), key, true)) return own;
    std::error_code ec;
    const auto folder = invoiceFile.parent_path().empty() ? std::filesystem::path(".") : invoiceFile.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!isXmlFile(entry) || std::filesystem::equivalent(entry.path(), invoiceFile, ec)) continue;
        if (auto other = cancellationIn(fileText(entry.path()), key, false)) return other;
    }
    return std::nullopt;
}

} // namespace gondar::nfe
