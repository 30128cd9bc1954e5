#pragma once
// Constants and small steps that several files of the battle flow use alike: a slot status as
// its number, the unit types' numbers, the merge hint's effect, the start and select sounds, the
// town road's section gap, the enemy spawn's distance beyond a wall, a whole number read from a
// text and a scene object's transform found by name.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

#include "battle/units/global_data.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace flow_detail {

constexpr std::int32_t S(GlobalData::SlotStaus s) {
    return static_cast<std::int32_t>(s);
}

inline constexpr std::int32_t kHeroType = static_cast<std::int32_t>(GlobalData::SoldierType::Hero);
inline constexpr std::int32_t kSoldierType = static_cast<std::int32_t>(GlobalData::SoldierType::Soldier);

// The effect that turns a slot's merge hint off.
inline constexpr const char* kMergeOff = "Eff_hecheng_off";

// The sound of the fight's start, and its volume.
inline constexpr std::int32_t kStartSoundId = 100002;
inline constexpr float kStartSoundVolume = 0.65f;

// Seconds before the select sound of a picked slot can play again.
inline constexpr float kSelectSoundReset = 1.5f;

// The length of one section of the town road.
inline constexpr float kRoadSectionGap = 79.1f;
// How far beyond a town wall the enemy spawn point stands.
inline constexpr float kSpawnBeyondWall = 25.0f;

// A whole decimal integer in 32 bits, with an optional sign and surrounding blanks.
inline std::optional<std::int32_t> ParseInt(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The transform of the scene object of that name; null without one.
inline engine::Transform* FindTransform(std::string_view name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetTransform() : nullptr;
}

}  // namespace flow_detail
