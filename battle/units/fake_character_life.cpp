// The fighter's rebirth, death and temporary units: rebirth counts and effects, the death sound,
// the tombstone, the life of clones, summons and transformation forms, and a form's owner taking
// its place again.
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/battle_modes.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "util/splite_extend.h"

namespace {

constexpr float kDieSoundVolume = 0.65f;
constexpr std::string_view kPhoenixModel = "PhoenixModel";
constexpr const char* kPhoenixRebornSound = "battle_phoenix_skill2";

// The ids of a "|"-separated list, last first; "", "0" and "-1" name none, and a part that is not
// a number is left out.
std::vector<std::int32_t> EffectIdsLastFirst(const std::string& ids) {
    std::vector<std::int32_t> out;
    if (ids.empty() || ids == "0" || ids == "-1") return out;
    SpliteExtend::VisitParts(ids, SpliteExtend::VerticalLine, [&out](std::string_view part) {
        std::int32_t id = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        // The whole part must be a number that fits: "12a" stops before its end and is dropped,
        // and so is a value too large for 32 bits.
        if (ec == std::errc() && end == part.data() + part.size()) out.push_back(id);
    });
    // Reversed on return: "101|x|103" collects 101 and 103 and gives back 103, 101.
    return {out.rbegin(), out.rend()};
}

}  // namespace

// --- rebirth in place

bool FakeCharacter::IsReborn() {
    RW_PATCH(FakeCharacter, IsReborn);
    // Tells whether a rebirth is still left, not whether one has happened: with a maximum of 2 it
    // is true after one and false after two. After ResetReborn both counts are 0, so it is false.
    return curRebornTimes < maxRebornTimes;
}

void FakeCharacter::ResetReborn() {
    RW_PATCH(FakeCharacter, ResetReborn);
    mReborn = false;
    maxRebornTimes = 0;
    curRebornTimes = 0;
    SetInvincible(0.0f, 0);
}

std::int32_t FakeCharacter::GetRebornNum() {
    RW_PATCH(FakeCharacter, GetRebornNum);
    // Uses the unit's maximum, not the rebirths it has spent: a flow maximum of 3 and
    // maxRebornTimes of 1 give 2.
    return BattleLinks::Flow().MaximumRebornFrequency() - maxRebornTimes;
}

void FakeCharacter::ResetRebornHp() {
    RW_PATCH(FakeCharacter, ResetRebornHp);
    // maxHp must be set first, since the new hp is a share of it: a base of 1000 and a factor of
    // 0.3 give 300. The slider follows once both are right.
    maxHp = dictAttrsData[AttrEnum::hpBase];
    SetHp(rebornHpMaxFactor * maxHp);
    OnResetHpSlider();
}

void FakeCharacter::PlayRebornEffect() {
    RW_PATCH(FakeCharacter, PlayRebornEffect);
    for (std::int32_t id : EffectIdsLastFirst(rebornEffectIds))
        BattleLinks::Presentation().ShowEffect(id, this, this);
}

void FakeCharacter::PlayRebornSound() {
    RW_PATCH(FakeCharacter, PlayRebornSound);
    // The name is matched anywhere in the model name, so a longer name containing it plays the
    // sound too.
    if (ModelName().find(kPhoenixModel) != std::string::npos)
        BattleLinks::Audio().PlaySound(kPhoenixRebornSound, 1.0f);
}

// --- death

void FakeCharacter::OnDie() {
    RW_PATCH(FakeCharacter, OnDie);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    if (flow.GetPlayDieSound(flow.gameType()))
        BattleLinks::Audio().Play(DieSound(), kDieSoundVolume, nullptr);
}

void FakeCharacter::TryCreateTombstone() {
    RW_PATCH(FakeCharacter, TryCreateTombstone);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    if (flow.gameType() == BattleModes::TowerDefense || IsHuangUpMode() || !flow.HasFightTeam()) return;
    const std::int32_t effectId = IsExistTombstone();
    // An id below 1 means there is no tombstone to show, and temporary units and walls leave none
    // whatever their id.
    if (effectId < 1 || bCloned || bSummon || m_IsDeformers || isWall) return;
    flow.TryCreateTombstone(effectId, Transform(), BHero(), ModelId());
}

// --- temporary units

void FakeCharacter::CheckClonedAndSummon() {
    RW_PATCH(FakeCharacter, CheckClonedAndSummon);
    // Each call takes one DeltaTime off the life left, so the times hold only when this runs once
    // a frame. The branches exclude each other: a unit marked as both clone and summon counts down
    // clonedTime alone.
    const float dt = DeltaTime();
    if (bCloned) {
        clonedTime -= dt;
        // A clone ends with the unit it copies (also once that unit is gone altogether).
        if (m_RealitySelf.Address()) {
            // Address() tells whether an original was set, Get() whether it is still there. A
            // clone that was never given one lives out its own time.
            ICharacter* real = m_RealitySelf.Get();
            if (!real || real->BDead()) clonedTime = 0.0f;
        }
        if (clonedTime <= 0.0f) GotoDie(true, true);
    } else if (bSummon) {
        summonTime -= dt;
        if (summonTime <= 0.0f) GotoDie(true, true);
    } else if (m_IsDeformers) {
        m_DeformersTime -= dt;
        if (m_DeformersTime <= 0.0f) GotoDie(true, true);
    }
}

// Puts the owner back where its form stood: place, body, parent, camera, effects and share of hp,
// then back into the fight or into death. Without an owner nothing happens, and as the reference
// is dropped at the end, a second call does nothing.
void FakeCharacter::DeformersBack() {
    RW_PATCH(FakeCharacter, DeformersBack);
    ICharacter* owner = m_DeformersOwner.Get();
    if (!owner) return;
    IReplayLinks& replay = BattleLinks::Replay();
    IBattleFlowLinks& flow = BattleLinks::Flow();

    // Moved before its body is shown, so the owner does not appear for a moment at its old place.
    owner->SetPosition(Position());
    engine::GameObject* body = owner->GameObject();
    if (body) {
        body->SetActive(true);
        replay.RecordActive(body);
    }

    auto reparent = [&replay, body](engine::Transform* parent) {
        if (!body || !parent) return;
        body->GetTransform()->SetParent(parent);
        replay.UpdateParent(body);
    };
    // A team-skill form's owner goes under the pool's "TeamSkill" node, a hero under the player
    // spawn, others under the enemy spawn. In tower defence a hero keeps the parent it has, as
    // does any owner whose new parent is not found.
    if (isTeamSkillDeformers) {
        if (engine::GameObject* pool = engine::GameObject::Find("PoolManager"))
            reparent(pool->GetTransform()->Find("TeamSkill"));
    } else if (owner->BHero()) {
        if (flow.gameType() != BattleModes::TowerDefense) reparent(flow.playerSpawn());
    } else {
        reparent(flow.enemySpawn());
    }
    if (owner->BHero() && BattleLinks::Presentation().HasMainCamera())
        BattleLinks::Presentation().AddCameraTarget(*owner);

    for (std::int32_t id : EffectIdsLastFirst(m_DeformersEffectIds))
        BattleLinks::Presentation().ShowEffect(id, owner, owner);

    // A form without a maximum hands over an empty bar rather than a NaN.
    owner->RefreshHpPercent(maxHp > 0.0f ? Hp() / maxHp : 0.0f);
    owner->ShowHpPanel();
    owner->SetIsDeformersSelf(false);

    if (BWuJiang() && IsHeroClass() && !IsGod()) flow.ReturnActiveSkill(*owner);

    // The form's remaining hp decides for its owner: above 0 the owner fights on, otherwise it
    // dies with the form.
    if (Hp() > 0.0f) {
        // Buffs come back before the speed is reset, because the speed from attributes also adds
        // up the speed buffs.
        if (owner->MBuffManager()) BattleLinks::Buffs().RecoverAllBuff(*owner);
        owner->StartFight(false);
        owner->ResetSpeedByAttribute();
        owner->SetAgentEnabled(true);
    } else {
        owner->GotoDie(true, true);
    }
    m_DeformersOwner = nullptr;
}

std::int32_t FakeCharacter::OnDeformersOwenModelId() {
    RW_PATCH(FakeCharacter, OnDeformersOwenModelId);
    ICharacter* owner = m_DeformersOwner.Get();
    // A unit that is no form, or whose owner is gone, answers with its own model id.
    return owner ? owner->ModelId() : ModelId();
}
