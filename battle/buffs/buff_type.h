#pragma once
// The names of the buff kinds as the config texts write them, and the parsers of the effect
// classes' parse records (a kind by its name or its decimal number; plain decimal int32s).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/generated/table_enums.h"

// The texts of BuffTypeEnum 0 to 31 and 41, each named like its kind.
struct BuffTypeEnumString {
    BuffTypeEnumString() = delete;
    static constexpr std::string_view OngoingDamage = "OngoingDamage";
    static constexpr std::string_view Stay = "Stay";
    static constexpr std::string_view Drag = "Drag";
    static constexpr std::string_view Vertigo = "Vertigo";
    static constexpr std::string_view Landification = "Landification";
    static constexpr std::string_view Frozen = "Frozen";
    static constexpr std::string_view Repel = "Repel";
    static constexpr std::string_view Upspring = "Upspring";
    static constexpr std::string_view Subsidence = "Subsidence";
    static constexpr std::string_view Bramble = "Bramble";
    static constexpr std::string_view ExtraDamge = "ExtraDamge";
    static constexpr std::string_view DamageAdd = "DamageAdd";
    static constexpr std::string_view ChgAttribs = "ChgAttribs";
    static constexpr std::string_view Invincible = "Invincible";
    static constexpr std::string_view AttSpeed = "AttSpeed";
    static constexpr std::string_view Afterimage = "Afterimage";
    static constexpr std::string_view IgnoreThorns = "IgnoreThorns";
    static constexpr std::string_view Relive1 = "Relive1";
    static constexpr std::string_view BloodSucking = "BloodSucking";
    static constexpr std::string_view Thorns = "Thorns";
    static constexpr std::string_view Ignore = "Ignore";
    static constexpr std::string_view CleanBuff = "CleanBuff";
    static constexpr std::string_view Cure = "Cure";
    static constexpr std::string_view Immune = "Immune";
    static constexpr std::string_view ImmuneDamage = "ImmuneDamage";
    static constexpr std::string_view Fear = "Fear";
    static constexpr std::string_view Silence = "Silence";
    static constexpr std::string_view ImmuneAssignIdBuff = "ImmuneAssignIdBuff";
    static constexpr std::string_view NotFind = "NotFind";
    static constexpr std::string_view StageExecution = "StageExecution";
    static constexpr std::string_view ChgNudityAttribs = "ChgNudityAttribs";
    static constexpr std::string_view Weakness = "Weakness";
    static constexpr std::string_view Spy = "Spy";
};

namespace BuffTypes {
inline constexpr std::int32_t kCount = 46;
// The name of a kind ("" for a value outside 0..45).
std::string_view Name(BuffTypeEnum type);
// A kind by its name or its decimal number; none for anything else.
std::optional<BuffTypeEnum> Parse(std::string_view text);
}  // namespace BuffTypes
