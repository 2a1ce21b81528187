#pragma once
// Cancellation events (tpEvento 110111 accepted by the tax office) in XML texts and in an invoice's folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gondar::nfe {

inline constexpr std::string_view kCancellationEvent = "110111";

// A file's bytes as they are, to look for events in; empty when it cannot be read.
std::string xmlFileText(const std::filesystem::path& file);

// The cancellation event results of an XML text, as (key, protocol); the key is empty for an event that does not
// name it (one nested in the invoice it cancels).
std::vector<std::pair<std::string, std::string>> cancellationEventsIn(std::string_view text);

struct CancellationEvent {
    std::string protocol;
    std::string registered; // dhRegEvento as written, empty when absent
};

// The accepted cancellation of the invoice `key` loaded from `invoiceFile`: an event in that file, or in another
// *.xml file of its folder. Only files that mention the event type are parsed.
std::optional<CancellationEvent> cancellationNear(const std::filesystem::path& invoiceFile, std::string_view key);

} // namespace gondar::nfe
