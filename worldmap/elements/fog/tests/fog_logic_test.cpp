// Revealers and the fog logic: rectangles from map units, the queues as the logic uses them, and
// the vision controller's masks and tests.
#include <gtest/gtest.h>

#include "assets/class_obj_pool.h"
#include "config/serialize_help.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "worldmap/core/db/map_data.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_system.h"

namespace {

// Each test runs the fog logic on a node of its own, with a 1024 by 1024 world and a player that
// supplies the frames. The system comes from the logic, while the add, remove and active look-ups
// are static calls on FOWSystem keyed by revealer id. A change made through the logic therefore
// shows first in the queues, and among the active revealers after Pass.
class FogLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scale is static and would carry over from another test. At 1, map units and cells
        // are the same, so the expected rectangles can be read straight from the arguments.
        FOWSystem::LogicScale = 1;
        player = std::make_unique<engine::Player>();
        go = engine::GameObject::Create("FOWLogic");
        logic = go->AddComponent<FogOfWar::FOWLogic>();
        // The system is fetched once Init has succeeded. If either assertion fails, gtest skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(logic->Init(1024, 1024));
        system = logic->System();
        ASSERT_NE(system, nullptr);
    }
    void TearDown() override {
        // The controller is a singleton that outlives the test, so masks and matrices left in it
        // would answer in the next one.
        FogVisionController::Instance().Reset();
        FogVisionController::Instance().Destroy();
        engine::Object::DestroyImmediate(go);
        player.reset();
        engine::MainThread::Drain();
    }
    // One whole pass of the worker, its hand-over and the texture pass.
    void Pass() {
        // Frames are run until blending is over, because the worker's next pass is awaited from a
        // state outside Blending.
        while (system->GetState() == FOWSystem::State::Blending)
            player->RunFrame();
        ASSERT_TRUE(system->WaitForPass());
        // The tests read active revealers and the controller's matrices after this frame, since
        // the worker's result reaches them on the main thread.
        player->RunFrame();
    }

    std::unique_ptr<engine::Player> player;
    engine::GameObject* go = nullptr;
    FogOfWar::FOWLogic* logic = nullptr;
    FOWSystem* system = nullptr;
};

TEST_F(FogLogicTest, RectanglesInMapUnitsBecomeClampedCellRanges) {
    // The inputs are a centre and a size in map units. The expected cells form a half-open range,
    // so xmax and ymax lie one past the last cell.
    struct Case {
        float x, y, w, h;
        std::int32_t xmin, ymin, xmax, ymax;
    };
    // In the first row the fraction is dropped before halving: 100.6 becomes 100, and 100 - 15 =
    // 85, where rounding would give 86. In the last row 3 - 10 = -7 is raised to 0 and 1020 + 10 =
    // 1030 is cut to 1024.
    const Case cases[] = {
        {100.6f, 200.2f, 30, 20, 85, 190, 115, 210},
        {50, 50, 5, 5, 48, 48, 53, 53},        // floor 2 left, ceiling 3 right
        {3, 1020, 20, 20, 0, 1010, 13, 1024},  // clamped to the world
    };
    std::int32_t id = 1;
    for (const Case& c : cases) {
        auto* r = logic->AddCharactor(id++, eFOWLayer::Fog | eFOWLayer::Vision, c.x, c.y, c.w, c.h);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->xmin(), c.xmin) << c.x;
        EXPECT_EQ(r->ymin(), c.ymin) << c.y;
        EXPECT_EQ(r->xmax(), c.xmax) << c.x;
        EXPECT_EQ(r->ymax(), c.ymax) << c.y;
    }
    // Id 1 already exists from the first row, centred at x 100. Adding it again applies the new
    // arguments, so its position moves to 0, and the look-up by id returns this same revealer.
    auto* first = logic->AddCharactor(1, eFOWLayer::Fog, 0, 0, 1, 1);
    EXPECT_EQ(first->GetPosition().x, 0);
    IFOWRevealer* found = nullptr;
    EXPECT_TRUE(logic->GetCharactor(1, found));
    EXPECT_EQ(found, first);
    EXPECT_EQ(logic->CreateRender(nullptr), nullptr);
}

// The logic's own node carries the fog renders: switched directly, or toggled.
TEST_F(FogLogicTest, RendersFollowTheLogicsNodeAndTheChangeToggles) {
    logic->SetRendersActive(false);
    EXPECT_FALSE(go->ActiveSelf());
    // Two calls in a row show a toggle: the first turns the inactive node on, the second turns it
    // off again.
    logic->OnChangedActive();
    EXPECT_TRUE(go->ActiveSelf());
    logic->OnChangedActive();
    EXPECT_FALSE(go->ActiveSelf());
    logic->SetRendersActive(true);
    EXPECT_TRUE(go->ActiveSelf());
}

// Follows one id through its states: waiting to be added, active, waiting to be removed, and
// active again once the removal is called off.
TEST_F(FogLogicTest, AddingTwiceQueuesOnceAndReAddingDuringARemovalKeepsTheActiveRevealer) {
    auto* r = logic->AddCharactor(7);
    EXPECT_EQ(logic->AddCharactor(7), r);
    EXPECT_TRUE(FOWSystem::IsAddQueued(7));
    Pass();
    EXPECT_EQ(FOWSystem::GetActiveRevealer(7), r);
    // The revealer is active by now, so the removal is merely queued and the revealer stays in use
    // until a pass takes the request.
    logic->RemoveRevealer(7);
    EXPECT_TRUE(FOWSystem::IsRemoveQueued(7));
    // Adding inside that window withdraws the removal and queues no addition, because the revealer
    // is still active. Id 7 is then in neither queue.
    auto* again = logic->AddCharactor(7);
    EXPECT_EQ(again, r) << "the active revealer stays the logic's";
    EXPECT_FALSE(FOWSystem::IsRemoveQueued(7));
    EXPECT_FALSE(FOWSystem::IsAddQueued(7));
    // Another whole pass proves that the withdrawn removal is not carried out late.
    Pass();
    EXPECT_EQ(FOWSystem::GetActiveRevealer(7), r);
    // A removal before the addition was taken cancels it and frees the revealer.
    auto* late = logic->AddCharactor(8);
    logic->RemoveRevealer(8);
    EXPECT_FALSE(FOWSystem::IsAddQueued(8));
    // The pointer is still read after the removal, because the revealer is a pooled object;
    // sequence 0 marks it as no longer in use.
    EXPECT_EQ(late->usingSeq, 0u);
}

// Map y runs against world z, so world z -200.4 is map row 200. The revealer covers 80 to 120 by
// 180 to 220, and the tested cell (100, 200) lies well inside its 8-cell soft edge, where matrix
// bits are set.
TEST_F(FogLogicTest, VisionTestsReadTheHandedOverMatrices) {
    FogVisionController& c = FogVisionController::Instance();
    EXPECT_FALSE(c.IsInVision(eFOWLayer::Fog, {100.7f, 0, -200.4f})) << "no matrix yet";
    logic->AddCharactor(1, eFOWLayer::Fog, 100, 200, 40, 40);
    Pass();
    ASSERT_TRUE(c.fogMatrix);
    EXPECT_TRUE(c.IsInVision(eFOWLayer::Fog, {100.7f, 0, -200.4f}));
    EXPECT_FALSE(c.IsInVision(eFOWLayer::Vision, {100.7f, 0, -200.4f})) << "fog only";
    EXPECT_FALSE(c.IsInVision(eFOWLayer::Fog, {5000, 0, 0})) << "outside the matrix";
    // The switch overrules the matrix: this same position was out of vision two checks earlier. It
    // is static, so it has to be put back for the tests that follow.
    FogVisionController::OpenAllVision = true;
    EXPECT_TRUE(c.IsInVision(eFOWLayer::Vision, {100.7f, 0, -200.4f}));
    FogVisionController::OpenAllVision = false;
    // With the fog not shown, even (900, 0), which no revealer covers, counts as in vision.
    c.isShow = false;
    EXPECT_TRUE(c.IsInVision(eFOWLayer::Vision, {900, 0, 0}));
    c.isShow = true;
    EXPECT_EQ(FogVisionController::FogCullType("LegionPlayer"), eFOWLayer::Vision);
    EXPECT_EQ(FogVisionController::FogCullType("MainCity"), eFOWLayer::Fog);
}

TEST_F(FogLogicTest, TheVisionTypeSwitchesFixedAndAreaRevealers) {
    FogVisionController& c = FogVisionController::Instance();
    auto* fixedMask = Pool::ClassObjPool<FogVisionMask>::Get();
    fixedMask->fogType = FogVisionType::RoyalBoss;
    // The id ties the mask to the revealer added under -1 below; the type switch finds the
    // revealer through it.
    fixedMask->revealerId = -1;
    fixedMask->SetVision(300, 300, 40, 40);
    c.fixedvisions.push_back(fixedMask);
    auto* fixedRev = logic->AddCharactor(-1, eFOWLayer::Fog | eFOWLayer::Vision, 300, 300, 100, 100);
    // Starting invalid gives the switch to RoyalBoss something to change.
    fixedRev->SetValid(false);
    auto* slotMask = Pool::ClassObjPool<FogVisionMask>::Get();
    c.visions[42] = slotMask;
    auto* slotRev = logic->AddCharactor(42, eFOWLayer::Fog | eFOWLayer::Vision, 600, 600, 50, 50);

    c.OnChangedFogVision(FogVisionType::RoyalBoss);
    EXPECT_TRUE(fixedRev->IsValid());
    EXPECT_TRUE(fixedMask->isValid);
    EXPECT_FALSE(slotMask->isValid);
    EXPECT_TRUE(slotRev->IsValid()) << "slot visions' revealers are not touched";
    // Going back to Normal reverses both groups of masks: the fixed one goes off together with its
    // revealer, and the slot mask comes on.
    c.OnChangedFogVision(FogVisionType::Normal);
    EXPECT_FALSE(fixedRev->IsValid());
    EXPECT_FALSE(fixedMask->isValid);
    EXPECT_TRUE(slotMask->isValid);
}

TEST_F(FogLogicTest, ResetReturnsEveryMaskAndDropsTheMatrices) {
    FogVisionController& c = FogVisionController::Instance();
    auto* disabled = Pool::ClassObjPool<FogVisionMask>::Get();
    // A 5 by 5 area centred on (10, 10) reaches from 7.5 to 12.5, so x 12 and world z -12, which
    // is map 12, fall inside it.
    disabled->SetVision(10, 10, 5, 5);
    c.disablevisions.push_back(disabled);
    EXPECT_TRUE(c.IsDisableVision(12, -12));
    disabled->SetValid(false);
    EXPECT_FALSE(c.IsDisableVision(12, -12)) << "invalid masks are ignored";
    c.visions[3] = Pool::ClassObjPool<FogVisionMask>::Get();
    c.fogMatrix = std::make_unique<BinaryMatrix>(4, 4);
    c.Reset();
    EXPECT_EQ(Pool::ClassObjPool<FogVisionMask>::Instance()->OwnedCount(), 0u)
        << "every mask, the disabled ones too, went back before the pool was cleared";
    EXPECT_TRUE(c.disablevisions.empty());
    EXPECT_TRUE(c.visions.empty());
    EXPECT_FALSE(c.fogMatrix) << "no stale matrix answers for the next map";
    EXPECT_FALSE(c.IsInVision(eFOWLayer::Fog, {1, 0, -1}));
}

TEST_F(FogLogicTest, FixedVisionsTakeTheirOwnNegativeIdsBesideSlotAndAreaIds) {
    // Three fixed visions (one Normal, two RoyalBoss), a row of type 0 and a disabled area; slot
    // 1 and area key 2 hold revealers of their own before the map's visions start.
    auto row = [](std::int32_t id, float x, float z, std::uint8_t fogType, std::uint8_t isvision) {
        // Value initialisation zeroes the fields not set below, so the bytes made from the row are
        // well defined.
        Game::DB::map_vision v{};
        v.id = id;
        v.x = x;
        v.z = z;
        v.width = 100;
        v.height = 80;
        v.fogType = fogType;
        v.areaId = 9;
        v.isvision = isvision;
        return v;
    };
    const std::vector<Game::DB::map_vision> rows{row(1, 200, 200, 1, 1), row(2, 400, 200, 1, 1),
                                                 row(3, 600, 200, 0, 1), row(4, 800, 200, 2, 1),
                                                 row(5, 300, 600, 1, 0)};
    const auto bytes = VexaLib::SerializeHelp::StructArrayToBytes(rows);
    auto data = std::make_shared<Game::DB::map_data>();
    data->visions = std::make_unique<Game::DB::map_vision_tb>(bytes, 0, bytes.size());
    MapConfigMgr& config = MapConfigMgr::Instance();
    // InitVision takes its rows from this singleton. The map data is cleared right after the call
    // so that later tests do not find these rows.
    config.map_Data = data;
    auto* slot = logic->AddCharactor(1, eFOWLayer::Fog | eFOWLayer::Vision, 50, 50, 20, 20);
    auto* area = logic->AddCharactor(2, eFOWLayer::Fog, 60, 60, 20, 20);

    FogVisionController& c = FogVisionController::Instance();
    c.InitVision();
    config.map_Data = nullptr;
    ASSERT_EQ(c.fixedvisions.size(), 3u) << "type 0 rows and disabled areas are no fixed visions";
    // Ids count down over the accepted rows, not the row numbers: row 3 is skipped, so row 4 gets
    // -3. With a width of 100 the left edges are x - 50, which gives 150, 350 and 750.
    const std::int32_t ids[] = {-1, -2, -3};
    const std::int32_t xmins[] = {150, 350, 750};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.fixedvisions[i]->revealerId, ids[i]);
        IFOWRevealer* rev = nullptr;
        ASSERT_TRUE(logic->GetCharactor(ids[i], rev));
        auto* fixed = dynamic_cast<FogOfWar::FOWCharactorRevealer*>(rev);
        ASSERT_NE(fixed, nullptr);
        EXPECT_NE(fixed, slot);
        EXPECT_NE(fixed, area);
        EXPECT_EQ(fixed->xmin(), xmins[i]) << "each row keeps its own revealer";
        EXPECT_FALSE(fixed->IsValid()) << "neither type is current under Normal";
    }
    IFOWRevealer* rev = nullptr;
    ASSERT_TRUE(logic->GetCharactor(1, rev));
    EXPECT_EQ(rev, slot) << "the slot's revealer is not replaced by a fixed vision";
    ASSERT_TRUE(logic->GetCharactor(2, rev));
    EXPECT_EQ(rev, area);
    // This is row 5, the one whose isvision is 0.
    EXPECT_EQ(c.disablevisions.size(), 1u);

    c.OnChangedFogVision(FogVisionType::RoyalBoss);
    // Ids -1 and -2 come from the two rows with fogType 1; -3 comes from the row with fogType 2
    // and must stay off.
    for (std::int32_t id : {-1, -2}) {
        ASSERT_TRUE(logic->GetCharactor(id, rev));
        EXPECT_TRUE(rev->IsValid()) << id;
    }
    ASSERT_TRUE(logic->GetCharactor(-3, rev));
    EXPECT_FALSE(rev->IsValid()) << "a fixed vision of another type stays off";
}

}  // namespace
