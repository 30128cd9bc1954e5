/*
 * Builds a fixed two-frame replay in memory, with global events, object events and one key of each
 * pose kind, for tests to write out and read back. The values must stay in step with the script
 * that writes the same replay, so change both together.
 */
#pragma once
// The replay that replay_golden.py writes, built with the record classes.

#include "replay/record_object_path.h"
#include "replay/replay_data.h"

namespace replay_test {

inline ReplayData GoldenReplay() {
    using Rw::Reflection::Value;
    using Rw::Reflection::ValueList;
    ReplayData d("v3", "1.0.7", "g42", 3, "2026-12-27 10:00:00", "Map11");
    ReplayFrame f1 = d.NewFrame();
    f1.AddEvent(ReplayEventSingle::Create(ReplayEventKind::FightStart));
    f1.AddEvent(
        ReplayEvent::Create(ReplayEventKind::CacheObject,
                            ValueList{Value::From(std::uint16_t{30001}),
                                      Value::From(RecordObjectPath(0, "Battle", "Battle/B/C", {5, 2}))}));
    f1.AddEvent(std::make_shared<ReplayObjectEventSetParent>(30001, 7, engine::Vector3{1.5f, -2.0f, 3.25f},
                                                             engine::Quaternion{0, 0, 0, 1},
                                                             engine::Vector3{1, 1, 1}));
    f1.AddEvent(ReplayEventSingle::Create(ReplayEventKind::InitOver));
    // In packed units this is 1.5, -2.0, 3.25, the position given to SetParent above; the scale of
    // 25 below is 1.
    f1.AddPostion(30001, 300, -20, 650);
    // Deliberately usable as a rotation that is not of unit length.
    f1.AddRotation(30001, 0, 62, 0, 131);
    f1.AddScale(30001, 25, 25, 25);
    d.frames.push_back(std::move(f1));
    // Set between the two NewFrame calls, so the first frame is made before the time changes.
    d.time = 0.5f;
    ReplayFrame f2 = d.NewFrame();
    f2.AddEvent(ReplayObjectEventByte::Create(30001, ReplayObjectEventKind::AnimatorPlay, 1));
    // Mixes an integer, a bool, a float, a string and an empty Value, so one event takes several
    // value types through the writer.
    f2.AddEvent(
        ReplayObjectEvent::Create(30001, ReplayObjectEventKind::HudDamage,
                                  ValueList{Value::From(std::int32_t{1200}), Value::From(true),
                                            Value::From(0.5f), Value::From(std::string("a")), Value()}));
    f2.AddEvent(ReplayObjectEventFillAmount::Create(30001, 128));
    // 255 is the largest value a byte can hold.
    f2.AddEvent(ReplayObjectEventSliderValue::Create(30001, 255));
    f2.AddEvent(ReplayObjectEventSingle::Create(30001, ReplayObjectEventKind::Enable));
    f2.AddEvent(ReplayEvent::Create(ReplayEventKind::PlaySound,
                                    ValueList{Value::From(std::string()), Value::From(std::uint8_t{7}),
                                              Value::From(engine::Vector3{1, 2, 3})}));
    d.frames.push_back(std::move(f2));
    return d;
}

}  // namespace replay_test
