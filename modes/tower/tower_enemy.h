#pragma once
// An enemy of the tower defence: a monster that walks over the navigation mesh from its born node
// to a home and dies there, counted as escaped (it costs home HP) unless it got there within 5 s
// of walking. A boss stops at the map's boss skill points and plays the skill the scripts answer.
// Its skill releaser empties the lists of a walking enemy, so it fights only through those boss
// skills. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/skills/skill_releaser.h"
#include "battle/units/caster_ref.h"
#include "battle/units/enemy.h"
#include "platform/core/coroutine.h"
#include "platform/math/vector3.h"
#include "script/lua/lua_ref.h"

class monster_tower;
class TDSkill;
class ScriptBinder;
class TowerEnemySkillReleaser;

class TowerEnemy : public Enemy {
public:
    enum class State : std::int32_t { None = 0, Idle = 1, Move = 2, Attack = 3, Victory = 4, Skill = 5 };

    // Squared distance below which the home or a boss skill point is reached.
    static constexpr float kArriveSqr = 5.0f;
    // Walking time below which an arrival counts as a kill.
    static constexpr float kEscapeSeconds = 5.0f;
    static constexpr std::int32_t kWarningSkill = 4000001;

    static void BindScript(ScriptBinder& b);

    void InitData(const ::monster* tbMonster, const std::string& _modelName, std::int32_t _modelPoolHash,
                  std::int32_t col, std::int32_t slotId, engine::Vector3 initPos,
                  std::shared_ptr<HeroSkinCollection> heroskins, const ::hero* tbHero, float hp_percent,
                  CharacterHpType _hpType) override;
    std::shared_ptr<::SkillReleaser> CreateSkillReleaser() override;
    void AnylaticDamage(float realDamage) override;
    void AnylaticDead(ICharacter* damageSender) override;
    void OnDie() override;
    void MoveTo(engine::Vector3 pos) override;
    void SetCurrAgentEnabled(bool _enabled) override;
    void SetAgentSpeed(float _speed) override;

    // Stores seq and end point, waits 0.5 s of game time, then fights and walks.
    engine::Coroutine StartTowerMove(std::int32_t seq, engine::Vector3 end_point);
    void SetTowerIndex(std::int32_t i) { m_tower_index = i; }
    std::int32_t tower_index() const { return m_tower_index; }

    void ChangeStateIdle();
    void ChangeStateMove();
    // The tower hero it attacks (a tower hero is a fighter).
    void ChangeStateAttack(ICharacter* c);
    void ChangeStateSkill();
    void ChangeStateVictory();
    void MoveTo2(engine::Vector3 pos);
    // Twice the largest normal-attack range, and twice the largest active range at full morale.
    void GetRanges(float& range_normal, float& range_skill);
    // The scripts' answer to a boss skill request.
    void PlayBossSkill(lua::LuaRef luaTable);
    void IncreaseTenacity();
    // The walking enemy's step of a frame: the arrival at the home, then the next boss skill point.
    void UpdateMove();

    engine::Vector3 end_point{};
    State state = State::None;
    LiveRef<ICharacter> target;
    const ::monster_tower* mt = nullptr;
    const ::TDSkill* tdskill = nullptr;
    std::shared_ptr<TowerEnemySkillReleaser> tower_skill;
    std::int32_t seq = 0;
    std::int32_t boss_skill_index = 0;
    float move_time = 0.0f;
    engine::CoroutineHandle skill_wait{};
    float max_damage = 0.0f;
    LiveRef<ICharacter> killer;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateAttack();
    engine::Coroutine SkillWait();
    engine::Coroutine PlayBossSkillAnimation();
    engine::Coroutine PlayBossSkillF(lua::LuaRef luaTable);

    std::int32_t m_tower_index = 0;
};

// The skill releaser of every tower enemy.
class TowerEnemySkillReleaser : public SkillReleaser {
public:
    // What a disabled list holds. Immutable: every enemy's lists are its own copies, so nothing
    // added to one enemy's list reaches another.
    static const Skills NormalSkillEmpty;

    void InitSkills() override;
    void InterruptSkill() override;
    void InterruptSkillRecover() override;
    bool InterruptCurReleaseSkill() override;
    bool InterruptCurReleaseSkill(std::span<const SkillTypeEnum> _skillTypes) override;
    void Update() override;
    void OnSkillFinishedBack(std::int32_t skillId, bool isComplete,
                             const engine::AnimationEvent* evt) override;

    void TowerSkillReleaseDisable();
    // Empties both lists as disabling does; v is not read.
    void TowerSkillReleaseEnable(bool v);

    Skills normal_attack_list_back;

private:
    TowerEnemy* Owner() const;
};
