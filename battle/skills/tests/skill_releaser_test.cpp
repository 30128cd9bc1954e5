// The releaser's skill objects: classes by AttackType, filing by kind and passive type, levels,
// lookups, interrupts and the order of sorted lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/tests/skills_fixture.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"

namespace {

using skills_test::SkillsFixture;
using skills_test::TestSkill;

class SkillReleaserTest : public SkillsFixture {};

// The texts P::LogError reports while it lives.
class ReportedErrors {
public:
    // Puts a handler into the slot behind P::LogError that stores the text of each report. The
    // handler holds this object's address, so the object has to stay where it is while the slot is
    // set.
    ReportedErrors() : m_slot(Rw::Patch::Registry::Instance().Find("P", "LogError")) {
        EXPECT_NE(m_slot, nullptr);
        if (m_slot)
            m_slot->Set<void(P*, const LogValue&)>(
                [this](P*, const LogValue& m) { lines.push_back(m.Text()); });
    }
    // Emptying the slot keeps later reports from reaching a destroyed object. Two of these alive
    // at once would share the slot, and the first to go would clear it for both.
    ~ReportedErrors() {
        if (m_slot) m_slot->Clear();
    }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;
    // Counts the reports that contain the text anywhere, not those equal to it, so a test can name
    // just the telling part of a message.
    std::size_t Count(const std::string& text) const {
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    std::vector<std::string> lines;

private:
    Rw::Patch::SlotBase* m_slot;
};

// Level n of a skill uses the row with the base id plus n - 1, so rows 1000 to 1004 are levels 1
// to 5. Level 99 is cut to 5 and lands on 1004. AddSkillByLevel sets the level, even downwards,
// while AddSkill raises it by one: 2 becomes 3, which is row 1002.
TEST_F(SkillReleaserTest, LevelsAreCappedBySkillLevelMax) {
    for (int id = 1000; id < 1005; ++id)
        Row(id, SkillTypeEnum::NomalAttack);
    auto* f = Fighter();
    auto r = Releaser(f, {});
    r->AddSkillByLevel(1000, 99);
    ASSERT_EQ(r->skillIdAndLevelDictionary.size(), 1u);
    // Despite its name this is indexed by position: entry 0 is the first skill added, and its
    // second part is the level.
    EXPECT_EQ(r->skillIdAndLevelDictionary[0].second, 5);
    ASSERT_NE(r->FindSkillBySkillID(1000), nullptr);
    EXPECT_EQ(r->FindSkillBySkillID(1000)->realSkillId, 1004);
    r->AddSkill(1000);
    EXPECT_EQ(r->skillIdAndLevelDictionary[0].second, 5) << "at the maximum AddSkill changes nothing";
    r->AddSkillByLevel(1000, 2);
    r->AddSkill(1000);
    EXPECT_EQ(r->FindSkillBySkillID(1000)->realSkillId, 1002);
}

TEST_F(SkillReleaserTest, ALevelBelowOneIsOneReportedOnceAndNoLevelRunsPastTheLastRowId) {
    for (int id = 1000; id < 1005; ++id)
        Row(id, SkillTypeEnum::NomalAttack);
    auto* f = Fighter();
    // The fighter's own releaser, so that its skills reach the highest level through it.
    f->skillReleaser = std::make_shared<SkillReleaser>();
    f->skillReleaser->SkillReleaserInit(std::vector<std::int32_t>{}, f);
    SkillReleaser* r = f->skillReleaser.get();
    ReportedErrors errors;
    r->AddSkillByLevel(1000, 0);
    ASSERT_NE(r->FindSkillBySkillID(1000), nullptr);
    Skill* s = r->FindSkillBySkillID(1000);
    EXPECT_EQ(r->skillIdAndLevelDictionary[0].second, 1);
    EXPECT_EQ(s->realSkillId, 1000) << "not the row of the skill before";
    EXPECT_EQ(errors.Count("level 0 is below 1"), 1u);

    struct Case {
        std::int32_t lv, level, realSkillId;
    };
    // Both integer limits are included because the row id is computed from the level. The level
    // has to be brought into range before that sum, or it could overflow. The last case, 4, lies
    // inside the range and passes unchanged to row 1003.
    for (const Case c : {Case{-3, 1, 1000}, Case{std::numeric_limits<std::int32_t>::min(), 1, 1000},
                         Case{std::numeric_limits<std::int32_t>::max(), 5, 1004}, Case{4, 4, 1003}}) {
        s->ReSetSkillLv(c.lv);
        EXPECT_EQ(s->level, c.level) << c.lv;
        EXPECT_EQ(s->realSkillId, c.realSkillId) << c.lv;
    }
    EXPECT_EQ(errors.Count("level -3 is below 1"), 1u);

    // Without a cap the level still stops at the last integer row id.
    r->mSkill_level_max = std::numeric_limits<std::int32_t>::max();
    s->ReSetSkillLv(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s->realSkillId, std::numeric_limits<std::int32_t>::max());
    // The highest level is the one whose row id is still an integer: 1000 + level - 1 = 2147483647
    // gives level 2147482648, which is the maximum less 999.
    EXPECT_EQ(s->level, std::numeric_limits<std::int32_t>::max() - 999);
}

TEST_F(SkillReleaserTest, LookupsFindBaseAndRowIds) {
    for (int id = 2000; id < 2003; ++id)
        Row(id, SkillTypeEnum::ActiveSkills);
    auto* f = Fighter();
    auto r = Releaser(f, {});
    r->AddSkillByLevel(2000, 3);
    EXPECT_EQ(r->FindSkillBySkillID(2002), r->FindSkillBySkillID(2000)) << "the row id of level 3";
    // Row 2001 belongs to level 2 of the same skill, but the skill is at level 3. A lookup matches
    // only the base id and the row in use, not the rows between.
    EXPECT_EQ(r->FindSkillBySkillID(2001), nullptr);
    const SkillTypeEnum active[] = {SkillTypeEnum::ActiveSkills};
    const SkillTypeEnum normal[] = {SkillTypeEnum::NomalAttack};
    EXPECT_TRUE(r->TryCompSkillType(2000, active));
    EXPECT_FALSE(r->TryCompSkillType(2000, normal));
    EXPECT_EQ(r->TryCompSkillType(SkillTypeEnum::ActiveSkills), r->FindSkillBySkillID(2000));
}

// A skill whose class cannot be made keeps its level entry but gets no object. The two
// dictionaries can therefore differ in size, and code that goes from a level to its skill has to
// expect none.
TEST_F(SkillReleaserTest, AnUnregisteredAttackTypeIsReportedOnceAndMakesNothing) {
    Row(3000, SkillTypeEnum::NomalAttack, "", 0, 9);
    Row(3001, SkillTypeEnum::NomalAttack, "", 0, 9);
    // Installed before the releaser is built, because the report is made while it creates its
    // skills.
    dmtest::PrintErrors errors;
    auto* f = Fighter();
    auto r = Releaser(f, {3000, 3001});
    EXPECT_TRUE(r->skillIdAndObjDictionary.empty());
    EXPECT_EQ(r->skillIdAndLevelDictionary.size(), 2u) << "the levels stay";
    EXPECT_EQ(errors.Count("no skill class for AttackType 9"), 1u);
}

TEST_F(SkillReleaserTest, FilingByKindAndPassiveType) {
    Row(10, SkillTypeEnum::NomalAttack);
    Row(20, SkillTypeEnum::NomalAttack);
    Row(30, SkillTypeEnum::PassiveSkill, "6");
    Row(40, SkillTypeEnum::PassiveSkill, "12|0@0&1&0&0@0&100");
    Row(50, SkillTypeEnum::PassiveSkill, "12|0@0&2&0&0@0&100");
    Row(60, SkillTypeEnum::TeamSKill);
    auto* f = Fighter();
    // The order of ids counts: 10 and 20 are already filed as normal attacks when 30 arrives, and
    // 30 then removes them and takes their place.
    auto r = Releaser(f, {10, 20, 30, 40, 50, 60});
    ASSERT_EQ(r->NomalAttackSkillList.size(), 1u) << "NomalAttackReplace leaves one normal attack";
    EXPECT_EQ(r->NomalAttackSkillList[0]->skillId, 30);
    EXPECT_EQ(As(r->NomalAttackSkillList[0])->binds, 2) << "bound at its init and when it replaced the list";
    ASSERT_TRUE(r->ValueObserverSkillDict.has_value());
    EXPECT_EQ(r->ValueObserverSkillDict->size(), 2u);
    // One subscription: one change report releases the matching skill once.
    As(r->FindSkillBySkillID(40))->finishAtOnce = true;
    ASSERT_TRUE(f->NotifyValueChange());
    // Skills 40 and 50 observe through the same notification and their texts differ in a single
    // figure, 1 against 2. This report matches 40 alone, and the log would show a second entry if
    // the releaser had subscribed once per skill.
    f->NotifyValueChange()(1, 5.0f, 10.0f, 1);
    EXPECT_EQ(skills_test::Log(), std::vector<std::string>{"use 40"});
    EXPECT_EQ(r->TeamSkillList.size(), 1u);

    auto* avatar = Fighter();
    avatar->avatar = true;
    auto a = Releaser(avatar, {10, 60});
    EXPECT_TRUE(a->NomalAttackSkillList.empty());
    EXPECT_EQ(a->TeamSkillList.size(), 1u) << "a team-skill avatar files only kind 7";
}

// Lower priorities come first, and equal ones stay in the order they were added: 500 with 0, then
// 200, 300 and 400 with 1, then 100 with 2. A sort that is not stable could swap the three in the
// middle.
TEST_F(SkillReleaserTest, SortedListsKeepTheOrderOfEqualPriorities) {
    // ids in insertion order; priorities 2, 1, 1, 1, 0.
    const std::pair<int, float> skills[] = {{100, 2}, {200, 1}, {300, 1}, {400, 1}, {500, 0}};
    std::vector<std::int32_t> ids;
    for (auto [id, p] : skills) {
        Row(id, SkillTypeEnum::PassiveSkill, "4|0.5", p);
        ids.push_back(id);
    }
    auto* f = Fighter();
    auto r = Releaser(f, ids);
    std::vector<int> got;
    for (Skill* s : r->HpLowerSkillList)
        got.push_back(s->skillId);
    EXPECT_EQ(got, (std::vector<int>{500, 200, 300, 400, 100}));
}

TEST_F(SkillReleaserTest, InterruptsAndTeardown) {
    Row(10, SkillTypeEnum::NomalAttack);
    Row(20, SkillTypeEnum::PassiveSkill, "9|1@5&0&0&0&0&0&7");
    auto* f = Fighter();
    auto r = Releaser(f, {10, 20});
    EXPECT_TRUE(r->InterruptCurReleaseSkill()) << "idle: room at once";
    r->isRealseSkilling = true;
    EXPECT_FALSE(r->InterruptCurReleaseSkill()) << "releasing without a current id";
    r->isRealseSkilling = false;
    // Passing false does not hold the releaser back: the Update that follows starts skill 10.
    r->SkillReleaseEnable(false);
    r->Update();
    ASSERT_EQ(r->curRealseSkillId, 10);
    const SkillTypeEnum none[] = {SkillTypeEnum::ActiveSkills};
    // True means that there is room, not that something was stopped. The current skill is a normal
    // attack, so a call limited to active skills leaves it running and still answers true; without
    // a limit the same call ends it.
    EXPECT_TRUE(r->InterruptCurReleaseSkill(none));
    EXPECT_EQ(r->curRealseSkillId, 10) << "a normal attack is not silenced by the active kind";
    EXPECT_TRUE(r->InterruptCurReleaseSkill());
    EXPECT_EQ(r->curRealseSkillId, -1);
    EXPECT_FALSE(r->isRealseSkilling);

    // The manager is shared by the whole process and keeps the passive skill registered. Destroy
    // has to take it out, or the manager would go on pointing to a skill that no longer exists.
    auto& manager = TriggerSkillNotifyManager::Instance();
    EXPECT_EQ(manager.Registered().size(), 1u);
    r->Destroy();
    EXPECT_TRUE(manager.Registered().empty());
    EXPECT_TRUE(r->skillIdAndObjDictionary.empty());
}

}  // namespace
