#include "danfe/data/DateFormat.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace gondar::danfe {

namespace {

constexpr long long kMillisecondsPerDay = 86'400'000;

std::string twoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string fourDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

} // namespace

CivilDateTime DecodificarDataHora(double dateTime) {
    if (!std::isfinite(dateTime)) dateTime = 0.0;
    auto wholeDays = static_cast<long long>(std::trunc(dateTime));
    auto milliseconds = std::llround(std::fabs(dateTime - static_cast<double>(wholeDays)) * kMillisecondsPerDay);
    if (milliseconds >= kMillisecondsPerDay) {
        wholeDays += dateTime < 0 ? -1 : 1;
        milliseconds -= kMillisecondsPerDay;
    }

    using namespace std::chrono;
    const year_month_day date{sys_days{year{1899} / December / 30} + days{wholeDays}};
    CivilDateTime civil;
    civil.year = static_cast<int>(date.year());
    civil.month = static_cast<int>(static_cast<unsigned>(date.month()));
    civil.day = static_cast<int>(static_cast<unsigned>(date.day()));
    civil.hour = static_cast<int>(milliseconds / 3'600'000);
    civil.minute = static_cast<int>(milliseconds / 60'000 % 60);
    civil.second = static_cast<int>(milliseconds / 1'000 % 60);
    civil.millisecond = static_cast<int>(milliseconds % 1'000);
    return civil;
}

bool TemHora(double dateTime) {
    const auto civil = DecodificarDataHora(dateTime);
    return civil.hour != 0 || civil.minute != 0 || civil.second != 0 || civil.millisecond != 0;
}

std::string FormatarDataBr(double dateTime) {
    if (dateTime == 0.0) return {};
    const auto civil = DecodificarDataHora(dateTime);
    return twoDigits(civil.day) + "/" + twoDigits(civil.month) + "/" + fourDigits(civil.year);
}

std::string FormatarDataHoraBr(double dateTime) {
    if (dateTime == 0.0) return {};
    const auto civil = DecodificarDataHora(dateTime);
    return FormatarDataBr(dateTime) + " " + twoDigits(civil.hour) + ":" + twoDigits(civil.minute) + ":" +
           twoDigits(civil.second);
}

} // namespace gondar::danfe
