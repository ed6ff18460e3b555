#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// A calendar date and time of day without a time zone (the device's local time).
struct LocalDateTime {
    int year = 1;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    /// Milliseconds since 0001-01-01 00:00:00 in the proleptic Gregorian calendar.
    std::int64_t TotalMilliseconds() const;
    static LocalDateTime FromTotalMilliseconds(std::int64_t ms);
    LocalDateTime AddMilliseconds(std::int64_t ms) const { return FromTotalMilliseconds(TotalMilliseconds() + ms); }
    LocalDateTime AddDays(int days) const { return AddMilliseconds(std::int64_t{days} * 86'400'000); }
    /// The same day at 00:00:00.000.
    LocalDateTime Date() const { return {year, month, day, 0, 0, 0, 0}; }
    /// "YYYY-MM-DD hh:mm:ss".
    std::string ToString() const;
    bool IsValid() const;

    auto operator<=>(const LocalDateTime& o) const { return TotalMilliseconds() <=> o.TotalMilliseconds(); }
    bool operator==(const LocalDateTime& o) const { return TotalMilliseconds() == o.TotalMilliseconds(); }

    static int DaysInMonth(int year, int month);
};

/// The clocks of the engine: a wall clock in milliseconds, game time in seconds and the local date and
/// time. In real mode they follow the system; in manual mode (tests, `--fixed-step`) they only move when
/// told to, so runs are repeatable. One per run, kept in the `EngineContext`; used from the main thread.
class Clock {
public:
    static Clock& Get();

    /// Milliseconds of a monotonic wall clock (real mode) or of the manual clock.
    std::int64_t WallMilliseconds() const;
    /// Seconds of game time since start; advances once per frame.
    double GameTime() const { return gameTime_; }
    /// Seconds between the last two frames.
    float DeltaTime() const { return deltaTime_; }
    /// Number of frames begun.
    std::int64_t FrameCount() const { return frameCount_; }
    LocalDateTime LocalNow() const;

    /// Called by the frame loop once at the start of each frame: moves game time on (by the fixed step
    /// in manual mode, after advancing the manual clock by it).
    void BeginFrame();

    /// Switches to manual mode. The wall clock continues from its current reading, the local clock from
    /// `localStart`. `fixedStepMs` is what each `BeginFrame` advances (0: frames do not move time).
    void SetManual(double fixedStepMs, LocalDateTime localStart);
    void SetManual(double fixedStepMs);
    void SetReal();
    bool IsManual() const { return manual_; }
    double FixedStepMs() const { return fixedStepMs_; }
    /// Manual mode: moves the wall and local clocks on by `ms` (game time moves only with frames).
    void Advance(double ms);
    void SetLocalNow(LocalDateTime now);

private:
    friend class EngineContext;
    Clock();
    std::int64_t RealMonotonicMs() const;

    bool manual_ = false;
    double fixedStepMs_ = 0.0;
    double manualMs_ = 0.0;          // manual wall clock
    double manualLocalOffsetMs_ = 0.0;
    LocalDateTime manualLocalStart_;
    double gameTime_ = 0.0;
    float deltaTime_ = 0.0f;
    std::int64_t lastFrameMs_ = -1;
    std::int64_t frameCount_ = 0;
};

}  // namespace Engine
