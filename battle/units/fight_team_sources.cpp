/*
 * Gathers what a unit's attributes, skills and looks draw from outside the battle code: most
 * questions are passed to Lua manager tables by name, and the ids that come back are looked up in
 * the config records. One shared instance answers them and can be swapped for a fresh one by
 * Reset. Skin bonuses are computed here from config rows. Enemy amendments work in two stages:
 * SetAmendatoryAttribute collects them, then RefreshEnemyAmendatoryAttribute applies them to the
 * enemies standing under the spawn node and empties the tables. Attribute getters that take
 * attrNum receive the running value from the caller.
 */
#include "battle/units/fight_team_sources.h"

#include <memory>

#include "battle/units/attr_steps.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "config/data_manager.h"
#include "config/generated/records/exclusive_skill_amendment.h"
#include "config/generated/records/heroshow_level.h"
#include "config/generated/records/runeWords_skill.h"
#include "config/generated/records/type_exclusive_skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_stack.h"
#include "script/script_call.h"

namespace {

// Hands out the owning pointer by reference so that Reset can replace the object. NoDestructor
// keeps the pointer from being torn down at process exit, when the Lua state its references belong
// to may already be gone.
std::unique_ptr<FightTeamSources>& SourcesSlot() {
    static NoDestructor<std::unique_ptr<FightTeamSources>> slot(std::make_unique<FightTeamSources>());
    return slot.get();
}

// The entries of a script list (a table from 1, or a list object from 0) as ints.
std::vector<std::int32_t> IntList(const lua::LuaRef& list) {
    std::vector<std::int32_t> out;
    // A script that returns nil means no entries, not an error.
    if (list.IsNil()) return out;
    if (list.IsTable()) {
        // Only the values are kept; the keys are dropped, so the result follows the order in which
        // TablePairs yields them.
        for (const auto& [k, v] : AttrSteps::TablePairs(list)) {
            (void)k;
            out.push_back(static_cast<std::int32_t>(v));
        }
        return out;
    }
    return list.As<std::vector<std::int32_t>>();
}

// A script list of {id, level} tables, in order.
std::vector<SkillLevel> SkillLevels(const lua::LuaRef& list) {
    std::vector<SkillLevel> out;
    if (!list.IsTable()) return out;
    // Lua lists start at 1 and carry no length here, so the first entry that is not a table ends
    // the walk: with tables at 1, 2 and 4, the result holds two entries.
    for (std::int32_t i = 1;; ++i) {
        lua_State* L = list.State();
        list.Push(L);
        // The list lies on top of the stack, so index -1 addresses it and its entry is pushed
        // above it. The reference is taken from the top before both values are popped, which
        // leaves the stack as it was on every turn. The raw read bypasses metatables.
        lua_rawgeti(L, -1, i);
        lua::LuaRef entry(L, -1);
        lua_pop(L, 2);
        if (!entry.IsTable()) break;
        const lua::LuaRef id = entry.Get("id");
        const lua::LuaRef level = entry.Get("level");
        // A missing id or level becomes 0 and the entry is still kept, so positions in the result
        // match those in the script's list.
        out.push_back({id.IsNil() ? 0 : id.As<std::int32_t>(), level.IsNil() ? 0 : level.As<std::int32_t>()});
    }
    return out;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t v) {
    for (std::int32_t x : list)
        if (x == v) return true;
    return false;
}

// The skins the skin bonuses read: the player's own for its heroes, else the given ones.
HeroSkinCollection SkinsOf(std::int32_t heroId, const HeroSkinCollection* given, bool isHero) {
    // For the player's own heroes the given collection is ignored, even when there is one.
    if (isHero) return DataManager::Instance().GetSelfHeroShowInfoListById(heroId);
    // Null stands for a unit without skins and gives an empty collection, so the callers' loops
    // leave the value unchanged.
    return given ? *given : HeroSkinCollection();
}

// Looks the function up once and keeps it in the slot for later calls. A failed lookup throws and
// leaves no function in the slot, so the next call searches again; a function replaced in the
// script table after a successful lookup is not noticed.
lua::LuaRef Cached(lua::LuaRef& slot, std::string_view table, std::string_view function) {
    if (!slot.IsFunction()) slot = ScriptCall::Find(table, function);
    if (!slot.IsFunction())
        throw lua::LuaException("script function " + std::string(table) + "." + std::string(function) +
                                " not found");
    return slot;
}

}  // namespace

// The reference lasts until the next Reset; holding it across one leaves it dangling.
FightTeamSources& FightTeamSources::Instance() {
    return *SourcesSlot();
}

void FightTeamSources::Reset() {
    // The new object is built before the old one is destroyed, so the slot does not become empty
    // in between.
    SourcesSlot() = std::make_unique<FightTeamSources>();
}

// The attribute crosses to the script as its number, here and in the getters below, so renumbering
// AttrEnum would silently change what the scripts are asked for.
float FightTeamSources::GetGodWeaponAttrs(std::int32_t modelId, AttrEnum attr) {
    RW_PATCH(FightTeamSources, GetGodWeaponAttrs, modelId, attr);
    return ScriptCall::Call<float>("EnhanceDataMgr", "GetGeneralWeaponAttribute", modelId,
                                   static_cast<std::int32_t>(attr));
}

float FightTeamSources::GetBondSkillAttrs(std::int32_t modelId, AttrEnum attr, float attrNum) {
    RW_PATCH(FightTeamSources, GetBondSkillAttrs, modelId, attr, attrNum);
    return ScriptCall::Call<float>("BondSkillManager", "GetAttributesAddNum", modelId,
                                   static_cast<std::int32_t>(attr), attrNum);
}

float FightTeamSources::GetAttributesByHeroID(std::int32_t modelId, AttrEnum attr, float attrNum) {
    RW_PATCH(FightTeamSources, GetAttributesByHeroID, modelId, attr, attrNum);
    return ScriptCall::Call<float>("BondSkillManager", "GetAttributesByHeroID", modelId,
                                   static_cast<std::int32_t>(attr), attrNum);
}

std::int32_t FightTeamSources::GetRuneMaxQuality(std::int32_t heroid) {
    RW_PATCH(FightTeamSources, GetRuneMaxQuality, heroid);
    return ScriptCall::Call<std::int32_t>("RuneMgr", "CheckHeroMaxRunewordQuality", heroid);
}

std::string FightTeamSources::GetHeroCampModel(const std::string& modelName, std::int32_t id, bool isEnemy) {
    RW_PATCH(FightTeamSources, GetHeroCampModel, modelName, id, isEnemy);
    return ScriptCall::Call<std::string>("HeroTrunkMgr", "GetCampModel", modelName, id, isEnemy);
}

float FightTeamSources::GetEquipAttrs(std::int32_t modelId, AttrEnum attr, float attrNum, bool isHero) {
    RW_PATCH(FightTeamSources, GetEquipAttrs, modelId, attr, attrNum, isHero);
    return ScriptCall::Call<float>("EquipManager", "GetAttributesAddNum", modelId,
                                   static_cast<std::int32_t>(attr), attrNum, isHero);
}

std::vector<std::int32_t> FightTeamSources::GetEquipBuffs(std::int32_t modelId, bool isHero) {
    RW_PATCH(FightTeamSources, GetEquipBuffs, modelId, isHero);
    return IntList(ScriptCall::Call<lua::LuaRef>("EquipManager", "GetBuffList", modelId, isHero));
}

float FightTeamSources::GetAllianceSkillAttrs(std::int32_t modelId, AttrEnum attr, float attrNum,
                                              bool isHero) {
    RW_PATCH(FightTeamSources, GetAllianceSkillAttrs, modelId, attr, attrNum, isHero);
    return ScriptCall::Call<float>("AllianceSkillMgr", "GetAttributesAddNum", modelId,
                                   static_cast<std::int32_t>(attr), attrNum, isHero);
}

std::vector<SkillLevel> FightTeamSources::GetModelAddSkill(std::int32_t modelId, std::int32_t showId) {
    RW_PATCH(FightTeamSources, GetModelAddSkill, modelId, showId);
    return SkillLevels(ScriptCall::Call<lua::LuaRef>("EnhanceDataMgr", "GetHeroNewSkills", modelId, showId));
}

// Takes the ids from GetModelAddSkill and drops the levels; order and duplicates stay as the
// script gave them.
std::vector<std::int32_t> FightTeamSources::GetModelAddSkillSingle(std::int32_t modelId,
                                                                   std::int32_t showId) {
    RW_PATCH(FightTeamSources, GetModelAddSkillSingle, modelId, showId);
    std::vector<std::int32_t> ids;
    for (const SkillLevel& s : GetModelAddSkill(modelId, showId))
        ids.push_back(s.id);
    return ids;
}

const skill* FightTeamSources::GetGodEquipSkill(std::int32_t modelId, bool isHero) {
    RW_PATCH(FightTeamSources, GetGodEquipSkill, modelId, isHero);
    // The optional lets the script answer nil for no skill, which becomes null here without a
    // config lookup.
    const auto id = ScriptCall::Call<std::optional<std::int32_t>>("GodEquipManager", "GetSkillIdWihtHeroId",
                                                                  modelId, isHero);
    return id ? DataManager::Instance().GetSkillById(*id) : nullptr;
}

const skill* FightTeamSources::GetGemSkillID(std::int32_t modelId, bool isHero) {
    RW_PATCH(FightTeamSources, GetGemSkillID, modelId, isHero);
    const auto id =
        ScriptCall::Call<std::optional<std::int32_t>>("GemMedalMgr", "getGemSkillID", modelId, isHero);
    return id ? DataManager::Instance().GetSkillById(*id) : nullptr;
}

std::int32_t FightTeamSources::GetGodEquipSkillEffect(std::int32_t modelId, bool isHero) {
    RW_PATCH(FightTeamSources, GetGodEquipSkillEffect, modelId, isHero);
    return ScriptCall::Call<std::int32_t>("GodEquipManager", "GetEntryEffWihtHeroId", modelId, isHero);
}

// Keeps the manager table and not the function, unlike Cached, so a function replaced inside that
// table takes effect at the next call. While no table is held the global is fetched again, and
// without a live Lua environment the call ends in the exception below.
std::int32_t FightTeamSources::GetTrunkSkillID(std::int32_t heroId, bool isHeroOrEnmey) {
    RW_PATCH(FightTeamSources, GetTrunkSkillID, heroId, isHeroOrEnmey);
    if (!mHeroTrunkMgr.IsTable()) {
        const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
        if (env && !env->IsDisposed()) mHeroTrunkMgr = env->Global("HeroTrunkMgr");
    }
    const lua::LuaRef fn = mHeroTrunkMgr.IsTable() ? mHeroTrunkMgr.Get("GetTrunkSkillID") : lua::LuaRef();
    if (!fn.IsFunction()) throw lua::LuaException("script function HeroTrunkMgr.GetTrunkSkillID not found");
    // The flag is turned round for the script: true here means a hero of the player's side, while
    // the script receives true for the other side.
    return fn.Call<std::int32_t>(heroId, !isHeroOrEnmey);
}

// The player's own level comes from the script manager, an opponent's from the battle flow, which
// holds the data of the other side.
std::int32_t FightTeamSources::GetLeaderLev(std::int32_t heroid, bool isSelf) {
    RW_PATCH(FightTeamSources, GetLeaderLev, heroid, isSelf);
    if (isSelf) return ScriptCall::Call<std::int32_t>("QunyingHallMgr", "GetHeroleadLv", heroid);
    return BattleLinks::Flow().PvpheroLeaderLev(heroid);
}

// Besides returning the camp id, sets the unit's show type and fills aptitude. Id 150, for
// example, gives show type 1, aptitude 0 and camp 0 without asking the script.
std::int32_t FightTeamSources::GetHeroCampId(ICharacter& charater, std::int32_t id, bool isEnemy,
                                             std::int32_t& aptitude) {
    RW_PATCH(FightTeamSources, GetHeroCampId, charater, id, isEnemy, aptitude);
    // Cleared first, so that the returns without data leave the caller a defined value.
    aptitude = 0;
    // Ids up to 199 have no script record to ask for and take the defaults at the end, as does a
    // larger id for which the script returns no table.
    if (id > 199) {
        const auto data = ScriptCall::Call<lua::LuaRef>("HeroTrunkMgr", "getHeroData", id, isEnemy);
        if (data.IsTable()) {
            const lua::LuaRef trunkVo = data.Get("trunkVo");
            const lua::LuaRef showType = data.Get("showType");
            // Set before trunkVo is checked, so a hero whose data lacks that part still gets its
            // own show type.
            charater.SetShowType(showType.IsNil() ? 1 : showType.As<std::int32_t>());
            if (!trunkVo.IsTable()) return 0;
            const lua::LuaRef value = trunkVo.Get("aptitudeValue");
            const lua::LuaRef camp = trunkVo.Get("campId");
            aptitude = value.IsNil() ? 0 : value.As<std::int32_t>();
            return camp.IsNil() ? 0 : camp.As<std::int32_t>();
        }
    }
    charater.SetShowType(1);
    return 0;
}

// Follows a chain: the hero's exclusive skill id from the script, its type row, the amendment row
// named by addId, then that row's list of skills. The amendment's Id comes back only if skillId is
// in the list; a break at any link gives -1.
std::int32_t FightTeamSources::GetExclusiveEquip(std::int32_t heroId, std::int32_t skillId,
                                                 bool isHeroOrEnmey) {
    RW_PATCH(FightTeamSources, GetExclusiveEquip, heroId, skillId, isHeroOrEnmey);
    const std::int32_t exclusive = Cached(g_getHeroSkillId, "ExclusiveEquipManager", "GetHeroSkillId")
                                       .Call<std::int32_t>(heroId, isHeroOrEnmey);
    if (exclusive <= 0) return -1;
    DataManager& dm = DataManager::Instance();
    const type_exclusive_skill* type = dm.GetExclusiveSkill(exclusive);
    if (!type) return -1;
    const exclusive_skill_amendment* amend = dm.GetExclusiveSkillAmendmentConfig(type->addId);
    if (!amend || amend->skillId.empty()) return -1;
    return Contains(amend->skillId, skillId) ? amend->Id : -1;
}

// Same pattern as GetExclusiveEquip with one row fewer: the script's rune id leads straight to its
// row, which is returned only when it lists skillId. An id below 1, an unknown row or an unlisted
// skill gives null.
const runeWords_skill* FightTeamSources::GetRuneWordsSkill(std::int32_t heroId, std::int32_t skillId,
                                                           bool isHeroOrEnmey) {
    RW_PATCH(FightTeamSources, GetRuneWordsSkill, heroId, skillId, isHeroOrEnmey);
    const std::int32_t rune = Cached(mGetHeroSkillId, "ExclusiveEquipManager", "GetHeroRuneSkillId")
                                  .Call<std::int32_t>(heroId, isHeroOrEnmey);
    if (rune < 1) return nullptr;
    const runeWords_skill* row = DataManager::Instance().GetRuneWordsSkill(rune);
    if (!row) return nullptr;
    return Contains(row->skillId, skillId) ? row : nullptr;
}

float FightTeamSources::GetSkinPercentageAttrs(std::int32_t heroId, AttrEnum attr, float attrNum,
                                               const HeroSkinCollection* skinInfoStr, bool isHero,
                                               bool isOnlyAdd) {
    RW_PATCH(FightTeamSources, GetSkinPercentageAttrs, heroId, attr, attrNum, skinInfoStr, isHero, isOnlyAdd);
    const HeroSkinCollection skins = SkinsOf(heroId, skinInfoStr, isHero);
    DataManager& dm = DataManager::Instance();
    // Each skin works on the value left by the one before, so the rates compound: 1000 with two
    // skins of 0.1 becomes 1100, then 1210.
    for (const HeroSkin& skin : skins.skinList) {
        const heroshow_level* row = dm.GetHeroShowLevByparams(skin.skinId, heroId, skin.skinLev);
        // A skin without a row for this hero and level adds nothing and does not stop the others.
        if (!row) continue;
        // The rate counts only where the row has no positive flat value for the same attribute.
        // GetSkinValueAttrs adds that flat value instead, so a row with hpBase 50 gives 50 there
        // and no percentage here. The attack rate is held in heroQualityAdd.
        if (attr == AttrEnum::hpBase && row->hpBase <= 0)
            attrNum = attrNum + attrNum * row->hpQualityAdd;
        else if (attr == AttrEnum::defBase && row->defBase <= 0)
            attrNum = attrNum + attrNum * row->defQualityAdd;
        else if (attr == AttrEnum::attBase && row->attBase <= 0)
            attrNum = attrNum + attrNum * row->heroQualityAdd;
    }
    return attrNum;
}

// isOnlyAdd picks one of two separate groups: false adds the flat hp, defence and attack values,
// true adds evaBaseProp, hitProp and criProp. An attribute outside the chosen group returns
// unchanged, so a caller wanting both kinds has to ask in the matching mode.
float FightTeamSources::GetSkinValueAttrs(std::int32_t heroId, AttrEnum attr, float attrNum,
                                          const HeroSkinCollection* skinInfoStr, bool isHero,
                                          bool isOnlyAdd) {
    RW_PATCH(FightTeamSources, GetSkinValueAttrs, heroId, attr, attrNum, skinInfoStr, isHero, isOnlyAdd);
    const HeroSkinCollection skins = SkinsOf(heroId, skinInfoStr, isHero);
    DataManager& dm = DataManager::Instance();
    for (const HeroSkin& skin : skins.skinList) {
        const heroshow_level* row = dm.GetHeroShowLevByparams(skin.skinId, heroId, skin.skinLev);
        if (!row) continue;
        if (!isOnlyAdd) {
            // Attributes other than these three fall to 0, and the test below then skips them
            // together with rows whose value is zero or negative.
            const std::int32_t flat = attr == AttrEnum::hpBase    ? row->hpBase
                                      : attr == AttrEnum::defBase ? row->defBase
                                      : attr == AttrEnum::attBase ? row->attBase
                                                                  : 0;
            if (flat > 0) attrNum += static_cast<float>(flat);
        } else if (attr == AttrEnum::evaBaseProp) {
            attrNum += row->evaBaseProp;
        } else if (attr == AttrEnum::hitProp) {
            attrNum += row->hitProp;
        } else if (attr == AttrEnum::criProp) {
            attrNum += row->criProp;
        }
    }
    return attrNum;
}

void FightTeamSources::SetExclusiveData(std::int32_t heroId, std::int32_t exEqId,
                                        const std::vector<std::int32_t>& skillIds) {
    RW_PATCH(FightTeamSources, SetExclusiveData, heroId, exEqId, skillIds);
    // The map is built apart and then moved in, so a second call for the same hero replaces its
    // skills instead of adding to them. An empty list leaves the hero with an empty map, and a
    // repeated skill id is kept once.
    tsl::ordered_map<std::int32_t, std::int32_t> bySkill;
    for (std::int32_t id : skillIds)
        bySkill.try_emplace(id, exEqId);
    mExclusiveEquip[heroId] = std::move(bySkill);
}

// Only stores the amendment; enemies change at the next refresh. isHero picks the table by the
// kind of enemy meant, and a second value for the same attribute replaces the first rather than
// adding to it. Values are in ten-thousandths.
void FightTeamSources::SetAmendatoryAttribute(AttrEnum attrName, std::int32_t value, bool isHero) {
    RW_PATCH(FightTeamSources, SetAmendatoryAttribute, attrName, value, isHero);
    auto& table = isHero ? mEnemyAmendatoryAttributeByHero : mEnemyAmendatoryAttributeBySoldier;
    if (!table) table = std::make_unique<AmendTable>();
    (*table)[attrName] = value;
}

void FightTeamSources::RefreshEnemyAmendatoryAttribute() {
    RW_PATCH(FightTeamSources, RefreshEnemyAmendatoryAttribute);
    if (!mEnemyAmendatoryAttributeByHero) return;
    const bool heroEmpty = mEnemyAmendatoryAttributeByHero->empty();
    const bool soldierEmpty =
        !mEnemyAmendatoryAttributeBySoldier || mEnemyAmendatoryAttributeBySoldier->empty();
    if (heroEmpty && soldierEmpty) return;
    IBattleFlowLinks& flow = BattleLinks::Flow();
    engine::Transform* spawn = flow.HasGameCtrl() ? flow.enemySpawn() : nullptr;
    // Leaving here keeps both tables filled, so the amendments wait for a later call made when the
    // spawn node exists.
    if (!spawn) return;
    for (int i = 0; i < spawn->ChildCount(); ++i) {
        engine::GameObject* go = spawn->GetChild(i)->GetGameObject();
        Enemy* enemy = go ? FastCasterCacheExtend::FastGetCache<Enemy>(go) : nullptr;
        if (!enemy || enemy->IsNull()) continue;
        // The enemy's own character type decides which table it gets, and whatever is not a hero
        // is treated as a soldier. A missing soldier table is passed on as null, which the callee
        // accepts as nothing to do.
        const bool hero = enemy->CharacterType() == static_cast<std::int32_t>(GlobalData::SoldierType::Hero);
        SetEnemyAmendatoryAttributes(
            enemy, hero ? mEnemyAmendatoryAttributeByHero.get() : mEnemyAmendatoryAttributeBySoldier.get());
    }
    // Emptied once applied, because the amendments multiply the stored initial values: a second
    // refresh with the same 1000 would raise them by 1.1 twice, to 1.21. Enemies that appear later
    // are not touched by these entries.
    mEnemyAmendatoryAttributeByHero->clear();
    if (mEnemyAmendatoryAttributeBySoldier) mEnemyAmendatoryAttributeBySoldier->clear();
}

void FightTeamSources::SetEnemyAmendatoryAttributes(FakeCharacter* enemy, const AmendTable* attrNames) {
    RW_PATCH_STATIC(FightTeamSources, SetEnemyAmendatoryAttributes, enemy, attrNames);
    // An enemy whose initial attributes are not set up yet is passed over, since the new values
    // are computed from them.
    if (!enemy || !attrNames || attrNames->empty() || !enemy->dictAttrsInitData) return;
    auto& init = *enemy->dictAttrsInitData;
    for (const auto& [attr, v] : *attrNames) {
        const auto it = init.find(attr);
        // Only attributes the enemy already has are amended; none is created.
        if (it == init.end()) continue;
        // The amendment is a change relative to the initial value: 1500 gives a factor of 1.15, so
        // 200 becomes 230, while -1000 gives 0.9 and 180. Zero leaves the value as it is.
        const float value = (static_cast<float>(v) / 10000.0f + 1.0f) * it->second;
        // Both stores get the result: the initial value, so that later work starting from it keeps
        // the amendment, and the current one, so that it shows at once. The current value is
        // overwritten, not scaled.
        init[attr] = value;
        enemy->dictAttrsData.Set(attr, value);
    }
}

// Has the units on the field recompute their attributes: first the heroes under the slot parents,
// then the enemies under the spawn node. Children that carry no such component are skipped.
void FightTeamSources::UpdateWeatherAttrs() {
    RW_PATCH(FightTeamSources, UpdateWeatherAttrs);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    for (engine::Transform* parent : flow.SlotModelParents()) {
        if (!parent) continue;
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(parent->GetChild(i)->GetGameObject()))
                hero->UpdateAttrsData();
    }
    if (engine::Transform* spawn = flow.enemySpawn())
        for (int i = 0; i < spawn->ChildCount(); ++i)
            if (Enemy* enemy =
                    FastCasterCacheExtend::FastGetCache<Enemy>(spawn->GetChild(i)->GetGameObject()))
                enemy->UpdateAttrsData();
}

// The opponent's weapon data comes from the caller and is handed to the script untouched, whereas
// GetGodWeaponAttrs passes only the model and the attribute.
float FightTeamSources::GetEnemyGodWeaponAttrs(std::int32_t modelId, AttrEnum attr,
                                               const lua::LuaRef& weaponData) {
    RW_PATCH(FightTeamSources, GetEnemyGodWeaponAttrs, modelId, attr, weaponData);
    return ScriptCall::Call<float>("EnhanceDataMgr", "GetEnemyWeaponAttribute", modelId,
                                   static_cast<std::int32_t>(attr), weaponData);
}

std::vector<SkillLevel> FightTeamSources::GetEnemyAddSkill(std::int32_t modelId, std::int32_t starOrDegree,
                                                           std::int32_t qualityLv,
                                                           const lua::LuaRef& weaponData,
                                                           std::int32_t showId) {
    RW_PATCH(FightTeamSources, GetEnemyAddSkill, modelId, starOrDegree, qualityLv, weaponData, showId);
    // The four numbers travel as one list, so their order is part of the agreement with the
    // script. showId goes last in it, although it follows weaponData in the parameters here.
    const std::vector<std::int32_t> ids{modelId, starOrDegree, qualityLv, showId};
    return SkillLevels(ScriptCall::Call<lua::LuaRef>("EnhanceDataMgr", "GetEnemyNewSkills", ids, weaponData));
}
