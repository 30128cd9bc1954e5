// FightTeam: the god units of a battle found by side and model, the scripts' god-hero record per
// side and round, the replay records of the god heroes' cool-down and energy, and the god skins
// shown on formation models.

#include <algorithm>
#include <exception>
#include <optional>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"
#include "battle/flow/flow_scripts.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "config/data_manager.h"
#include "config/generated/records/skin.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace {

// Replay event numbers of the god heroes' summon energy and cool-down.
constexpr std::int32_t kFightGodUpdateActiveEnergy = 29;
constexpr std::int32_t kUpdateGodHeroCdTime = 33;
// Slot status that AddGodHero requires before it looks at the model standing there.
constexpr std::int32_t kSlotHasModel = 2;
// Model type that AddGodHero accepts; its modelTid is then compared with the hero id.
constexpr std::int32_t kHeroModel = 1;

// Null when the side has no spawn root or, for enemies, no controller exists. Both searches below
// treat that as nothing found.
engine::Transform* SideRoot(const FightTeam& team, bool isHero) {
    if (isHero) return team.playerSpawn.Get();
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl ? ctrl->enemySpawn.Get() : nullptr;
}

// An int32 field of a script table; 0 when absent or not a whole number.
std::int32_t TableInt(const lua::LuaRef& table, const char* key) {
    // Lets callers pass an empty reference, as FlowLinks::GetGodCharacter does when a nested table
    // is absent.
    if (!table.IsTable()) return 0;
    const lua::LuaRef v = table.Get(key);
    if (v.Type() != LUA_TNUMBER) return 0;
    return v.As<std::int32_t>();
}

}  // namespace

// The flag changes what is counted. False gives the plain number of children under the spawn root,
// whatever they are; true counts only children with a cached Hero that is not a god. With five
// children, one a god and one without a Hero, the results are 5 and 3.
std::int32_t FightTeam::GetExistCountByHero(bool _eliminateGod) {
    RW_PATCH(FightTeam, GetExistCountByHero, _eliminateGod);
    engine::Transform* root = playerSpawn.Get();
    if (!root) return 0;
    if (!_eliminateGod) return root->ChildCount();
    std::int32_t n = 0;
    for (int i = 0; i < root->ChildCount(); ++i) {
        Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(root->GetChild(i)->GetGameObject());
        if (hero && !hero->IsGod()) ++n;
    }
    return n;
}

// Walks the side's children from the last to the first, so if several match, the one with the
// highest child index wins. Children without a cached T are passed over, and null means no match.
template <class T>
T* FightTeam::FindGodCharacter(bool _isHero, std::int32_t _modelId) {
    RW_PATCH_TEMPLATE(FightTeam, FindGodCharacter, (T), _isHero, _modelId);
    engine::Transform* root = SideRoot(*this, _isHero);
    if (!root) return nullptr;
    for (int i = root->ChildCount() - 1; i >= 0; --i) {
        T* unit = FastCasterCacheExtend::FastGetCache<T>(root->GetChild(i)->GetGameObject());
        if (unit && unit->IsGod() && unit->ModelId() == _modelId) return unit;
    }
    return nullptr;
}

// The same backward walk without the model id: the last god among the children is returned.
template <class T>
T* FightTeam::FindGodCharacterByAll(bool _isHero) {
    RW_PATCH_TEMPLATE(FightTeam, FindGodCharacterByAll, (T), _isHero);
    engine::Transform* root = SideRoot(*this, _isHero);
    if (!root) return nullptr;
    for (int i = root->ChildCount() - 1; i >= 0; --i) {
        T* unit = FastCasterCacheExtend::FastGetCache<T>(root->GetChild(i)->GetGameObject());
        if (unit && unit->IsGod()) return unit;
    }
    return nullptr;
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here. A new unit type needs its own two lines.
template Hero* FightTeam::FindGodCharacter<Hero>(bool, std::int32_t);
template Enemy* FightTeam::FindGodCharacter<Enemy>(bool, std::int32_t);
template Hero* FightTeam::FindGodCharacterByAll<Hero>(bool);
template Enemy* FightTeam::FindGodCharacterByAll<Enemy>(bool);

// Fixes the unit type to its side: Hero goes with true and Enemy with false, as the flag alone
// decides which root is searched.
Hero* FightTeam::GetGodCharacterByHero(std::int32_t _modelId) {
    RW_PATCH(FightTeam, GetGodCharacterByHero, _modelId);
    return FindGodCharacter<Hero>(true, _modelId);
}

Enemy* FightTeam::GetGodCharacterByEnemy(std::int32_t _modelId) {
    RW_PATCH(FightTeam, GetGodCharacterByEnemy, _modelId);
    return FindGodCharacter<Enemy>(false, _modelId);
}

// Asks the scripts for the god-hero table of this side and its current round. A closed
// environment, a missing table or function, or a script error all end in an empty reference, so
// callers must test the result before reading it.
lua::LuaRef FightTeam::GetGodCharacter(bool _isHero) {
    RW_PATCH(FightTeam, GetGodCharacter, _isHero);
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return {};
    try {
        // Kept in a member once found, so later calls skip the lookup through DataCenter.
        if (!mLuaGodHeroModel.IsTable()) {  // read again while the scripts have none yet
            const lua::LuaRef dataCenter = env->Global("DataCenter");
            if (dataCenter.IsTable()) mLuaGodHeroModel = dataCenter.Get("godHeroModel");
        }
        if (!mLuaGodHeroModel.IsTable()) return {};
        const lua::LuaRef fn = mLuaGodHeroModel.Get("GetGodHeroVo");
        if (!fn.IsFunction()) return {};
        // The script function takes the side inverted: true stands for the enemy here.
        return fn.Call<lua::LuaRef>(GetCurGameTypeRound(_isHero), !_isHero);
    } catch (const std::exception& e) {
        P::LogException(e);
        return {};
    }
}

void FightTeam::RecordGodHeroCdTimeEvent(std::int32_t _time, bool _isHero) {
    RW_PATCH(FightTeam, RecordGodHeroCdTimeEvent, _time, _isHero);
    // The values are captured by copy, so the recorder may run the lambda after this call has
    // returned. Their order is time, then side.
    BattleLinks::Replay().RecordValuesEvent([_time, _isHero]() -> std::optional<RecordedEvent> {
        return RecordedEvent{nullptr, kUpdateGodHeroCdTime, {_time, _isHero}};
    });
}

void FightTeam::RecordEventByEnergy(bool _isHero, std::int32_t _energy) {
    RW_PATCH(FightTeam, RecordEventByEnergy, _isHero, _energy);
    // The side comes first here, the reverse of the cool-down event; keep each order, since the
    // values are stored by position.
    BattleLinks::Replay().RecordValuesEvent([_isHero, _energy]() -> std::optional<RecordedEvent> {
        return RecordedEvent{nullptr, kFightGodUpdateActiveEnergy, {_isHero, _energy}};
    });
}

// Notes the skin as owned, then refreshes the formation model of the skin's hero, if one stands
// there. bFromMain only decides whether the skin is also remembered in ownLastSkinId.
void FightTeam::AddGodHero(std::int32_t skinId, bool bFromMain) {
    RW_PATCH(FightTeam, AddGodHero, skinId, bFromMain);
    if (bFromMain) ownLastSkinId = skinId;
    AddGodSkin(skinId);
    const auto& skins = DataManager::Instance().skinData;
    // Skin ids start at 1 and rows at 0, so skin 7 is row 6. An id of 0 would wrap to a huge
    // index, but the skinId < 1 test comes first and rejects it.
    const std::size_t index = static_cast<std::size_t>(skinId) - 1;
    if (skinId < 1 || !skins || index >= skins->size() || !(*skins)[index]) {
        P::LogError("AddGodHero: no skin row at " + std::to_string(skinId));
        return;
    }
    const std::int32_t heroId = (*skins)[index]->heroId;
    // Bounded by both lists, since they may differ in length.
    for (std::size_t i = 0; i < slotPos.size() && i < slotTemplate.size(); ++i) {
        const GridTemplate* grid = slotTemplate[i].get();
        ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        // The pointers are tested first, then the status and type, so modelTid is compared only
        // for a slot that holds a hero model.
        if (!slot || !model || slot->status != kSlotHasModel || model->modelType != kHeroModel ||
            model->modelTid != heroId)
            continue;
        // Builds the model again for the same hero, handing its own level, degree, quality, star
        // and breach values back in so that they are kept. Only the first matching slot is
        // rebuilt, as the return below ends the search.
        model->InitModels(heroId, 0, false, model->modelLv, model->modelDegree, model->modelQualityLv,
                          model->modelStarLv, model->modelBreachLv, nullptr, false);
        return;
    }
}

// Keeps each id once, in the order of first adding; adding a known skin again changes nothing.
void FightTeam::AddGodSkin(std::int32_t skinId) {
    RW_PATCH(FightTeam, AddGodSkin, skinId);
    if (std::find(godSkinIdList.begin(), godSkinIdList.end(), skinId) == godSkinIdList.end())
        godSkinIdList.push_back(skinId);
}

// Turns the script table into a plain record for the battle code. No team, no table or no heroId
// gives nullopt, while other missing fields only become 0: a table with just heroId 5 yields hero
// 5 with quality 0 and camp 0.
std::optional<IBattleFlowLinks::GodHeroRecord> FlowLinks::GetGodCharacter(bool isHero) {
    FightTeam* team = FightTeam::Instance();
    if (!team) return std::nullopt;
    const lua::LuaRef vo = team->GetGodCharacter(isHero);
    if (!vo.IsTable() || vo.Get("heroId").IsNil()) return std::nullopt;
    try {
        GodHeroRecord record;
        record.heroId = TableInt(vo, "heroId");
        record.heroQuality = TableInt(vo, "heroQuality");
        const lua::LuaRef trunk = vo.Get("trunkVo");
        // campInfo is nested in trunkVo, so the outer table is tested before it is indexed. If it
        // is absent, the empty reference makes campId 0.
        const lua::LuaRef camp = trunk.IsTable() ? trunk.Get("campInfo") : lua::LuaRef();
        record.campId = TableInt(camp, "campId");
        return record;
    } catch (const std::exception& e) {
        P::LogException(e);
        return std::nullopt;
    }
}

// The search templates are not bound themselves; scripts reach FindGodCharacter through the two
// typed getters.
void BindGodSummonScripts(ScriptBinder& b) {
    b.Class<FightTeam>()
        .Method("GenerateCharacter", &FightTeam::GenerateCharacter)
        .Method("GetBronPos", &FightTeam::GetBronPos)
        .Method("GetExistCountByHero", &FightTeam::GetExistCountByHero)
        .Method("GetGodCharacterByHero", &FightTeam::GetGodCharacterByHero)
        .Method("GetGodCharacterByEnemy", &FightTeam::GetGodCharacterByEnemy)
        .Method("GetGodCharacter", &FightTeam::GetGodCharacter)
        .Method("RecordGodHeroCdTimeEvent", &FightTeam::RecordGodHeroCdTimeEvent)
        .Method("RecordEventByEnergy", &FightTeam::RecordEventByEnergy)
        .Method("AddGodHero", &FightTeam::AddGodHero)
        .Method("AddGodSkin", &FightTeam::AddGodSkin);
}
