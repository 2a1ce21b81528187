#include "danfe/data/DateFormat.h"
#include "danfe/data/SystemDateText.h"

#include <gtest/gtest.h>

using namespace gondar::danfe;

namespace {

// 2019-07-15 is day 43661 after 1899-12-30.
constexpr double kJuly15th2019 = 43661.0;
constexpr double kOneSecond = 1.0 / 86400.0;

TEST(FormatarDataBr, WritesTheCalendarDay) {
    EXPECT_EQ(FormatarDataBr(kJuly15th2019), "15/07/2019");
    EXPECT_EQ(FormatarDataBr(kJuly15th2019 + 0.75), "15/07/2019");
    EXPECT_EQ(FormatarDataBr(2.0), "01/01/1900");
    EXPECT_EQ(FormatarDataBr(60.0), "28/02/1900"); // no phantom 29 February 1900
    EXPECT_EQ(FormatarDataBr(61.0), "01/03/1900");
}

TEST(FormatarDataBr, IsEmptyForADateThatIsNotSet) {
    EXPECT_EQ(FormatarDataBr(0.0), "");
    EXPECT_EQ(FormatarDataHoraBr(0.0), "");
}

TEST(FormatarDataHoraBr, WritesA24HourClock) {
    EXPECT_EQ(FormatarDataHoraBr(kJuly15th2019 + 0.75), "15/07/2019 18:00:00");
    EXPECT_EQ(FormatarDataHoraBr(kJuly15th2019 + (13 * 3600 + 5 * 60 + 9) * kOneSecond), "15/07/2019 13:05:09");
    // Rounding of the stored fraction must not lose a second.
    EXPECT_EQ(FormatarDataHoraBr(kJuly15th2019 + 59 * kOneSecond), "15/07/2019 00:00:59");
    // The last millisecond of the day rounds into the next day, not into 24:00:00.
    EXPECT_EQ(FormatarDataHoraBr(kJuly15th2019 + 1.0 - 1e-10), "16/07/2019 00:00:00");
}

TEST(TemHora, TellsWhetherATimeOfDayIsPresent) {
    EXPECT_FALSE(TemHora(kJuly15th2019));
    EXPECT_TRUE(TemHora(kJuly15th2019 + kOneSecond));
}

TEST(SystemDateText, FollowsTheLocaleButKeepsTheFields) {
    const auto date = TextoDataSistema(kJuly15th2019 + 0.5);
    EXPECT_NE(date.find("15"), std::string::npos) << date;
    EXPECT_NE(date.find("19"), std::string::npos) << date;
    const auto time = TextoHoraSistema(kJuly15th2019 + (13 * 3600 + 5 * 60 + 9) * kOneSecond);
    EXPECT_NE(time.find("05"), std::string::npos) << time;
    EXPECT_NE(time.find("09"), std::string::npos) << time;
    EXPECT_EQ(TextoDataSistema(0.0), "");
    EXPECT_EQ(TextoDataHoraSistema(0.0), "");
    EXPECT_EQ(TextoDataHoraSistema(kJuly15th2019 + 0.5), date + " " + TextoHoraSistema(kJuly15th2019 + 0.5));
}

} // namespace
