// The revive: the offer after a lost battle, the full revive that rebuilds every slot from the
// saved team and resumes the fight once the last slot has answered, the single revive of a fallen
// hero where it fell, and the heal of the whole player side.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/unit_fsm.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "foundation/mono/timer_manager.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

using GT = GameCtrl::GameType;

constexpr float kOfferDelay = 2.0f;
constexpr float kMarchAfterChoice = 0.1f;
constexpr float kMarchAfterRevive = 1.0f;
constexpr float kBabelHealShare = 0.3f;
// Compared with a slot model's type, to tell hero slots from the others when the scripts are
// informed.
constexpr std::int32_t kHeroModelType = 1;
// Skill types as they stand in the skill row. AfterReviveAll treats these two differently and
// skips any other type.
constexpr std::int32_t kAttrInspireSkill = 4;
constexpr std::int32_t kGainedInspireSkill = 3;

using flow_detail::Fire;

using flow_detail::FireInt;

// Collects the units before the caller acts on them, so the caller's loop does not depend on the
// child list staying unchanged. Children without a Hero are left out.
std::vector<Hero*> PlayerUnits(engine::Transform* root) {
    std::vector<Hero*> units;
    if (!root) return units;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(root->GetChild(i)->GetGameObject()))
            units.push_back(hero);
    return units;
}

// The march timer's step: a free function, so a formation gone meanwhile is never reached.
void MarchAfterRevive() {
    if (FightTeam* team = FightTeam::Instance()) team->ReviveMarch();
}

// Works without any member of the formation, so it keeps no reference to it across the wait.
engine::Coroutine OfferRoutine() {
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->ResetGameSpeed();
    Fire("HideFightPauseBtn");
    auto wait = engine::WaitForSeconds(kOfferDelay);
    co_await wait;
    Fire("SendRevive");
}

}  // namespace

engine::Coroutine FightTeam::ShowReviveView() {
    RW_PATCH(FightTeam, ShowReviveView);
    return OfferRoutine();
}

void FightTeam::SetReviveType(std::int32_t type) {
    RW_PATCH(FightTeam, SetReviveType, type);
    // Kept until AfterReviveAll writes it to the battle log, so it must be set before the revive
    // completes.
    reviveType = type;
}

// Clears what is left of the lost fight, then rebuilds each slot from its saved entry. The rebuilt
// figures are moved to the player's side in the callbacks, and AfterReviveAll runs once all slots
// have answered.
void FightTeam::ReviveAll() {
    RW_PATCH(FightTeam, ReviveAll);
    Hero::CleanCachedAttr();
    m_slotIndex = std::make_unique<std::map<std::int32_t, std::int32_t>>();
    ClearTombstonsAll(true);
    ClearActiveSkill();
    haveRevivedCount = 0;
    const std::size_t slots = teamData.size();
    const engine::Ref<FightTeam> self(this);
    if (slots == 0) {  // nothing to rebuild: the fight resumes at once
        AfterReviveAll();
        Fire("UpdateHeroDeadAll");
        return;
    }
    // One answer per slot, counted for this revive only (a second revive while this one loads
    // counts its own); the last one resumes the fight.
    const auto ready = std::make_shared<std::size_t>(0);
    const auto answered = [self, slots, ready] {
        FightTeam* team = self.Get();
        // Answers that come after the formation is gone, or beyond the expected number, have no
        // effect. This keeps the fight from being resumed twice.
        if (!team || *ready >= slots) return;
        // With three slots the count goes 1, 2, 3, and the third answer passes the check below and
        // resumes the fight.
        team->haveRevivedCount = static_cast<std::int32_t>(++*ready);
        if (*ready != slots) return;
        team->AfterReviveAll();
        Fire("UpdateHeroDeadAll");
    };
    for (std::size_t i = 0; i < slots; ++i) {
        // A copy, so the arguments for Init do not change if the team data is written to during
        // the rebuild.
        const SlotData data = teamData[i];
        const GridTemplate* grid = i < slotTemplate.size() ? slotTemplate[i].get() : nullptr;
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        if (!model) {
            answered();  // a slot without a model has nothing to rebuild
            continue;
        }
        // Anchor and slot model are held by Refs, since the callback has to find out for itself
        // whether they still exist.
        const engine::Ref<engine::Transform> anchor = grid->modelTran;
        const engine::Ref<SlotModel> modelRef(model);
        model->Init(
            data._soldierId, 0, false, data._soldierLv, data.soldierDegree, data._soldierQualityLv,
            data._soldierStarLv, data.id, data._soldierBreachLv, false, nullptr, nullptr,
            [self, anchor, modelRef, answered](std::int32_t, Hero*, SlotModel*) {
                FightTeam* team = self.Get();
                engine::Transform* from = anchor.Get();
                if (team && from) {
                    // The child at index 0 is taken each time: moving it to another parent shifts
                    // the next one to the front. The count is read once before the loop, as it
                    // shrinks with each move.
                    for (int n = from->ChildCount(); n > 0; --n) {
                        engine::Transform* child = from->GetChild(0);
                        child->SetParent(team->playerSpawn.Get(), true);
                        if (Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(child->GetGameObject())) {
                            BattleLinks::Presentation().AddCameraTarget(*hero);
                            hero->UpdateFightAttrs();
                        }
                    }
                }
                Fire("UpdateAliveSoldiers");
                // Reported for hero slots only, and after the figures have changed sides.
                if (const SlotModel* m = modelRef.Get(); m && m->modelType == kHeroModelType)
                    FireInt("UpdateHeroDead", m->modelTid);
                // Must stay the last step: the final answer runs AfterReviveAll at once, which
                // expects the figures of this slot on the player's side.
                answered();
            },
            1.0f);
    }
}

void FightTeam::AfterReviveAll() {
    RW_PATCH(FightTeam, AfterReviveAll);
    GameCtrl* ctrl = GameCtrl::Instance();
    // Set to zero and counted anew in the loop below; ReviveMarch later reads it to see whether an
    // enemy is left.
    _lastCountByEnemy = 0;
    if (engine::Transform* enemies = ctrl ? ctrl->enemySpawn.Get() : nullptr) {
        for (int i = 0; i < enemies->ChildCount(); ++i) {
            Enemy* enemy = FastCasterCacheExtend::FastGetCache<Enemy>(enemies->GetChild(i)->GetGameObject());
            // Dead enemies are neither moved back nor counted.
            if (!enemy || enemy->BDead()) continue;
            enemy->ResetPos();
            ChangeToStateValue(enemy->myFSM, EnemyFSM::IdleState);
            ++_lastCountByEnemy;
        }
    }
    DataManager& dm = DataManager::Instance();
    // The units were rebuilt, so the skills gained during the battle have to be given to them
    // again. One type is applied once through the tower link, the other to each hero whose kind
    // matches the skill row. Skills without a row are passed over.
    for (const auto& [skillId, level] : dictOwnInspireSkills) {
        const ::skill* row = dm.GetSkillById(skillId);
        if (!row) continue;
        if (row->skillType == kAttrInspireSkill) {
            BattleLinks::Tower().UpdateSkillAttrs(skillId, true);
        } else if (row->skillType == kGainedInspireSkill) {
            // The units are collected again for each skill, so each list holds those standing at
            // that moment.
            for (Hero* hero : PlayerUnits(playerSpawn.Get()))
                if (hero->tbHero && hero->tbHero->kind == row->kind)
                    BattleLinks::Skills().AddSkillByLevel(*hero, skillId, level);
        }
    }
    // The status is set before the scripts are told and before the game speed returns, so both
    // meet a running fight.
    if (ctrl) ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    Fire("UpdateAliveSoldiers");
    if (ctrl) ctrl->ResumeGameSpeed();
    const bool choice = BattleLinks::Tower().CheckHasInspireSkill(true);
    // When the check reports an inspire skill the march starts after 0.1 seconds, otherwise after
    // 1 second.
    TimerManager::StartTimer(TimerCallBack(&MarchAfterRevive),
                             choice ? kMarchAfterChoice : kMarchAfterRevive);
    BattleLinks::Targeting().FightLogRevive(reviveType);
    // Logged after the skills are back, so the round opens with both sides as they will fight.
    BattleLinks::Targeting().FightLogStartRound(playerSpawn.Get(), ctrl ? ctrl->enemySpawn.Get() : nullptr);
}

void FightTeam::ReviveMarch() {
    RW_PATCH(FightTeam, ReviveMarch);
    StartMove(false, true, true);
    const GameCtrl* ctrl = GameCtrl::Instance();
    // If no living enemy was counted at the revive, no later death would end the fight, so in PVE
    // the end is checked here.
    if (_lastCountByEnemy == 0 && ctrl && ctrl->gameType() == GT::PVE) CheckFightOver(false);
}

// Picks one of the recorded fallen slots at random and passes it to the overload below; with no
// record nothing happens.
void FightTeam::ReviveHero() {
    RW_PATCH_OVERLOAD(FightTeam, ReviveHero, 0);
    std::vector<std::int32_t> slots;
    // The keys are copied into a vector because the record cannot be reached by position, which
    // the random pick needs.
    for (const auto& entry : HeroDeadHeroSoltIdList)
        slots.push_back(entry.first);
    if (slots.empty()) return;
    // The upper bound is the size itself, so this relies on the range leaving it out: three slots
    // give 0, 1 or 2.
    ReviveHero(slots[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(slots.size())))]);
}

void FightTeam::ReviveHero(std::int32_t _soltId) {
    RW_PATCH_OVERLOAD(FightTeam, ReviveHero, 1, _soltId);
    const auto record = HeroDeadHeroSoltIdList.find(_soltId);
    // Only a slot recorded as fallen can be revived; any other id is ignored.
    if (record == HeroDeadHeroSoltIdList.end()) return;
    const std::size_t index = static_cast<std::size_t>(_soltId - 1);
    const GridTemplate* grid =
        _soltId >= 1 && index < slotTemplate.size() ? slotTemplate[index].get() : nullptr;
    SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
    if (!model || index >= teamData.size() || model->modelTid == 0) {
        // A record that cannot be rebuilt is removed, or the random pick could choose it again and
        // again.
        HeroDeadHeroSoltIdList.erase(record);
        return;
    }
    engine::Vector3 at = record->second;
    // The hero returns where it fell, but at height 0, whatever height was recorded.
    at.y = 0.0f;
    const SlotData data = teamData[index];
    const engine::Ref<FightTeam> self(this);
    const engine::Ref<SlotModel> modelRef(model);
    model->InitModels(
        data._soldierId, 0, false, data._soldierLv, data.soldierDegree, data._soldierQualityLv,
        data._soldierStarLv, data._soldierBreachLv,
        [self, modelRef, at, _soltId](std::int32_t, Hero*, SlotModel*) {
            FightTeam* team = self.Get();
            SlotModel* m = modelRef.Get();
            // If the formation or the slot model is gone by now, nothing is moved and the record
            // is left alone.
            if (!team || !m) return;
            engine::Transform* root = m->GetTransform();
            Hero* hero = nullptr;
            if (root->ChildCount() > 0) {
                engine::Transform* figure = root->GetChild(0);
                // The parent is changed first and the position set afterwards, so the figure ends
                // at the recorded place.
                figure->SetParent(team->playerSpawn.Get(), true);
                figure->SetPosition(at);
                hero = FastCasterCacheExtend::FastGetCache<Hero>(figure->GetGameObject());
            }
            if (hero) {
                hero->UpdateFightAttrs();
                BattleLinks::Presentation().AddCameraTarget(*hero);
            }
            // Removed by slot id and not through the iterator from above, which may no longer be
            // valid when the callback runs. Until then the slot still counts as fallen.
            team->HeroDeadHeroSoltIdList.erase(_soltId);
            FireInt("UpdateHeroDead", m->modelTid);
            // The last step: by now the hero is on the player's side, has its fight attributes and
            // is no longer listed as fallen.
            if (hero) hero->StartFight(true);
        },
        true);
}

void FightTeam::RecoverAll() {
    RW_PATCH(FightTeam, RecoverAll);
    BattleLinks::Audio().PlaySound("battle_cured", 1.0f);
    const GameCtrl* ctrl = GameCtrl::Instance();
    const bool babel = ctrl && ctrl->gameType() == GT::Babel;
    std::vector<std::int32_t> slots;
    for (Hero* hero : PlayerUnits(playerSpawn.Get())) {
        const float maxHp = hero->MaxHp();
        hero->AddHp(babel ? std::min(hero->Hp() + kBabelHealShare * maxHp, maxHp) : maxHp);
        // Several figures can share a slot, so each slot id is noted once and the effect below
        // plays once per slot.
        if (std::find(slots.begin(), slots.end(), hero->slotId) == slots.end()) slots.push_back(hero->slotId);
    }
    for (const std::int32_t slotId : slots) {
        const std::size_t index = static_cast<std::size_t>(slotId - 1);
        if (slotId < 1 || index >= slotTemplate.size() || !slotTemplate[index])
            continue;  // summons have no slot
        const GridTemplate& grid = *slotTemplate[index];
        // The slot's object is switched on before the effect is played on the model.
        if (engine::GameObject* go = grid.gameObject.Get()) go->SetActive(true);
        if (SlotModel* model = grid.slotModel.Get()) model->PlayEffect("Eff_buff_sm", true);
    }
}
