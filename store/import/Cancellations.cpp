#include "store/import/Cancellations.h"

#include "nfe/key/KeyCharacters.h"

#include <fstream>
#include <iterator>

namespace gondar::store {
namespace {

constexpr std::string_view kCancellation = "110111";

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

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

std::vector<std::pair<std::string, std::string>> cancellationEventsIn(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> events;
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
        if (type == kCancellation && acceptedCancellation(tagText(result, "cStat")))
            events.emplace_back(nfe::accessKeyIn(tagText(result, "chNFe")), std::string(tagText(result, "nProt")));
        from = end;
    }
    return events;
}

Cancellations::Cancellations(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        const std::string text = fileText(file);
        if (text.find(kCancellation) != std::string::npos) readEvents(file, text);
    }
}

void Cancellations::readEvents(const std::filesystem::path& file, std::string_view text) {
    const bool holdsInvoice = text.find("<infNFe") != std::string_view::npos;
    std::string ownKey;
    if (holdsInvoice) {
        const auto id = text.find("Id=\"NFe");
        if (id != std::string_view::npos) ownKey = nfe::accessKeyIn(text.substr(id + 4, 47));
    }
    const auto events = cancellationEventsIn(text);
    if (!holdsInvoice && !events.empty()) eventFiles_.insert(file);
    for (const auto& [key, protocol] : events) {
        const std::string& cancelled = key.empty() ? ownKey : key;
        if (!cancelled.empty()) protocolByKey_[cancelled] = protocol;
    }
}

std::optional<std::string> Cancellations::cancellationOf(const nfe::TNFe& document) const {
    const auto found = protocolByKey_.find(nfe::accessKeyIn(document.infNFe.Id));
    if (found != protocolByKey_.end()) return found->second;
    const int cStat = document.procNFe.cStat;
    if (cStat == 101 || cStat == 151) return document.procNFe.nProt;
    return std::nullopt;
}

} // namespace gondar::store
