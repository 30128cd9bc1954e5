// The match rule of the value-watching passive skills: the key, the draw before the comparison,
// the thresholds absolute and proportional, and the change statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skills/value_observer_skill_match_rule.h"
#include "battle/units/value_change_status.h"
#include "config/records/battle/skill_cells.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"

namespace {

constexpr std::int32_t kHp = static_cast<std::int32_t>(AttrEnum::hp);
constexpr std::int32_t kBig = static_cast<std::int32_t>(ValueChangeStatus::Big);
constexpr std::int32_t kSmall = static_cast<std::int32_t>(ValueChangeStatus::Small);

// The "12|" prefix makes the text a passive-type cell, so the rule comes from the real config
// parser. If the cell does not parse, or its parameter holds another kind of rule, the result is
// the default-constructed rule.
ValueObserverSkillMatchRule Parsed(const std::string& text) {
    const auto cell = BattleCells::ParsePassiveType("12|" + text, BattleCells::CellSource{});
    const auto* rule = cell ? std::get_if<BattleCells::ValueObserverRule>(&cell->param) : nullptr;
    return rule ? ValueObserverSkillMatchRule(*rule) : ValueObserverSkillMatchRule{};
}

TEST(ValueObserverRuleTest, AProportionalAtMostRuleMatchesEveryChangeInsideItsBand) {
    engine::Random::InitState(7);
    const ValueObserverSkillMatchRule rule = Parsed("0@5&hp&3&1@0.3&100");
    struct Case {
        float cur;
        std::int32_t status;
        bool match;
    };
    // The threshold is 0.3 * 100, about 30, so 30 sits on the edge and still matches while 30.5
    // does not. The statuses vary between the cases because an at-most rule must ignore them.
    for (const Case c : std::vector<Case>{{30, kSmall, true},
                                          {25, kBig, true},
                                          {10, kSmall, true},
                                          {30.5f, kSmall, false},
                                          {80, kBig, false}}) {
        bool immediate = false;
        EXPECT_EQ(rule.IsMatch(kHp, c.cur, 100, c.status, immediate), c.match) << c.cur;
        EXPECT_TRUE(immediate) << "flag 0 releases at once";
    }
    bool immediate = true;
    EXPECT_FALSE(rule.IsMatch(static_cast<std::int32_t>(AttrEnum::morale), 0, 100, kSmall, immediate));
}

TEST(ValueObserverRuleTest, AShareOfAValueWithoutMaximumWarnsAndNeverMatches) {
    engine::LogCapture log;
    // Probability 100 takes each call past the draw, so all three reach the check for a maximum.
    // Without that check the threshold would be 0.3 * -1 = -0.3, and 50 would match.
    const ValueObserverSkillMatchRule rule(AttrEnum::CritNum, 100, ObserverValueType::BigOrEqualSpecValue,
                                           SpecValueType::Prop, 0.3f, true, 0);
    bool immediate = false;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(rule.IsMatch(static_cast<std::int32_t>(AttrEnum::CritNum), 50, -1, kBig, immediate));
    EXPECT_EQ(log.CountContaining("最大值未设置，不允许进行比例运算"), 3u);
}

TEST(ValueObserverRuleTest, ProbabilityZeroAndTheEmptyRuleNeverMatch) {
    engine::Random::InitState(11);
    // A Change rule accepts whatever passes the draw, so the probability alone refuses here: no
    // draw from 0 upwards is below 0.
    const ValueObserverSkillMatchRule never(AttrEnum::hp, 0, ObserverValueType::Change, SpecValueType::Value,
                                            0, true, 0);
    bool immediate = false;
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(never.IsMatch(kHp, 1, 100, kBig, immediate));
    EXPECT_FALSE(Parsed("-1").IsMatch(static_cast<std::int32_t>(AttrEnum::None), 1, 100, kBig, immediate));
}

TEST(ValueObserverRuleTest, TheDrawComesBeforeTheComparisonAndOnlyForTheWatchedKey) {
    const ValueObserverSkillMatchRule rule(AttrEnum::hp, 50, ObserverValueType::EquelSpecValue,
                                           SpecValueType::Value, 5, false, 2);
    // The first two draws of the seed are recorded, then the seed is set again so that the rule
    // meets the same sequence.
    engine::Random::InitState(3);
    const int first = engine::Random::Range(0, 100);
    const int second = engine::Random::Range(0, 100);
    engine::Random::InitState(3);
    bool immediate = true;
    // A failing comparison still used a draw; another key uses none.
    EXPECT_FALSE(rule.IsMatch(kHp, 4, -1, kBig, immediate));
    // The flag is written even when the match fails, so the initial true must be gone.
    EXPECT_FALSE(immediate);
    EXPECT_FALSE(rule.IsMatch(static_cast<std::int32_t>(AttrEnum::morale), 5, -1, kBig, immediate));
    // The first call used the first draw and the morale call none, so this call is decided by the
    // second. The value equals 5, which leaves the draw as the only open condition.
    EXPECT_EQ(rule.IsMatch(kHp, 5, -1, kBig, immediate), second < 50) << first;
}

}  // namespace
