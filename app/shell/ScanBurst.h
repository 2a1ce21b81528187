#pragma once
// Tells a barcode scanner's keystrokes from a person's. A scanner in keyboard mode types a whole code and Enter
// within a few milliseconds a key; a person needs far longer between keys. Keys that may start a burst are held
// back: Enter soon after enough of them makes them a scan, and any slow gap, other key or silence hands them to
// the controls they were typed into, in order, as typed.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace gondar::app {

// The longest gap between two keys of one scan. A USB scanner in keyboard mode sends a key's press and release
// at the bus's polling rate (1 to 10 ms each), so its keys come 2 to 20 ms apart; people rarely manage two keys
// within 50 ms, never a dozen in a row and Enter. Gondar.ini's `LeitorIntervaloMs` sets another value for a
// slower scanner.
inline constexpr std::chrono::milliseconds kDefaultScanKeyGap{30};
// The shortest burst taken as a scan: two or three quick keys may be a person's rolled keystrokes.
inline constexpr std::size_t kMinimumScanLength = 4;
// Longer than any code, a GS1 logistic label with all its fields included (a 2D symbol may carry a few hundred
// characters): a burst this long is a key held down or pasted text, not a scan.
inline constexpr std::size_t kMaximumScanLength = 400;

// The value of `LeitorIntervaloMs`: whole milliseconds from 1 to 1000; anything else gives the default.
std::chrono::milliseconds scanKeyGapSetting(std::string_view text);

class ScanBurst {
public:
    enum class Key {
        Character, // a printable character without Ctrl, Alt or Meta
        Enter,     // Return or the keypad's Enter
        Modifier,  // Shift and the like alone: part of how a scanner types capitals, it breaks nothing
        Other      // any other key, a repeat of a key held down, or a character with Ctrl, Alt or Meta
    };
    enum class Then {
        Hold, // keep this key back until the burst is decided
        Pass, // let this key go on to its control
        Scan  // this Enter ends a scan: it and the held keys go nowhere; `code` is what was scanned
    };
    struct Verdict {
        bool deliverHeld = false; // the keys held so far were typed by hand: deliver them first, in order
        Then then = Then::Pass;
        std::string code;
        friend bool operator==(const Verdict&, const Verdict&) = default;
    };

    explicit ScanBurst(std::chrono::milliseconds maxGap = kDefaultScanKeyGap) : maxGap_(maxGap) {}
    void setMaxGap(std::chrono::milliseconds maxGap) { maxGap_ = maxGap; }
    std::chrono::milliseconds maxGap() const { return maxGap_; }
    // How long after the last held key the window waits for the next one before it gives the burst up. The keys'
    // own times decide between keys; this wait only ends a burst that stopped, so it allows for delivery delays.
    std::chrono::milliseconds holdLimit() const { return maxGap_ + std::chrono::milliseconds(70); }

    // One key press, with its time in milliseconds as the window system stamped it.
    Verdict press(Key key, std::string_view text, std::uint64_t timestamp);
    // No key came in time: the held keys were typed by hand and are to be delivered.
    void giveUp() { held_.clear(); }
    bool holding() const { return !held_.empty(); }

private:
    bool inTime(std::uint64_t timestamp) const;

    std::chrono::milliseconds maxGap_;
    std::string held_;
    std::uint64_t last_ = 0;
};

} // namespace gondar::app
