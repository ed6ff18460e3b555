/*
 * Keeps time in one of two modes: real, read from the system's clocks, or manual, where elapsed
 * time moves on only by Advance, which BeginFrame calls with the fixed step. Elapsed time and the
 * local date are counted separately, so setting the date leaves the elapsed count alone. Dates
 * convert to and from milliseconds since 0001-01-01 through a day count whose years start in
 * March.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/EngineContext.h"

namespace Engine {

namespace {
// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Starting the year in March puts the leap day at its very end, so no later month shifts:
    // 2024-02-29 becomes day 365 (from 0) of year 2023.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // days since 0000-03-01 shifted to 0001-01-01
}
constexpr std::int64_t kMsPerDay = 86'400'000;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
}  // namespace

int LocalDateTime::DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return (m == 2 && IsLeap(y)) ? 29 : kDays[m - 1];
}

bool LocalDateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

std::int64_t LocalDateTime::TotalMilliseconds() const {
    std::int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(1, 1, 1);
    // Widening the hour first keeps the whole sum in 64 bits.
    return days * kMsPerDay + ((std::int64_t{hour} * 60 + minute) * 60 + second) * 1000 + millisecond;
}

LocalDateTime LocalDateTime::FromTotalMilliseconds(std::int64_t ms) {
    std::int64_t days = ms / kMsPerDay;
    std::int64_t rest = ms % kMsPerDay;
    // Division rounds toward zero, so times before year 1 need a step back: -1 ms gives day 0,
    // rest -1, which becomes day -1, rest 86399999.
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    // Civil from days, counted from 0000-03-01.
    std::int64_t z = days + DaysFromCivil(1, 1, 1) + 306;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days before dividing. On an era's last day, 146096, they
    // leave 145999, hence year 399; a plain division by 365 would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: day 306 gives mp 10, which is January, and day 1 of it.
    const std::int64_t mp = (5 * doy + 2) / 153;
    LocalDateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3'600'000);
    t.minute = static_cast<int>(rest / 60'000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

std::string LocalDateTime::ToString() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buffer;
}

Clock& Clock::Get() { return EngineContext::Get().clock; }

Clock::Clock() = default;

std::int64_t Clock::RealMonotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::WallMilliseconds() const {
    return manual_ ? static_cast<std::int64_t>(manualMs_) : RealMonotonicMs();
}

LocalDateTime Clock::LocalNow() const {
    if (manual_) {
        return manualLocalStart_.AddMilliseconds(static_cast<std::int64_t>(manualLocalOffsetMs_));
    }
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // A leap second may be reported as 60, which IsValid would reject, so it is held at 59.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            std::min(local.tm_sec, 59), static_cast<int>(ms)};
}

void Clock::BeginFrame() {
    ++frameCount_;
    if (manual_) {
        Advance(fixedStepMs_);
        deltaTime_ = static_cast<float>(fixedStepMs_ / 1000.0);
    } else {
        std::int64_t now = RealMonotonicMs();
        // A negative lastFrameMs_ means there is no earlier frame to measure from, as after
        // SetReal; the step is then 0 instead of all the time spent in manual mode.
        deltaTime_ = lastFrameMs_ < 0 ? 0.0f : static_cast<float>(now - lastFrameMs_) / 1000.0f;
        lastFrameMs_ = now;
    }
    gameTime_ += deltaTime_;
}

void Clock::SetManual(double fixedStepMs, LocalDateTime localStart) {
    // Called again while already manual, this keeps the elapsed count, so WallMilliseconds does
    // not jump back.
    if (!manual_) {
        manualMs_ = 1'000'000.0;  // a fixed origin keeps manual runs identical
    }
    manual_ = true;
    fixedStepMs_ = fixedStepMs;
    manualLocalStart_ = localStart;
    manualLocalOffsetMs_ = 0.0;
}

void Clock::SetManual(double fixedStepMs) {
    // Read before the mode changes, so that the manual date carries on from the time shown until
    // now.
    LocalDateTime start = LocalNow();
    SetManual(fixedStepMs, start);
}

void Clock::SetReal() {
    manual_ = false;
    lastFrameMs_ = -1;
}

void Clock::Advance(double ms) {
    // Both counts keep fractions, which are dropped only on reading: two steps of 16.5 ms read as
    // 33, not 32.
    manualMs_ += ms;
    manualLocalOffsetMs_ += ms;
}

void Clock::SetLocalNow(LocalDateTime now) {
    manualLocalStart_ = now;
    manualLocalOffsetMs_ = 0.0;
}

}  // namespace Engine
