// The death states: the remains of dead units used up and barred from revival (CharacterDieState),
// and targets killed outright or set to 0 HP with the kill booked as the owner's (CharacterGotoDie).
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/made_unit_buffs.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/records/battle/skill_enums.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/splite_extend.h"

namespace {

std::int32_t Side(ICharacter& unit) {
    return unit.BHero() ? static_cast<std::int32_t>(TaskLogBattleTeam::Friend)
                        : static_cast<std::int32_t>(TaskLogBattleTeam::Enemy);
}

// An empty field counts as 0, so with above 0 it reads as false; "1" is true, and "0" or a
// negative number is false.
bool Flag(const std::string& text, std::int32_t above) {
    return Rw::Tool::ParseInt32(text.empty() ? std::string_view("0") : std::string_view(text)) > above;
}

}  // namespace

// A count of 0 or less is accepted here and makes OnApplyBuff do nothing. The team number is
// checked before the cast, so the switch there meets only known types.
void CharacterDieState::Parse::Init(const ::buff& row) {
    mMaxCount = Rw::Tool::ParseInt32(row.Attr1);
    for (std::string_view id : SpliteExtend::SpliteVerticalLine(row.Attr2))
        mBuffIdLists.push_back(Rw::Tool::ParseInt32(id));
    const std::int32_t team = Rw::Tool::ParseInt32(row.Attr3);
    if (team < 0 || team > 2) throw std::invalid_argument("Attr3 \"" + row.Attr3 + "\" is no team type");
    mCurTeamType = static_cast<TeamType>(team);
}

void CharacterGotoDie::Parse::Init(const ::buff& row) {
    mMaxCount = Rw::Tool::ParseInt32(row.Attr1);
    IsGotoDie = Flag(row.Attr2, 0);
    isSkillRevive = Rw::Tool::ParseInt32(row.Attr3) >= 1;
    isRemoveGod = Flag(row.Attr4, 0);
    isBroadcast = Flag(row.Attr5, 0);
}

void CharacterDieState::CreateEffect(ICharacter* _curCharacter, std::int32_t _effectId,
                                     engine::Vector3 _vecPos) {
    RW_PATCH(CharacterDieState, CreateEffect, _curCharacter, _effectId, _vecPos);
    if (!_curCharacter) return;
    // The presentation seam's recycled effects take no placement: the effect shows on the owner
    // (_vecPos is where the unit died).
    static_cast<void>(_vecPos);
    BattleLinks::Presentation().ShowEffect(_effectId, _curCharacter, _curCharacter);
}

// The owner carries the new buff, but it is spawned at the place of death, with the damage share
// of this buff passed on. A null result means that there is nothing to apply.
void CharacterDieState::UserBuff(ICharacter* _curCharacter, std::int32_t _skillId, std::int32_t _buffid,
                                 engine::Vector3 _position) {
    RW_PATCH(CharacterDieState, UserBuff, _curCharacter, _skillId, _buffid, _position);
    const ::skill* row = DataManager::Instance().GetSkillById(_skillId);
    std::shared_ptr<Buff> buff =
        BuffFactory::SpawnBuffBySpecificPosition(row, _buffid, skillHitDamagePer(), _curCharacter, _position);
    if (buff) buff->ApplyBuff(_skillId, true);
}

// Handles each chosen side in two steps: list the dead with their places, then use up remains
// until the maximum. The maximum holds per side, so a row for all teams with a maximum of 2 can
// use up to 4.
void CharacterDieState::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(CharacterDieState, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    ICharacter* owner = GetOwnerCharacter();
    FightTeam* team = FightTeam::Instance();
    if (!owner || owner->BDead() || parse->mMaxCount <= 0 || !team) return;
    std::vector<bool> sides;  // true: the player side
    switch (parse->mCurTeamType) {
        case TeamType::IsFriend:
            sides = {owner->BHero()};
            break;
        case TeamType::HostileForces:
            sides = {!owner->BHero()};
            break;
        case TeamType::All:
            sides = {true, false};
            break;
    }
    for (const bool hero : sides) {
        // (key in the barred list, death position)
        std::vector<std::pair<std::int32_t, engine::Vector3>> candidates;
        // The list is completed before anything is used, because the buffs and effects applied
        // below could otherwise change the team's records while they are being walked.
        for (std::int32_t key : Relive::DeadKeys(hero)) {
            if (hero) {
                // Player-side keys count slots from 1, so key 1 is slotTemplate[0]. A key of 0
                // turns into a huge index and fails the bounds check. The id kept is the slot's
                // model, or 0 without a slot, while an enemy is barred by its key itself.
                const std::size_t index = static_cast<std::size_t>(key - 1);
                const auto& grid = index < team->slotTemplate.size() ? team->slotTemplate[index] : nullptr;
                const SlotModel* slot = grid ? grid->slotModel.Get() : nullptr;
                candidates.emplace_back(slot ? slot->modelTid : 0, team->HeroDeadHeroSoltIdList[key]);
            } else {
                candidates.emplace_back(key, team->EnemeyDeadHeroSoltIdList[key].DeadPos);
            }
        }
        std::int32_t used = 0;
        for (const auto& [id, at] : candidates) {
            if (used >= parse->mMaxCount) break;
            // A true result ends this side altogether; the remains after it are not tried.
            if (GetRandom()) break;
            ++used;
            if (mEffectId() > 0) CreateEffect(owner, mEffectId(), at);
            for (std::int32_t buffId : parse->mBuffIdLists)
                UserBuff(owner, skillId, buffId, at);
            team->ClearTombstonsEffect(hero, id);
            (hero ? team->DisabledReviveHeroLists : team->DisabledReviveEnemyLists).emplace(id, true);
        }
    }
}

void CharacterGotoDie::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(CharacterGotoDie, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    // God units are removed before the maximum is applied, so they take up no place: 4 targets
    // with 1 god and a maximum of 3 leave all 3 others. SetTargets changes the buff's own target
    // list, not only the one read here.
    if (parse->isRemoveGod) {
        Units kept;
        for (ICharacter* unit : buffTargets())
            if (unit && !unit->IsGod()) kept.push_back(unit);
        SetTargets(kept);
    }
    ICharacter* owner = GetOwnerCharacter();
    if (!owner || owner->BDead()) return;
    const Units targets = buffTargets();
    // The maximum is raised to 0 before the cast, since a negative one would become a huge
    // unsigned number and let every target through.
    const std::size_t n = std::min(targets.size(), static_cast<std::size_t>(std::max(0, parse->mMaxCount)));
    ITargetingLinks& targeting = BattleLinks::Targeting();
    for (std::size_t i = 0; i < n; ++i) {
        ICharacter* target = targets[i];
        // A skipped target still uses its place: with a maximum of 2 and both skipped, the third
        // target is not tried instead.
        if (!target || GetRandom()) continue;
        // When set, the HP goes to 0 and that is all: the branch books no damage or kill and does
        // not call GotoDie.
        if (parse->IsGotoDie) {
            target->UpdateHp(0.0f);
            continue;
        }
        // The whole remaining HP is booked as the owner's damage, so it must be read before the
        // death. The hurt entry names the target first and takes the target's side; the kill entry
        // further down names the owner first and takes the owner's.
        const float damage = target->Hp();
        targeting.RegisterHurtData(target->OnDeformersOwenModelId(), owner->OnDeformersOwenModelId(), skillId,
                                   damage, Side(*target));
        targeting.OnDamaged(owner, target, damage, 0.0f, 0.0f);
        targeting.CollectFightHarm(owner, target, damage, static_cast<std::int32_t>(SkillTypeEnum::None));
        if (parse->isBroadcast) {
            ZluaMgr& mgr = ZluaMgr::Instance();
            // Without a live Lua environment only the broadcast is left out; the kill goes on.
            if (const lua::LuaEnv* env = mgr.LuaEnv(); env && !env->IsDisposed()) {
                const lua::LuaRef args[] = {env->Make(target->BHero() ? 1 : 0), env->Make(owner->ModelId()),
                                            env->Make(target->ModelId()), env->Make(false), env->Make(true)};
                mgr.FirLuaMsg("FightBattleBroadcast", args);
            }
        }
        targeting.RegisterKillsTarget(owner->OnDeformersOwenModelId(), target->OnDeformersOwenModelId(),
                                      skillId, Side(*owner));
        // The remaining time of a copy or summoned unit is ended before the death itself. A unit
        // that is both takes only the clone branch.
        if (target->BCloned())
            target->SetClonedTime(0.0f);
        else if (target->BSummon())
            target->SetSummonTime(0.0f);
        target->GotoDie(true, parse->isSkillRevive);
    }
}
