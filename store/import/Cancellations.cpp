/*
 * The constructor reads the staged files once, filling a map from access key to protocol and a set
 * of event-only files. Lookups then use these, so an event may come before or after its invoice in
 * the list.
 */
#include "store/import/Cancellations.h"

#include "nfe/event/CancellationEvents.h"
#include "nfe/key/KeyCharacters.h"

namespace gondar::store {

Cancellations::Cancellations(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        const std::string text = nfe::xmlFileText(file);
        if (text.find(nfe::kCancellationEvent) != std::string::npos) readEvents(file, text);
    }
}

void Cancellations::readEvents(const std::filesystem::path& file, std::string_view text) {
    const bool holdsInvoice = text.find("<infNFe") != std::string_view::npos;
    std::string ownKey;
    if (holdsInvoice) {
        const auto id = text.find("Id=\"NFe");
        // Skips the four characters of Id=" and takes 47: NFe plus the 44-character key.
        if (id != std::string_view::npos) ownKey = nfe::accessKeyIn(text.substr(id + 4, 47));
    }
    const auto events = cancellationEventsIn(text);
    if (!holdsInvoice && !events.empty()) eventFiles_.insert(file);
    for (const auto& [key, protocol] : events) {
        // An event that names no key is taken to cancel the invoice in its own file.
        const std::string& cancelled = key.empty() ? ownKey : key;
        if (!cancelled.empty()) protocolByKey_[cancelled] = protocol;
    }
}

std::optional<std::string> Cancellations::cancellationOf(const nfe::TNFe& document) const {
    const auto found = protocolByKey_.find(nfe::accessKeyIn(document.infNFe.Id));
    // A protocol from an event wins over the invoice's own status.
    if (found != protocolByKey_.end()) return found->second;
    const int cStat = document.procNFe.cStat;
    if (cStat == 101 || cStat == 151) return document.procNFe.nProt;
    return std::nullopt;
}

} // namespace gondar::store
