#include "danfe/data/DateFormat.h"
#include "danfe/data/RendererSettings.h"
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

struct SystemTextCase {
    const char* locale;
    const char* date;
    const char* time;
};

// The regional settings handed in decide the form; the process environment never does.
TEST(SystemDateText, FollowsTheLocaleHandedIn) {
    const SystemTextCase cases[] = {
        {"pt_BR", "15/07/2019", "13:05:09"},
        {"en_US", "7/15/19", "1:05:09 PM"},
        {"C", "15 Jul 2019", "13:05:09"},
    };
    const double instant = kJuly15th2019 + (13 * 3600 + 5 * 60 + 9) * kOneSecond;
    for (const auto& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(TextoDataSistema(instant, locale), c.date) << c.locale;
        EXPECT_EQ(TextoHoraSistema(instant, locale), c.time) << c.locale;
        EXPECT_EQ(TextoDataHoraSistema(instant, locale), std::string(c.date) + " " + c.time) << c.locale;
        EXPECT_EQ(TextoDataSistema(0.0, locale), "") << c.locale;
        EXPECT_EQ(TextoDataHoraSistema(0.0, locale), "") << c.locale;
    }
}

} // namespace

namespace {

// A process without regional settings hands in the C locale; its dates would read "15 Jul 2019".
TEST(SystemDateText, TheCLocaleGivesWayToBrazilianPortuguese) {
    const QLocale locale = gondar::danfe::LocalidadeDosTextos(QLocale::c());
    EXPECT_EQ(TextoDataSistema(kJuly15th2019, locale), "15/07/2019");
    const QLocale americano(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(gondar::danfe::LocalidadeDosTextos(americano), americano) << "a real locale is kept";
}

} // namespace
