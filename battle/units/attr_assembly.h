#pragma once
// The steps of a unit's fight-attribute assembly, shared by heroes and the opponent's units: each
// asks one source (a config table, a battle-team source or a named script manager) and combines
// its answer with the unit's values. The side decides the arguments that tell the scripts whose
// unit it is, and the few rules in which an opponent's unit differs. Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "battle/units/global_data.h"
#include "script/lua/lua_ref.h"

class FakeCharacter;
class hero;

namespace AttrAssembly {

struct Side {
    FakeCharacter& unit;
    bool enemy = false;
    std::int32_t modelId = 0;
    const ::hero* row = nullptr;
    // The cache whose "bondskill_" and "equip_" entries the hero side keeps, and the unit's key in it
    // (made when first needed).
    std::unordered_map<std::string, GlobalData::AttrTable>* cache = nullptr;
    std::string key;
    // The opponent general's weapon data.
    const lua::LuaRef* weaponData = nullptr;
};

void SkinPercentage(Side& s);  // A
void BondSkill(Side& s);       // B
void GodWeapon(Side& s);       // C, C'
void LeaderLevel(Side& s);     // D
void HeroTrunk(Side& s);       // E
void Equip(Side& s);           // F
void BreachLevel(Side& s);     // G
void SpecialName(Side& s);     // H
void AllianceSkill(Side& s);   // I
void SkinValue(Side& s);       // J
void GodEquip(Side& s);        // K
void TowerLingPai(Side& s);    // L
void Wonder(Side& s);          // M
void Season(Side& s);          // N
void RuneWord(Side& s);        // O
void ExclusiveEquip(Side& s);  // P
void SoldierEquip(Side& s);    // Q
void GodHeroLayer(Side& s);    // R
void GodHood(Side& s);         // S
// A god's one table ("CombatPowerMgr"."GetGodHeroAllAttrToFight").
void GodAll(Side& s);

}  // namespace AttrAssembly
