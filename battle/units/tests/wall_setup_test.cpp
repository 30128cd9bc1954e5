// Walls of both sides: values by battle mode, panel heights, the kinematic body and the buff
// manager's wall flag.
#include <gtest/gtest.h>

#include <string>

#include "battle/units/battle_modes.h"
#include "battle/units/tests/unit_setup_fixture.h"
#include "platform/physics/rigidbody.h"

namespace {

using A = AttrEnum;

// The tests read back what InitWallData left on the unit. Both builders set the model name and the
// level before that call, because the expected attributes depend on the level and the expected
// panel heights on the model name.
class WallSetupTest : public units_test::UnitSetupFixture {
protected:
    // Round base and per-level numbers keep the expected sums easy to follow: attack at level 3 is
    // 100 + 3 x 10 = 130 under the stage formula.
    static ::monster WallRow(std::int32_t type, std::int32_t boss) {
        ::monster w;
        w.Id = 8001;
        w.type = type;
        w.isboss = boss;
        w.attBase = 100.0f;
        w.hpBase = 1000.0f;
        w.defBase = 50.0f;
        w.attPlus = 10.0f;
        w.hpPlus = 100.0f;
        w.defPlus = 5.0f;
        w.harmReduceProp = 0.25f;
        w.spe = 0.0f;
        return w;
    }
    Hero* HeroWall(const ::monster& w, std::int32_t lv, const std::string& model = "Wall") {
        Hero* h = NewUnit<Hero>("wall");
        h->mModelName = model;
        h->level = lv;
        h->InitWallData(&w);
        return h;
    }
    Enemy* EnemyWall(const ::monster& w, std::int32_t lv, const std::string& model = "Wall") {
        Enemy* e = NewUnit<Enemy>("wall");
        e->mModelName = model;
        e->level = lv;
        e->InitWallData(&w);
        return e;
    }
};

TEST_F(WallSetupTest, AHeroSideWallTakesItsValuesByBattleMode) {
    const ::monster w = WallRow(0, 0);
    flow->type = BattleModes::PVE;
    // At level 7 the stage formula would give 100 + 7 x 10 = 170. An endless battle puts the wall
    // at level 1 instead, hence 110.
    flow->growth.bEndless = true;
    Hero* endless = HeroWall(w, 7);
    EXPECT_EQ(endless->level, 1);
    EXPECT_FLOAT_EQ(endless->dictAttrsData.Get(A::attBase), 110.0f);

    flow->type = BattleModes::AtkCity;
    flow->growth.curRound = 1;
    // The growth rate is non-zero on purpose: the exact 100 below shows that round 1 applies none
    // of it. Level 1 adds nothing either, where the stage formula would give 110.
    flow->growth.sege_enemy_up = 0.1f;
    Hero* siege = HeroWall(w, 1);
    EXPECT_EQ(siege->dictAttrsData.Get(A::attBase), 100.0f) << "round 1, level 1: the row's values exactly";
    EXPECT_EQ(siege->dictAttrsData.Get(A::hpBase), 1000.0f);
    EXPECT_EQ(siege->dictAttrsData.Get(A::defBase), 50.0f);
    EXPECT_EQ(siege->Hp(), 1000.0f) << "a wall starts with full HP";
    EXPECT_FLOAT_EQ(siege->dictAttrsData.Get(A::harmReduceProp), 1.25f) << "1 x (1 + harmReduceProp)";
    EXPECT_EQ(siege->CharacterType(), 3);
    EXPECT_TRUE(siege->IsWall());
    EXPECT_EQ(siege->ModelId(), 8001);
    EXPECT_FALSE(siege->dictAttrsData.ContainsKey(A::tenacity)) << "a hero-side wall gets no tenacity";
}

TEST_F(WallSetupTest, AHeroSideWallInAnOpponentBattleUsesTheStageFormula) {
    const ::monster w = WallRow(0, 0);
    // The wall's own level counts in each of these modes: 100 + 3 x 10 = 130 attack and 1000 + 3 x
    // 100 = 1300 HP, with maxHp matching the HP attribute.
    for (std::int32_t type : {BattleModes::PVP, BattleModes::SuperPVP, BattleModes::Record,
                              BattleModes::RobCity, BattleModes::WorldMap_RobCity}) {
        flow->type = type;
        Hero* h = HeroWall(w, 3);
        EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::attBase), 130.0f) << "type " << type;
        EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::hpBase), 1300.0f) << "type " << type;
        EXPECT_FLOAT_EQ(h->maxHp, 1300.0f) << "type " << type;
    }
}

TEST_F(WallSetupTest, PanelHeightsOfBothSides) {
    struct Case {
        std::int32_t type, boss;
        std::string model;
        float heroSide, enemySide;
    };
    // Only the first row differs between the sides, 4.0 against 4.5. The last row has the same
    // type and boss flag as the second, yet expects 4.5 instead of 11, so a special model name
    // outranks the boss flag.
    for (const Case& c :
         {Case{1, 0, "Wall", 4.0f, 4.5f}, Case{0, 1, "Wall", 11.0f, 11.0f}, Case{0, 0, "Wall", 2.0f, 2.0f},
          Case{1, 1, "CavalryModel", 3.5f, 3.5f}, Case{0, 1, "DaQiaoModel", 4.5f, 4.5f}}) {
        const ::monster w = WallRow(c.type, c.boss);
        EXPECT_EQ(HeroWall(w, 1, c.model)->hpPanelOffset, c.heroSide)
            << c.type << "/" << c.boss << " " << c.model;
        EXPECT_EQ(EnemyWall(w, 1, c.model)->hpPanelOffset, c.enemySide)
            << c.type << "/" << c.boss << " " << c.model;
    }
}

TEST_F(WallSetupTest, WallsAreKinematicWithAWallBuffManager) {
    const ::monster w = WallRow(1, 0);
    // The hero's wall is set up first, so index 0 of the buff log belongs to it and index 1 to the
    // enemy's.
    Hero* h = HeroWall(w, 1);
    Enemy* e = EnemyWall(w, 1);
    for (FakeCharacter* unit : {static_cast<FakeCharacter*>(h), static_cast<FakeCharacter*>(e)}) {
        auto* body = unit->GameObject()->GetComponent<engine::Rigidbody>();
        // A fatal check, since the next lines dereference the body.
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->UseGravity());
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_EQ(unit->CharacterType(), 3);
    }
    EXPECT_EQ(buffs->walls, (std::vector<bool>{true, true}));
    ASSERT_EQ(buffs->panels.size(), 2u) << "a buff panel with each buff manager";
    // The cast serves only to compare addresses: each unit must hold the very panel that was
    // logged for it, in order of creation.
    EXPECT_EQ(h->buffPanel.get(), reinterpret_cast<BuffPanel*>(buffs->panels[0].lock().get()));
    EXPECT_EQ(e->buffPanel.get(), reinterpret_cast<BuffPanel*>(buffs->panels[1].lock().get()));
    EXPECT_TRUE(skills->inits.empty()) << "a wall gets no skills from its set-up";
    EXPECT_FLOAT_EQ(e->dictAttrsData.Get(A::harmReduceProp), 1.25f);
    EXPECT_TRUE(e->BWuJiang());
    EXPECT_EQ(e->ModelId(), 8001);
}

}  // namespace
