// Telling a scanner's keys from a person's by the times the window system stamps on them, without widgets.
#include "app/shell/ScanBurst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named one by one: a batch of the unity build puts this file beside presenter tests whose fixtures share the
// presenters' names.
using gondar::app::kDefaultScanKeyGap;
using gondar::app::kMaximumScanLength;
using gondar::app::ScanBurst;
using gondar::app::scanKeyGapSetting;
using Key = ScanBurst::Key;
using Then = ScanBurst::Then;

namespace {

struct Press {
    Key key;
    std::string text;
    std::uint64_t at; // milliseconds
};

// What the window does with each key, as one line: "hold", "pass", "scan:CODE", with "deliver+" in front when the
// held keys go to their controls first.
std::vector<std::string> run(ScanBurst& burst, const std::vector<Press>& presses) {
    std::vector<std::string> out;
    for (const auto& press : presses) {
        const auto verdict = burst.press(press.key, press.text, press.at);
        std::string line = verdict.deliverHeld ? "deliver+" : "";
        line += verdict.then == Then::Hold ? "hold" : verdict.then == Then::Pass ? "pass" : "scan:" + verdict.code;
        out.push_back(line);
    }
    return out;
}

std::vector<Press> typed(const std::string& text, std::uint64_t start, std::uint64_t gap, bool enter = true) {
    std::vector<Press> presses;
    for (char c : text) {
        presses.push_back({Key::Character, std::string(1, c), start});
        start += gap;
    }
    if (enter) presses.push_back({Key::Enter, "\r", start});
    return presses;
}

} // namespace

TEST(ScanBurst, AFastRunEndedByEnterIsAScanAndNothingOfItIsDelivered) {
    ScanBurst burst;
    const auto lines = run(burst, typed("7891234567895", 1000, 4));
    std::vector<std::string> expected(13, "hold");
    expected.push_back("scan:7891234567895");
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(burst.holding());
}

TEST(ScanBurst, TheGapDecidesAtTheConfiguredLimit) {
    for (const auto& [gap, limit, scan] : {std::tuple{30, 30, true}, {31, 30, false}, {50, 60, true}, {8, 5, false}}) {
        SCOPED_TRACE(std::to_string(gap) + " ms against " + std::to_string(limit));
        ScanBurst burst{std::chrono::milliseconds(limit)};
        const auto lines = run(burst, typed("96385074", 500, static_cast<std::uint64_t>(gap)));
        EXPECT_EQ(lines.back(), scan ? "scan:96385074" : "deliver+pass");
        if (!scan) {
            EXPECT_EQ(lines[1], "deliver+hold"); // each slow key hands on the one before it
        }
    }
}

TEST(ScanBurst, TypingByHandIsHandedOnKeyByKeyAndEnterGoesThrough) {
    ScanBurst burst;
    EXPECT_EQ(run(burst, typed("12", 0, 180)), (std::vector<std::string>{"hold", "deliver+hold", "deliver+pass"}));
    // A person's quick roll of a few keys and Enter is still typing: too short for a code.
    EXPECT_EQ(run(burst, typed("5", 10000, 10)), (std::vector<std::string>{"hold", "deliver+pass"}));
    EXPECT_EQ(run(burst, typed("123", 20000, 10)).back(), "deliver+pass");
    EXPECT_EQ(run(burst, typed("1234", 30000, 10)).back(), "scan:1234");
    // Enter alone, or after a pause that ended the burst.
    EXPECT_EQ(run(burst, {{Key::Enter, "\r", 40000}}), std::vector<std::string>{"pass"});
    auto late = typed("7891234567895", 50000, 5);
    late.back().at += 200;
    EXPECT_EQ(run(burst, late).back(), "deliver+pass");
}

TEST(ScanBurst, OtherKeysEndABurstAndModifiersDoNot) {
    ScanBurst burst;
    // A scanner types capitals with Shift: the Shift presses between the characters change nothing.
    EXPECT_EQ(run(burst, {{Key::Character, "A", 0},
                          {Key::Modifier, "", 1},
                          {Key::Character, "B", 2},
                          {Key::Character, "1", 4},
                          {Key::Character, "2", 6},
                          {Key::Enter, "\r", 8}}),
              (std::vector<std::string>{"hold", "pass", "hold", "hold", "hold", "scan:AB12"}));
    EXPECT_EQ(run(burst, {{Key::Character, "1", 100}, {Key::Other, "", 101}, {Key::Character, "2", 102}}),
              (std::vector<std::string>{"hold", "deliver+pass", "hold"}));
    burst.giveUp(); // silence: the window delivers the held key itself
    EXPECT_FALSE(burst.holding());
    // A clock going backwards is no burst.
    EXPECT_EQ(run(burst, {{Key::Character, "1", 500}, {Key::Character, "2", 400}}),
              (std::vector<std::string>{"hold", "deliver+hold"}));
}

TEST(ScanBurst, ARunLongerThanAnyCodeIsNotHeldForEver) {
    ScanBurst burst;
    const auto lines = run(burst, typed(std::string(kMaximumScanLength + 1, '7'), 0, 1, false));
    EXPECT_EQ(lines[kMaximumScanLength - 1], "hold");
    EXPECT_EQ(lines[kMaximumScanLength], "deliver+hold");
}

TEST(ScanBurst, TheSettingTakesWholeMillisecondsAndFallsBackToTheDefault) {
    EXPECT_EQ(kDefaultScanKeyGap, std::chrono::milliseconds(30));
    const std::pair<const char*, int> cases[] = {{"30", 30}, {" 12 ", 12}, {"1", 1},     {"1000", 1000}, {"", 30},
                                                 {"0", 30},  {"-5", 30},   {"12ms", 30}, {"1001", 30},   {"2.5", 30}};
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(scanKeyGapSetting(text), std::chrono::milliseconds(ms)) << text;
}
