#pragma once
// Cancelled invoices among the staged files: a cancellation event (tpEvento 110111 accepted by the tax office),
// in its own file or appended to or nested in the invoice's file, or an invoice whose own protocol says cancelled.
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

private:
    void readEvents(const std::filesystem::path& file, std::string_view text);

    std::map<std::string, std::string> protocolByKey_;
    std::set<std::filesystem::path> eventFiles_;
};

// The cancellation event results of an XML text, as (key, protocol); the key is empty for an event that does not
// name it (one nested in the invoice it cancels).
std::vector<std::pair<std::string, std::string>> cancellationEventsIn(std::string_view text);

} // namespace gondar::store
