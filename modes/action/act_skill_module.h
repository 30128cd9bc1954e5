#pragma once
// The skill module of an action entity: for each attack record of kind Create it picks the action
// template of the skill's release type, takes an action of that class from its pool, tells the
// scripts, initialises and starts it, and keeps it until its timeline ends; a Hurt record of skill
// 141001 frees the caster's soldiers from their locked enemies. Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include <tsl/ordered_map.h>

#include "modes/action/act_base_module.h"

class ActSkillAction;

struct SkillTemplType {
    static constexpr std::int32_t Direction = 1;
    static constexpr std::int32_t Sprint = 2;
    static constexpr std::int32_t ParticleEmit = 3;
    static constexpr std::int32_t Ballistic = 4;
    static constexpr std::int32_t MoreParticleEmit = 5;
    static constexpr std::int32_t Area = 6;
    static constexpr std::int32_t Teleport = 7;
    static constexpr std::int32_t TemplEx1 = 21;
    static constexpr std::int32_t TemplEx10 = 30;
};

class ActSkillModule : public ActBaseModule, public IActSkillModule {
public:
    using Creator = std::function<ActSkillAction*()>;
    static constexpr std::string_view kModuleName = IActSkillModule::kModuleName;
    static constexpr std::int32_t kUnlockEnemySkill = 141001;
    static constexpr const char* kNoTemplate =
        "创建技能失败,找不到SkillTemplType：index:{0}  skillId:{1} ReleaseType:{2}";
    static constexpr const char* kNoCreator =
        "创建技能失败,找不到CreateCls：index:{0}  skillId:{1} ReleaseType:{2}  {3}";

    ~ActSkillModule() override;
    std::string_view ModuleName() const override { return kModuleName; }

    void Show() override;
    void Hide() override;

    void OnSyncAttack(const std::shared_ptr<ArpgAttackResponse>& response) override;
    void OnDestorySkill(ActSkillAction* action);
    void OnDestorySkills() override;

    // Template -> a creator taking an action from the pool of its class (the scripts' patches may
    // change it).
    static std::map<std::int32_t, Creator>& CreateActions();
    // The skill row's ReleaseType -> template.
    static const std::map<std::int32_t, std::int32_t>& TemplActions();
    // Drops the waiting actions and projectile items of every pool (the scene's destruction).
    static void ClearPools();

    // Running actions by their id.
    tsl::ordered_map<std::int32_t, ActSkillAction*> mSkills;

    // What the fight has shown so far (the client's summary line): actions made and released,
    // projectiles launched, rushes begun.
    struct Counts {
        std::int64_t made = 0;
        std::int64_t released = 0;
        std::int64_t projectiles = 0;
        std::int64_t sprints = 0;
    };
    static Counts& Shown();
};
