/*
 * Sorts key presses into scans and hand typing: press() gathers quick characters in held_ and
 * compares each new timestamp with last_. Enter in time turns the text into a code; otherwise the
 * verdict releases the held keys.
 */
#include "app/shell/ScanBurst.h"

#include <charconv>

namespace gondar::app {

std::chrono::milliseconds scanKeyGapSetting(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so "30ms" leaves end short of the text and gives
    // the default.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 1000)
        return kDefaultScanKeyGap;
    return std::chrono::milliseconds(value);
}

// A clock that went backwards (another source of events) is no burst either.
bool ScanBurst::inTime(std::uint64_t timestamp) const {
    return timestamp >= last_ && timestamp - last_ <= static_cast<std::uint64_t>(maxGap_.count());
}

ScanBurst::Verdict ScanBurst::press(Key key, std::string_view text, std::uint64_t timestamp) {
    Verdict verdict;
    switch (key) {
    case Key::Modifier:
        return verdict;
    case Key::Character:
        // With a 30 ms gap, keys at 100 and 125 are held together; one at 160 releases both and
        // starts a new burst.
        if (holding() && (!inTime(timestamp) || held_.size() + text.size() > kMaximumScanLength)) {
            verdict.deliverHeld = true;
            held_.clear();
        }
        held_ += text;
        last_ = timestamp;
        verdict.then = Then::Hold;
        return verdict;
    case Key::Enter:
        // A late Enter, or one after three bytes, falls through to the release below and passes
        // on.
        if (holding() && inTime(timestamp) && held_.size() >= kMinimumScanLength) {
            verdict.then = Then::Scan;
            verdict.code = std::move(held_);
            // A moved-from string has unspecified content; holding() needs it empty.
            held_.clear();
            return verdict;
        }
        break;
    case Key::Other:
        break;
    }
    verdict.deliverHeld = holding();
    held_.clear();
    return verdict;
}

} // namespace gondar::app
