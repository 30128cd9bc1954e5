// Traps and resist walls: a trap kills registered own fighters only, a wall takes its record's
// scale and angle, and a record whose building row is missing makes nothing (reported once).
#include <gtest/gtest.h>

#include <memory>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_gem.h"
#include "minigames/cutvx_motion.h"
#include "minigames/cutvx_obstacles.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"

namespace {

using CutVx::ColorCampType;
using CutVx::CutVx_Player;

// Puts stand-alone traps, walls and gems in front of a real player controller and reads the
// outcome from its registries. The installed level links hand out the model container and the
// fixture's controller, and no scene is built. Contacts are delivered by calling
// PhysicsEvents::TriggerEnter with the obstacle's trigger and a fighter's sphere collider, so no
// frame or physics step has to run. A model's arrival is played the same way, by setting Obj and
// then calling ShowAfterRender. Teardown releases the controller while the links are still
// installed and empties the class pools last.
class CutVxObstacleLevel : public CutVx::CutVxRegistryLinks {
public:
    engine::Transform* ModelContainer() override { return container; }
    engine::Transform* container = nullptr;
};

class CutVxObstaclesTest : public ::testing::Test {
protected:
    // The links are filled before the move, since owned is null once Install has taken it. They
    // keep just the address of controller, which stays a member of the fixture.
    CutVxObstaclesTest() {
        auto owned = std::make_unique<CutVxObstacleLevel>();
        owned->container = engine::GameObject::Create("ModelContainer")->GetTransform();
        owned->controller = &controller;
        CutVx::CutVxLevelLinks::Install(std::move(owned));
    }
    // Release comes first so that whatever it reaches through the links is still there, and the
    // pools are cleared once the units have gone back. The next test then starts with no leftover
    // objects.
    ~CutVxObstaclesTest() override {
        controller.Release();
        CutVx::CutVxLevelLinks::Install(nullptr);
        Pool::ClassObjPool<CutVx_Player>::Clear();
        Pool::ClassObjPool<CutVx::CutVx_Gem>::Clear();
    }
    // Makes one fighter and returns it at once. An own soldier has to come from ClonePlayer,
    // because InitPlayers spreads own births over later frames and no frame runs here.
    // HasCodeIndex is read as the index handed out last, so the lookup must directly follow the
    // creation.
    CutVx_Player* Fighter(ColorCampType camp) {
        auto rec = std::make_shared<CutVx::DSoldierObstacle>();
        rec->CampType = camp;
        // One point makes one unit, which is what lets the last index identify it.
        rec->formations = {{0.0f, 0.0f, 0.0f}};
        if (camp == ColorCampType::MySelf) {
            controller.ClonePlayer(rec, {}, 0);
            return controller.GetPlayerById(CutVx::CutVx_UnitBase::HasCodeIndex);
        }
        controller.InitPlayers({rec});
        return controller.GetPlayerById(CutVx::CutVx_UnitBase::HasCodeIndex);
    }

    // Declared before controller, so it is destroyed after it.
    engine::Player player;
    CutVx::CutVxPlayerController controller;
};

TEST_F(CutVxObstaclesTest, TrapKillsRegisteredOwnFightersAndLetsOthersPass) {
    auto* go = engine::GameObject::Create("trap");
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    auto* trap = go->AddComponent<CutVxTrap>();
    auto rec = std::make_shared<CutVx::DTrapObstacle>();
    rec->_Position = {1.0f, 0.0f, 8.0f};
    trap->SetData(rec, nullptr);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (engine::Vector3{1.0f, 0.0f, 8.0f}));

    CutVx_Player* enemy = Fighter(ColorCampType::Enemy);
    CutVx_Player* neutral = Fighter(ColorCampType::Neutral);
    CutVx_Player* own = Fighter(ColorCampType::MySelf);
    ASSERT_NE(own, nullptr);
    // The two camps that must pass go first, while the trap is still untouched by a kill; the own
    // fighter then uses the same trap.
    for (CutVx_Player* p : {enemy, neutral})
        engine::PhysicsEvents::TriggerEnter(trigger, p->gameObject()->GetComponent<engine::SphereCollider>());
    EXPECT_FALSE(enemy->IsDead);
    EXPECT_FALSE(neutral->IsDead);
    engine::PhysicsEvents::TriggerEnter(trigger, own->gameObject()->GetComponent<engine::SphereCollider>());
    EXPECT_TRUE(own->IsDead);
    // The dead fighter's object can still be read and still carries its index, but the registry no
    // longer finds it; one death residue is left in its place.
    EXPECT_EQ(controller.GetPlayerById(own->index), nullptr);
    EXPECT_EQ(controller.deathResidues.size(), 1u);
}

TEST_F(CutVxObstaclesTest, ResistWallTakesScaleAndAngle) {
    CutVx::CutVx_Resist wall;
    // With Obj unset there is nothing to size or turn, so the call reports false. Conf and Obj are
    // both set before the second call, which needs the two together.
    EXPECT_FALSE(wall.ShowAfterRender()) << "no instance yet";
    auto rec = std::make_shared<CutVx::DResistObstacle>();
    rec->Scale = 2.0f;
    rec->Angle = 30.0f;
    wall.Conf = rec;
    wall.Obj = engine::GameObject::Create("wall");
    EXPECT_TRUE(wall.ShowAfterRender());
    engine::Transform* t = wall.transform();
    // The record's single Scale goes to all three axes, so 2 gives (2, 2, 2), while Angle turns
    // the wall about y.
    EXPECT_EQ(t->LocalScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_NEAR(t->LocalEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NE(wall.gameObject()->GetComponent<CutVxResist>(), nullptr);
}

TEST_F(CutVxObstaclesTest, RecordWithoutBuildingRowMakesNothingAndIsReportedOnce) {
    auto* slot = Rw::Patch::Registry::Instance().Find("DataManager", "GetCutVxBuildingById");
    ASSERT_NE(slot, nullptr);
    // The patched lookup returns null for any id, so the result doesn't depend on which building
    // rows are configured.
    slot->Set<const ::CutVxBuilding*(DataManager*, std::int32_t)>(
        [](DataManager*, std::int32_t) -> const ::CutVxBuilding* { return nullptr; });
    auto trap = std::make_shared<CutVx::DTrapObstacle>();
    trap->buildId = 987654;
    auto wall = std::make_shared<CutVx::DResistObstacle>();
    // The same id as the trap: the first of the two records uses up the one report for 987654.
    wall->buildId = 987654;
    controller.InitPlayers({trap, wall});
    // The registry is shared by the whole process, so a replacement left in place would reach the
    // tests that follow.
    slot->Clear();
    EXPECT_EQ(controller.mOthers.Count(), 0);
    EXPECT_FALSE(CutVx::CutVx_ObstacleBase::ReportMissingRow(987654)) << "already reported";
    static std::int32_t fresh = 900000;  // another id is reported (also when the test repeats)
    EXPECT_TRUE(CutVx::CutVx_ObstacleBase::ReportMissingRow(++fresh));
}

// The delay comes from the whole-number quotient k / width: k 4 with width 3 gives 1, hence 0.1.
// The pause is the number of rows times height in tenths: 6 / 3 = 2 rows, times 2 tenths, makes
// 0.4.
TEST(CutVxGemRowsTest, RowsOfWidthHopTogetherAPauseOfHeightTenthsPerRow) {
    // 6 points, width 3, height 2: taken last to first, delays 0, 0, 0, 0.1, 0.1, 0.1; pause 0.4.
    std::vector<float> delays;
    for (int k = 0; k < 6; ++k)
        delays.push_back(CutVx::CutVxPlayerController::GemDelay(k, 3));
    EXPECT_EQ(delays, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.1f, 0.1f, 0.1f}));
    EXPECT_FLOAT_EQ(CutVx::CutVxPlayerController::GemLoop(6, 3, 2), 0.4f);
    EXPECT_EQ(CutVx::CutVxPlayerController::GemDelay(5, 0), 0.0f) << "width 0 makes both quotients 0";
    EXPECT_EQ(CutVx::CutVxPlayerController::GemLoop(6, 0, 2), 0.0f);
}

TEST_F(CutVxObstaclesTest, GemsAreMadeLastPointFirstAndCollectedOnceByOwnFighters) {
    auto rec = std::make_shared<CutVx::DGemObstacle>();
    rec->width = 3;
    rec->height = 2;
    for (int i = 0; i < 6; ++i)
        rec->formations.push_back({static_cast<float>(i), 0.0f, 4.0f});
    controller.InitPlayers({rec});
    ASSERT_EQ(controller.mGems.Count(), 6);
    // The points have x 0 to 5, so x 5 in the first entry shows the reversed order. The loop
    // repeats the 6, 3, 2 example of the test above.
    CutVx::CutVx_Gem* first = controller.mGems.Coms().begin()->second;
    EXPECT_EQ(first->Pos.x, 5.0f) << "the last point first";
    EXPECT_FLOAT_EQ(first->loop, 0.4f);

    // The model arrives: the gem gets its components and hops.
    first->Obj = engine::GameObject::Create("gem");
    ASSERT_TRUE(first->ShowAfterRender());
    auto* gem = first->gameObject()->GetComponent<CutVxGem>();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->index, first->index);
    auto* hop = first->gameObject()->GetComponent<CutVxSpringback>();
    ASSERT_NE(hop, nullptr);
    EXPECT_FLOAT_EQ(hop->startForce, 4.8f);
    // The object made here is bare, so the test supplies the trigger that fighters touch.
    auto* trigger = first->gameObject()->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);

    CutVx_Player* enemy = Fighter(ColorCampType::Enemy);
    engine::PhysicsEvents::TriggerEnter(trigger, enemy->gameObject()->GetComponent<engine::SphereCollider>());
    EXPECT_EQ(controller.mGems.Count(), 6) << "enemies pass";
    CutVx_Player* own = Fighter(ColorCampType::MySelf);
    // Copied before the contact, because collecting takes the gem out of the registry and its unit
    // object should not be relied on afterwards.
    const std::int32_t index = first->index;
    engine::PhysicsEvents::TriggerEnter(trigger, own->gameObject()->GetComponent<engine::SphereCollider>());
    EXPECT_EQ(controller.mGems.Count(), 5);
    EXPECT_EQ(controller.GetGemById(index), nullptr);
    // The component outlives the collection in this test, and its index of -1 shows that it no
    // longer stands for a registered gem.
    EXPECT_EQ(gem->index, -1);
    controller.RemoveGem(index);  // twice: nothing
    EXPECT_EQ(controller.mGems.Count(), 5);
}

}  // namespace
