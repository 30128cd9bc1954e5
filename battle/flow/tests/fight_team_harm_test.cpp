// The battle team's damage entries as the units reach them: a unit's hit through the targeting
// seam reaches FightTeam's formula with the team's crit corrections and bond tables, team-skill
// damage reaches the statistics as WuShenDamage, and without a team nothing is dealt or booked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/targeting/targeting_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/records/battle/skill_enums.h"
#include "platform/base/random.h"

namespace {

using flow_test::FlowFixture;

// The real targeting seam, its statistics adders recorded.
class BookingTargeting : public TargetingLinks {
public:
    void AddDamage(bool, ICharacter& c, float v) override { Book(c, "Damage", v); }
    void AddDamageByWuShen(bool, ICharacter& c, float v) override { Book(c, "WuShenDamage", v); }
    void AddTakeDamage(bool, ICharacter& c, float v) override { Book(c, "TakeDamage", v); }
    void AddInvulnerDamage(bool, ICharacter& c, float v) override { Book(c, "InvulnerDamage", v); }
    void Book(ICharacter& c, const char* field, float v) {
        booked.push_back(c.Name() + " " + field + " " + std::to_string(static_cast<int>(v)));
    }
    std::vector<std::string> booked;
};

class FightTeamHarmTest : public FlowFixture {
protected:
    FightTeamHarmTest() {
        Constants({{"Critical_correct", "1"}, {"Anti_riot_correct", "0"}});
        BattleLinks::SetTargeting(targeting);
        engine::Random::InitState(7);
        attacker = Fighter("attacker");
        target = Fighter("target");
    }
    units_test::TestFighter* Fighter(const std::string& name) {
        auto* f = Attach<units_test::TestFighter>(engine::GameObject::Create(name));
        ObserverDictionary& attrs = f->DictAttrsData();
        // Hits always land (miss line 0, the draw is not 0 for this seed) and never crit.
        attrs.Set(AttrEnum::attBase, 100.0f);
        attrs.Set(AttrEnum::hitProp, 1.0f);
        attrs.Set(AttrEnum::harmReduceProp, 1.0f);
        f->general = true;
        f->maxHp = 1000.0f;
        f->SetHp(1000.0f);
        return f;
    }
    float Hit(bool& bCrit) {
        bool doubleCrit = true;
        return BattleLinks::Targeting().GetRealHarm(1.0f, attacker, 0, target, bCrit, doubleCrit, 1.0f);
    }

    std::shared_ptr<BookingTargeting> targeting = std::make_shared<BookingTargeting>();
    units_test::TestFighter* attacker = nullptr;
    units_test::TestFighter* target = nullptr;
};

TEST_F(FightTeamHarmTest, AUnitsHitReachesTheTeamsFormulaAndIsBooked) {
    MakeTeam(1, false);
    bool bCrit = true;
    EXPECT_FLOAT_EQ(Hit(bCrit), 100.0f);
    EXPECT_FALSE(bCrit);
    EXPECT_EQ(targeting->booked, (std::vector<std::string>{"attacker Damage 100", "target TakeDamage 100"}));
}

TEST_F(FightTeamHarmTest, TheTeamsCorrectionsAndBondTablesApply) {
    FightTeam* team = MakeTeam(1, false);
    // The corrections of the constant table: a crit chance of 1 x 1 / (0 + 1 + 0).
    attacker->DictAttrsData().Set(AttrEnum::criProp, 1.0f);
    attacker->DictAttrsData().Set(AttrEnum::criDamProp, 2.0f);
    bool bCrit = false;
    EXPECT_FLOAT_EQ(Hit(bCrit), 200.0f);
    EXPECT_TRUE(bCrit);
    // The enemy side's bond factor of the two generals (neither fighter is a hero).
    team->m_IsEnemyTeamSkill = true;
    team->m_EnemyTeamSkillDataDic = std::make_unique<std::unordered_map<std::string, float>>();
    team->m_EnemyTeamSkillDataDic->emplace(
        std::to_string(attacker->ModelId()) + "_" + std::to_string(target->ModelId()), 0.5f);
    EXPECT_FLOAT_EQ(Hit(bCrit), 100.0f);
}

TEST_F(FightTeamHarmTest, TeamSkillDamageIsBookedAsWuShenDamage) {
    MakeTeam(1, false);
    target->SetHp(60.0f);
    BattleLinks::Targeting().CollectFightHarm(attacker, target, 80.0f,
                                              static_cast<std::int32_t>(SkillTypeEnum::TeamSKill));
    EXPECT_EQ(targeting->booked,
              (std::vector<std::string>{"attacker InvulnerDamage 20", "attacker WuShenDamage 60",
                                        "target TakeDamage 60"}));
}

TEST_F(FightTeamHarmTest, WithoutATeamNothingIsDealtOrBooked) {
    bool bCrit = true;
    EXPECT_EQ(Hit(bCrit), 0.0f);
    EXPECT_FALSE(bCrit);
    BattleLinks::Targeting().CollectFightHarm(attacker, target, 80.0f, 0);
    EXPECT_TRUE(targeting->booked.empty());
}

}  // namespace
