// The replay seam's neutral answers: nothing is recorded and every index is 0.

#include "battle/units/i_replay_links.h"

#include <memory>
#include <utility>

#include "battle/units/battle_links_slot.h"

// Turns animator speeds into event bytes and gives the units a recorder that ignores what it is
// told. The recording methods have empty bodies, so the work inside an event factory is not done
// here, and the queries answer false or 0. SpeedToByte is static and works the same whichever
// implementation is installed. SetReplay and Replay at the end connect the units to the current
// implementation.
std::uint8_t IReplayLinks::SpeedToByte(float speed) {
    // Out-of-range speeds saturate rather than wrap.
    const float scaled = speed * 25.0f;
    // Written as a negated test so that NaN also gives 0, along with zero and negative speeds.
    if (!(scaled > 0.0f)) return 0;
    // Must come before the cast, because converting a float beyond the byte's range is undefined.
    // Speed 11 gives 275 and is stored as 255.
    if (scaled >= 255.0f) return 255;
    // The cast drops the fraction: speed 1.25 gives 31.25, is stored as 31 and reads back as 1.24.
    return static_cast<std::uint8_t>(scaled);
}

bool IReplayLinks::IsRecording() const {
    return false;
}

void IReplayLinks::RecordObjectEvent(const ByteEventFactory&) {}
void IReplayLinks::RecordObjectSingleEvent(const ByteEventFactory&) {}
void IReplayLinks::RecordNewObject(engine::GameObject*) {}
void IReplayLinks::RecordActive(engine::GameObject*) {}
void IReplayLinks::UpdateParent(engine::GameObject*) {}
void IReplayLinks::RecordDestroy(engine::GameObject*) {}
void IReplayLinks::UpdateObject(engine::GameObject*, bool) {}

std::uint16_t IReplayLinks::AllocLoadIndex(std::string_view) {
    return 0;
}

std::uint16_t IReplayLinks::GetFrameIndex() {
    return 0;
}

void IReplayLinks::SetRecord(engine::GameObject*, bool) {}

std::uint8_t IReplayLinks::RecordKeyValue(std::string_view) {
    return 0;
}

void IReplayLinks::RecordValuesEvent(const EventFactory&) {}
void IReplayLinks::RecordCache(engine::GameObject*) {}
void IReplayLinks::SetCurrentFrame(std::uint16_t) {}
void IReplayLinks::SetLastFrame() {}
void IReplayLinks::AllocOver(engine::GameObject*, std::uint16_t) {}
void IReplayLinks::RecordSlider(engine::Slider*) {}

std::uint16_t IReplayLinks::GetIndex(engine::Transform*) {
    return 0;
}

std::uint16_t IReplayLinks::GetIndex(engine::Camera*) {
    return 0;
}

bool IReplayLinks::HasRecord(engine::GameObject*) {
    return false;
}

void IReplayLinks::RecordUIHPPostion(engine::GameObject*, std::uint16_t, std::uint16_t, bool, float) {}
void IReplayLinks::RecordSetSprite(engine::GameObject*, const std::string&) {}
void IReplayLinks::RecordHpEvent(std::int32_t, std::int32_t, float, float) {}
void IReplayLinks::UpdateScale(engine::GameObject*, bool) {}
void IReplayLinks::ReplayExit() {}
void IReplayLinks::UpdateRotation(engine::GameObject*, bool) {}

void BattleLinks::SetReplay(std::shared_ptr<IReplayLinks> links) {
    battle_links_detail::Install(std::move(links));
}
// Returns a reference, so callers have no pointer to test.
IReplayLinks& BattleLinks::Replay() {
    return battle_links_detail::Current<IReplayLinks>();
}
