#pragma once
// The skill actions that place an effect or move the caster: a direction skill (an effect at the
// caster or at the target), a sprint (a rush to a point with the navigation obstacles off), a
// teleport (the caster vanishes, travels hidden and shows at the destination), and the area and
// extension templates, whose behaviour is the base's and the script mirror's. Main thread.

#include <cstdint>
#include <memory>

#include "modes/action/act_skill_action.h"

class ActSkillDirAction : public ActSkillAction {
public:
    void OnEffectCallback() override;
    void OnWarningEndCallback() override;
    void UpdateDirection();
    void OnLoadComplete(MapEffect* loaded);

    // A warning effect of its own (distinct from the base's); nothing here sets it.
    std::shared_ptr<MapEffect> warnEffect;
};

// The rush of the sprint and the teleport: its destination and clock.
class ActSkillRushAction : public ActSkillAction {
public:
    void InitSkill(ActSkillModule* module, const Arpg_Skill* row,
                   std::shared_ptr<ArpgAttackResponse> r) override;
    void Update(float dt) override;
    void UpdateDirection();

    engine::Vector3 targetWorldPos{};
    engine::Ref<engine::Transform> headTransform;
    engine::Vector3 targetPos{};
    float moveTime = 0.0f;
    float maxTime = 0.0f;
    bool IsRush = false;

protected:
    // The rush begins: ActionID2, the shift speed and a Sprint move to the main target.
    void BeginRush();
    // The rush's end test (the effect phase only); OnRushEnd when it ends.
    virtual void OnRushEnd() = 0;
    // ActionID3 and Sound2, with IsCanPlayAnim ending true.
    void PlayRushEnd();
};

class ActSkillSprintAction : public ActSkillRushAction {
public:
    static constexpr std::int32_t kPathEffect = 20015;
    static constexpr const char* kStartLog = "开始冲刺：{0}  {1}";
    static constexpr const char* kEndLog = "冲刺结束;{0}  {1}";

    void InitSkill(ActSkillModule* module, const Arpg_Skill* row,
                   std::shared_ptr<ArpgAttackResponse> r) override;
    void OnWarningCallback() override;
    void OnAnimCallback() override;
    void OnEffectCallback() override;
    void OnRelease() override;

protected:
    void OnRushEnd() override;
};

class ActSkillTeleportAction : public ActSkillRushAction {
public:
    static constexpr std::int32_t kDestinationEffect = 20096;
    static constexpr const char* kStartLog = "开始潜行：{0}  {1}";

    void InitSkill(ActSkillModule* module, const Arpg_Skill* row,
                   std::shared_ptr<ArpgAttackResponse> r) override;
    void OnWarningCallback() override;
    void OnAnimCallback() override;
    void OnEffectCallback() override;
    // The caster and its models come back when the action ends before its rush did.
    void OnRelease() override;

protected:
    void OnRushEnd() override;
    // The caster, its modules and its formation's models shown again.
    void ShowCaster();

private:
    bool m_hidden = false;
};

class ActSkillAreaAction : public ActSkillAction {};

class ActSkillEx1Action : public ActSkillAction {};
class ActSkillEx2Action : public ActSkillAction {};
class ActSkillEx3Action : public ActSkillAction {};
class ActSkillEx4Action : public ActSkillAction {};
class ActSkillEx5Action : public ActSkillAction {};
class ActSkillEx6Action : public ActSkillAction {};
class ActSkillEx7Action : public ActSkillAction {};
class ActSkillEx8Action : public ActSkillAction {};
class ActSkillEx9Action : public ActSkillAction {};
class ActSkillEx10Action : public ActSkillAction {};
