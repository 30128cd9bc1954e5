// Opponent player teams: another player's formation from the scripts' data, each slot mirrored
// onto the enemy half of the battlefield (a hero as one unit, a soldier slot as a small squad),
// a PVP team counted so that its caller learns when it stands; and the "EnhanceDataMgr"
// pass-throughs the opponents' units ask.
#include <algorithm>
#include <exception>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/flow/enemy_dead_data.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/mode_scripts.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/fight_team_sources.h"
#include "battle/units/i_replay_links.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_core.h"
#include "script/script_call.h"
#include "util/p.h"

namespace {

using GT = GameCtrl::GameType;

// A script value as text for the debug log: tables walked a few levels deep.
std::string ValueText(const lua::LuaRef& value, int depth) {
    // Only values are written for a table, not their keys. A table nested too deeply ends as
    // "{...}", and kinds without a case, such as functions, give "?".
    switch (value.Type()) {
        case LUA_TNIL:
            return "null";
        case LUA_TBOOLEAN:
        case LUA_TNUMBER:
        case LUA_TSTRING: {
            lua_State* L = value.State();
            // Push puts the value on the Lua stack and luaL_tolstring adds its text above it,
            // hence the pop of two. The characters belong to that stack string, so they are copied
            // into text before the pop.
            value.Push(L);
            std::size_t n = 0;
            const char* s = luaL_tolstring(L, -1, &n);
            std::string text(s, n);
            lua_pop(L, 2);
            // Quotes keep the string "12" apart from the number 12 in the log.
            return value.Type() == LUA_TSTRING ? "\"" + text + "\"" : text;
        }
        case LUA_TTABLE: {
            // The depth limit also ends a table that contains itself. Called with 4, the outer
            // table and three nested levels are opened, and a table below those prints as "{...}".
            if (depth <= 0) return "{...}";
            std::string text = "[";
            bool first = true;
            for (const lua::LuaRef& v : ModeScripts::Values(value)) {
                if (!first) text += ",";
                first = false;
                text += ValueText(v, depth - 1);
            }
            return text + "]";
        }
        default:
            return "?";
    }
}

// Another player's data reaches the log only while the battle debug log is on.
void LogTeamData(const lua::LuaRef& data) {
    // The test comes before ValueText, so the whole table walk is skipped when the log is off.
    if (!GameCtrl::LogDebug) return;
    // The engine log's information level (P::Log writes nothing).
    engine::Debug::Log("enemyData " + ValueText(data, 4));
}

// The first record of the list whose `key` equals id (nil when none or no list).
lua::LuaRef FindRecord(const lua::LuaRef& list, const char* key, std::int32_t id) {
    // Entries that are not tables are passed over, and the first match wins when an id occurs
    // twice.
    for (const lua::LuaRef& r : ModeScripts::Values(list))
        if (r.IsTable() && ModeScripts::Int(r, key) == id) return r;
    return {};
}

}  // namespace

// The row index is the squad size, and row 0 is both the empty squad and the answer for a size
// outside 1 to 9. The table is built on the first call and then kept, so the returned reference
// stays valid.
const std::vector<engine::Vector3>& EnemyManager::SquadOffsets(std::int32_t n) {
    RW_PATCH_STATIC(EnemyManager, SquadOffsets, n);
    static const std::vector<std::vector<engine::Vector3>> rows = [] {
        // Only x and z vary. The y of 1 is added to the slot position like the rest, so units
        // stand 1 above their slot's y.
        const auto v = [](float x, float z) { return engine::Vector3{x, 1.0f, z}; };
        return std::vector<std::vector<engine::Vector3>>{
            {},
            {v(0, 0)},
            {v(-0.8f, 0), v(0.8f, 0)},
            {v(0, 0.7f), v(-0.8f, -0.8f), v(0.8f, -0.8f)},
            {v(-0.8f, 0.7f), v(0.8f, 0.7f), v(-0.8f, -0.8f), v(0.8f, -0.8f)},
            {v(0, 0), v(-1.34f, 0), v(1.34f, 0), v(0, 1.2f), v(0, -1.2f)},
            {v(-1.34f, 0.7f), v(0, 0.7f), v(1.34f, 0.7f), v(-1.34f, -0.7f), v(0, -0.7f), v(1.34f, -0.7f)},
            {v(-1.34f, 1.2f), v(0, 1.2f), v(1.34f, 1.2f), v(-1.34f, 0), v(0, 0), v(1.34f, 0), v(0, -1.2f)},
            {v(-1.34f, 1.2f), v(0, 1.2f), v(1.34f, 1.2f), v(-1.34f, 0), v(0, 0), v(1.34f, 0), v(-0.8f, -1.2f),
             v(0.8f, -1.2f)},
            {v(-1.34f, 1.2f), v(0, 1.2f), v(1.34f, 1.2f), v(-1.34f, 0), v(0, 0), v(1.34f, 0),
             v(-1.34f, -1.2f), v(0, -1.2f), v(1.34f, -1.2f)},
        };
    }();
    // The range test comes first because n indexes rows directly. With n = 3 the squad has one
    // unit at z 0.7 and two at z -0.8, while 0 or 10 gives the empty row.
    return n >= 1 && n <= 9 ? rows[static_cast<std::size_t>(n)] : rows[0];
}

// Turns a slot number into a local position on the opponent's side. Numbers from GodSlotPos_47
// upward index enmeygodPos; lower ones go through GetSlotIdPlayerToEnemy to one of the player's
// slot objects, shifted along z. A missing controller or team gives the zero vector.
engine::Vector3 EnemyManager::OpponentSlotPosition(std::int32_t soltId) const {
    RW_PATCH(EnemyManager, OpponentSlotPosition, soltId);
    const GameCtrl* ctrl = GameCtrl::Instance();
    const FightTeam* team = FightTeam::Instance();
    if (!ctrl || !team) return {};
    if (soltId >= ctrl->GodSlotPos_47) {
        // The branch test makes the difference zero or more, so the cast to unsigned cannot wrap.
        // GodSlotPos_47 + 2 reads enmeygodPos[2], and a number past the list's end gives the zero
        // vector.
        const auto k = static_cast<std::size_t>(soltId - ctrl->GodSlotPos_47);
        return k < ctrl->enmeygodPos.size() ? ctrl->enmeygodPos[k] : engine::Vector3{};
    }
    float zOffset = 0.0f;
    const std::int32_t count = static_cast<std::int32_t>(team->slotPos.size());
    // std::clamp needs its upper bound not below its lower one, which the inner max ensures when
    // slotPos is empty. In that case g is 0, the test against count fails, and the result is
    // zOffset alone.
    const std::int32_t g =
        std::clamp(ctrl->GetSlotIdPlayerToEnemy(soltId, zOffset), 0, std::max(count - 1, 0));
    const engine::GameObject* slot = g < count ? team->slotPos[static_cast<std::size_t>(g)].Get() : nullptr;
    const engine::Vector3 at = slot ? slot->GetTransform()->LocalPosition() : engine::Vector3{};
    // zOffset is read only here, after the call above had its chance to set it.
    return at + engine::Vector3{0.0f, 0.0f, zOffset};
}

// Creates one slot's units. A hero is first noted in the team's record of fallen heroes, then the
// squad size is worked out and OnCreateSoldier runs once for each offset. A null row or a size
// outside 1 to 9 returns without calling the callback, so a caller that counts arrivals must not
// count such a slot.
void EnemyManager::CreatePVPSoldier(engine::Transform* trSpawn, const ::hero* tbHero, std::int32_t modelLv,
                                    std::int32_t soltId, std::int32_t degree, std::int32_t qualityLv,
                                    std::int32_t starLv, std::int32_t breachLv, const lua::LuaRef& weaponData,
                                    const HeroSkinCollection& skins, PVPSoldierCallback callback,
                                    float hp_percent) {
    RW_PATCH(EnemyManager, CreatePVPSoldier, trSpawn, tbHero, modelLv, soltId, degree, qualityLv, starLv,
             breachLv, weaponData, skins, callback, hp_percent);
    if (!tbHero) return;
    if (tbHero->type == 1)
        if (FightTeam* team = FightTeam::Instance()) {
            // The record keeps all that is needed to describe the hero later, and
            // FlowLinks::SetEnemyDeadData looks it up by the same hero id when the hero falls.
            // insert_or_assign makes a second spawn of that hero replace the earlier record.
            EnemeyDeadData dead;
            dead.SpawnTran = trSpawn;
            dead.HeroConfig = tbHero;
            dead.Level = modelLv;
            dead.SoltId = soltId;
            dead.Degree = degree;
            dead.Quality = qualityLv;
            dead.Star = starLv;
            dead.Breach = breachLv;
            dead.WeaponData = weaponData;
            dead.Skins = skins;
            team->EnemeyDeadHeroSoltIdList.insert_or_assign(tbHero->heroID, std::move(dead));
        }
    GameCtrl* ctrl = GameCtrl::Instance();
    // The smallest of three limits sets the squad: modelLv 12, numMax 9 and a slot limit of 6 give
    // 6 units. For this purpose modelLv acts as a number of units. Without a controller the slot
    // limit is 9, the largest row of SquadOffsets.
    const std::int32_t n = std::min({modelLv, tbHero->numMax, ctrl ? ctrl->SlotMaxUnitNum() : 9});
    if (n < 1 || n > 9) return;
    // The same callback goes to every unit, so a squad of five is meant to report five arrivals,
    // not one.
    for (const engine::Vector3& offset : SquadOffsets(n))
        OnCreateSoldier(offset, trSpawn, tbHero, modelLv, soltId, degree, qualityLv, starLv, breachLv,
                        weaponData, skins, callback, hp_percent);
}

// Creates a single unit at the slot position plus its squad offset. The model is requested from
// the pool, and placing, set-up and the report to the callback happen in the pool's callback. Each
// early return here answers with a null transform, which keeps the count in checkCreatAll moving.
void EnemyManager::OnCreateSoldier(engine::Vector3 _pos, engine::Transform* trSpawn, const ::hero* tbHero,
                                   std::int32_t modelLv, std::int32_t soltId, std::int32_t degree,
                                   std::int32_t qualityLv, std::int32_t starLv, std::int32_t breachLv,
                                   const lua::LuaRef& weaponData, const HeroSkinCollection& skins,
                                   const PVPSoldierCallback& callback, float hp_percent) {
    FightTeam* team = FightTeam::Instance();
    // Slots are numbered from 1: with nine slots, 1 to 9 are accepted while 0 and 10 are answered
    // with null.
    if (!team || soltId < 1 || soltId > static_cast<std::int32_t>(team->slotPos.size())) {
        if (callback) callback(nullptr);
        return;
    }
    std::string modelName = tbHero->model;
    if (tbHero->type == 1) {
        modelName = team->GetHeroCampModel(tbHero->model, tbHero->Id, true);
    } else if (tbHero->type == 2) {
        // The degree becomes part of the model name only above 1: degree 3 appends "3" and degree
        // 1 leaves the name as it is. The suffix goes on before ModelVariantName, which therefore
        // receives the full name.
        if (degree > 1) modelName += std::to_string(degree);
        modelName = GameCtrl::ModelVariantName(modelName);
    }
    // A slot at (2, 0, 5) with offset (-0.8, 1, 0) gives (1.2, 1, 5), relative to the spawn root.
    const engine::Vector3 local = OpponentSlotPosition(soltId) + _pos;
    // A unit with no health left is not created. A hero whose row names a tombstone effect leaves
    // a tombstone instead, and the caller still gets its null answer.
    if (hp_percent <= 0.0f) {
        if (tbHero->type == 1 && tbHero->tombstoneEffect1 > 0)
            team->TryCreateTombstone(tbHero->tombstoneEffect1, trSpawn, false, tbHero->Id);
        if (callback) callback(nullptr);
        return;
    }
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        if (callback) callback(nullptr);
        return;
    }
    // The root and the manager are held through Ref and read back in the callback, because either
    // may be gone by the time the model is handed over.
    engine::Ref<engine::Transform> root = trSpawn;
    engine::Ref<EnemyManager> self = this;
    auto shownSkins = std::make_shared<HeroSkinCollection>(skins);
    // The [=] capture copies the objects behind the reference parameters, so the callback does not
    // rely on the caller's variables. tbHero is copied as a bare pointer, so the row itself must
    // outlive the request.
    pool->GetModelFromPoolSync(
        modelName, "Enemy", engine::Owned(this, [=](engine::GameObject* go) {
            engine::Transform* parent = root.Get();
            EnemyManager* manager = self.Get();
            // A model that arrives without its root or manager is destroyed rather than left in
            // the scene, and the arrival is still reported as null.
            if (!go || !parent || !manager) {
                if (go) engine::Destroy(go);
                if (callback) callback(nullptr);
                return;
            }
            IReplayLinks& replay = BattleLinks::Replay();
            engine::Transform* tr = go->GetTransform();
            // The parent is set first because the position and angles that follow are local to it.
            // The replay is told of the parent and of the activation right after each takes
            // effect.
            tr->SetParent(parent, false);
            replay.UpdateParent(go);
            tr->SetLocalPosition(local);
            tr->SetLocalEulerAngles(manager->defAngles);
            Enemy* enemy = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
            go->SetActive(true);
            replay.RecordActive(go);
            if (enemy) {
                // A pooled object may have been used before, so its old state is cleared before
                // the new data goes in.
                enemy->Clear();
                // Slots are taken in rows of five, three units apart: slots 1 to 5 give 3, 6, 9,
                // 12 and 15, and slot 6 starts again at 3. The multiples of five need their own
                // case because their remainder is 0.
                const std::int32_t column = soltId % 5 == 0 ? 15 : (soltId % 5) * 3;
                // The key hash is built from the same model name and "Enemy" label as the pool
                // request, so the two must be changed together.
                enemy->InitPVPData(tbHero, modelName,
                                   PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, "Enemy")),
                                   column, soltId, local, modelLv, degree, qualityLv, starLv, breachLv,
                                   weaponData, shownSkins, hp_percent, CharacterHpType::None);
            }
            // Compares world z, not the local position set above. The spawn methods here reset
            // furthestEnemyPos to zero first, so after a reset only a unit with z above 0 moves
            // it, and on equal z the earlier unit stays.
            if (tr->Position().z > manager->furthestEnemyPos.z) manager->furthestEnemyPos = tr->Position();
            // The report comes last, so a caller told that the team stands finds the units set up
            // and furthestEnemyPos up to date.
            if (callback) callback(tr);
        }));
}

// Counts one arrival and runs the waiting callback once the counted total is reached. Null
// arrivals count as well, otherwise one unit that could not be created would hold back the
// callback for the whole team.
void EnemyManager::checkCreatAll(engine::Transform* _tran) {
    RW_PATCH(EnemyManager, checkCreatAll, _tran);
    (void)_tran;  // which unit arrived does not matter: only how many
    ++pvpEnemyOverNum;
    // std::exchange empties creatEnmeyBack before the stored function runs. It therefore runs
    // once, and if it starts another spawn, the callback stored by that spawn is not wiped
    // afterwards.
    if (pvpEnemyOverNum >= pvpEnemyNum && creatEnmeyBack) std::exchange(creatEnmeyBack, nullptr)();
}

// Works in two passes over the opponent's entries: the first adds up the units to expect, the
// second creates them. Arrivals may be reported while the second pass is still running, so the
// total must be complete first, or the callback would run after the first slot. A hero and a squad
// of five make a total of six.
void EnemyManager::SpawnPVPEnemies(engine::Transform* trSpawn, std::int32_t round,
                                   std::function<void()> callback) {
    RW_PATCH(EnemyManager, SpawnPVPEnemies, trSpawn, round, callback);
    Enemy::CleanCachedAttr();
    // Counters and callback are replaced before anything is created. A callback still waiting from
    // an earlier call is dropped without being run.
    pvpEnemyNum = 0;
    pvpEnemyOverNum = 0;
    creatEnmeyBack = std::move(callback);
    furthestEnemyPos = {};
    monsterBoss = nullptr;
    PvpheroLeaderLevDic.clear();
    ClearSpawnRoot(trSpawn);
    const GameCtrl* ctrl = GameCtrl::Instance();
    const GT type = ctrl ? ctrl->gameType() : GT::None;
    const lua::LuaRef mgr = ModeScripts::Table("PVPMgr");
    const lua::LuaRef match = ModeScripts::Field(mgr, "pvpMatchData");
    const lua::LuaRef guard = ModeScripts::Field(match, "guardBattle");
    // PVP reads guardBattle as the team itself. SuperPVP and Record read one team per round from
    // it under a text key counted from 1, so round 0 reads "1". For other game types entries stays
    // nil, the team is empty, and the callback runs at the end.
    lua::LuaRef entries;
    if (type == GT::PVP)
        entries = guard;
    else if (type == GT::SuperPVP || type == GT::Record)
        entries = ModeScripts::Field(guard, std::to_string(round + 1));
    m_opponentUserId = ModeScripts::Int(match, "guardUserId");
    LogTeamData(entries);
    // The fallback of 9 matches the one in CreatePVPSoldier. Both places must reach the same squad
    // size, or the expected total would differ from the arrivals.
    const std::int32_t slotMax = ctrl ? GameCtrl::Instance()->SlotMaxUnitNum() : 9;
    struct Slot {
        lua::LuaRef entry;
        const ::hero* row;
        std::int32_t units;  // the units this entry is counted for
    };
    std::vector<Slot> slots;
    for (const lua::LuaRef& e : ModeScripts::Values(entries)) {
        if (!e.IsTable()) continue;
        const std::int32_t id = ModeScripts::Int(e, "id");
        if (id < 1) continue;
        const ::hero* row = DataManager::Instance().GetHeroById(id, 0, true);
        if (!row) continue;
        // Level 7 with numMax 5 and a slot limit of 9 counts five soldiers, while a hero with the
        // same numbers counts as one.
        const std::int32_t n = std::min({ModeScripts::Int(e, "lv"), row->numMax, slotMax});
        // A squad of 0 (or beyond 9) places nothing and is counted as nothing.
        const std::int32_t units = n < 1 || n > 9 ? 0 : row->type == 1 ? 1 : n;
        pvpEnemyNum += units;
        slots.push_back({e, row, units});
    }
    const lua::LuaRef heroes = ModeScripts::Field(match, "userHero");
    const lua::LuaRef soldiers = ModeScripts::Field(match, "userSoldier");
    const auto done = [this](engine::Transform* t) { checkCreatAll(t); };
    for (const Slot& s : slots) {
        // These slots added nothing to the total, so they must not report an arrival either.
        if (s.units == 0) continue;
        const std::int32_t id = ModeScripts::Int(s.entry, "id");
        const std::int32_t lv = ModeScripts::Int(s.entry, "lv");
        const std::int32_t seat = ModeScripts::Int(s.entry, "seat");
        const bool isHero = s.row->type == 1;
        const lua::LuaRef detail =
            isHero ? FindRecord(heroes, "heroId", id) : FindRecord(soldiers, "soldierId", id);
        if (detail.IsNil()) {
            // No detail record (or no list of them): the entry is done without units.
            pvpEnemyOverNum += s.units - 1;
            // The call adds the last unit of the entry: for a squad of five, four are added above
            // and one here, so the completion test sees the whole squad.
            checkCreatAll(nullptr);
            continue;
        }
        if (isHero) {
            const std::int32_t heroSkin = ModeScripts::Int(detail, "heroSkin");
            // Stored before the hero is created, so that FlowLinks::PvpheroLeaderLev can already
            // answer for it during set-up.
            PvpheroLeaderLevDic[id] = ModeScripts::Int(detail, "commanderLv");
            std::string skinText;
            // The script function is optional, and an error in it is only logged. The hero is then
            // created without skin text from the scripts.
            try {
                if (ScriptCall::Has("PVPMgr", "GetPvpEenemySkinInfoStr"))
                    skinText = ScriptCall::Call<std::string>("PVPMgr", "GetPvpEenemySkinInfoStr", id);
            } catch (const std::exception& e) {
                P::LogException(e);
            }
            HeroSkinCollection skins(id);
            // Skin text that cannot be parsed falls back to Value0, so bad skin data costs the
            // hero its look and not its place in the team.
            try {
                skins = HeroSkinCollection::Parse(id, heroSkin, skinText);
            } catch (const std::exception& e) {
                P::LogError("SpawnPVPEnemies: hero " + std::to_string(id) + " skins \"" + skinText +
                            "\": " + e.what());
                skins = HeroSkinCollection::Value0();
            }
            lua::LuaRef weapon;
            // If the script fails, weapon stays nil and the hero is still created.
            try {
                weapon = GetEnemyPlayerGodWeaponData(ModeScripts::Int(detail, "weaponId"),
                                                     ModeScripts::Int(detail, "weaponLevel"),
                                                     ModeScripts::Text(detail, "weaponUpInfo"));
            } catch (const std::exception& e) {
                P::LogException(e);
            }
            // The first pass looked the hero up with skin 0; this lookup uses the skin worn. If
            // there is no such row, the one from the first pass serves.
            const ::hero* row = DataManager::Instance().GetHeroById(id, heroSkin, true);
            CreatePVPSoldier(trSpawn, row ? row : s.row, lv, seat, 1, ModeScripts::Int(detail, "heroQuality"),
                             ModeScripts::Int(detail, "heroStar"), ModeScripts::Int(detail, "heroStep"),
                             weapon, skins, done, 1.0f);
        } else {
            // For soldiers soldierSteps is the degree, which picks the model name, and
            // soldierGrade is the quality. Star 1, breach 0, a nil weapon and Value0 fill the
            // places that only heroes have data for.
            CreatePVPSoldier(trSpawn, s.row, lv, seat, ModeScripts::Int(detail, "soldierSteps"),
                             ModeScripts::Int(detail, "soldierGrade"), 1, 0, lua::LuaRef(),
                             HeroSkinCollection::Value0(), done, 1.0f);
        }
    }
    // Nothing counted (an empty team), or everything already there: the callback once.
    if (pvpEnemyOverNum >= pvpEnemyNum && creatEnmeyBack) std::exchange(creatEnmeyBack, nullptr)();
}

// Creates a team whose entries already hold every value, so there is no search for detail records.
// Nothing is counted and no callback is passed. With wornSkin false the entry's heroSkin is
// ignored and 0 goes to the skin parser, while heroSkinIds is read either way.
void EnemyManager::SpawnTeamEntries(engine::Transform* trSpawn, const lua::LuaRef& entries, bool wornSkin) {
    for (const lua::LuaRef& e : ModeScripts::Values(entries)) {
        if (!e.IsTable()) continue;
        const lua::LuaRef heroRow = ModeScripts::Field(e, "tbHero");
        const ::hero* row = nullptr;
        // A value that cannot be turned into a row is logged and row stays null, which skips this
        // entry and lets the rest of the team go on.
        try {
            // The row itself, or a table of its columns.
            if (heroRow.IsTable())
                row = DataManager::Instance().GetHeroById(ModeScripts::Int(heroRow, "Id"), 0, true);
            else if (!heroRow.IsNil())
                row = heroRow.As<const ::hero*>();
        } catch (const std::exception& ex) {
            P::LogException(ex);
        }
        if (!row) continue;
        HeroSkinCollection skins(row->Id);
        const std::string skinIds = ModeScripts::Text(e, "heroSkinIds");
        try {
            skins =
                HeroSkinCollection::Parse(row->Id, wornSkin ? ModeScripts::Int(e, "heroSkin") : 0, skinIds);
        } catch (const std::exception& ex) {
            P::LogError("opponent hero " + std::to_string(row->Id) + " skins \"" + skinIds +
                        "\": " + ex.what());
            skins = HeroSkinCollection::Value0();
        }
        CreatePVPSoldier(trSpawn, row, ModeScripts::Int(e, "lv"), ModeScripts::Int(e, "seat"),
                         ModeScripts::Int(e, "degree"), ModeScripts::Int(e, "qualityLv"),
                         ModeScripts::Int(e, "starLv"), ModeScripts::Int(e, "breachLv"),
                         ModeScripts::Field(e, "weaponData"), skins, nullptr, 1.0f);
    }
}

// The team is read from Player.robCityEnemyData: ownerId names the opponent and "battle" holds the
// entries. The furthest position is cleared before the spawn because each new unit can only raise
// it.
void EnemyManager::SpawnRobCityEnemies(engine::Transform* trSpawn) {
    RW_PATCH(EnemyManager, SpawnRobCityEnemies, trSpawn);
    furthestEnemyPos = {};
    monsterBoss = nullptr;
    ClearSpawnRoot(trSpawn);
    const lua::LuaRef data = ModeScripts::Field(ModeScripts::Table("Player"), "robCityEnemyData");
    m_opponentUserId = ModeScripts::Int(data, "ownerId");
    LogTeamData(data);
    SpawnTeamEntries(trSpawn, ModeScripts::Field(data, "battle"), false);
}

// Takes the entries from the caller instead of a script table and uses each hero's worn skin.
// m_opponentUserId is not set here and keeps its earlier value.
void EnemyManager::SpawnWorldRobCityEnemies(engine::Transform* trSpawn, const lua::LuaRef& battleData) {
    RW_PATCH(EnemyManager, SpawnWorldRobCityEnemies, trSpawn, battleData);
    furthestEnemyPos = {};
    monsterBoss = nullptr;
    ClearSpawnRoot(trSpawn);
    LogTeamData(battleData);
    SpawnTeamEntries(trSpawn, battleData, true);
}

// Follows the same steps as SpawnWorldRobCityEnemies. Each unit's level comes from the "lv" of its
// own entry.
void EnemyManager::SpawnNeutralPlayerTownEnemies(engine::Transform* trSpawn, std::int32_t modelLv,
                                                 const lua::LuaRef& fightTeamData) {
    RW_PATCH(EnemyManager, SpawnNeutralPlayerTownEnemies, trSpawn, modelLv, fightTeamData);
    furthestEnemyPos = {};
    monsterBoss = nullptr;
    ClearSpawnRoot(trSpawn);
    LogTeamData(fightTeamData);
    SpawnTeamEntries(trSpawn, fightTeamData, true);
}

// A script error is not caught here: SpawnPVPEnemies wraps the call and goes on with a nil weapon,
// and another caller has to do likewise.
lua::LuaRef EnemyManager::GetEnemyPlayerGodWeaponData(std::int32_t weaponId, std::int32_t weaponLv,
                                                      const std::string& weaponUpInfo) {
    RW_PATCH(EnemyManager, GetEnemyPlayerGodWeaponData, weaponId, weaponLv, weaponUpInfo);
    return ScriptCall::Call<lua::LuaRef>("EnhanceDataMgr", "ReadWeaponData", weaponId, weaponLv,
                                         weaponUpInfo);
}

lua::LuaRef EnemyManager::GetEnemyAIGodWeaponData(std::int32_t modelId, const std::string& weaponLv,
                                                  std::int32_t entryNum, const std::string& entryId) {
    RW_PATCH(EnemyManager, GetEnemyAIGodWeaponData, modelId, weaponLv, entryNum, entryId);
    return ScriptCall::Call<lua::LuaRef>("EnhanceDataMgr", "GenerateAIWeapon", modelId, weaponLv, entryNum,
                                         entryId);
}

// The weapon attribute and extra skills are FightTeamSources' queries, which the units' attribute
// set-up asks too: one copy of the script calls.
float EnemyManager::GetEnemyGodWeaponAttrs(std::int32_t modelId, AttrEnum attr,
                                           const lua::LuaRef& weaponData) {
    RW_PATCH(EnemyManager, GetEnemyGodWeaponAttrs, modelId, attr, weaponData);
    return FightTeamSources::Instance().GetEnemyGodWeaponAttrs(modelId, attr, weaponData);
}

// No skills (the scripts answering anything but a list) adds nothing, as an empty list does.
std::optional<std::vector<SkillLevel>> EnemyManager::GetEnemyAddSkill(std::int32_t modelId,
                                                                      std::int32_t starOrDegree,
                                                                      std::int32_t qualityLv,
                                                                      const lua::LuaRef& weaponData,
                                                                      std::int32_t showId) {
    RW_PATCH(EnemyManager, GetEnemyAddSkill, modelId, starOrDegree, qualityLv, weaponData, showId);
    return FightTeamSources::Instance().GetEnemyAddSkill(modelId, starOrDegree, qualityLv, weaponData,
                                                         showId);
}
