// The vision controller's sources over a real fog logic: area visions per layer, slot visions,
// fixed and disabled masks from the map's vision rows, vision and fog switched off and on, the
// list of fog elements across a scene change, and outside numbers at the ends of int32.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/class_obj_pool.h"
#include "config/serialize_help.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "worldmap/core/db/map_data.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/tests/core_fixture.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/fog/area_vision_data.h"
#include "worldmap/elements/fog/fog_links.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_system.h"

namespace {

// Streaming as the controller asks for it.
class StreamingRecorder : public WorldMapFogLinks {
public:
    void AddToStreaming(Game::SceneCull::ISceneObject* object, std::int32_t cullType) override {
        calls.push_back({"add", object, cullType});
    }
    void RemoveFromStreaming(Game::SceneCull::ISceneObject* object, std::int32_t cullType) override {
        calls.push_back({"remove", object, cullType});
    }
    struct Call {
        std::string what;
        Game::SceneCull::ISceneObject* object;
        std::int32_t cullType;
        // Memberwise equality lets a test compare the whole list of calls at once, including their
        // order and the cull type.
        friend bool operator==(const Call&, const Call&) = default;
    };
    std::vector<Call> calls;
};

class FogTile : public Game::SceneCull::ISceneObject {
public:
    void UpdatePos() override {}
    Game::SceneCull::CullBound Bounds() const override { return {}; }
    void Destroy() override {}
    int CullIndex() const override { return -1; }
    void SetCullIndex(int) override {}
};

// Runs the controller singleton against a real logic of 1024 × 1024, with map records and vision
// areas built in memory and the streaming calls caught by a recorder. SetUp installs all of it in
// global places, and TearDown has to take each one out again.
class FogVisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Init(). At scale 1 the revealer bounds expected below read directly in world
        // units.
        FOWSystem::LogicScale = 1;
        player = std::make_unique<engine::Player>();
        go = engine::GameObject::Create("FOWLogic");
        logic = go->AddComponent<FogOfWar::FOWLogic>();
        ASSERT_TRUE(logic->Init(1024, 1024));
        WorldMapLinks::SetElements(recorder);
        // Slots 11 and 12 have records; area 13 has none.
        const auto slot = [](std::int32_t id, float cx, float cy) {
            Game::DB::map_slot s;
            s.id = id;
            s.cx = cx;
            s.cy = cy;
            return s;
        };
        // The records are packed into bytes and read back through their table classes, so the
        // tests also depend on the record layout. Slots and visions use different packing helpers,
        // which are not interchangeable here.
        const auto slots = coretest::CountedBytes(
            std::vector<Game::DB::map_slot>{slot(11, 100.0f, 200.0f), slot(12, 300.7f, 300.2f)});
        auto data = std::make_shared<Game::DB::map_data>();
        data->slots = std::make_unique<Game::DB::map_slot_tb>(slots, 0, slots.size());
        // A fixed vision of type 1 and an area outside the kingdom.
        const auto row = [](std::int32_t id, float x, float z, std::uint8_t fogType, std::uint8_t isvision) {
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
        // Row 1 has both fogType and isvision set and becomes the fixed vision; row 2 has both at
        // 0 and becomes the disabled area.
        const auto visions = VexaLib::SerializeHelp::StructArrayToBytes(
            std::vector<Game::DB::map_vision>{row(1, 500, 500, 1, 1), row(2, 700, 600, 0, 0)});
        data->visions = std::make_unique<Game::DB::map_vision_tb>(visions, 0, visions.size());
        MapConfigMgr::Instance().map_Data = data;
        Areas(
            R"({"list": [{"id": 11, "visions": [{"key": 1101, "x": 110, "y": 210, "width": 20, "height": 30},
                                                   {"key": 1102, "x": 150, "y": 250, "width": 10, "height": 10}]},
                           {"id": 13, "visions": [{"key": 1301, "x": 10, "y": 10, "width": 4, "height": 4}]}]})");
    }
    void TearDown() override {
        // The controller outlives each test, so vision is switched back on and its lists are
        // emptied first, while the logic and the recorder still exist. The logic's object goes
        // before the player, and work still queued for the main thread is drained last so that it
        // does not run in the next test.
        FogVisionController::Instance().SetIsNotNeedVision(false);
        FogVisionController::Instance().Reset();
        FogVisionController::Instance().Destroy();
        MapConfigMgr::Instance().map_Data = nullptr;
        MapConfigMgr::Instance().AreaVisionData = nullptr;
        WorldMapLinks::SetElements(nullptr);
        engine::Object::DestroyImmediate(go);
        player.reset();
        engine::MainThread::Drain();
    }
    // Replaces the whole set of areas, so a test can call it again to swap the ones from SetUp for
    // its own.
    static void Areas(const std::string& json) {
        MapConfigMgr::Instance().AreaVisionData = std::make_shared<const AreaVisionData>(
            AreaVisionData::FromJson({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}));
    }
    // Null both for an id that the logic does not know and for a revealer of another class.
    FogOfWar::FOWCharactorRevealer* Revealer(std::int32_t id) {
        IFOWRevealer* found = nullptr;
        return logic->GetCharactor(id, found) ? dynamic_cast<FogOfWar::FOWCharactorRevealer*>(found)
                                              : nullptr;
    }
    // Hands the logic's queued revealers to the system and clears their change flags.
    void Pass() {
        // A blend in progress has to end before a new pass can be waited for. The frame after the
        // wait lets the main thread take over the result.
        while (logic->System()->GetState() == FOWSystem::State::Blending)
            player->RunFrame();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(logic->System()->WaitForPass());
        player->RunFrame();
    }
    // The list methods take a pointer to a vector, so a test needs a named one whose address it
    // can pass.
    static std::vector<std::int32_t> Ids(std::initializer_list<std::int32_t> ids) { return ids; }

    std::unique_ptr<engine::Player> player;
    engine::GameObject* go = nullptr;
    FogOfWar::FOWLogic* logic = nullptr;
    // Each test gets a new fixture object and with it an empty recorder.
    std::shared_ptr<StreamingRecorder> recorder = std::make_shared<StreamingRecorder>();
    FogVisionController& c = FogVisionController::Instance();
};

TEST_F(FogVisionTest, AreaVisionsAddTheirRevealersOncePerLayerAndSkipUnknownIds) {
    const auto ids = Ids({11, 13, 99});  // 13 has no slot record, 99 no area
    c.AddNewVisionList(&ids, eFOWLayer::Vision);
    ASSERT_EQ(c.visions.size(), 1u);
    // Visions are keyed by area id, and this pointer stays good over the later calls: a further
    // layer is merged into the same mask instead of making a second one.
    FogVisionMask* mask = c.visions.at(11);
    EXPECT_FALSE(mask->IsSlot);
    FogOfWar::FOWCharactorRevealer* a = Revealer(1101);
    FogOfWar::FOWCharactorRevealer* b = Revealer(1102);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Revealer(1301), nullptr);
    EXPECT_EQ(a->fogLevel(), eFOWLayer::Vision);
    // The area's x and y are its centre: 110 ± 20 / 2 gives 100 to 120, and 210 ± 30 / 2 gives 195
    // to 225.
    EXPECT_EQ((std::vector<std::int32_t>{a->xmin(), a->ymin(), a->xmax(), a->ymax()}),
              (std::vector<std::int32_t>{100, 195, 120, 225}));
    // The pass clears the change flag left by the first add. Without it the checks after the
    // repeated call could not tell an old change from a new one.
    Pass();
    ASSERT_FALSE(a->IsChanged());

    c.AddNewVisionList(&ids, eFOWLayer::Vision);  // no new layer: nothing is added again
    EXPECT_FALSE(a->IsChanged());
    EXPECT_FALSE(FOWSystem::IsAddQueued(1101));
    c.AddNewVisionList(&ids, eFOWLayer::Fog);
    EXPECT_EQ(mask->fogLevel, eFOWLayer::Fog | eFOWLayer::Vision);
    // The second layer widens the existing revealer, as the unchanged pointer shows.
    EXPECT_EQ(Revealer(1101), a);
    EXPECT_EQ(a->fogLevel(), eFOWLayer::Fog | eFOWLayer::Vision);
    EXPECT_EQ(b->fogLevel(), eFOWLayer::Fog | eFOWLayer::Vision);
    c.AddNewVisionList(nullptr, eFOWLayer::Fog);  // none: nothing
}

TEST_F(FogVisionTest, AnAreaLosesOneLayerAtATimeAndItsRevealersWithTheLast) {
    const auto ids = Ids({11});
    c.AddNewVisionList(&ids, eFOWLayer::Fog | eFOWLayer::Vision);
    // The mask is still read after it has left the map of visions. That works because it returns
    // to a pool and is not deleted.
    FogVisionMask* mask = c.visions.at(11);
    c.DelVision(11, eFOWLayer::Fog);
    ASSERT_EQ(c.visions.count(11), 1u);
    EXPECT_EQ(mask->fogLevel, eFOWLayer::Vision);
    EXPECT_EQ(Revealer(1101)->fogLevel(), eFOWLayer::Vision);
    EXPECT_EQ(Revealer(1102)->fogLevel(), eFOWLayer::Vision);

    c.DelNewVisionList(&ids, eFOWLayer::Vision);
    EXPECT_TRUE(c.visions.empty());
    EXPECT_TRUE(mask->IsRelease) << "back to its pool";
    EXPECT_EQ(Revealer(1101), nullptr);
    EXPECT_EQ(Revealer(1102), nullptr);
}

TEST_F(FogVisionTest, ASlotVisionGetsItsMaskAndItsSquareRevealerInOneCall) {
    // Each entry is a slot id and a half width, so 25 makes a square of 50.
    const std::vector<FogVisionController::VisionData> list{{12, 25}, {77, 5}};  // 77: no record
    c.AddVisionList(&list);
    ASSERT_EQ(c.visions.size(), 1u);
    const FogVisionMask* mask = c.visions.at(12);
    EXPECT_TRUE(mask->IsSlot);
    EXPECT_EQ(mask->fogLevel, eFOWLayer::Fog | eFOWLayer::Vision);
    // The centre (300.7, 300.2) becomes 300 on both axes, where rounding would have made the first
    // 301. The mask's z is negated, while the revealer keeps positive rows: 300 - 25 = 275 to 300
    // + 25 = 325.
    EXPECT_EQ(mask->position, (engine::Vector3{300.0f, 5.0f, -300.0f})) << "the slot centre truncated";
    EXPECT_EQ(mask->halfwidth, 25.0f);
    EXPECT_EQ(mask->width, 50.0f);
    // A slot's revealer carries the slot id itself, whereas an area's revealers carry the keys of
    // its visions, such as 1101.
    FogOfWar::FOWCharactorRevealer* r = Revealer(12);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetWidth(), 50);
    EXPECT_EQ(r->GetHeight(), 50);
    EXPECT_EQ((std::vector<std::int32_t>{r->xmin(), r->ymin(), r->xmax(), r->ymax()}),
              (std::vector<std::int32_t>{275, 275, 325, 325}));
}

TEST_F(FogVisionTest, FixedVisionsTestInsideTheirRevealerAndDisabledAreasBeyondTheirRow) {
    c.InitVision();
    ASSERT_EQ(c.fixedvisions.size(), 1u);
    const FogVisionMask* fixed = c.fixedvisions[0];
    FogOfWar::FOWCharactorRevealer* r = Revealer(fixed->revealerId);
    ASSERT_NE(r, nullptr);
    // The expected size is taken from the revealer and not from the map row, since the mask has to
    // lie inside what the revealer really opens.
    EXPECT_EQ(fixed->width, static_cast<float>(r->GetWidth()) - 20.0f) << "10 smaller on each side";
    EXPECT_EQ(fixed->height, static_cast<float>(r->GetHeight()) - 20.0f);
    ASSERT_EQ(c.disablevisions.size(), 1u);
    const FogVisionMask* disabled = c.disablevisions[0];
    EXPECT_EQ(disabled->width, 100.0f + 10.0f) << "5 larger on each side than its row";
    EXPECT_EQ(disabled->height, 80.0f + 10.0f);
    // The disabled mask is 110 wide around x = 700, so it reaches 55 to each side: 54 is inside
    // and 56 is not. The row's z of 600 is tested as -600.
    EXPECT_TRUE(c.IsDisableVision(700.0f + 54.0f, -600.0f));
    EXPECT_FALSE(c.IsDisableVision(700.0f + 56.0f, -600.0f));
}

TEST_F(FogVisionTest, VisionOffTakesTheFogElementsOutOfStreamingAndOnPutsThemBack) {
    FogTile a, b;
    c.FogList = {&a, &b};
    // Builds the disabled mask beforehand, so that there is something to drop when vision goes off
    // and to rebuild when it comes back.
    c.OnDisableAreaVision();
    ASSERT_EQ(c.disablevisions.size(), 1u);
    c.SetAllVision(true);
    using Call = StreamingRecorder::Call;
    EXPECT_EQ(recorder->calls, (std::vector<Call>{{"remove", &a, 1}, {"remove", &b, 1}}));
    EXPECT_TRUE(c.disablevisions.empty());
    // x = 5000 lies far outside the 1024 world, where no revealer reaches, so only the switch can
    // make this true.
    EXPECT_TRUE(c.IsInVision(eFOWLayer::Fog, {5000, 0, 0})) << "everything visible while off";
    c.SetAllVision(true);  // unchanged: nothing
    EXPECT_EQ(recorder->calls.size(), 2u);
    recorder->calls.clear();
    c.SetAllVision(false);
    EXPECT_EQ(recorder->calls, (std::vector<Call>{{"add", &a, 1}, {"add", &b, 1}}));
    EXPECT_EQ(c.disablevisions.size(), 1u) << "rebuilt";

    // Hiding the fog of war: the same list leaves streaming and comes back.
    recorder->calls.clear();
    // Each call flips isShow, so two calls in a row give the remove and add pairs compared below.
    c.ChangeFogOfWar();
    EXPECT_FALSE(c.isShow);
    EXPECT_TRUE(c.IsInVision(eFOWLayer::Vision, {5000, 0, 0}));
    c.ChangeFogOfWar();
    EXPECT_TRUE(c.isShow);
    EXPECT_EQ(recorder->calls,
              (std::vector<Call>{{"remove", &a, 1}, {"remove", &b, 1}, {"add", &a, 1}, {"add", &b, 1}}));
    // The tiles live on this test's stack, and TearDown runs after they are gone; the controller
    // must not keep their addresses until then.
    c.FogList.clear();
}

// The list only borrows elements that the scene change frees: a reset while vision is off empties
// it too, and switching vision on afterwards streams nothing.
TEST_F(FogVisionTest, AResetWhileVisionIsOffForgetsTheFogElements) {
    auto tile = std::make_unique<FogTile>();
    // Vision has to be off already, or the later SetAllVision(false) would change nothing and the
    // test would prove nothing.
    c.SetIsNotNeedVision(true);
    c.FogList = {tile.get()};
    c.Reset();
    tile.reset();  // freed by the same scene change
    EXPECT_TRUE(c.FogList.empty());
    c.SetAllVision(false);
    EXPECT_TRUE(recorder->calls.empty());
}

// The vision-area file carries int32 values that pass through float on their way to the
// revealers: the largest width covers the whole world instead of an undefined conversion.
TEST_F(FogVisionTest, AnAreaOfTheLargestWidthCoversTheWorld) {
    // 2147483647 has no exact float: it becomes 2147483648, one more than an int32 holds, so the
    // way back has to be clamped.
    Areas(R"({"list": [{"id": 11, "visions": [{"key": 1101, "x": 2147483647, "y": 210,
                                               "width": 2147483647, "height": -2147483648}]}]})");
    const auto ids = Ids({11});
    c.AddNewVisionList(&ids, eFOWLayer::Fog);
    FogOfWar::FOWCharactorRevealer* r = Revealer(1101);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetWidth(), 2147483647);
    // Written as a subtraction because 2147483648 alone does not fit an int, and the minus sign is
    // applied only afterwards.
    EXPECT_EQ(r->GetHeight(), -2147483647 - 1);
    EXPECT_EQ(r->GetPosition().x, 2147483647);
    // Half the width is about 1073741823, so even the left edge lies near 1073741824, far beyond
    // 1024, and both edges are held at the same limit.
    EXPECT_EQ(r->xmin(), 1024) << "held at the world's edge";
    EXPECT_EQ(r->xmax(), 1024);
    Pass();  // the pass takes the held values as they are
}

}  // namespace
