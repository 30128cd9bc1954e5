// The stage hazards against the real controllers: the blizzard takes its attack from the current
// stage and publishes its buff as the battle's environmental buff, its hit goes through the
// team's damage formula, the sunken trap grows with the team's round, and born points wait for
// the tower-climb fight to really start.
#include <gtest/gtest.h>

#include <vector>

#include "battle/flow/flow_links.h"
#include "battle/flow/tests/flow_fixture.h"
#include "battle/units/enemy_born_point.h"
#include "battle/units/environmental_weather_spawn.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/sunkens.h"
#include "platform/base/random.h"

namespace {

using flow_test::FlowFixture;

// Born enemies as the spawner would be handed them.
class BornFlow : public FlowLinks {
public:
    void CreateBornEnemy(engine::Transform*, const EnemyBornPoint_EnemyBornModel& m) override {
        born.push_back(m.id);
    }
    std::vector<std::int32_t> born;
};

class HazardsFlowTest : public FlowFixture {};

TEST_F(HazardsFlowTest, TheBlizzardReadsTheStageAndPublishesItsBuffToTheController) {
    Constants({{"Critical_correct", "1"}, {"Anti_riot_correct", "0"}});
    GameCtrl* ctrl = MakeCtrl();
    FightTeam* team = MakeTeam(0);
    team->curGuan = 8;
    auto* blizzard = engine::GameObject::Create("Blizzard1")->AddComponent<EnvironmentalWeatherSpawn>();
    blizzard->atkValue = 40.0f;
    blizzard->atkProValue = 5.0f;
    Frames(1);
    EXPECT_EQ(ctrl->environmentalBuffId, 1225);
    EXPECT_FLOAT_EQ(blizzard->GetAtk(), 80.0f) << "40 + 5 x stage 8";

    auto* target = Attach<units_test::TestFighter>(engine::GameObject::Create("target"));
    target->maxHp = 1000.0f;
    target->SetHp(1000.0f);
    target->DictAttrsData().Set(AttrEnum::harmReduceProp, 1.0f);
    engine::Random::InitState(7);
    bool bCrit = true, doubleCrit = true;
    const float harm =
        BattleLinks::Targeting().GetRealHarm(1.0f, blizzard, 0, target, bCrit, doubleCrit, 1.0f);
    EXPECT_FLOAT_EQ(harm, 80.0f) << "the hazard hits with its attack through the team's formula";
    EXPECT_FALSE(bCrit);
}

TEST_F(HazardsFlowTest, TheSunkenTrapGrowsWithTheTeamsRound) {
    Use(DataManager::Instance().monsterData, dmtest::ListOf<::monster>([](::monster& m) {
            m.Id = Sunkens::kMonsterId;
            m.attBase = 50.0f;
        }));
    FreshIndexes();
    MakeCtrl();
    FightTeam* team = MakeTeam(0);
    team->sege_enemy_up = 0.2f;
    team->SetcurRound(3);
    auto* trap = engine::GameObject::Create("sunken")->AddComponent<Sunkens>();
    EXPECT_FLOAT_EQ(trap->att, 70.0f) << "round 3 with sege_enemy_up 0.2: 1.4 x the base attack";
}

TEST_F(HazardsFlowTest, BornPointsWaitForTheTowerClimbFightToReallyStart) {
    auto born = std::make_shared<BornFlow>();
    BattleLinks::SetFlow(born);
    MakeCtrl();
    FightTeam* team = MakeTeam(0);
    auto* point = engine::GameObject::Create("bornPoint1")->AddComponent<EnemyBornPoint>();
    point->Clear();
    point->InitData("30001|0|0.1|0");
    Frames(20);
    EXPECT_TRUE(born->born.empty());
    team->SetIsBabelFightRealStart(true);
    Frames(1);
    EXPECT_EQ(born->born, (std::vector<std::int32_t>{30001}));
    EXPECT_TRUE(point->IsEnemyBornOver());
}

}  // namespace
