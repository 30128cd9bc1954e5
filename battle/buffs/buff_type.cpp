/*
 * Translates buff kinds to and from text through one table whose index is the kind's number. Name
 * reads the table by index; Parse searches it for the text and then falls back to reading a
 * decimal number.
 */
#include "battle/buffs/buff_type.h"

#include <array>
#include <charconv>

namespace BuffTypes {
namespace {

// The order must follow the values of BuffTypeEnum. A surplus name fails to compile, but a missing
// one leaves an empty last entry, which Parse would match to an empty text.
constexpr std::array<std::string_view, kCount> kNames{
    "OngoingDamage",
    "Stay",
    "Drag",
    "Vertigo",
    "Landification",
    "Frozen",
    "Repel",
    "Upspring",
    "Subsidence",
    "Bramble",
    "ExtraDamge",
    "DamageAdd",
    "ChgAttribs",
    "Invincible",
    "AttSpeed",
    "Afterimage",
    "IgnoreThorns",
    "Relive1",
    "BloodSucking",
    "Thorns",
    "Ignore",
    "CleanBuff",
    "Cure",
    "Immune",
    "ImmuneDamage",
    "Fear",
    "Silence",
    "ImmuneAssignIdBuff",
    "NotFind",
    "StageExecution",
    "ChgNudityAttribs",
    "Weakness",
    "DamagePercentAttribs",
    "Morale",
    "Invisible",
    "Flash",
    "WaitExecute",
    "PlayerHit",
    "HpChangeImmune",
    "ModelScale",
    "NewRelive",
    "Spy",
    "Superposition",
    "AbsolutelyInvincible",
    "Counter",
    "DieTrigger",
};

}  // namespace

std::string_view Name(BuffTypeEnum type) {
    const auto v = static_cast<std::int32_t>(type);
    return v >= 0 && v < kCount ? kNames[static_cast<std::size_t>(v)] : std::string_view{};
}

std::optional<BuffTypeEnum> Parse(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == text) return static_cast<BuffTypeEnum>(i);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number in range: "3" gives Vertigo, while "3x", "+3" and "46" give
    // none.
    if (text.empty() || ec != std::errc{} || ptr != end || value < 0 || value >= kCount) return std::nullopt;
    return static_cast<BuffTypeEnum>(value);
}

}  // namespace BuffTypes
