#pragma once
// Cancelled invoices among the staged files: a cancellation event (tpEvento 110111 accepted by the tax office),
// in its own file or appended to or nested in the invoice's file, or an invoice whose own protocol says cancelled.
#include "nfe/event/CancellationEvents.h"
#include "nfe/model/NFe.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::store {

class Cancellations {
public:
    // Reads the cancellation events of `files`; a file that holds such events and no invoice is an event file.
    explicit Cancellations(const std::vector<std::filesystem::path>& files);

    bool isEventFile(const std::filesystem::path& file) const { return eventFiles_.contains(file); }
    // The protocol of the cancellation of `document`, or nothing when it stands.
    std::optional<std::string> cancellationOf(const nfe::TNFe& document) const;
    // The protocol of every cancellation the events name, by the access key of the invoice cancelled.
    const std::map<std::string, std::string>& protocolsByKey() const { return protocolByKey_; }

private:
    void readEvents(const std::filesystem::path& file, std::string_view text);

    std::map<std::string, std::string> protocolByKey_;
    std::set<std::filesystem::path> eventFiles_;
};

using nfe::cancellationEventsIn;

} // namespace gondar::store
