// Element streaming by cull cell with the engine's culling step and a map camera looking down on
// the default map (13 x 13 cells of 160 x 240).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/worldmap/module_center.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/testing/lifecycle_tracer.h"
#include "worldmap/core/i_world_map_resize.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/culling/cull_group_controller_base.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/culling/tests/culling_test_support.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/world_map_elements_links.h"

namespace {

using Game::SceneCull::CullGroupControllerBase;
using Game::SceneCull::testing::RecordingElement;

// An element whose bounds follow its entity only when asked to (UpdatePos), as cull objects do.
class MovingElement : public RecordingElement {
public:
    using RecordingElement::RecordingElement;
    void UpdatePos() override { bound.SetPos(entityPos); }
    // Starts at the origin and not at the position given to the constructor, so a test sets it
    // before it asks for a new position.
    engine::Vector3 entityPos{};
};

class StreamingTest : public engine::testing::PlayerTest {
protected:
    StreamingTest() {
        Game::SceneCull::ElementsShowQueue::Clear();
        // The level is static and some tests change it, so it is set again for each test.
        Game::SceneCull::ElementsShowQueue::CurZoomType = 3;
        engine::GameObject* go = engine::GameObject::Create("MapCamera");
        go->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        camera = go->AddComponent<engine::Camera>();
        camera->SetAspect(1.0f);
        // Half the angle is 30 degrees, and 300 * tan(30) is about 173, which gives the reach
        // named at LookAt. The aspect of 1 makes it the same both ways.
        camera->SetFieldOfView(60.0f);
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(2000.0f);
        LookAt(80.0f, -120.0f);
        // The replacement is installed before Start, so block requests are recorded from the first
        // one on and no blocks are built.
        auto* slot = Rw::Patch::Registry::Instance().Find("MapGameController", "CreateBlockElement");
        slot->Set<void(MapGameController*, std::int32_t)>(
            [this](MapGameController*, std::int32_t index) { blocksAsked.push_back(index); });
        SceneElementCtrl::Start(camera);
    }
    // The body runs before the members are destroyed, so Reset still finds the elements in made
    // alive. The patch captures this and has to be gone before the fixture is.
    ~StreamingTest() override {
        SceneElementCtrl::Instance().Reset();
        Rw::Patch::Registry::Instance().ClearAll();
        Game::SceneCull::ElementsShowQueue::Clear();
    }

    // The camera 300 above a ground point: it sees about 170 units around it.
    void LookAt(float x, float z) { camera->GetGameObject()->GetTransform()->SetPosition({x, 300.0f, z}); }
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i)
            player.RunFrame();
    }
    // The vector holds pointers, so its growth does not move the elements, and the references
    // returned here and the addresses given to the controller stay valid.
    RecordingElement& Element(const std::string& name, engine::Vector3 pos) {
        made.push_back(std::make_unique<RecordingElement>(name, &log, pos));
        return *made.back();
    }
    // Gives null when the lookup finds no loader or the controller is of another kind. Holds turns
    // that into false, while tests that use the result directly add an element to the cell first.
    static const Game::SceneCull::CullGroupControllerBase* GroupOf(std::int32_t key) {
        Game::SceneCull::WorldElementLoader* loader = nullptr;
        if (!SceneElementCtrl::Instance().TryElementLoader(key, loader)) return nullptr;
        return dynamic_cast<const CullGroupControllerBase*>(loader->Controller());
    }
    static bool Holds(std::int32_t key, const RecordingElement& e) {
        const CullGroupControllerBase* group = GroupOf(key);
        // Both sides must agree: an index alone could be a slot in some other group. The index is
        // checked before use because -1 means that the element is in no group.
        return group && e.CullIndex() >= 0 && group->SlotObject(e.CullIndex()) == &e;
    }

    engine::Camera* camera = nullptr;
    // Declared before made, so the elements are destroyed before the log they point to.
    std::vector<std::string> log;
    std::vector<std::unique_ptr<RecordingElement>> made;
    std::vector<std::int32_t> blocksAsked;
};

TEST_F(StreamingTest, ObjectsLandInTheLoaderOfTheirCell) {
    struct Case {
        engine::Vector3 pos;
        eElementCullType type;
        std::int32_t key;
    };
    // In the first case 100 / 160 gives column 0 and 500 / 240 gives row 2. A position off the map
    // gets key 0, and the last case lies just inside the 2080 x 3120 map, in column 12 and row 12:
    // 12 + 13 * 12 + 1 = 169. World objects share one loader under the largest 32-bit key,
    // wherever they are.
    const Case cases[] = {
        {{100.0f, 0.0f, -500.0f}, eElementCullType::Block, 27},  // 0 + 13 * 2 + 1
        {{100.0f, 0.0f, -500.0f}, eElementCullType::World, 2147483647},
        {{-5.0f, 0.0f, -500.0f}, eElementCullType::Block, 0},
        {{2070.0f, 0.0f, -3110.0f}, eElementCullType::Block, 169},
    };
    for (const Case& c : cases) {
        RecordingElement& e = Element("e", c.pos);
        SceneElementCtrl::Add(&e, static_cast<std::int32_t>(c.type));
        EXPECT_TRUE(Holds(c.key, e)) << c.key;
    }
}

TEST_F(StreamingTest, CellsSitInRowOrderWithTheirCentres) {
    // Indices count from 1 while the vector counts from 0, so grids[0] is cell 1. Rows run towards
    // negative z: the last centre is 12 * 160 + 80 = 2000 and -(12 * 240 + 120) = -3000.
    const MapCullCells& cells = SceneElementCtrl::Instance().Cells();
    ASSERT_EQ(cells.grids.size(), 169u);
    EXPECT_EQ(cells.grids.front()->Index(), 1);
    EXPECT_EQ(cells.grids.front()->Pos(), (engine::Vector3{80.0f, 0.0f, -120.0f}));
    EXPECT_EQ(cells.grids.back()->Index(), 169);
    EXPECT_EQ(cells.grids.back()->GridPos(), (engine::Vector2Int{12, -12}));
    EXPECT_EQ(cells.grids.back()->Pos(), (engine::Vector3{2000.0f, 0.0f, -3000.0f}));
    EXPECT_EQ(cells.grids.back()->GetHashId(), 169 + 2010000);
    EXPECT_EQ(cells.grids.back()->CullPriority(), 0);
}

TEST_F(StreamingTest, AHiddenCellSwitchesItsLoaderOffAndBackOnAtTheCurrentLevel) {
    RecordingElement& e = Element("e", {80.0f, 0.0f, -120.0f});
    SceneElementCtrl::Add(&e, 0);
    Frames();
    EXPECT_TRUE(e.showing);
    EXPECT_TRUE(SceneElementCtrl::Instance().Cells().grids[0]->IsShow());
    EXPECT_GT(SceneElementCtrl::Instance().ShownCellCount(), 0);
    LookAt(2000.0f, -3000.0f);
    Frames();
    EXPECT_FALSE(SceneElementCtrl::Instance().Cells().grids[0]->IsShow());
    EXPECT_FALSE(e.showing);
    // A loader that is switched off carries level 9 and its culling group is disabled, so the
    // level it had before is not kept there.
    EXPECT_EQ(GroupOf(1)->zoomVal(), 9);
    EXPECT_FALSE(GroupOf(1)->cullingGroup()->Enabled());
    // The level changes while the loader is off. On its return the loader must take 2 from here,
    // not the 3 it was started with.
    Game::SceneCull::ElementsShowQueue::CurZoomType = 2;
    LookAt(80.0f, -120.0f);
    Frames(1);
    EXPECT_TRUE(e.showing);
    EXPECT_EQ(GroupOf(1)->zoomVal(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"show e", "hide e", "show e"}));
}

TEST_F(StreamingTest, EachCellInViewAsksForItsBlockWhenItComesIntoView) {
    Frames();
    const std::set<std::int32_t> first(blocksAsked.begin(), blocksAsked.end());
    // The set drops repeats, so equal sizes mean that no cell asked twice.
    EXPECT_EQ(first.size(), blocksAsked.size());  // once a cell
    EXPECT_TRUE(first.contains(1));
    EXPECT_FALSE(first.contains(169));
    EXPECT_EQ(static_cast<int>(first.size()), SceneElementCtrl::Instance().ShownCellCount());
    blocksAsked.clear();
    Frames(3);
    EXPECT_TRUE(blocksAsked.empty());  // nothing new in view
    // The far corner comes into view, so cell 169, which had not asked before, must ask now.
    LookAt(2000.0f, -3000.0f);
    Frames();
    EXPECT_TRUE(std::set<std::int32_t>(blocksAsked.begin(), blocksAsked.end()).contains(169));
}

TEST_F(StreamingTest, ZoomChangesReachEveryLoaderButNotTheCells) {
    RecordingElement& low = Element("low", {80.0f, 0.0f, -120.0f});
    // With layer 4 the element shows at levels 3 and 4 and is hidden at 5.
    low.layer = 4;
    SceneElementCtrl::Add(&low, 0);
    Frames();
    EXPECT_TRUE(low.showing);
    SceneElementCtrl::UpdateCullMask(5);
    // No frame runs between the call and this check, so a level change has to take effect at once.
    EXPECT_FALSE(low.showing);
    EXPECT_EQ(GroupOf(1)->zoomVal(), 5);
    SceneElementCtrl::UpdateCullMask(4);
    EXPECT_TRUE(low.showing);
}

TEST_F(StreamingTest, TheServerPositionTableKeepsTheLastElementAtAPosition) {
    class NetProbe : public WorldMapSystem::SceneEntityBase, public IWorldMapResize {
    public:
        NetProbe(std::int32_t x, std::int32_t y) : SceneEntityBase(std::make_shared<ElementPosTramsform>()) {
            auto data = std::make_shared<NetElementDataBase>();
            data->x = x;
            data->y = y;
            Init(data);
        }
        void Resize(float, float) override {}
        void CameraZoomChange(std::int32_t) override {}
        ZoomScaleType GetZoomScaleType() override { return ZoomScaleType::InternalCity; }
        engine::Vector3 GetCrtScale() override { return engine::Vector3::One(); }
        std::int32_t WorldMapResId() override { return 0; }
        std::map<std::int32_t, float> WorldMapAngleOfView() override { return {}; }
    };
    SceneElementCtrl& ctrl = SceneElementCtrl::Instance();
    // Both probes have the position (3, 4), so they compete for one entry in the table.
    NetProbe a(3, 4), b(3, 4);
    EXPECT_EQ(ctrl.GetElement(3, 4), nullptr);
    ctrl.AddElement(&a);
    ctrl.AddElement(&b);
    EXPECT_EQ(ctrl.GetElement(3, 4), &b);
    ctrl.RemoveElement(&a);  // whichever entity the entry holds
    EXPECT_EQ(ctrl.GetElement(3, 4), nullptr);
}

TEST_F(StreamingTest, OnDestroyThenResetDestroysEachObjectOnce) {
    RecordingElement& block = Element("block", {80.0f, 0.0f, -120.0f});
    RecordingElement& world = Element("world", {900.0f, 0.0f, -900.0f});
    SceneElementCtrl::Add(&block, 0);
    SceneElementCtrl::Add(&world, 1);
    SceneElementCtrl& ctrl = SceneElementCtrl::Instance();
    ctrl.OnDestroy();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy block", "destroy world"}));
    EXPECT_TRUE(SceneElementCtrl::IsInit);
    // One loader is for cell 1 and one for the world objects. OnDestroy destroys their contents
    // but keeps the loaders and the init flag, which Reset then clears.
    EXPECT_EQ(ctrl.elementLoaders().size(), 2u);
    // The objects were already destroyed, so the log must not grow. The fixture's destructor calls
    // Reset once more, so it has to stand being repeated.
    ctrl.Reset();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(SceneElementCtrl::IsInit);
    EXPECT_TRUE(ctrl.elementLoaders().empty());
    EXPECT_EQ(ctrl.MapCamera(), nullptr);
    EXPECT_EQ(ctrl.curWorldLoader(), nullptr);
}

// A block object that moves into another cell is shown there, even with its old cell out of
// view; Remove and ResetPos make no loader for an object that is in none.
TEST_F(StreamingTest, AMovedObjectFollowsItsCellAndRemoveMakesNoLoader) {
    MovingElement e("e", &log, {80.0f, 0.0f, -120.0f});
    SceneElementCtrl::Add(&e, 0);
    Frames();
    ASSERT_TRUE(e.showing);
    e.entityPos = {1000.0f, 0.0f, -1500.0f};  // cell 6 + 13 * 6 + 1 = 85
    // The new cell is worked out from the refreshed bounds, and the object has to leave loader 1
    // as well, or two loaders would hold it.
    SceneElementCtrl::ResetPos(&e, 0);
    EXPECT_FALSE(Holds(1, e));
    EXPECT_TRUE(Holds(85, e));
    LookAt(1000.0f, -1500.0f);
    Frames();
    EXPECT_FALSE(SceneElementCtrl::Instance().Cells().grids[0]->IsShow());
    EXPECT_TRUE(e.showing);

    MovingElement world("world", &log, {80.0f, 0.0f, -120.0f});
    SceneElementCtrl::Add(&world, 1);
    world.entityPos = {1000.0f, 0.0f, -1500.0f};
    SceneElementCtrl::ResetPos(&world, 0);  // the wrong type: it stays where it is
    EXPECT_TRUE(Holds(2147483647, world));
    EXPECT_FALSE(Holds(85, world));
    SceneElementCtrl::Remove(&world, 1);

    const std::size_t loaders = SceneElementCtrl::Instance().elementLoaders().size();
    RecordingElement& stranger = Element("stranger", {500.0f, 0.0f, -2000.0f});
    SceneElementCtrl::Remove(&stranger, 0);
    SceneElementCtrl::Remove(&stranger, 1);
    // This position belongs to cell 3 + 13 * 8 + 1 = 108, where the test has put nothing, so a
    // loader made by mistake would raise the count.
    SceneElementCtrl::ResetPos(&stranger, 0);
    EXPECT_EQ(SceneElementCtrl::Instance().elementLoaders().size(), loaders);
    // Remove has to find the object in cell 85, where ResetPos put it, and not in the cell it was
    // first added to.
    SceneElementCtrl::Remove(&e, 0);
    EXPECT_FALSE(Holds(85, e));
}

TEST_F(StreamingTest, TheMapCoreStreamsThroughTheInstalledLinks) {
    WorldMapLinks::SetElements(std::make_shared<WorldMapElementsLinks>());
    IWorldMapElementsLinks& links = WorldMapLinks::Elements();
    MovingElement e("e", &log, {80.0f, 0.0f, -120.0f});
    e.layer = 4;
    links.AddToStreaming(&e, 0);
    EXPECT_TRUE(Holds(1, e));
    Frames();
    EXPECT_TRUE(e.showing);
    links.UpdateCullMask(5);
    EXPECT_FALSE(e.showing);
    // 240 / 160 gives column 1 in row 0, so the key becomes 2.
    e.entityPos = {240.0f, 0.0f, -120.0f};
    links.ResetStreamingPos(&e, 0);
    EXPECT_TRUE(Holds(2, e));
    // This call takes no type. The element leaves its cell here before it is added again as a
    // world object, so it is in one loader at a time.
    links.RemoveFromBlockCulling(&e);
    EXPECT_FALSE(Holds(2, e));
    links.AddToStreaming(&e, 1);
    EXPECT_TRUE(Holds(2147483647, e));
    links.RemoveFromStreaming(&e, 1);
    EXPECT_FALSE(Holds(2147483647, e));
    // The links are global, so they are taken out again for the tests that follow.
    WorldMapLinks::SetElements(nullptr);
}

}  // namespace
