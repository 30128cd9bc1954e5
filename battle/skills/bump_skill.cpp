// The bump: while the skill animation plays the caster charges ahead with a widened body; each
// opposing unit that touches it is hit once. The animation's own events act as for any skill.
#include <algorithm>
#include <utility>

#include "battle/skills/moving_skills.h"
#include "battle/skills/timed_skill_support.h"
#include "battle/targeting/character_utility.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_tower_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/nav_mesh_agent.h"

// Drives the caster forward for a set time and harms opposing units that touch it on the way. Init
// ties the trigger contacts of the caster's object to OnTriggerEnter and creates the coroutine
// host, ApplySkill resets the cast's state and starts BumpToTarget, and that coroutine moves the
// caster while it holds bStartBump true. Contacts count only while that flag is set, and
// mExcludeTargets keeps a unit from being hit twice in one cast. The coroutine works on this
// object, so both destruction and Destroy stop it.
BumpSkill::~BumpSkill() {
    if (cm) cm->StopAllCoroutines();
}

void BumpSkill::Init(ICharacter* skillCaster, std::int32_t skillId, std::int32_t mLevel,
                     FinishedCallback finished) {
    RW_PATCH(BumpSkill, Init, skillCaster, skillId, mLevel, finished);
    Skill::Init(skillCaster, skillId, mLevel, std::move(finished));
    if (!skillCaster) return;
    // Created only when there is a caster, which is why the other methods test cm before using it.
    cm = std::make_unique<FakeCoroutine>(skillCaster->GetMono());
    mTrigger.Regist(skillCaster->GameObject(),
                    Rw::Mono::ObserverMono::TriggerAction(this, &BumpSkill::OnTriggerEnter));
}

void BumpSkill::Destroy() {
    RW_PATCH(BumpSkill, Destroy);
    mTrigger.Remove();
    Skill::Destroy();
    if (cm) cm->StopAllCoroutines();
}

// Tower heroes follow the base rule. Other casters must be alive, not already running the skill
// and not facing a wall, and then pass the cooldown check.
bool BumpSkill::CanUseSkill() {
    RW_PATCH(BumpSkill, CanUseSkill);
    ICharacter* caster = characterScript;
    if (!caster || !skillData || IsInert()) return false;
    if (BattleLinks::Tower().IsTowerHero(*caster)) return Skill::CanUseSkill();
    if (caster->Hp() <= 0 || isRunning || BattleLinks::Flow().isHavWall()) return false;
    return TimedSkills::CooledAtAnimatorSpeed(*this);
}

void BumpSkill::ApplySkill() {
    RW_PATCH(BumpSkill, ApplySkill);
    ICharacter* caster = characterScript;
    if (!caster) return;
    TimedSkills::BeginCast(*this, *caster);
    // The timer and the hit list are cleared before the coroutine starts; otherwise a second cast
    // would end at once and pass over units hit by the first.
    curBumpTime = 0;
    caster->CurSkillActionTargets().clear();
    mExcludeTargets.clear();
    caster->RealseSkill();
    StatisticSkillFire();
    caster->PlayAni(LastAnimation(), nullptr, true);
    if (cm) cm->StartCoroutine(BumpToTarget());
    CheckPassiveSkillBoBao();
}

// Moves the caster along its own forward axis once per fixed update until bumpTime is used up or
// it dies. With bumpTime 0.5, bumpSpeed 4 and a deltaTime of 0.02, a pass moves it 0.08, about 2
// units in all. A bumpTime of 0 ends on the first pass without moving.
engine::Coroutine BumpSkill::BumpToTarget() {
    ICharacter* caster = characterScript;
    if (!caster) co_return;
    if (engine::NavMeshAgent* agent = caster->Agent()) {
        agent->SetRadius(bumpDamgeRange);
        agent->SetAvoidancePriority(49);
    }
    bStartBump = true;
    while (true) {
        // Tested before the move, so a dead caster is not pushed any further.
        if (curBumpTime >= bumpTime || caster->Hp() <= 0) {
            bStartBump = false;
            if (engine::NavMeshAgent* agent = caster->Agent()) {
                // The end writes the fixed values 0.5 and 50, undoing the wider radius and the
                // priority of 49 set at the start.
                agent->SetRadius(0.5f);
                agent->SetAvoidancePriority(50);
            }
            caster->CurSkillActionTargets().clear();
            co_return;
        }
        curBumpTime += deltaTime();
        CharacterUtility::Translate(caster, engine::Vector3{0, 0, 1} * (bumpSpeed * deltaTime()),
                                    engine::Space::Self);
        auto wait = engine::WaitForFixedUpdate();
        co_await wait;
    }
}

void BumpSkill::OnTriggerEnter(engine::Collider* other) {
    // The contact stays registered between casts, so the flag is what discards touches outside a
    // charge.
    if (!bStartBump || !other || !characterScript) return;
    engine::GameObject* go = other->GetGameObject();
    // Keeps only objects on the layer this skill may damage.
    if (!go || go->Layer() != GetDamageLayer()) return;
    ICharacter* unit = FastCasterCacheExtend::FastGetCache<ICharacter>(go);
    if (!unit || std::find(mExcludeTargets.begin(), mExcludeTargets.end(), unit) != mExcludeTargets.end())
        return;
    characterScript->AttackHarm(realSkillId, HitDamagePer(), unit);
    // Listed after the hit, so a unit that leaves and touches the caster again in the same charge
    // is ignored.
    mExcludeTargets.push_back(unit);
}

void BumpSkill::CheckBumpDamge() {
    RW_PATCH(BumpSkill, CheckBumpDamge);
    ICharacter* caster = characterScript;
    if (!caster) return;
    Units& actionTargets = caster->CurSkillActionTargets();
    // The units found earlier are excluded before the search, which is handed that same list to
    // fill.
    mExcludeTargets.insert(mExcludeTargets.end(), actionTargets.begin(), actionTargets.end());
    FindTargetMgr::FindRangeAndFormTargets(campTargets, actionTargets, nullptr, caster->Position(),
                                           caster->Forward(), caster->Right(), GetSkillFindTargetRangeType(),
                                           mSkillFormType, mSkillCenterPointType, caster, &mExcludeTargets,
                                           false);
    caster->AttackHarm(realSkillId, HitDamagePer());
}
