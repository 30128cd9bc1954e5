#pragma once
// What the tower climb reads of its scripts: the formation table given to StartBabel, the buff
// lists, the run's heroes and hero data of "BabelMgr"; and the climb's members on the script
// surface of FightTeam. A missing table, function or field reads as none (numbers 0, flags
// false); a value of the wrong kind reads as missing. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/lua/lua_ref.h"

class ScriptBinder;

namespace TowerScripts {

// One entry of StartBabel's formation table.
struct TeamEntry {
    std::int32_t id = 0;
    bool isFirstCanZhan = false;
};
std::vector<TeamEntry> TeamEntries(const lua::LuaRef& fightTeamData);

// One entry of a buff list: "buffId" and "heroId" (integers in text; 0 = every hero).
struct BuffEntry {
    std::int32_t buffId = 0;
    std::int32_t heroId = 0;
};
std::vector<BuffEntry> BuffEntries(const lua::LuaRef& list);

// One hero of "BabelMgr"."currentRundUseHeros" ("seat" -1 when it has none).
struct RunHero {
    std::int32_t id = 0;
    std::int32_t seat = -1;
    bool isDead = false;
};
// None without the table.
std::optional<std::vector<RunHero>> RunHeroes();

// "BabelMgr"."GetHeroDataById"(id): none without the function or a table result.
struct HeroData {
    std::int32_t level = 0;
    std::int32_t quality = 0;
    std::int32_t star = 1;
    std::int32_t breachLev = 0;
};
std::optional<HeroData> GetHeroDataById(std::int32_t id);

// Retained inspire skills, "id|level&id|level" (empty items dropped): the items that are two
// integers, in order, and the text of every item that is not.
struct RetainedSkill {
    std::int32_t id = 0;
    std::int32_t level = 0;
    bool operator==(const RetainedSkill&) const = default;
};
struct RetainedSkills {
    std::vector<RetainedSkill> items;
    std::vector<std::string> bad;
};
RetainedSkills ParseRetained(std::string_view text);

// The climb's members of FightTeam for the scripts, and the tower defence's surface.
void Bind(ScriptBinder& b);
// CS.TowerDefenseManager, CS.TowerSlotData and the tower-defence entry on FightTeam.
void BindTowerDefense(ScriptBinder& b);
// The cards on the board: placing, replacing, removing, card levels, point tokens.
void BindTowerCards(ScriptBinder& b);
// The sync text and the requests on CS.TowerDefenseManager.
void BindTowerDefenseSync(ScriptBinder& b);

}  // namespace TowerScripts
