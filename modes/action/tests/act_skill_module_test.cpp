// The skill module and the base action's timeline: records that make no action, the error texts,
// the warning countdown, the phase steps, the smoothing of a normal attack, the script mirror in a
// real Lua VM and what a pooled action keeps from its previous use.
#include <gtest/gtest.h>

#include "modes/action/act_skill_actions.h"
#include "modes/action/act_skill_indicators.h"
#include "modes/action/action_startup.h"
#include "modes/action/tests/skill_fixture.h"
#include "platform/render/text_mesh.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

using skill_test::Log;

// Holds a role as caster and a boss one scene unit along +x as its target, with one skill row for
// each path through the module. The mirror tests below build on the same rows and entities.
class ActSkillModuleTest : public skill_test::SkillFixture {
protected:
    ActSkillModuleTest() {
        Skills(
            [](::Arpg_Skill& r) {
                r.ID = 9001;
                r.ReleaseType = 101;
                r.ClientDuration = 5;
            },
            [](::Arpg_Skill& r) {
                r.ID = 9002;
                // No skill kind belongs to this release type, so creation fails at the first of
                // its two lookups.
                r.ReleaseType = 999;
            },
            [](::Arpg_Skill& r) {
                r.ID = 141001;
                r.ReleaseType = 101;
            },
            [](::Arpg_Skill& r) {
                r.ID = 9003;
                r.ReleaseType = 101;
                r.WarningLength = 3500;
                r.ClientDuration = 5;
            },
            [](::Arpg_Skill& r) {
                r.ID = 9004;
                r.ReleaseType = 101;
                // With both times at zero, each phase is over at the first update that looks at
                // it.
                r.EffectDelay = 0;
                r.ClientDuration = 0;
            },
            [](::Arpg_Skill& r) {
                r.ID = 9005;
                r.ReleaseType = 101;
                r.SkillType = 1;
                r.LockTime = 400;
                r.CoolDown = 1000;
                // The effect delay of 2 s is longer than the second the test runs, so the action
                // stays in its animation phase and only the smoothing steps follow.
                r.EffectDelay = 2000;
                r.ClientDuration = 5;
                r.SoldierActionID = "attack";
            });
        caster = Make(1, ArpgSpriteType::RoleSprite, 1);
        enemy = Make(2, ArpgSpriteType::BossSprite, 2, 100, 0);
        Log().lines.clear();
    }
    ActEntity* caster = nullptr;
    ActEntity* enemy = nullptr;
};

// Creation goes from the skill row to a kind, through ReleaseType, and from the kind to a creator.
// Each missing link has its own error text, and in none of these cases may an action be stored or
// a script mirror be asked for.
TEST_F(ActSkillModuleTest, RecordsThatMakeNoAction) {
    skill_test::ErrorLines errors;
    ActSkillModule& skills = SkillsOf(*caster);
    skills.OnSyncAttack(Create(1, 9001, {}));
    EXPECT_TRUE(skills.mSkills.empty()) << "a Create record without targets";
    skills.OnSyncAttack(Create(1, 7777, {At(2)}));
    EXPECT_TRUE(skills.mSkills.empty()) << "no skill row";
    skills.OnSyncAttack(Create(1, 141001, {At(2)}, ArpgAttackType::Hurt));
    EXPECT_TRUE(skills.mSkills.empty());
    EXPECT_TRUE(Log().Has("1 unlock")) << "a hurt of 141001 frees the soldiers";
    // A hurt record of another skill must not free the soldiers, so the count stays at 1.
    skills.OnSyncAttack(Create(1, 9001, {At(2)}, ArpgAttackType::Hurt));
    EXPECT_EQ(Log().Count("1 unlock"), 1u);

    skills.OnSyncAttack(Create(1, 9002, {At(2)}));
    EXPECT_TRUE(errors.Has("创建技能失败,找不到SkillTemplType：index:1  skillId:9002 ReleaseType:999"));
    auto& creators = ActSkillModule::CreateActions();
    // CreateActions returns the shared map itself. The entry is taken out whole and put back right
    // after the call, or later tests would have no creator for this kind.
    auto kept = creators.extract(SkillTemplType::Direction);
    skills.OnSyncAttack(Create(1, 9001, {At(2)}));
    creators.insert(std::move(kept));
    EXPECT_TRUE(errors.Has("创建技能失败,找不到CreateCls：index:1  skillId:9001 ReleaseType:101  1"));
    EXPECT_TRUE(skills.mSkills.empty());
    EXPECT_FALSE(Log().Has("mgr CreateAction"));
}

TEST_F(ActSkillModuleTest, ACreateRecordStartsAnActionKeyedByTheIdTheScriptsGet) {
    ActSkillModule& skills = SkillsOf(*caster);
    skills.OnSyncAttack(Create(1, 9001, {At(2)}));
    ASSERT_EQ(skills.mSkills.size(), 1u);
    ActSkillAction* action = Running(*caster);
    EXPECT_EQ(skills.mSkills.begin()->first, action->ActionId());
    EXPECT_NE(dynamic_cast<ActSkillDirAction*>(action), nullptr);
    EXPECT_TRUE(Log().Has("mgr CreateAction"));
    EXPECT_EQ(action->State(), eActActionState::Anim);
    EXPECT_FLOAT_EQ(action->direction.y, 90.0f) << "the target stands along +x";
    EXPECT_FLOAT_EQ(caster->Angle(), 90.0f);
    // Hiding returns the action to its pool instead of deleting it, which is why the pointer can
    // still be read below.
    skills.Hide();
    EXPECT_TRUE(skills.mSkills.empty()) << "hiding the module ends its actions";
    EXPECT_EQ(action->State(), eActActionState::None);
    EXPECT_EQ(action->Conf, nullptr);
}

// The number shown is the remaining time with its fraction cut off: 3.25 shows 3 and 2.75 shows 2.
// Steps of 0.25 are exact in binary, so the fourteenth lands on exactly 3.5 s and really tests the
// limit.
TEST_F(ActSkillModuleTest, TheWarningCountsDownAndEndsTheFirstFrameAfterItsLength) {
    SkillsOf(*caster).OnSyncAttack(Create(1, 9003, {At(2)}));
    ActSkillAction* action = Running(*caster);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->IsWarning);
    engine::GameObject* obj = engine::GameObject::Create("Warn");
    auto* cd = obj->AddComponent<WarnCooldown>();
    cd->Txt_Warnning = obj->AddComponent<engine::TextMesh>();
    // The countdown is normally found on a loaded mark; here it is set directly, so the test needs
    // no effect.
    action->Cooldown = cd;
    std::vector<std::string> shown;
    std::vector<bool> warning;
    for (int i = 0; i < 15; ++i) {
        action->Update(0.25f);
        shown.push_back(cd->Txt_Warnning->Text());
        warning.push_back(action->IsWarning);
    }
    // remaining = 3.5 - runTime: 3.25 .. 2.0 .. 1.0, below 1 empty; ends once below 0 (at 3.75 s).
    const std::vector<std::string> want{"3", "3", "2", "2", "2", "2", "1", "1", "1", "1", "", "", "", "", ""};
    EXPECT_EQ(shown, want);
    EXPECT_TRUE(warning[13]) << "3.5 s: remaining 0 is not below 0";
    EXPECT_FALSE(warning[14]);
}

// Even with nothing to wait for, one update moves the action by one phase only, so a skill of zero
// length still spends a frame in its effect phase.
TEST_F(ActSkillModuleTest, PhasesStepOncePerFrame) {
    SkillsOf(*caster).OnSyncAttack(Create(1, 9004, {At(2)}));
    ActSkillAction* action = Running(*caster);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->State(), eActActionState::Anim);
    action->Update(0.01f);
    EXPECT_EQ(action->State(), eActActionState::Effect) << "EffectDelay 0: the first frame";
    action->Update(0.01f);
    EXPECT_EQ(action->State(), eActActionState::None) << "ClientDuration 0: over and back in the pool";
    EXPECT_TRUE(SkillsOf(*caster).mSkills.empty());
    EXPECT_EQ(Pool::ClassObjPool<ActSkillDirAction>::Instance()->WaitingCount(), 1u);
    // Empties the pool, after which the action pointer must no longer be used.
    ActSkillModule::ClearPools();  // the scene's destruction
    EXPECT_EQ(Pool::ClassObjPool<ActSkillDirAction>::Instance()->WaitingCount(), 0u);
}

TEST_F(ActSkillModuleTest, ANormalAttackOfTheOwnRoleSmoothsItsSoldiers) {
    // Only the player's own role smooths its soldiers, so the role id has to match UserId before
    // the attack starts.
    caster->Model->roleId = 77;
    ActGameModel::UserId = 77;
    SkillsOf(*caster).OnSyncAttack(Create(1, 9005, {At(2)}));
    ActSkillAction* action = Running(*caster);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(Log().Has("1 enter 6 0.4")) << "locked in place for LockTime";
    EXPECT_TRUE(Log().Has("1 anim attack -1 -1 "));
    EXPECT_TRUE(Log().Has("1 smooth 2 0.200"));
    for (int i = 0; i < 10; ++i)
        action->Update(0.1f);
    // Before: LockTime / 2; after: at 0.2 s for (CoolDown - LockTime) / 2; moving at 0.4 + 0.3 s.
    std::vector<std::string> smooth;
    // Keeps the smoothing lines in the order they were logged, so the comparison also catches a
    // repeated or misplaced step.
    for (const auto& l : Log().lines)
        if (l.find(" smooth ") != std::string::npos) smooth.push_back(l);
    EXPECT_EQ(smooth, (std::vector<std::string>{"1 smooth 2 0.200", "1 smooth 3 0.300", "1 smooth 0 0.100"}));

    Log().lines.clear();
    // The boss uses the same skill but is not the player's own role. Only its action is updated
    // here, so any smoothing line in the cleared log would be its own.
    SkillsOf(*enemy).OnSyncAttack(Create(2, 9005, {At(1)}));
    for (int i = 0; i < 10; ++i)
        Running(*enemy)->Update(0.1f);
    for (const auto& l : Log().lines)
        EXPECT_EQ(l.find(" smooth "), std::string::npos) << "another entity's normal attack: " << l;
}

// Pooled actions keep their memory, so the second use could inherit the aim at 90 from the first.
// Target 99 does not exist and sets no new aim; the direction and target position must therefore
// have been cleared.
TEST_F(ActSkillModuleTest, AMissingTargetAfterAUseWithAnotherAimTurnsNoOne) {
    skill_test::ErrorLines errors;
    ActSkillModule& skills = SkillsOf(*caster);
    skills.OnSyncAttack(Create(1, 9001, {At(2)}));
    ActSkillAction* first = Running(*caster);
    EXPECT_FLOAT_EQ(first->direction.y, 90.0f);
    skills.OnDestorySkills();
    // Moves the caster away from 90, so that a turn by a leftover aim would show.
    caster->SetAngle(45.0f);
    skills.OnSyncAttack(Create(1, 9001, {At(99)}));
    ActSkillAction* second = Running(*caster);
    // If the pool handed out another object, the checks below would prove nothing about leftovers,
    // so the test stops here.
    ASSERT_EQ(second, first) << "the pooled object again";
    EXPECT_TRUE(errors.Has("锁定目标不存在：99"));
    EXPECT_EQ(second->direction, engine::Vector3{}) << "no aim kept from the previous use";
    EXPECT_EQ(second->targetPosition, engine::Vector3{});
    EXPECT_NE(caster->Angle(), 90.0f);
}

class ActSkillMirrorTest : public ActSkillModuleTest {
protected:
    ActSkillMirrorTest() {
        // The order matters: the stubs and the skill module are registered after the startup, so
        // that their registrations come last.
        ModesAction::Startup();
        RegisterStubs();
        ActModuleRegistry::Register<ActSkillModule>();
        ZluaMgr::Instance().Init();
        // The metatable answers any manager function the script does not define with an empty one.
        // CreateAction notes the kind and whether the id it got equals the action's own, then
        // registers a mirror whose functions only write down their names.
        ZluaMgr::Instance().LoadString(R"(
steps = {}
ActBattleMgr = {}
setmetatable(ActBattleMgr, {__index = function() return function() end end})
function ActBattleMgr:CreateAction(id, kind, action)
  steps[#steps + 1] = 'CreateAction ' .. kind .. ' ' .. tostring(id == action.ActionId)
  local mirror = {}
  for _, name in ipairs({'InitSkill', 'StartSkill', 'Update', 'OnWarningCallback', 'OnWarningEndCallback',
      'OnAnimCallback', 'OnEffectCallback', 'OnEffectComplete', 'OnOverCallback', 'OnRelease', 'Dispose'}) do
    mirror[name] = function(self) steps[#steps + 1] = name end
  end
  action:Register(mirror)
end
function joined() return table.concat(steps, ';') end
)");
        // Binds only after the script has run, because the ActBattleMgr table has to exist by
        // then.
        ActScene::ActLuaMgr = LuaActBattleMgr::Bind();
    }
    std::string Steps() { return ZluaMgr::Instance().LuaEnv()->Global("joined").Call<std::string>(); }
};

// Starting the skill gives the steps up to StartSkill, the first update gives OnEffectCallback and
// Update, and the second ends the action. OnWarningEndCallback comes even though this skill has no
// warning length. The third update reaches an action already back in the pool and must add
// nothing.
TEST_F(ActSkillMirrorTest, TheMirrorHearsEveryStepInOrderAndNothingAfterTheRelease) {
    ASSERT_NE(ActScene::ActLuaMgr, nullptr);
    SkillsOf(*caster).OnSyncAttack(Create(1, 9004, {At(2)}));
    ActSkillAction* action = Running(*caster);
    ASSERT_NE(action, nullptr);
    action->Update(0.02f);
    action->Update(0.02f);
    action->Update(0.02f);
    EXPECT_EQ(Steps(),
              "CreateAction 1 true;InitSkill;OnAnimCallback;StartSkill;OnEffectCallback;Update;"
              "OnWarningEndCallback;OnRelease;OnOverCallback");
}

}  // namespace
