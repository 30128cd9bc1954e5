// Where the releaser meets its unit and the formation: the destroy callback on the unit's scene
// object, the clip lengths of the unit's animator, and the own heroes' skills in the formation's
// lists for the battle screen's manual releases.
#include <memory>

#include "battle/flow/fight_team.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/hero.h"
#include "battle/units/i_character.h"
#include "foundation/scene/observer_mono.h"
#include "foundation/scene/observers.h"
#include "platform/anim/animator.h"

namespace {

Hero* HeroOf(ICharacter* character) {
    if (!character || !character->BHero()) return nullptr;
    return dynamic_cast<Hero*>(character);
}

}  // namespace

void SkillReleaser::RegisterDestroy() {
    engine::GameObject* go = skillCaster ? skillCaster->GameObject() : nullptr;
    // A second initialisation on the same object adds no second callback.
    if (!go || mDestroyWatch.Get() == go) return;
    mDestroyWatch = go;
    // Bound through the shared record: a releaser gone before its object is not called.
    Rw::Mono::ObserverMono::RegistLifecyle(
        go, Rw::Mono::ObserverMono::EventLifecyle::Destroy,
        Rw::Mono::ObserverMono::LifecycleAction(mAlive, &Alive::OnDestroy));
}

void SkillReleaser::UnregisterDestroy() {
    engine::GameObject* go = mDestroyWatch.Get();
    mDestroyWatch = nullptr;
    if (!go) return;
    // A pooled unit's object outlives many releasers: each takes its callback away.
    const Rw::Mono::ObserverMono::LifecycleAction action(mAlive, &Alive::OnDestroy);
    for (Rw::Mono::ObserverDestroy* observer : go->GetComponents<Rw::Mono::ObserverDestroy>())
        observer->Remove(action);
}

void SkillReleaser::FillAnimClips() {
    animClips.clear();
    engine::Animator* animator = character ? character->Animator() : nullptr;
    if (!animator || !animator->Controller()) return;
    for (const auto& clip : animator->Controller()->AnimationClips())
        if (clip) animClips.try_emplace(clip->Name(), clip->Length());
}

bool SkillReleaser::TakeImmediateRelease(Skill* s, bool teamSkill) {
    FightTeam* team = FightTeam::Instance();
    if (!team || !character || !character->BHero()) return false;
    FightTeam::ActiveSkillData* entry =
        teamSkill ? team->GetTeamSkillData(s->skillId) : team->GetActiveSkillData(s->skillId);
    if (!entry) return false;
    const bool immediate = entry->bImmediateRelease;
    entry->bImmediateRelease = false;
    return immediate;
}

void SkillReleaser::FileInFormation(Skill* s, SkillTypeEnum kind) {
    FightTeam* team = FightTeam::Instance();
    Hero* hero = HeroOf(character);
    if (!team || !hero) return;
    if (kind == SkillTypeEnum::ActiveSkills && !hero->BCloned())
        team->AddActiveSkill(s->skillId, hero);
    else if (kind == SkillTypeEnum::TeamSKill)
        team->AddTeamSkill(s->skillId, hero);
}
