// The resize manager's scale tables and registry, and the resizable elements it drives.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/mono/game_single_mgr.h"
#include "platform/base/debug_log.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/tests/chain_fixture.h"

namespace {

using chain_test::ChainFixture;
using chain_test::TintedElement;

// The manager is reached through Mgr() on each use and never stored, because one of the tests
// releases the instance.
class ResizeTest : public ChainFixture {
protected:
    MapWorldResizeMgr& Mgr() { return MapWorldResizeMgr::Instance(); }
};

TEST_F(ResizeTest, ScalesInterpolateBetweenTheLevelsHeights) {
    Rig();
    struct Case {
        float height;
        ZoomScaleType type;
        float scale;
    };
    // Inside an interval the scale is linear. 440 is half way from 380 to 500, so the result is
    // 2.5 + 0.5 * (2.1 - 2.5) = 2.3. Outside the list the first or last scale holds, with no
    // extrapolation.
    const Case cases[] = {
        {440.0f, ZoomScaleType::PathLine, 2.3f},   // between 380 (2.5) and 500 (2.1)
        {500.0f, ZoomScaleType::PathLine, 2.1f},   // a level's own height starts its interval
        {1200.0f, ZoomScaleType::PathLine, 0.5f},  // the last level and above
        {5000.0f, ZoomScaleType::InternalCity, 1.8f},
        {380.0f, ZoomScaleType::Field, 2.0f},  // the first level and below
        {10.0f, ZoomScaleType::InternalCity, 1.0f},
        {650.0f, ZoomScaleType::InternalCity, 1.25f},
        {440.0f, ZoomScaleType::BattleArmy, 1.0f},  // no table and none from the element
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mgr().GetScaleSizeByCameraY(c.height, c.type, nullptr), c.scale, 1e-5f) << c.height;
    // A lookup for a type without a table must not insert one, since the first table stored for a
    // type defines it from then on.
    EXPECT_FALSE(Mgr().ZoomScaleListDictionary().contains(ZoomScaleType::BattleArmy));
}

TEST_F(ResizeTest, TheFirstElementTableOfATypeDefinesItAndOverridesStayTheElements) {
    Rig();
    // The key is the index of a zoom level and the value is its scale, so this table speaks for
    // level 0 alone.
    const MapWorldResizeMgr::AngleOfView road{{0, 3.0f}};
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(380.0f, ZoomScaleType::Road, &road), 3.0f);
    const std::vector<float>& table = Mgr().ZoomScaleListDictionary().at(ZoomScaleType::Road);
    EXPECT_FLOAT_EQ(table[0], 3.0f);
    EXPECT_FLOAT_EQ(table[1], 1.1f);  // the level's m_ZoomScale
    // No element table is passed now, and 3 still comes back: the type kept it. 300 lies below the
    // first level, so the first scale applies unchanged.
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(300.0f, ZoomScaleType::Road, nullptr), 3.0f);
    const MapWorldResizeMgr::AngleOfView own{{8, 9.0f}};
    // InternalCity already has a table, so the element's 9 at the last level, index 8, counts for
    // this call alone. The two checks below confirm that the shared value is still 1.8.
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(1300.0f, ZoomScaleType::InternalCity, &own), 9.0f);
    EXPECT_FLOAT_EQ(Mgr().ZoomScaleListDictionary().at(ZoomScaleType::InternalCity)[8], 1.8f);
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(1300.0f, ZoomScaleType::InternalCity, nullptr), 1.8f);
}

TEST_F(ResizeTest, AManagerMadeBeforeTheCameraWaitsForItsLevels) {
    engine::LogCapture capture;
    // Without levels the answer is a neutral scale of 1. The call is made twice so that the count
    // at the end can show that the message is not repeated.
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(440.0f, ZoomScaleType::PathLine, nullptr), 1.0f);
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(440.0f, ZoomScaleType::PathLine, nullptr), 1.0f);
    EXPECT_FALSE(Mgr().HasLevels());
    Rig();
    // The same manager picks up the levels on its next call once the camera exists; it does not
    // have to be made again.
    EXPECT_NEAR(Mgr().GetScaleSizeByCameraY(440.0f, ZoomScaleType::PathLine, nullptr), 2.3f, 1e-5f);
    EXPECT_EQ(capture.CountContaining("the map camera has no zoom levels yet"), 1u);
}

TEST_F(ResizeTest, AHeightInNoIntervalOfANonAscendingListGivesScaleOne) {
    // Descending heights leave no pair whose start lies below its end, so 650 matches none,
    // although it sits between 700 and 600.
    Rig({1200, 1100, 1000, 900, 800, 700, 600, 500, 380});
    // The outputs start at -1 so that the checks prove all four are written even when nothing
    // matches. The scales passed in are all 2, so a 1 cannot have come from the table.
    float rangeStart = -1.0f, rangeEnd = -1.0f, scaleStart = -1.0f, scaleEnd = -1.0f;
    Mgr().GetRangeByCameraY(650.0f, std::vector<float>(9, 2.0f), rangeStart, rangeEnd, scaleStart, scaleEnd);
    EXPECT_EQ(rangeStart, 0.0f);
    EXPECT_EQ(rangeEnd, 0.0f);
    EXPECT_EQ(scaleStart, 1.0f);
    EXPECT_EQ(scaleEnd, 1.0f);
}

TEST_F(ResizeTest, RegisteringTwiceKeepsOneEntryAndEveryPassReachesIt) {
    Rig();
    auto e = Shown<DefaultData>(5);
    EXPECT_EQ(Mgr().GetElements().Count(), 1);
    // Showing the element has already registered it. A second entry would make it resize twice in
    // a pass and leave one behind after its hide.
    Mgr().AddElement(e.get());
    EXPECT_EQ(Mgr().GetElements().Count(), 1);
    // The current size is set before the pass, as it is done throughout these tests, so both hold
    // the same height.
    Mgr().SetCurrentCameraSize(1200.0f);
    Mgr().resize(1200.0f);
    EXPECT_FLOAT_EQ(e->GetCrtScale().x, 1.8f);
    EXPECT_FLOAT_EQ(Mgr().CurSize(), 1.8f);
    e->OnHide();
    EXPECT_EQ(Mgr().GetElements().Count(), 0);
}

// A released manager leaves the scene registry, as SeasonMgr's does: it is not reset at every
// scene change afterwards.
TEST_F(ResizeTest, AReleasedManagerLeavesTheSceneRegistry) {
    // After the release this pointer serves only for comparing addresses and is never
    // dereferenced.
    const IGameSingle* released = &Mgr();
    const auto registered = [](const IGameSingle* single) {
        for (const auto& s : GameSingleMgr::gameSingles())
            if (s.get() == single) return true;
        return false;
    };
    ASSERT_TRUE(registered(released));
    Mgr().Release();
    EXPECT_FALSE(registered(released));
}

// An element freed while shown (its hide never ran) leaves the registry and the streaming
// position table: the next pass and lookup find nothing of it.
TEST_F(ResizeTest, AnElementFreedWhileShownLeavesTheRegistryAndThePositionTable) {
    Rig();
    // A second live element stays registered, so the pass after the removal has something to reach
    // and proves the registry still works.
    auto kept = Shown<NetElementDataBase>(4);
    // Built by hand because the map coordinates have to be in the data before the element is
    // initialised and shown; the position table is then keyed by them.
    auto e = std::make_unique<TintedElement<NetElementDataBase>>(transform);
    e->Data()->SetId(5);
    e->Data()->x = 12;
    e->Data()->y = 34;
    e->Data()->SetWorldMapResId(chain_test::kTintedRes);
    e->InitData(false);
    e->OnShow(root.Get());
    Frames(1);
    ASSERT_EQ(Mgr().GetElements().Count(), 2);
    ASSERT_EQ(SceneElementCtrl::Instance().GetElement(12, 34), e.get());
    // Freed without OnHide, so the destructor path itself must take out both entries. Otherwise
    // the pass below would call into freed memory.
    e.reset();
    EXPECT_EQ(Mgr().GetElements().Count(), 1);
    EXPECT_EQ(SceneElementCtrl::Instance().GetElement(12, 34), nullptr);
    Mgr().SetCurrentCameraSize(1200.0f);
    Mgr().resize(1200.0f);
    EXPECT_FLOAT_EQ(kept->GetCrtScale().x, 1.8f);
    kept->OnHide();
}

// Removals leave holes that the next pass closes; an element that a resize hides is skipped by
// the same pass, and one added during it waits for the next.
class ResizeProbe : public IWorldMapResize {
public:
    explicit ResizeProbe(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    // The name is logged before the callback runs, so whatever the callback triggers appears after
    // it in the log.
    void Resize(float, float) override {
        log->push_back(name);
        if (onResize) onResize();
    }
    void CameraZoomChange(std::int32_t) override {}
    ZoomScaleType GetZoomScaleType() override { return ZoomScaleType::InternalCity; }
    engine::Vector3 GetCrtScale() override { return engine::Vector3::One(); }
    std::int32_t WorldMapResId() override { return 0; }
    // Returns a temporary map, unlike an element that keeps its table in its data, so the manager
    // has to hold a copy while it reads it.
    std::map<std::int32_t, float> WorldMapAngleOfView() override { return {{0, 2.0f}}; }
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> onResize;
};

TEST_F(ResizeTest, RemovalsDuringAndBetweenPassesKeepTheOrder) {
    Rig();
    std::vector<std::string> log;
    ResizeProbe a(&log, "a"), b(&log, "b"), c(&log, "c"), d(&log, "d");
    for (ResizeProbe* p : {&a, &b, &c})
        Mgr().AddElement(p);
    // Registration resizes an element at once, so the log already holds those entries and is
    // emptied before the pass.
    log.clear();
    a.onResize = [&] {
        Mgr().RemoveElement(&b);
        Mgr().AddElement(&d);  // resized by its registration, not by the pass
    };
    Mgr().resize(300.0f);
    // a logs itself, then removes b and registers d, which logs at once; the pass goes on to c. It
    // does not come to d again, so d appears a single time.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "c"})) << "b hidden by a during the pass";
    EXPECT_EQ(Mgr().GetElements().Count(), 3);
    a.onResize = nullptr;
    log.clear();
    Mgr().resize(300.0f);
    // d was appended behind c, so registration order is kept although b left a hole between a and
    // c.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(Mgr().GetElements().Holes(), 0u) << "closed by the pass";
    Mgr().RemoveElement(&a);
    Mgr().AddElement(&a);  // back at the end
    log.clear();
    Mgr().resize(300.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "d", "a"}));
    EXPECT_FLOAT_EQ(Mgr().CurSize(), 2.0f) << "the copied table of an element that keeps none";
    // The probes are local objects and the registry keeps plain pointers to them, so they must be
    // taken out before the test returns.
    for (ResizeProbe* p : {&a, &c, &d})
        Mgr().RemoveElement(p);
}

// An element's table is read in place from its data; the loaded model's detail controller goes
// with the model on hide.
TEST_F(ResizeTest, TheDataTableIsReadInPlaceAndTheDetailControllerGoesOnHide) {
    Rig();
    auto e = Shown<DefaultData>(5);
    // Overrides the last level in the element's own data; 1300 lies above that level, so the pass
    // below must give 4 and not the type's 1.8.
    e->Data()->WorldMapAngleOfView()[8] = 4.0f;
    AngleOfViewTable scratch;
    // Comparing addresses, not contents, shows that no copy was made and that scratch was not
    // used.
    EXPECT_EQ(&e->WorldMapScales(scratch), &e->Data()->WorldMapAngleOfView());
    Mgr().SetCurrentCameraSize(1300.0f);
    Mgr().resize(1300.0f);
    EXPECT_FLOAT_EQ(e->GetCrtScale().x, 4.0f);
    ASSERT_NE(e->CurModelLODCtrl(), nullptr);
    e->OnHide();
    EXPECT_EQ(e->CurModelLODCtrl(), nullptr) << "it lived on the model that went back";
}

TEST_F(ResizeTest, TheModelHidesFromTheHideHeightAndKeepsItsScale) {
    Rig();
    auto e = Shown<DefaultData>(5);
    Parts();
    e->Resize(700.0f, 2.0f);
    EXPECT_EQ(Parts(), "resize 5 2.0");
    EXPECT_TRUE(e->Entity()->Obj()->ActiveSelf());
    // Above the hide height the call switches the model off and goes no further: the 3.0 is not
    // stored and the parts hear nothing.
    e->Resize(8000.0f, 3.0f);
    EXPECT_FALSE(e->Entity()->Obj()->ActiveSelf());
    EXPECT_FLOAT_EQ(e->GetCrtScale().x, 2.0f);
    EXPECT_EQ(Parts(), "");
    // A negative scale asks the element to look up its own for this height, which is 1.8 at 1200.
    e->Resize(1200.0f, -1.0f);  // computed here; the parts still hear -1
    EXPECT_TRUE(e->Entity()->Obj()->ActiveSelf());
    EXPECT_FLOAT_EQ(e->GetCrtScale().x, 1.8f);
    EXPECT_EQ(Parts(), "resize 5 -1.0");
}

TEST_F(ResizeTest, ThePivotMovesWithTheScale) {
    auto e = std::make_unique<TintedElement<DefaultData>>(transform);
    e->SetPos({10.0f, 0.0f, -4.0f});
    e->SetCenterPos({2.0f, 0.0f, 2.0f});
    // The position is the pivot minus the centre offset times the scale: 10 - 2 * 1 = 8 and -4 - 2
    // * 1 = -6.
    EXPECT_EQ(e->Pos(), (engine::Vector3{8.0f, 0.0f, -6.0f}));
    e->Resize(500.0f, 3.0f);  // no model yet: nothing
    EXPECT_EQ(e->GetCrtScale(), engine::Vector3::One());
    Rig();
    e->Data()->SetId(5);
    e->Data()->SetWorldMapResId(chain_test::kTintedRes);
    e->InitData(false);
    e->SetCenterPos({2.0f, 0.0f, 2.0f});
    e->OnShow(root.Get());
    Frames(1);
    e->Resize(500.0f, 3.0f);
    // At scale 3 the offset grows to 6, giving 10 - 6 = 4 and -4 - 6 = -10. The position moves so
    // that the global centre stays where it was.
    EXPECT_EQ(e->Pos(), (engine::Vector3{4.0f, 0.0f, -10.0f}));
    EXPECT_EQ(e->GlobalCenterPos(), (engine::Vector3{10.0f, 0.0f, -4.0f}));
}

TEST_F(ResizeTest, AZoomChangeWhileLoadingIsNotPassedButTheLoadPassesTheCurrentLevel) {
    MapCameraController* rig = Rig();
    auto e = std::make_unique<TintedElement<DefaultData>>(transform);
    e->Data()->SetId(5);
    e->Data()->SetWorldMapResId(chain_test::kTintedRes);
    e->InitData(false);
    e->OnShow(root.Get());
    Parts();
    // No frame has run since OnShow, so the model is still loading and there are no parts to tell.
    e->CameraZoomChange(4);
    EXPECT_EQ(Parts(), "");
    // The level is set on the camera without any notification. The load must therefore read it
    // from there, giving 6 and not the 4 announced earlier.
    rig->_CurZoomType = 6;
    Frames(1);
    EXPECT_NE(Parts().find("zoom 5 6"), std::string::npos);
    EXPECT_NE(e->CurModelLODCtrl(), nullptr);
}

TEST_F(ResizeTest, TheCamerasResizeStepsReachTheManagerThroughTheLinks) {
    Rig();
    auto e = Shown<DefaultData>(5);
    Parts();
    IWorldMapElementsLinks& links = WorldMapLinks::Elements();
    // One call through the links does what the other tests do in two steps: it stores the camera
    // size and runs the pass.
    links.ResizeCameraSize(1200.0f);
    EXPECT_FLOAT_EQ(links.CurrentCameraSize(), 1200.0f);
    EXPECT_FLOAT_EQ(e->GetCrtScale().x, 1.8f);
    links.ResizeZoomTypeChange(6);
    // The scale is the float nearest to 1.8 written with 14 significant digits, which is why the
    // text is not simply 1.8.
    EXPECT_EQ(Parts(), "resize 5 1.7999999523163; zoom 5 6");
    EXPECT_NEAR(links.GetScaleSizeByCameraY(440.0f, ZoomScaleType::PathLine, {}), 2.3f, 1e-5f);
}

}  // namespace
