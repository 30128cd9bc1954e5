// The tower enemy's walk to the home, its arrival and counting, its boss skills and its kill report.
#include "modes/tower/tower_enemy.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "battle/units/global_data.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/unit_fsm.h"
#include "config/data_manager.h"
#include "config/generated/records/TDSkill.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/monster_tower.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "script/lua/script_binder.h"
#include "script/script_call.h"
#include "util/p.h"

namespace {

// Drives a tower enemy through a small state machine that Update steps once a frame.
// StartTowerMove leads into Move, where UpdateMove checks for arrival at the home and for the next
// boss skill point. A skill point leads to Skill, which asks TowerDefenseManager for the boss
// skill and waits for PlayBossSkill or a timeout; both end in Idle, and the next Update turns Idle
// back into Move. Damage and death are reported to TowerDefenseManager, which also gets the enemy
// popped on arrival, death or destruction. The releaser at the end empties the skill lists and
// moves the owner between states when skills are interrupted or finished.
constexpr float kStartWait = 0.5f;
constexpr float kSkillWait = 3.0f;
constexpr float kWarningWait = 3.0f;
constexpr float kPushWait = 1.0f;
constexpr float kAnimationWait = 0.3f;
constexpr float kStopDistance = 1.0f;
constexpr float kAngularSpeed = 99999.0f;
constexpr int kAreaMask = 1;

// Squared so that no root is needed; compare it with squared limits. The difference (2, 0, 0)
// gives 4, which is below kArriveSqr, while (2, 0, 1) gives 5 and is not.
float SqrDistance(engine::Vector3 a, engine::Vector3 b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

// Null entries are skipped, and an empty list gives 0.
float LargestRange(const SkillReleaser::Skills& skills) {
    float best = 0.0f;
    for (const Skill* s : skills)
        if (s) best = std::max(best, s->Range);
    return best;
}

RwSingleMono* Host() {
    return Rw::Mono::CoroutineManager::GetInstance();
}

}  // namespace

// The state reaches the scripts as its number, so Skill reads as 5. Changing the enum values
// changes what the scripts see.
void TowerEnemy::BindScript(ScriptBinder& b) {
    b.Bind<FakeCharacter>();
    b.Class<TowerEnemy>()
        .Base<FakeCharacter>()
        .Method("PlayBossSkill", &TowerEnemy::PlayBossSkill)
        .Method("SetTowerIndex", &TowerEnemy::SetTowerIndex)
        .Property("tower_index", [](TowerEnemy& self) { return self.tower_index(); })
        .Property("state", [](TowerEnemy& self) { return static_cast<std::int32_t>(self.state); })
        .Field("seq", &TowerEnemy::seq)
        .Field("move_time", &TowerEnemy::move_time)
        .Field("boss_skill_index", &TowerEnemy::boss_skill_index);
}

void TowerEnemy::InitData(const ::monster* tbMonster, const std::string& _modelName,
                          std::int32_t _modelPoolHash, std::int32_t col, std::int32_t slotId,
                          engine::Vector3 initPos, std::shared_ptr<HeroSkinCollection> heroskins,
                          const ::hero* tbHero, float hp_percent, CharacterHpType _hpType) {
    RW_PATCH(TowerEnemy, InitData, tbMonster, _modelName, _modelPoolHash, col, slotId, initPos, heroskins,
             tbHero, hp_percent, _hpType);
    // The base gets CharacterHpType::None whatever the caller passed in _hpType.
    Enemy::InitData(tbMonster, _modelName, _modelPoolHash, col, slotId, initPos, std::move(heroskins), tbHero,
                    hp_percent, CharacterHpType::None);
    DataManager& dm = DataManager::Instance();
    // Both rows may be null. Without mt the boss skill points are ignored in UpdateMove and the
    // reports carry monster id 0.
    mt = tbMonster ? dm.GetMonsterTowerById(tbMonster->Id) : nullptr;
    tdskill = mt ? dm.GetTDSkillById(mt->skill) : nullptr;
    if (engine::NavMeshAgent* navAgent = Agent()) navAgent->SetAreaMask(kAreaMask);
}

std::shared_ptr<::SkillReleaser> TowerEnemy::CreateSkillReleaser() {
    RW_PATCH(TowerEnemy, CreateSkillReleaser);
    // The typed pointer and the returned one share one releaser, so the state changes can call its
    // tower methods without a cast. It is null until this has run, hence the checks before each
    // use.
    tower_skill = std::make_shared<TowerEnemySkillReleaser>();
    return tower_skill;
}

engine::Coroutine TowerEnemy::StartTowerMove(std::int32_t seq_, engine::Vector3 end_point_) {
    seq = seq_;
    end_point = end_point_;
    // The state is not touched during the wait, so a new enemy stays in None and Update neither
    // moves it nor counts walking time.
    auto wait = engine::WaitForSeconds(kStartWait);
    co_await wait;
    StartFight(true);
    ChangeStateMove();
}

void TowerEnemy::ChangeStateIdle() {
    RW_PATCH(TowerEnemy, ChangeStateIdle);
    state = State::Idle;
}

void TowerEnemy::ChangeStateMove() {
    RW_PATCH(TowerEnemy, ChangeStateMove);
    if (tower_skill) tower_skill->TowerSkillReleaseDisable();
    SetCurTarget(nullptr, false);
    target = nullptr;
    // The state has to change before MoveTo, which branches on it. With Attack still set, MoveTo
    // would skip the stop distance and the angular speed.
    state = State::Move;
    MoveTo(end_point);
}

void TowerEnemy::ChangeStateAttack(ICharacter* c) {
    RW_PATCH(TowerEnemy, ChangeStateAttack, c);
    // Tracking stops before the new target is set, so the tracking of an earlier target does not
    // run on beside it.
    StopTrackTarget();
    target = LiveRef<ICharacter>(c);
    state = State::Attack;
    SetCurTarget(c, false);
    if (tower_skill) tower_skill->TowerSkillReleaseEnable(false);
}

void TowerEnemy::ChangeStateSkill() {
    RW_PATCH(TowerEnemy, ChangeStateSkill);
    state = State::Skill;
    PlayIdleAnimation();
    // Counts the point as used before the request goes out. Coming from point 0, the index becomes
    // 1, so the enemy doesn't trigger again while still standing within reach of point 0.
    ++boss_skill_index;
    StopTrackTarget();
    if (tower_skill) tower_skill->TowerSkillReleaseDisable();
    TowerDefenseManager::RequestBossSkill(this, mt ? mt->Id : 0);
    if (RwSingleMono* host = Host()) {
        // One fallback wait runs at a time; an older one would otherwise end the new skill early.
        if (skill_wait.IsRunning()) host->StopCoroutine(skill_wait);
        skill_wait = host->StartCoroutine(SkillWait());
    }
}

engine::Coroutine TowerEnemy::SkillWait() {
    std::shared_ptr<FakeBehaviour> keep = shared_from_this();
    auto wait = engine::WaitForSeconds(kSkillWait);
    // This is the fallback for an unanswered request: after 3 s the enemy walks on. PlayBossSkill
    // stops the wait when the answer comes in time.
    co_await wait;
    // The handle is cleared first, so later IsRunning checks do not see this finished wait.
    skill_wait = {};
    ChangeStateIdle();
}

void TowerEnemy::ChangeStateVictory() {
    RW_PATCH(TowerEnemy, ChangeStateVictory);
    // Update has no step for Victory, so the enemy stays here until something else sets the state.
    state = State::Victory;
    if (skillReleaser) skillReleaser->SkillReleaseDisable();
    SetCurTarget(nullptr, false);
    SetUnRun();
    FSMChangeState(EnemyFSM::WinState);
    SetAgentStop(true);
    StopAllCoroutines();
}

void TowerEnemy::MoveTo(engine::Vector3 pos) {
    RW_PATCH(TowerEnemy, MoveTo, pos);
    // Only an attacking enemy goes where the caller says. In the other states pos is ignored and
    // the walk leads to end_point, so a move order from elsewhere cannot divert it from the home.
    if (state == State::Attack) {
        MoveTo2(pos);
        return;
    }
    MoveTo2(end_point);
    SetStopDistance(kStopDistance);
    if (engine::NavMeshAgent* navAgent = Agent()) navAgent->SetAngularSpeed(kAngularSpeed);
}

void TowerEnemy::MoveTo2(engine::Vector3 pos) {
    RW_PATCH(TowerEnemy, MoveTo2, pos);
    // The position is stored even for a dead enemy, which then gets no destination.
    lastMovtoPos = pos;
    if (BDead()) return;
    if (engine::NavMeshAgent* navAgent = Agent()) {
        // The agent's position is checked and the agent enabled and unstopped before it receives
        // the destination, which itself first passes through FixNavPostion.
        CheckRightNavgationPostion();
        SetAgentEnabled(true);
        SetAgentStop(false);
        navAgent->SetDestination(BattleLinks::Targeting().FixNavPostion(pos));
    } else {
        engine::Debug::LogWarning("agent 不存在:" + Name());
    }
    Run();
}

void TowerEnemy::SetCurrAgentEnabled(bool _enabled) {
    RW_PATCH(TowerEnemy, SetCurrAgentEnabled, _enabled);
    Enemy::SetCurrAgentEnabled(_enabled);
    // Sends a walking enemy on to the home again once its agent is back; in the other states
    // enabling gives no new destination.
    if (_enabled && state == State::Move && Agent()) MoveTo2(end_point);
}

void TowerEnemy::SetAgentSpeed(float _speed) {
    RW_PATCH(TowerEnemy, SetAgentSpeed, _speed);
    // The speed is passed through TowerLingPaiManager on each call, so callers must give the
    // unadjusted speed or the adjustment is applied twice.
    Enemy::SetAgentSpeed(TowerLingPaiManager::GetEnemyMoveSpeed(_speed));
}

void TowerEnemy::GetRanges(float& range_normal, float& range_skill) {
    range_normal = 0.0f;
    range_skill = 0.0f;
    if (!skillReleaser) return;
    // Reads the lists as they are now, so after a disable, which empties them, both ranges are 0.
    // Normal ranges of 3 and 4.5 give 9.
    range_normal = 2.0f * LargestRange(skillReleaser->NomalAttackSkillList);
    if (Morale() >= GlobalData::energyMax) range_skill = 2.0f * LargestRange(skillReleaser->ActiveSkillList);
}

void TowerEnemy::PlayBossSkill(lua::LuaRef luaTable) {
    RW_PATCH(TowerEnemy, PlayBossSkill, luaTable);
    RwSingleMono* host = Host();
    // The fallback wait must end here, or it would set Idle in the middle of the skill and the
    // enemy would walk off while the animation plays.
    if (host && skill_wait.IsRunning()) host->StopCoroutine(skill_wait);
    skill_wait = {};
    state = State::Skill;
    if (!host) return;
    // The animation and the push to the scripts run side by side; the animation alone returns the
    // enemy to Idle.
    host->StartCoroutine(PlayBossSkillAnimation());
    host->StartCoroutine(PlayBossSkillF(std::move(luaTable)));
}

engine::Coroutine TowerEnemy::PlayBossSkillAnimation() {
    // Holds the enemy alive until the coroutine ends, as the waits span several frames.
    std::shared_ptr<FakeBehaviour> keep = shared_from_this();
    if (engine::Transform* t = Transform()) t->LookAt(engine::Vector3{0.0f, 0.0f, 0.0f});
    PlayAni("skill1", nullptr, true);
    if (tdskill) {
        const ::effect* row = DataManager::Instance().GetEffectById(tdskill->effect);
        if (row && row->target == 1) BattleLinks::Presentation().ShowEffect(row->Id, this, this);
    }
    // The short wait lets the animator enter the skill's state before its length is read. With a
    // length of 2 s the enemy goes Idle about 2.3 s after the start; without an animator the
    // second wait is 0.
    auto first = engine::WaitForSeconds(kAnimationWait);
    co_await first;
    if (BDead()) co_return;
    float length = 0.0f;
    if (engine::Animator* animator = Animator()) {
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        length = info.length;
        engine::Debug::Log(fmt::format("PlayBossSkillAnimation={},{},{}", info.shortNameHash,
                                       info.IsName("skill1"), length));
    }
    auto rest = engine::WaitForSeconds(length);
    co_await rest;
    // An enemy that died during the second wait still gets Idle, but Update returns for a dead
    // enemy before it reads the state.
    ChangeStateIdle();
}

engine::Coroutine TowerEnemy::PlayBossSkillF(lua::LuaRef luaTable) {
    std::shared_ptr<FakeBehaviour> keep = shared_from_this();
    // The kWarningSkill boss shows a warning and pushes after 3 s; other skills push after 1 s.
    if (mt && mt->skill == kWarningSkill) {
        TowerDefenseManager::PlayBossWarning(luaTable);
        auto wait = engine::WaitForSeconds(kWarningWait);
        co_await wait;
    } else {
        auto wait = engine::WaitForSeconds(kPushWait);
        co_await wait;
    }
    // The id stays empty when the answer is no table or has no killReqId, and the push is sent all
    // the same. An exception from the conversion or the call is logged and goes no further.
    std::string killReqId;
    try {
        if (luaTable.IsTable()) {
            const lua::LuaRef id = luaTable.Get("killReqId");
            if (!id.IsNil()) killReqId = id.As<std::string>();
        }
        ScriptCall::Call("TowerDefenseService", "RequestBossSkillPush", killReqId);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

void TowerEnemy::IncreaseTenacity() {
    RW_PATCH(TowerEnemy, IncreaseTenacity);
    if (!tbMonster) return;
    const float raised = dictAttrsData.Get(AttrEnum::tenacity) + tbMonster->Incrementaltenacity;
    // A negative increment cannot take the value below 0: 0.2 with an increment of -0.5 becomes 0.
    dictAttrsData.Set(AttrEnum::tenacity, std::max(0.0f, raised));
}

void TowerEnemy::AnylaticDamage(float realDamage) {
    RW_PATCH(TowerEnemy, AnylaticDamage, realDamage);
    Enemy::AnylaticDamage(realDamage);
    // Keeps the largest single hit, not the sum. Hits of 120, 300 and 80 leave 300, which
    // AnylaticDead reports as a whole number with the fraction cut off.
    max_damage = std::max(max_damage, realDamage);
    TowerDefenseManager::AnylaticDamage(realDamage);
}

void TowerEnemy::AnylaticDead(ICharacter* damageSender) {
    RW_PATCH(TowerEnemy, AnylaticDead, damageSender);
    Enemy::AnylaticDead(damageSender);
    killer = LiveRef<ICharacter>(damageSender);
    // A death without a sender is reported with killer id 0.
    const std::int32_t killerId = damageSender ? damageSender->ModelId() : 0;
    TowerDefenseManager::RequestWaveMonsterKilled(seq, mt ? mt->Id : 0, killerId,
                                                  static_cast<std::int64_t>(max_damage));
    TowerDefenseManager::PopEnemy(this, true);
}

void TowerEnemy::OnDie() {
    RW_PATCH(TowerEnemy, OnDie);
    Enemy::OnDie();
}

void TowerEnemy::OnDestroy() {
    Enemy::OnDestroy();
    // Covers an enemy destroyed without dying first. After an arrival or a death this is a further
    // PopEnemy for the same enemy.
    TowerDefenseManager::PopEnemy(this, true);
}

void TowerEnemy::Update() {
    Enemy::Update();
    if (BDead()) return;
    switch (state) {
        case State::Idle:
            // Idle lasts only until the next Update, so setting it is the usual way to send the
            // enemy on towards the home.
            ChangeStateMove();
            break;
        case State::Move:
            UpdateMove();
            break;
        case State::Attack:
            UpdateAttack();
            break;
        case State::None:
        case State::Victory:
        case State::Skill:
            break;
    }
}

void TowerEnemy::UpdateMove() {
    if (BDead()) return;
    // Only frames spent in Move count, so time at a boss skill point does not bring the escape
    // limit closer.
    move_time += DeltaTime();
    const engine::Vector3 here = Position();
    if (SqrDistance(here, end_point) < kArriveSqr) {
        // An arrival after 3 s passes true, one after 5 s or more passes false. The pop comes
        // before GotoDie, so the result is given before the death is handled.
        TowerDefenseManager::PopEnemy(this, move_time < kEscapeSeconds);
        GotoDie(false, true);
        return;
    }
    const auto& points = TowerDefenseManager::point_skills;
    // The index is also exposed to the scripts, so both bounds are checked before it is used. Past
    // the last point the enemy walks straight home, and points are taken strictly in list order.
    if (mt && mt->skill >= 1 && boss_skill_index >= 0 &&
        static_cast<std::size_t>(boss_skill_index) < points.size() &&
        SqrDistance(here, points[static_cast<std::size_t>(boss_skill_index)]) < kArriveSqr)
        ChangeStateSkill();
}

void TowerEnemy::UpdateAttack() {
    ICharacter* c = target.Get();
    // A target that is gone or dead ends the attack, and ChangeStateMove clears it and resumes the
    // walk.
    if (!c || c->BDead()) ChangeStateMove();
}

// --- the releaser

const SkillReleaser::Skills TowerEnemySkillReleaser::NormalSkillEmpty{};

TowerEnemy* TowerEnemySkillReleaser::Owner() const {
    return dynamic_cast<TowerEnemy*>(character);
}

void TowerEnemySkillReleaser::InitSkills() {
    RW_PATCH(TowerEnemySkillReleaser, InitSkills);
    SkillReleaser::InitSkills();
    // Copied after the base has filled the list, because TowerSkillReleaseDisable later empties
    // the working one.
    normal_attack_list_back = NomalAttackSkillList;
}

void TowerEnemySkillReleaser::TowerSkillReleaseDisable() {
    RW_PATCH(TowerEnemySkillReleaser, TowerSkillReleaseDisable);
    // Assigning copies the shared empty list, so the constant itself stays untouched.
    NomalAttackSkillList = NormalSkillEmpty;
    ActiveSkillList = NormalSkillEmpty;
}

void TowerEnemySkillReleaser::TowerSkillReleaseEnable(bool v) {
    RW_PATCH(TowerEnemySkillReleaser, TowerSkillReleaseEnable, v);
    NomalAttackSkillList = NormalSkillEmpty;
    ActiveSkillList = NormalSkillEmpty;
}

void TowerEnemySkillReleaser::InterruptSkill() {
    RW_PATCH(TowerEnemySkillReleaser, InterruptSkill);
    SkillReleaser::InterruptSkill();
    // The id is read after the base call here, so the test sees whatever the base left in it.
    if (curRealseSkillId > 0)
        if (TowerEnemy* e = Owner()) e->ChangeStateIdle();
}

void TowerEnemySkillReleaser::InterruptSkillRecover() {
    RW_PATCH(TowerEnemySkillReleaser, InterruptSkillRecover);
    SkillReleaser::InterruptSkillRecover();
    if (TowerEnemy* e = Owner()) e->ChangeStateMove();
}

bool TowerEnemySkillReleaser::InterruptCurReleaseSkill() {
    RW_PATCH(TowerEnemySkillReleaser, InterruptCurReleaseSkill);
    // The id is read before the base call, so a change the base makes to it cannot hide that a
    // skill was running.
    if (curRealseSkillId > 0)
        if (TowerEnemy* e = Owner()) e->ChangeStateIdle();
    return SkillReleaser::InterruptCurReleaseSkill();
}

bool TowerEnemySkillReleaser::InterruptCurReleaseSkill(std::span<const SkillTypeEnum> _skillTypes) {
    RW_PATCH_OVERLOAD(TowerEnemySkillReleaser, InterruptCurReleaseSkill, 1, _skillTypes);
    if (curRealseSkillId > 0)
        if (TowerEnemy* e = Owner()) e->ChangeStateIdle();
    return SkillReleaser::InterruptCurReleaseSkill(_skillTypes);
}

void TowerEnemySkillReleaser::Update() {
    RW_PATCH(TowerEnemySkillReleaser, Update);
    SkillReleaser::Update();
}

void TowerEnemySkillReleaser::OnSkillFinishedBack(std::int32_t skillId, bool isComplete,
                                                  const engine::AnimationEvent* evt) {
    RW_PATCH(TowerEnemySkillReleaser, OnSkillFinishedBack, skillId, isComplete, evt);
    SkillReleaser::OnSkillFinishedBack(skillId, isComplete, evt);
    // Only a finished active skill sends the owner to Idle. Once a disable has emptied the list no
    // id matches, and the state stays as it is.
    const bool active = std::any_of(ActiveSkillList.begin(), ActiveSkillList.end(),
                                    [skillId](const Skill* s) { return s && s->skillId == skillId; });
    if (active)
        if (TowerEnemy* e = Owner()) e->ChangeStateIdle();
}
