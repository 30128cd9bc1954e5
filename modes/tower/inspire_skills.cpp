// The inspire skills: whether a choice is due (the tower climb always asks its scripts), the
// offers drawn from the stage row's groups, the picked skill (or every offer) applied, the
// choice logged, and the skills retained from earlier fights merged back in.
#include <algorithm>
#include <string>

#include "battle/flow/game_ctrl.h"
#include "battle/flow/slot_model.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "foundation/mono/timer_manager.h"
#include "modes/tower/tower_climb.h"
#include "modes/tower/tower_detail.h"
#include "modes/tower/tower_row_kinds.h"
#include "modes/tower/tower_scripts.h"
#include "platform/base/random.h"
#include "util/p.h"

namespace {

using GT = GameCtrl::GameType;
using tower_detail::Fire;
using tower_detail::Heroes;
using tower_detail::kAttrSkill;
using tower_detail::kGainedSkill;
using tower_detail::kHealAll;
using tower_detail::kReviveOne;
using tower_detail::TemplateOf;

// The march after an inspire choice (one fixed callback: a second choice restarts the wait).
void InspireMarch() {
    // The team is looked up when the timer fires, not when it starts, since the fight may have
    // ended during the wait.
    if (FightTeam* team = FightTeam::Instance()) team->StartMove(true, true, true);
}

// Picks an index from 0 to count - 1; the upper bound is exclusive. The count must be at least 1,
// because callers use the result as an index straight away.
std::int32_t Draw(std::size_t count) {
    return engine::Random::Range(0, static_cast<int>(count));
}

}  // namespace

// Without a fight team there is no climb to speak of, so callers must check the result before
// using it.
std::optional<TowerClimb> TowerClimb::Current() {
    FightTeam* team = FightTeam::Instance();
    if (!team) return std::nullopt;
    return TowerClimb(*team);
}

// Decides whether the march has to wait for a choice, and draws the offers as a side effect. True
// means that it waits. With isRevive the offers are drawn all the same, but the view is not asked
// for.
bool TowerClimb::CheckHasInspireSkill(bool isRevive) {
    RW_PATCH(TowerClimb, CheckHasInspireSkill, isRevive);
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return false;
    FightTeam& t = m_team;
    const GT type = ctrl->gameType();
    switch (type) {
        case GT::WorldMap_PVE:
        case GT::WorldMap_RobCity:
        case GT::RobCity:
        case GT::GridCity:
            return false;
        case GT::Babel:
            // The scripts settle this mode themselves: true is returned without reading a stage
            // row, and inspireSkillIdList is left untouched.
            Fire("BabelCheckNeedChooseBuff");
            return true;
        case GT::SecretArea:
        case GT::PVP:
        case GT::SuperPVP:
        case GT::Record:
        case GT::NeutralCity_PVE:
        case GT::NeutralCity_PVP:
            return false;
        default:
            break;
    }
    DataManager& dm = DataManager::Instance();
    // The row comes from one of three places: the boss stage, the trial stage or the controller's
    // stage row, the last using the random stage number in an endless run.
    const ::fb* row = type == GT::Boss      ? dm.GetFbById(t.curBossGuan)
                      : type == GT::AtkCity ? dm.GetFbById(t.curTrialGuan)
                                            : ctrl->StageRow(t.bEndless ? t.randomGuan : t.curGuan);
    if (!row) return false;
    const std::int32_t round = t.curRound();
    // City attacks have just two steps: round 1 uses the first rate, and rounds 2, 3 and later use
    // the second. Elsewhere the round itself is the position, counted from 1, so the element read
    // is a - 1. Only a rate of exactly 1 opens a choice.
    const std::int32_t a = type == GT::AtkCity ? (round < 2 ? 1 : 2) : round;
    // A round beyond the row's rates offers nothing.
    if (a < 1 || static_cast<std::size_t>(a) > row->addSkill_rate.size() ||
        row->addSkill_rate[static_cast<std::size_t>(a - 1)] != 1)
        return false;

    // Cleared only after the checks above, so a call that ends early leaves the previous offers in
    // the list.
    t.inspireSkillIdList.clear();
    const auto& offers = round < 2 ? row->addSkill1 : row->addSkill2;
    const std::vector<std::int32_t> kinds = t.GetTeamDataHeroKindIds();
    // Ids drawn so far. They are handed to GetSkillId as exclusions, so one choice does not offer
    // the same drawn skill twice.
    std::vector<std::int32_t> offered;
    const auto offer = [&](std::size_t group, bool exclude) {
        // An id of 0 means the group had nothing left to give; the offer is then left out and the
        // list gets shorter.
        const std::int32_t id = GetSkillId(offers[group], kinds, offered);
        if (id == 0) return;
        if (exclude) offered.push_back(id);
        t.inspireSkillIdList.push_back(id);
    };
    if (!offers.empty()) offer(0, true);
    // The first group is drawn whenever there is one, the other two only if the row has exactly
    // three. With three groups and a dead hero, the revive offer takes the place of the second
    // group's draw.
    if (offers.size() == 3) {
        if (!t.HeroDeadHeroSoltIdList.empty())
            t.inspireSkillIdList.push_back(kReviveOfferSkill);
        else
            offer(1, true);
        offer(2, true);
    }
    // Nothing to choose from: the march does not wait.
    if (t.inspireSkillIdList.empty()) return false;
    if (!isRevive) Fire("ShowInspireView");
    return true;
}

// Draws one skill id from pairs of hero kind and skill id, in two steps: first a kind, then an id
// within it. Kinds present in the team are preferred; if none matches, any kind may come up. With
// pairs (1,101), (1,102), (2,201) and both kinds in the team, each kind has one chance in two, so
// 201 comes up half the time and 101 a quarter.
std::int32_t TowerClimb::GetSkillId(const std::vector<std::vector<std::int32_t>>& strTmp2,
                                    const std::vector<std::int32_t>& herosIds,
                                    const std::vector<std::int32_t>& changedHeroids) {
    RW_PATCH(TowerClimb, GetSkillId, strTmp2, herosIds, changedHeroids);
    tsl::ordered_map<std::int32_t, std::vector<std::int32_t>> byKind;
    std::vector<std::int32_t> teamKinds;
    std::int32_t last = 0;
    for (const std::vector<std::int32_t>& pair : strTmp2) {
        if (pair.size() < 2) continue;
        const std::int32_t kind = pair[0];
        const std::int32_t id = pair[1];
        // Excluded ids are dropped before grouping, so a kind whose ids are all taken does not
        // appear at all and no group in byKind is empty.
        if (std::find(changedHeroids.begin(), changedHeroids.end(), id) != changedHeroids.end()) continue;
        byKind[kind].push_back(id);
        // A run of pairs of the same kind is listed once: kinds 1, 1, 2 give {1, 2}, so the draw
        // below is between kinds and not between pairs.
        if (std::find(herosIds.begin(), herosIds.end(), kind) != herosIds.end() && kind != last) {
            teamKinds.push_back(kind);
            last = kind;
        }
    }
    // Every pair excluded (or none given): nothing is offered.
    if (byKind.empty()) return 0;
    const std::vector<std::int32_t>* ids = nullptr;
    // Every kind in teamKinds was entered in byKind in the loop above, so the lookups by key find
    // a filled list and do not create a new one.
    if (teamKinds.empty())
        ids = &(byKind.begin() + Draw(byKind.size()))->second;
    else if (teamKinds.size() == 1)
        ids = &byKind[teamKinds.front()];
    else
        ids = &byKind[teamKinds[static_cast<std::size_t>(Draw(teamKinds.size()))]];
    return (*ids)[static_cast<std::size_t>(Draw(ids->size()))];
}

// Applies one offered skill by its position in the list last drawn. With bSingle it also starts
// the delayed march; AddAllInspireSkill passes false and starts that march once itself.
bool TowerClimb::AddInspireSkill(std::int32_t index, bool bSingle) {
    RW_PATCH(TowerClimb, AddInspireSkill, index, bSingle);
    FightTeam& t = m_team;
    // A position outside the offers is logged and refused before anything is changed.
    if (index < 0 || static_cast<std::size_t>(index) >= t.inspireSkillIdList.size()) {
        P::LogError("AddInspireSkill: index " + std::to_string(index) + " is outside the " +
                    std::to_string(t.inspireSkillIdList.size()) + " offered skills");
        return false;
    }
    const std::int32_t id = t.inspireSkillIdList[static_cast<std::size_t>(index)];
    // May be null for an id without a row. No effect is applied then, but the call still succeeds
    // and the march still follows.
    const ::skill* row = DataManager::Instance().GetSkillById(id);
    // Raises the owned level by one, or enters the skill at level 1, and returns the new level.
    // With a maximum of 5, a skill at 5 stays at 5.
    const auto raise = [&] {
        auto held = t.dictOwnInspireSkills.find(id);
        // Entries seen through a tsl::ordered_map iterator are read-only by way of second; value()
        // is the way to change one.
        if (held != t.dictOwnInspireSkills.end())
            held.value() = MaxLevelProtect(held->second + 1);
        else
            t.dictOwnInspireSkills[id] = 1;
        return t.dictOwnInspireSkills[id];
    };
    // A gained skill goes to each hero of the skill's kind at the newly raised level. The level is
    // raised even if no such hero is on the field. This branch returns early, so the attribute and
    // addType1 steps below do not apply to it.
    if (row && row->skillType == kGainedSkill) {
        const std::int32_t level = raise();
        SlotSkills slots;
        for (Hero* hero : Heroes(t.playerSpawn.Get())) {
            const ::hero* heroRow = hero->TbHero();
            if (!heroRow || heroRow->kind != row->kind) continue;
            BattleLinks::Skills().AddSkillByLevel(*hero, id, level);
            // Keeps one entry per slot, so several heroes sharing a slot cause a single effect
            // there.
            slots.try_emplace(hero->SlotId(), id);
        }
        PlaySlotEffects(slots, {});
        if (bSingle) RestartMoveLater();
        return true;
    }
    if (row && row->skillType == kAttrSkill) {
        raise();
        t.UpdateSkillAttrs(id, true);
    }
    // Revive and heal act at once. They leave no entry in dictOwnInspireSkills unless the row is
    // also an attribute skill.
    if (row && row->addType1 == kReviveOne) t.ReviveHero();
    if (row && row->addType1 == kHealAll) t.RecoverAll();
    if (bSingle) RestartMoveLater();
    return true;
}

void TowerClimb::AddAllInspireSkill() {
    RW_PATCH(TowerClimb, AddAllInspireSkill);
    // The number of offers is fixed before the loop, and the march is held back until all of them
    // are applied.
    const std::size_t count = m_team.inspireSkillIdList.size();
    for (std::size_t i = 0; i < count; ++i)
        AddInspireSkill(static_cast<std::int32_t>(i), false);
    // With no offers there is no effect to wait for, so the team starts at once instead of after
    // the delay.
    if (count == 0) {
        m_team.StartMove(false, true, true);
        return;
    }
    RestartMoveLater();
}

// Logs the picked id together with the ids passed over. It reads the current offers without
// changing them, so it has to run before the next CheckHasInspireSkill draws new ones.
void TowerClimb::AddOneInsprireLog(std::int32_t index) {
    RW_PATCH(TowerClimb, AddOneInsprireLog, index);
    const std::vector<std::int32_t>& offered = m_team.inspireSkillIdList;
    if (index < 0 || static_cast<std::size_t>(index) >= offered.size()) {
        P::LogError("AddOneInsprireLog: index " + std::to_string(index) + " is outside the " +
                    std::to_string(offered.size()) + " offered skills");
        return;
    }
    const std::int32_t chosen = offered[static_cast<std::size_t>(index)];
    std::vector<std::int32_t> others;
    for (std::int32_t id : offered)
        if (id != chosen) others.push_back(id);
    BattleLinks::Targeting().FightLogMijiEffectLog({chosen}, others);
}

// Merges skills saved as text into the owned ones. With bAddAttrVal false only the levels are
// recorded and the heroes are left alone; with true the effects are applied too.
void TowerClimb::AddRetainInspireSkills(const std::string& str, bool bAddAttrVal) {
    RW_PATCH(TowerClimb, AddRetainInspireSkills, str, bAddAttrVal);
    if (str.empty()) return;
    FightTeam& t = m_team;
    DataManager& dm = DataManager::Instance();
    const TowerScripts::RetainedSkills parsed = TowerScripts::ParseRetained(str);
    // Unreadable entries are logged one by one and do not stop the good ones from being merged.
    for (const std::string& item : parsed.bad)
        P::LogError("AddRetainInspireSkills: \"" + item + "\" is not a skill id and a level");
    for (const TowerScripts::RetainedSkill& retained : parsed.items) {
        const std::int32_t id = retained.id;
        // Capped here because a skill not yet owned takes this level as it is; a merged level is
        // capped again after adding. With a maximum of 5, held 3 and retained 4 make 7, stored as
        // 5.
        const std::int32_t level = MaxLevelProtect(retained.level);
        const ::skill* row = dm.GetSkillById(id);
        // Ids without a row are passed over, as are skills that are neither gained nor attribute
        // skills, since only those two have a level to carry on.
        if (!row || (row->skillType != kGainedSkill && row->skillType != kAttrSkill)) continue;
        auto held = t.dictOwnInspireSkills.find(id);
        if (held != t.dictOwnInspireSkills.end())
            held.value() = MaxLevelProtect(held->second + level);
        else
            t.dictOwnInspireSkills[id] = level;
        if (!bAddAttrVal) continue;
        if (row->skillType == kGainedSkill) {
            // Heroes receive the merged level, not just the retained part.
            const std::int32_t now = t.dictOwnInspireSkills[id];
            for (Hero* hero : Heroes(t.playerSpawn.Get())) {
                const ::hero* heroRow = hero->TbHero();
                if (!heroRow || heroRow->kind != row->kind) continue;
                BattleLinks::Skills().AddSkillByLevel(*hero, id, now);
            }
        } else {
            t.UpdateSkillAttrs(id, false);
        }
    }
}

// Limits the top end only; zero or a negative level passes through unchanged.
std::int32_t TowerClimb::MaxLevelProtect(std::int32_t level) {
    RW_PATCH(TowerClimb, MaxLevelProtect, level);
    return std::min(level, m_team.skill_level_max);
}

void TowerClimb::RestartMoveLater() {
    TimerManager::StartTimer(TimerCallBack(&InspireMarch), kInspireMarchDelay);
}

// Plays the effects slot by slot, skills first and attributes second. The result tells whether
// attrs held any entry, no matter whether its slot had a grid; skills do not influence it.
bool TowerClimb::PlaySlotEffects(const SlotSkills& skills, const SlotAttrs& attrs) {
    for (const auto& [slotId, skillId] : skills) {
        GridTemplate* grid = TemplateOf(m_team, slotId);
        // A slot without a grid template is skipped, and the remaining slots still play.
        if (!grid) continue;
        // The grid's object is switched on before its model plays the effect, while the grid's
        // mesh is kept hidden.
        if (engine::GameObject* go = grid->gameObject.Get()) go->SetActive(true);
        grid->SetMeshActive(false);
        if (SlotModel* model = grid->slotModel.Get()) model->PlayGetSkillEffect(skillId);
    }
    bool added = false;
    for (const auto& [slotId, attr] : attrs) {
        added = true;
        GridTemplate* grid = TemplateOf(m_team, slotId);
        if (!grid) continue;
        if (engine::GameObject* go = grid->gameObject.Get()) go->SetActive(true);
        grid->SetMeshActive(false);
        if (SlotModel* model = grid->slotModel.Get()) model->PlayAttrsAddEffect(attr);
    }
    return added;
}
