/*
 * Serves the static time calls from the TimeState of the current Player. Clock getters go through
 * Read(), which falls back to a constant default state, and setters go through Write(), which
 * looks for the player before the argument is checked, so without a player even a bad value throws
 * rather than being logged. RealtimeSinceStartup() asks the player itself.
 */
#include "platform/core/time.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"

namespace engine {
namespace {

const TimeState& Read() {
    // Static because a reference to it is returned, and const so that no caller can alter the
    // defaults later reads see.
    static const TimeState idle;
    const Player* player = Player::Current();
    return player ? player->Clocks() : idle;
}

TimeState& Write(const char* operation) {
    Player* player = Player::Current();
    if (!player)
        throw std::logic_error(fmt::format("engine::Time::{}: no engine::Player is running", operation));
    return player->Clocks();
}

}  // namespace

float Time::GetTime() {
    return static_cast<float>(TimeAsDouble());
}

double Time::TimeAsDouble() {
    const TimeState& t = Read();
    // With fixedTime 0.04 and time 0.05, a fixed step reads 0.04 and the rest of the frame reads
    // 0.05.
    return t.inFixedStep ? t.fixedTime : t.time;
}

float Time::DeltaTime() {
    const TimeState& t = Read();
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}

float Time::UnscaledTime() {
    return static_cast<float>(Read().unscaledTime);
}
double Time::UnscaledTimeAsDouble() {
    return Read().unscaledTime;
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(Read().unscaledDelta);
}

double Time::RealtimeSinceStartup() {
    const Player* player = Player::Current();
    return player ? player->RealtimeSinceStartup() : 0.0;
}

float Time::TimeSinceLevelLoad() {
    const TimeState& t = Read();
    // Stays on the frame clock even inside a fixed step, where GetTime() reads the fixed one.
    return static_cast<float>(t.time - t.levelLoadTime);
}

float Time::TimeScale() {
    return Read().timeScale;
}

void Time::SetTimeScale(float scale) {
    TimeState& t = Write("SetTimeScale");
    // NaN < 0 is false, so the range test alone would let NaN through. Zero is accepted.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Debug::LogError(fmt::format("Time::SetTimeScale: {} is not a valid time scale", scale));
        return;
    }
    t.timeScale = scale;
}

float Time::FixedDeltaTime() {
    return static_cast<float>(Read().fixedDeltaTime);
}

void Time::SetFixedDeltaTime(float step) {
    TimeState& t = Write("SetFixedDeltaTime");
    if (!std::isfinite(step) || step <= 0.0f) {
        Debug::LogError(fmt::format("Time::SetFixedDeltaTime: {} is not a valid fixed step", step));
        return;
    }
    // Widened from float: passing 0.02f stores about 0.01999999955, which does not compare equal
    // to the default 0.02.
    t.fixedDeltaTime = step;
}

float Time::FixedTime() {
    return static_cast<float>(Read().fixedTime);
}
double Time::FixedTimeAsDouble() {
    return Read().fixedTime;
}
float Time::MaximumDeltaTime() {
    return static_cast<float>(Read().maximumDeltaTime);
}

void Time::SetMaximumDeltaTime(float seconds) {
    TimeState& t = Write("SetMaximumDeltaTime");
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Debug::LogError(fmt::format("Time::SetMaximumDeltaTime: {} is not a valid maximum", seconds));
        return;
    }
    t.maximumDeltaTime = seconds;
}

int Time::FrameCount() {
    return Read().frameCount;
}
bool Time::InFixedTimeStep() {
    return Read().inFixedStep;
}

}  // namespace engine
