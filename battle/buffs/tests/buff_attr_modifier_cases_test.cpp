// Cases of the attribute and damage buffs: the skill-releaser test of the nudity attribute change
// and the damage percentage (with their sources' initial values), the hit triggers' exempt list,
// the recovery effect for its time, the killing blow of damage over time stopped by a boss, the
// weather change for the row's time, and the model scale's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/tests/buff_value_fixture.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace buffs_test {
namespace {

using targeting_test::Unit;

class WeatherPresentation : public RecordingPresentation {
public:
    void ChangeWeather(std::int32_t id, float time) override {
        weathers.push_back(std::to_string(id) + " for " + std::to_string(static_cast<int>(time * 10)) +
                           "/10 s");
    }
    std::vector<std::string> weathers;
};

class BuffCasesTest : public ValueFixture {
protected:
    BuffCasesTest() {
        BattleLinks::SetPresentation(weather);
        if (!ZluaMgr::Instance().LuaEnv()) ZluaMgr::Instance().Init();
        Rw::Patch::Registry::Instance()
            .Find("ZluaMgr", "FirLuaMsg")
            ->Set<void(ZluaMgr*, std::string_view, std::span<const lua::LuaRef>)>(
                [this](ZluaMgr*, std::string_view id, std::span<const lua::LuaRef>) {
                    fired.emplace_back(id);
                });
    }
    ~BuffCasesTest() override { Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg")->Clear(); }
    // The unit's skill releaser, whose unit is `of` (none: a releaser without a unit).
    void GiveReleaser(Unit& unit, ICharacter* of) {
        unit.skillReleaser = std::make_shared<SkillReleaser>();
        unit.skillReleaser->character = of;
    }

    std::shared_ptr<WeatherPresentation> weather = std::make_shared<WeatherPresentation>();
    std::vector<std::string> fired;
};

// The nudity change and the damage percentage act only for a caster whose owner has a skill
// releaser with a unit; the nudity change takes its source amount from that unit's initial value.
TEST_F(BuffCasesTest, ReleaserBoundBuffsNeedTheOwnersReleaserAndItsUnit) {
    ValueRow(3601, "ChgNudityAttribs", {"attBase", "0", "1|attBase|0.5"});
    ValueRow(3602, "DamagePercentAttribs", {"0.6"}, 2.0f);
    struct Case {
        const char* name;
        bool owner, releaser, releaserUnit;
        float attBase, percent;  // percent 0: the buff is not applied
    };
    const Case cases[] = {
        {"the owner's releaser with its unit", true, true, true, 1100.0f, 0.6f},
        {"no owner", false, true, true, 1000.0f, 0.0f},
        {"an owner without a releaser", true, false, true, 1000.0f, 0.0f},
        {"a releaser without a unit", true, true, false, 1000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* caster = Put({0, 0, 0}, true);
        Initial(*caster, AttrEnum::attBase, 200.0f);
        caster->DictAttrsData().Set(AttrEnum::attBase, 999.0f);  // the current value plays no part
        caster->SetOwner(c.owner ? caster : nullptr);
        if (c.releaser) GiveReleaser(*caster, c.releaserUnit ? caster : nullptr);
        Unit* target = Put({1, 0, 0}, true);
        Initial(*target, AttrEnum::attBase, 1000.0f);
        const float percentBefore = target->AttrDamagePercent();
        ApplyTo(3601, caster, {target});
        ApplyTo(3602, caster, {target});
        EXPECT_FLOAT_EQ(Current(*target, AttrEnum::attBase), c.attBase);
        EXPECT_FLOAT_EQ(target->AttrDamagePercent(), c.percent > 0 ? c.percent : percentBefore);
        Run(engine::Time::GetTime() + 2.2f, {target->MBuffManager()});
        EXPECT_FLOAT_EQ(target->AttrDamagePercent(), c.percent > 0 ? 1.0f : percentBefore)
            << "the percentage's end sets 1";
    }
}

// The hit triggers: the exempt list is filled even without skill kinds; a hit on an exempt unit
// applies nothing, on another unit the listed buffs in order; the end empties both tables.
TEST_F(BuffCasesTest, HitTriggersSpareTheExemptUnits) {
    std::vector<std::int32_t> log;
    LoggingEffect::log = &log;
    ValueRow(3611, "LoggingEffect", {});
    ValueRow(3612, "LoggingEffect", {});
    Unit* attacker = Put({0, 0, 0}, true);
    Unit* exempt = Put({1, 0, 0}, false);
    exempt->model = 77;
    Unit* other = Put({2, 0, 0}, false);
    other->model = 78;
    BuffManager& m = *attacker->MBuffManager();
    m.PlayerHit(1, 2.0f, 0, {}, {3611, 3612}, {77});
    EXPECT_TRUE(attacker->TriggerBuffByTargets().contains(77));
    EXPECT_TRUE(attacker->TriggerBuffBySkillId().empty()) << "no skill kinds: no lists";
    attacker->TriggerBuffBySkillId()[501] = {3611, 3612};
    attacker->TryTriggerBuffByHitSkill(exempt, 501);
    EXPECT_TRUE(log.empty());
    attacker->TryTriggerBuffByHitSkill(other, 502);
    EXPECT_TRUE(log.empty()) << "no list for that skill";
    attacker->TryTriggerBuffByHitSkill(other, 501);
    EXPECT_EQ(log, (std::vector<std::int32_t>{3611, 3612}));
    Run(engine::Time::GetTime() + 2.2f, {&m});
    EXPECT_TRUE(attacker->TriggerBuffByTargets().empty());
    EXPECT_TRUE(attacker->TriggerBuffBySkillId().empty());
    LoggingEffect::log = nullptr;
}

// Each listed kind takes the first skill of that kind the unit has: with two active skills only
// the first carries the buffs.
TEST_F(BuffCasesTest, HitTriggersGoToTheFirstSkillOfEachListedKind) {
    const std::pair<std::int32_t, SkillTypeEnum> rows[] = {{7101, SkillTypeEnum::ActiveSkills},
                                                           {7102, SkillTypeEnum::ActiveSkills},
                                                           {7103, SkillTypeEnum::NomalAttack}};
    for (const auto& [id, kind] : rows) {
        ::skill& row = SkillRow(id);
        row.skillType = static_cast<std::int32_t>(kind);
        row.PassiveType = "0";
        row.FindTarget = "0";
        row.RepeatAttack = {1, 0};
    }
    // The releaser makes its skills by the rows' attack type: the plain class, for this test only.
    const bool registered = SkillClassRegistry::IsRegistered(0);
    if (!registered) SkillClassRegistry::Register(0, [] { return std::make_unique<Skill>(); });
    Unit* attacker = Put({0, 0, 0}, true);
    attacker->skillReleaser = std::make_shared<SkillReleaser>();
    attacker->skillReleaser->SkillReleaserInit(std::vector<std::int32_t>{7101, 7102, 7103}, attacker);
    ASSERT_EQ(attacker->skillReleaser->skillIdAndObjDictionary.size(), 3u);
    attacker->MBuffManager()->PlayerHit(1, 2.0f, 0, {SkillTypeEnum::ActiveSkills, SkillTypeEnum::NomalAttack},
                                        {3611, 3612}, {});
    std::vector<std::int32_t> skills;
    for (const auto& [id, buffs] : attacker->TriggerBuffBySkillId()) {
        skills.push_back(id);
        EXPECT_EQ(buffs, (std::vector<std::int32_t>{3611, 3612}));
    }
    EXPECT_EQ(skills, (std::vector<std::int32_t>{7101, 7103}));
    attacker->skillReleaser.reset();
    if (!registered) SkillClassRegistry::Clear();
}

TEST_F(BuffCasesTest, TheRecoveryEffectShowsForItsTimeAndNeverOnAWall) {
    EffectRow(71, "Eff_recover");
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    m.HpRecover(1.0f, 71, 0.5f);
    EXPECT_EQ(weather->made.size(), 1u);
    m.HpRecover(1.0f, 71, 0.5f);  // again: the effect restarts, one routine
    const float t0 = engine::Time::GetTime();
    Run(t0 + 0.5f, {&m});
    EXPECT_TRUE(m.effcetDic.contains(71)) << "held while its time runs";
    Run(t0 + 1.2f, {&m});
    EXPECT_FALSE(m.effcetDic.contains(71)) << "removed at its end";
    Unit* wall = Put({1, 0, 0}, false);
    wall->MBuffManager()->isWall = true;
    const std::size_t before = weather->made.size();
    wall->MBuffManager()->HpRecover(1.0f, 71, 0.5f);
    EXPECT_EQ(weather->made.size(), before);
}

// A killing blow (Attr7 above 0) tells the scripts for each target it reaches and stops the whole
// application at a boss: the target before it is hurt, the boss and those after are not.
TEST_F(BuffCasesTest, AKillingBlowStopsAtABoss) {
    ValueRow(3621, "OngoingDamage", {"1", "1", "2", "", "", "", "1"}, 3.0f);
    auto& boss = *Rw::Patch::Registry::Instance().Find("FakeCharacter", "BBoss");
    Unit* caster = Put({0, 0, 0}, true);
    Unit* first = Put({1, 0, 0}, false);
    Unit* chief = Put({2, 0, 0}, false);
    Unit* third = Put({3, 0, 0}, false);
    boss.Set<bool(FakeCharacter*)>([chief](FakeCharacter* u) { return u == chief; });
    ApplyTo(3621, caster, {first, chief, third});
    boss.Clear();
    EXPECT_TRUE(first->MBuffManager()->mOngoingDamageBuffDict.contains(3621));
    EXPECT_FALSE(chief->MBuffManager()->mOngoingDamageBuffDict.contains(3621));
    EXPECT_FALSE(third->MBuffManager()->mOngoingDamageBuffDict.contains(3621));
    EXPECT_EQ(std::count(fired.begin(), fired.end(), std::string("BattleSkillKill")), 1);
}

TEST_F(BuffCasesTest, TheWeatherChangesForTheRowsTime) {
    ValueRow(3631, "ChangeWeather", {"2"}, 4.5f);
    ValueRow(3632, "ChangeWeather", {"rain"}, 4.5f);
    Unit* caster = Put({0, 0, 0}, true);
    ApplyTo(3631, caster, {caster});
    ApplyTo(3632, caster, {caster});  // no weather id: nothing
    EXPECT_EQ(weather->weathers, (std::vector<std::string>{"2 for 45/10 s"}));
}

TEST_F(BuffCasesTest, AModelScaleIsRefusedOnAWallAndForAnAssignedImmunity) {
    ValueRow(3641, "ModelScale", {"2", "0.2", "0.5", "0.2"});
    struct Case {
        const char* name;
        bool wall, immune;
        float x;
    };
    for (const Case c : {Case{"a unit", false, false, 2.0f}, Case{"a wall", true, false, 1.0f},
                         Case{"an assigned immunity", false, true, 1.0f}}) {
        SCOPED_TRACE(c.name);
        Unit* unit = Put({0, 0, 0}, true);
        engine::GameObject::Create("model")->GetTransform()->SetParent(unit->Transform(), false);
        BuffManager& m = *unit->MBuffManager();
        m.oldChildModeScale = {1, 1, 1};
        m.isWall = c.wall;
        if (c.immune) m.mImmuneAssignDictionary[3641] = 1;
        ApplyTo(3641, unit, {unit});
        Run(engine::Time::GetTime() + 0.4f, {&m});
        EXPECT_FLOAT_EQ(unit->Transform()->GetChild(0)->LocalScale().x, c.x);
    }
}

}  // namespace
}  // namespace buffs_test
