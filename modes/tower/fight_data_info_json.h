#pragma once
// The engine's JSON form of one fighter's statistics record, as the tower defence's sync text
// carries it: {"Data":{"Damage":..,"WuShenDamage":..,"Treatment":..,"TakeDamage":..,
// "InvulnerDamage":..,"FullTreatment":..},"EntityId":..,"Degree":..,"QualityLv":..,"CampId":..,
// "SkinShowId":..,"ShowType":..}: fields in declaration order, floats in their shortest round-trip
// digits, compact.

#include <optional>
#include <string>
#include <string_view>

struct FightDataInfo;

namespace FightDataInfoJson {

std::string Write(const FightDataInfo& info);
// A missing field keeps its default, as the engine's reader does. Text that is no JSON object, an
// integer field that is not a whole number within int32, or a float field that is not a finite
// number gives none, with the reason in `error`.
std::optional<FightDataInfo> Read(std::string_view text, std::string& error);

}  // namespace FightDataInfoJson
