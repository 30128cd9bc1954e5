// The target rules a buff row gives itself, kept for the row and shared by its buffs: a buff of a
// row searches as a buff of a row just made with the same cells, after any cell of the row is
// replaced, and a hook on the parses sees every buff's calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "config/generated/records/TDSkillCenter.h"
#include "foundation/patch/patch_hook.h"

namespace {

using buffs_test::TestEffect;
using buffs_test::Units;
using engine::Vector3;
using targeting_test::Unit;

using buffs_test::kForward;
using buffs_test::kRight;
// The form searches run around the caster or, centred on the target, around this point.
constexpr Vector3 kAimedAt{0, 0, 6};

// The four cells of a row's own rules, as values.
struct Cells {
    SkillTargetCampType range = SkillTargetCampType::Enemy;
    SkillTargetCampType absRange = SkillTargetCampType::FriendOutSelf;
    float formRadius = 3;
    ActionCenterType centre = ActionCenterType::None;
};

class BuffRowRulesTest : public buffs_test::BuffsFixture {
protected:
    BuffRowRulesTest() {
        caster = Put({0, 0, 0}, true);
        nearEnemy = Put({0, 0, 2}, false);
        farEnemy = Put({0, 0, 6}, false);
        friendUnit = Put({1, 0, 0}, true);
    }

    static std::unique_ptr<TDSkillCenter> Centre(ActionCenterType type) {
        auto centre = std::make_unique<TDSkillCenter>();
        centre->mActionCenterType = type;
        return centre;
    }
    // A row searching by its own form and centre (search limit 7).
    ::buff& RowOf(std::int32_t id, const Cells& c) {
        ::buff& row = Row(id, "TestEffect", 7);
        row.FindTargetRange = Filter(c.range, 1);
        row.AbsFindTargetRange = Filter(c.absRange, 2);
        row.Form = Circle(c.formRadius);
        row.CenterPoint = Centre(c.centre);
        return row;
    }
    // The sorted targets of a new buff of the row, plain or spying.
    Units Search(std::int32_t id, bool spy) {
        auto buff =
            std::dynamic_pointer_cast<TestEffect>(BuffFactory::SpawnBuff(id, caster, nullptr, nullptr, spy));
        if (!buff) return {};
        buff->SetRangeTargets(nullptr, kAimedAt, kForward, kRight, false);
        Units got = buff->buffTargets();
        std::ranges::sort(got);
        return got;
    }

    Unit* caster = nullptr;
    Unit* nearEnemy = nullptr;
    Unit* farEnemy = nullptr;
    Unit* friendUnit = nullptr;
};

TEST_F(BuffRowRulesTest, ABuffSearchesAsTheRowsCellsSayAfterEachCellIsReplaced) {
    constexpr std::int32_t kId = 500;
    Cells cells;
    ::buff* row = &RowOf(kId, cells);
    struct Step {
        const char* what;
        void (*change)(::buff& row, Cells& cells);
    };
    const std::vector<Step> steps{
        {"a wider form",
         [](::buff& r, Cells& c) {
             c.formRadius = 8;
             r.Form = Circle(c.formRadius);
         }},
        {"a filter of friends",
         [](::buff& r, Cells& c) {
             c.range = SkillTargetCampType::FriendOutSelf;
             r.FindTargetRange = Filter(c.range, 1);
         }},
        {"an absolute filter of enemies",
         [](::buff& r, Cells& c) {
             c.absRange = SkillTargetCampType::Enemy;
             r.AbsFindTargetRange = Filter(c.absRange, 2);
         }},
        {"a narrow form centred on the target",
         [](::buff& r, Cells& c) {
             c.formRadius = 1;
             r.Form = Circle(c.formRadius);
             c.centre = ActionCenterType::Target;
             r.CenterPoint = Centre(c.centre);
         }},
    };
    std::int32_t twin = kId + 1;
    Units plain = Search(kId, false);
    Units spy = Search(kId, true);
    EXPECT_EQ(plain, Units{nearEnemy});
    EXPECT_EQ(spy, Units{friendUnit});
    for (const Step& step : steps) {
        step.change(*row, cells);
        RowOf(twin, cells);
        const Units wantPlain = Search(twin, false);
        const Units wantSpy = Search(twin, true);
        EXPECT_TRUE(wantPlain != plain || wantSpy != spy) << step.what << ": the change changes the answer";
        plain = Search(kId, false);
        spy = Search(kId, true);
        EXPECT_EQ(plain, wantPlain) << step.what;
        EXPECT_EQ(spy, wantSpy) << step.what;
        ++twin;
    }
    EXPECT_TRUE(plain.empty()) << "the last step: no friend beside the target point";
    EXPECT_EQ(spy, Units{farEnemy}) << "the last step: the enemy at the target point";

    // Another row object under the same id, with the first cells: the first answers again.
    row = &RowOf(kId, Cells{});
    EXPECT_EQ(Search(kId, false), Units{nearEnemy});
    EXPECT_EQ(Search(kId, true), Units{friendUnit});
}

TEST_F(BuffRowRulesTest, AHookOnTheFilterParseIsAskedByEveryBuffWhileItIsSet) {
    constexpr std::int32_t kId = 600;
    RowOf(kId, Cells{});
    ASSERT_EQ(Search(kId, false), Units{nearEnemy}) << "the row's rules, now kept";

    auto* slot =
        Rw::Patch::Registry::Instance().Find("FastFindTargetMgrExtend", "ParseFindTargetRangeType", 0);
    ASSERT_NE(slot, nullptr);
    const auto friends = Filter(SkillTargetCampType::FriendOutSelf, 9);
    int calls = 0;
    slot->Set<FindTargetRangeType(FastFindTargetMgrExtend*, const TDSkillFindTagetRange*)>(
        [&](FastFindTargetMgrExtend*, const TDSkillFindTagetRange*) {
            ++calls;
            return FindTargetRangeType::Parse(friends.get());
        });
    EXPECT_EQ(Search(kId, false), Units{friendUnit}) << "the hook's filter";
    EXPECT_EQ(calls, 2) << "the filter and the absolute filter of the buff";
    EXPECT_EQ(Search(kId, true), Units{friendUnit});
    EXPECT_EQ(calls, 4);
    slot->Clear();

    EXPECT_EQ(Search(kId, false), Units{nearEnemy}) << "the row's rules again";
    EXPECT_EQ(Search(kId, true), Units{friendUnit});
    EXPECT_EQ(calls, 4);
}

}  // namespace
