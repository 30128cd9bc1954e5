// A hero's fight attributes: the cached assembly of its steps, then the game-type correction, the
// extra skills, the HP and the agent speed.
#include <exception>
#include <string>

#include "battle/units/attr_assembly.h"
#include "battle/units/attr_steps.h"
#include "battle/units/fight_team_sources.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/units_detail.h"
#include "config/data_manager_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/p.h"
#include "util/print_attr_value.h"

namespace {

using units_detail::kRowHero;

// Bundles what the assembly steps need to know about a hero. The cache key is not filled in here:
// UpdateFightAttrs sets it on its own bundle, while each single-step method builds a fresh one
// without it.
AttrAssembly::Side SideOf(Hero& h) {
    AttrAssembly::Side s{h};
    s.enemy = false;
    s.modelId = h.ModelId();
    s.row = h.tbHero;
    s.cache = &Hero::cachedAttr;
    return s;
}

}  // namespace

// On a cache hit the stored values overwrite the current ones; on a miss the steps run in order on
// top of the base values and the result is stored. Correction, extra skills, HP and speed follow
// on both paths.
void Hero::UpdateFightAttrs() {
    RW_PATCH(Hero, UpdateFightAttrs);
    AttrAssembly::Side s = SideOf(*this);
    s.key = AttrSteps::CacheKey(*this, s.modelId, false);
    // A step that throws leaves before the store further down, so a half-built table is not saved
    // under this key.
    try {
        const auto cached = cachedAttr.find(s.key);
        // An empty entry counts as a miss, so it is assembled again and not copied as a hero
        // without attributes.
        if (cached != cachedAttr.end() && !cached->second.empty()) {
            const AttrTable values = cached->second;
            CopyAttrData(values);
        } else {
            // The steps need base values to work on. This fallback also sets hp_percent to 1, so a
            // hero meant to start wounded must have had InitAttrsData called with its own share
            // before.
            if (!m_isInitData) InitAttrsData(1.0f);
            PrintAttrValue::Start("Hero_" + std::to_string(s.modelId), &dictAttrsData);
            PrintAttrValue::Print("Start");
            UpdateSkinPercentageAttr();
            PrintAttrValue::Print("SkinPercentage");
            // A god takes its whole assembly from one call and skips the equipment, breach and
            // season steps below.
            if (IsGod()) {
                AttrAssembly::GodAll(s);
            } else {
                // Bond, god weapon, leader level, trunk and gem apply to hero rows alone; a
                // soldier goes from the skin percentage straight to equipment.
                if (tbHero && tbHero->type == kRowHero) {
                    UpdateBondSkill();
                    PrintAttrValue::Print("UpdateBondSkill");
                    AttrAssembly::GodWeapon(s);
                    updateLeaderLevAttr();
                    PrintAttrValue::Print("updateLeaderLevAttr");
                    UpdateHeroTrunkAttr();
                    UpdateHeroGemAttr();
                }
                UpdateEquipAttrs();
                PrintAttrValue::Print("UpdateEquipAttrs");
                updateBreachLevAttr();
                PrintAttrValue::Print("updateBreachLevAttr");
                updateSpecialNameAttr();
                PrintAttrValue::Print("updateSpecialNameAttr");
                UpdateAllianceSkillAttr();
                PrintAttrValue::Print("UpdateAllianceSkillAttr");
                UpdateSkinValueAttr();
                PrintAttrValue::Print("UpdateSkinValueAttr");
                UpdateGodEquipAttr();
                PrintAttrValue::Print("UpdateGodEquipAttr");
                UpdateTowerLingPai();
                UpdateWonderAttr();
                UpdateSeasonAttr();
                UpdateRuneWordAttr();
                PrintAttrValue::Print("UpdateRuneWordAttr");
                UpdateExclusiveRquipAttr();
                PrintAttrValue::Print("UpdateExclusiveRquipAttr");
                UpdateSoldierEquipAttr();
                PrintAttrValue::Print("UpdateSoldierEquipAttr");
            }
            // The snapshot is taken before the game-type correction. Later hits therefore get
            // uncorrected values and are corrected once, not twice.
            AttrTable copy;
            for (const auto& [k, v] : dictAttrsData)
                copy[k] = v;
            cachedAttr[s.key] = std::move(copy);
        }
        BattleLinks::Flow().UpdateGameTypeAttrCorrect(*this, tbHero, BWuJiang());
        AddExtraSkills();
        // Read only after the correction and the extra skills, since either may change the base
        // HP. With 2000 HP and hp_percent 0.5 the hero starts at 1000 of 2000.
        maxHp = dictAttrsData.Get(AttrEnum::hpBase);
        SetHp(maxHp * hp_percent);
        PrintAttrValue::Print("Over");
        PrintAttrValue::Over();
        if (engine::NavMeshAgent* agent = Agent()) initRadius = agent->Radius();
        SetAgentSpeed(dictAttrsData.Get(AttrEnum::spe));
        // Comes last so that it works from the final values of this assembly.
        AttrSteps::CopyToInit(*this);
    } catch (const std::exception& e) {
        // A failing source stops the assembly where it failed; the battle goes on.
        P::LogException(e);
    }
}

// Adds skills in narrowing groups: model skills for every unit, the trunk skill for those BWuJiang
// accepts, and god-equip and gem skills only for originals.
void Hero::AddExtraSkills() {
    RW_PATCH(Hero, AddExtraSkills);
    FightTeamSources& src = FightTeamSources::Instance();
    ISkillsLinks& skills = BattleLinks::Skills();
    const std::int32_t id = ModelId();
    // Replaces the earlier list and does not append to it; skin id 0 stands for a hero without a
    // skin collection.
    strAddSkill = src.GetModelAddSkill(id, heroskins ? heroskins->GetWearID() : 0);
    for (const SkillLevel& s : strAddSkill)
        skills.AddSkillByLevel(*this, s.id, s.level);
    if (!BWuJiang()) return;
    const std::int32_t trunk = src.GetTrunkSkillID(id, BHero());
    if (trunk > 0) skills.AddSkillByLevel(*this, trunk, 1);
    // Clones, summoned units and deformers keep the model and trunk skills added above but get no
    // skill from god equipment or gems.
    if (bCloned || bSummon || IsDeformers()) return;
    if (const ::skill* god = src.GetGodEquipSkill(id, BHero()))
        skills.AddSkillByLevel(*this, god->Id, god->level);
    if (const ::skill* gem = src.GetGemSkillID(id, BHero())) skills.AddSkillByLevel(*this, gem->Id, 1);
}

// The bond and equipment sub-caches live in the same map, so they go too, and the next assembly
// runs in full.
void Hero::CleanCachedAttr() {
    RW_PATCH_STATIC(Hero, CleanCachedAttr);
    cachedAttr.clear();
}

// An overlay, not a replacement: with attack 100 and speed 3 held, a table containing only attack
// 150 leaves attack 150 and speed 3.
void Hero::CopyAttrData(const AttrTable& attr) {
    RW_PATCH(Hero, CopyAttrData, attr);
    for (const auto& [k, v] : attr)
        dictAttrsData.Set(k, v);
}

// Each step becomes a method with a patch hook of its own, so scripts can hook one step without
// touching the rest of the assembly.
#define RW_HERO_STEP(Op, Step)                \
    void Hero::Op() {                         \
        RW_PATCH(Hero, Op);                   \
        AttrAssembly::Side s = SideOf(*this); \
        AttrAssembly::Step(s);                \
    }
// This list only defines the methods; the order in which they run is set in UpdateFightAttrs, and
// changing the order here has no effect.
RW_HERO_STEP(UpdateSkinPercentageAttr, SkinPercentage)
RW_HERO_STEP(UpdateBondSkill, BondSkill)
RW_HERO_STEP(updateLeaderLevAttr, LeaderLevel)
RW_HERO_STEP(UpdateHeroTrunkAttr, HeroTrunk)
RW_HERO_STEP(UpdateEquipAttrs, Equip)
RW_HERO_STEP(updateBreachLevAttr, BreachLevel)
RW_HERO_STEP(updateSpecialNameAttr, SpecialName)
RW_HERO_STEP(UpdateAllianceSkillAttr, AllianceSkill)
RW_HERO_STEP(UpdateSkinValueAttr, SkinValue)
RW_HERO_STEP(UpdateGodEquipAttr, GodEquip)
RW_HERO_STEP(UpdateTowerLingPai, TowerLingPai)
RW_HERO_STEP(UpdateWonderAttr, Wonder)
RW_HERO_STEP(UpdateSeasonAttr, Season)
RW_HERO_STEP(UpdateRuneWordAttr, RuneWord)
RW_HERO_STEP(UpdateExclusiveRquipAttr, ExclusiveEquip)
RW_HERO_STEP(UpdateSoldierEquipAttr, SoldierEquip)
RW_HERO_STEP(UpdateGodHeroLayerAttr, GodHeroLayer)
RW_HERO_STEP(UpdateGodHoodAttr, GodHood)
#undef RW_HERO_STEP
