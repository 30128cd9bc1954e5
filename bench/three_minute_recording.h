#pragma once
// The unthinned 3-minute recording the replay benchmarks share: 500 objects at 60 ticks a second,
// a position, rotation and scale key of each object every tick, and a sound and an animator event
// every half second. Built once per process.
#include <cstdint>
#include <string>
#include <utility>

#include "replay/replay_file.h"

namespace bench_recording {

constexpr int kObjects = 500;
constexpr int kTicks = 3 * 60 * 60;

inline const ReplayData& ThreeMinuteRecording() {
    using Rw::Reflection::Value;
    using Rw::Reflection::ValueList;
    static const ReplayData data = [] {
        ReplayData d("v3", "1.0.0", "bench", 1, "2026-12-27 10:00:00", "Map11");
        d.frames.reserve(kTicks);
        for (int t = 0; t < kTicks; ++t) {
            ReplayFrame f = d.NewFrame();
            for (int o = 0; o < kObjects; ++o) {
                const auto idx = static_cast<std::uint16_t>(30001 + o);
                f.AddPostion(idx, static_cast<std::int16_t>(o * 13 + t), static_cast<std::int16_t>(t % 50),
                             static_cast<std::int16_t>(o * 7 - t));
                f.AddRotation(idx, 0, static_cast<std::uint8_t>(t), 0, 125);
                f.AddScale(idx, 25, 25, 25);
            }
            if (t % 30 == 0) {
                f.AddEvent(
                    ReplayEvent::Create(ReplayEventKind::PlaySound,
                                        ValueList{Value::From(std::string("hit")), Value::From(0.5f)}));
                f.AddEvent(ReplayObjectEventByte::Create(30001, ReplayObjectEventKind::AnimatorPlay, 7));
            }
            d.frames.push_back(std::move(f));
            d.time += 1.0f / 60.0f;
        }
        return d;
    }();
    return data;
}

}  // namespace bench_recording
