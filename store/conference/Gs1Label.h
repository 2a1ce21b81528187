#pragma once
// GS1 logistic labels as a scanner types them: element strings of application identifiers (AIs), either raw with
// the group separator (ASCII 29) after each variable-length field, or in the human-readable form with the AIs in
// parentheses; a symbology identifier (]C1, ]d2, ]Q3, ]e0, ]J1) may lead. Only the AIs a receiving dock needs are
// kept; the others are read past by their lengths, so a label with more on it still reads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gondar::store {

// A calendar day of a label; day 0 means "the whole month", as GS1 writes a date without its day.
struct LabelDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const LabelDate&) const = default;
};

struct Gs1Label {
    std::string gtin;                  // (01), or (02) for the items inside
    bool containedItems = false;       // the GTIN came from (02)
    std::optional<std::int64_t> count; // (37) or (30)
    std::string lot;                   // (10); empty when absent
    std::optional<LabelDate> expiry;   // (17)
    std::vector<std::pair<std::string, std::string>> elements; // every AI read, in order, with its data
};

// Why a text that looks like a label could not be read.
struct Gs1Failure {
    std::string reason;
};

// Whether `code` is to be read as a label: a GS1 symbology identifier, a group separator, a parenthesised AI, or
// more characters than any plain GTIN has.
bool looksLikeGs1(std::string_view code);

// The label, or why it cannot be read: an unknown AI, a field too short or too long (a missing separator makes a
// variable field run on), a non-digit in a numeric field, a bad check digit in (01)/(02), an impossible date, a
// count of zero, a label without (01) or (02), or (37) without (02).
std::variant<Gs1Label, Gs1Failure> readGs1Label(std::string_view code);

// The symbology identifier at the start of a scan (]C1 and the like), if any, and the code after it.
std::string_view withoutSymbologyIdentifier(std::string_view code);

// "(01)17898931140373(10)L1" for the log: the raw form is unprintable.
std::string humanReadable(const Gs1Label& label);

} // namespace gondar::store
