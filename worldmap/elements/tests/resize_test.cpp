// The resize manager's scale tables and registry, and the resizable elements it drives.

#include <gtest/gtest.h>

#include "platform/base/debug_log.h"
#include "worldmap/elements/tests/chain_fixture.h"

namespace {

using chain_test::ChainFixture;
using chain_test::TintedElement;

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
    EXPECT_FALSE(Mgr().ZoomScaleListDictionary().contains(ZoomScaleType::BattleArmy));
}

TEST_F(ResizeTest, TheFirstElementTableOfATypeDefinesItAndOverridesStayTheElements) {
    Rig();
    const MapWorldResizeMgr::AngleOfView road{{0, 3.0f}};
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(380.0f, ZoomScaleType::Road, &road), 3.0f);
    const std::vector<float>& table = Mgr().ZoomScaleListDictionary().at(ZoomScaleType::Road);
    EXPECT_FLOAT_EQ(table[0], 3.0f);
    EXPECT_FLOAT_EQ(table[1], 1.1f);  // the level's m_ZoomScale
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(300.0f, ZoomScaleType::Road, nullptr), 3.0f);
    const MapWorldResizeMgr::AngleOfView own{{8, 9.0f}};
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(1300.0f, ZoomScaleType::InternalCity, &own), 9.0f);
    EXPECT_FLOAT_EQ(Mgr().ZoomScaleListDictionary().at(ZoomScaleType::InternalCity)[8], 1.8f);
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(1300.0f, ZoomScaleType::InternalCity, nullptr), 1.8f);
}

TEST_F(ResizeTest, AManagerMadeBeforeTheCameraWaitsForItsLevels) {
    engine::LogCapture capture;
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(440.0f, ZoomScaleType::PathLine, nullptr), 1.0f);
    EXPECT_FLOAT_EQ(Mgr().GetScaleSizeByCameraY(440.0f, ZoomScaleType::PathLine, nullptr), 1.0f);
    EXPECT_FALSE(Mgr().HasLevels());
    Rig();
    EXPECT_NEAR(Mgr().GetScaleSizeByCameraY(440.0f, ZoomScaleType::PathLine, nullptr), 2.3f, 1e-5f);
    EXPECT_EQ(capture.CountContaining("the map camera has no zoom levels yet"), 1u);
}

TEST_F(ResizeTest, AHeightInNoIntervalOfANonAscendingListGivesScaleOne) {
    Rig({1200, 1100, 1000, 900, 800, 700, 600, 500, 380});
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
    Mgr().AddElement(e.get());
    EXPECT_EQ(Mgr().GetElements().Count(), 1);
    Mgr().SetCurrentCameraSize(1200.0f);
    Mgr().resize(1200.0f);
    EXPECT_FLOAT_EQ(e->GetCrtScale().x, 1.8f);
    EXPECT_FLOAT_EQ(Mgr().CurSize(), 1.8f);
    e->OnHide();
    EXPECT_EQ(Mgr().GetElements().Count(), 0);
}

TEST_F(ResizeTest, TheModelHidesFromTheHideHeightAndKeepsItsScale) {
    Rig();
    auto e = Shown<DefaultData>(5);
    Parts();
    e->Resize(700.0f, 2.0f);
    EXPECT_EQ(Parts(), "resize 5 2.0");
    EXPECT_TRUE(e->Entity()->Obj()->ActiveSelf());
    e->Resize(8000.0f, 3.0f);
    EXPECT_FALSE(e->Entity()->Obj()->ActiveSelf());
    EXPECT_FLOAT_EQ(e->GetCrtScale().x, 2.0f);
    EXPECT_EQ(Parts(), "");
    e->Resize(1200.0f, -1.0f);  // computed here; the parts still hear -1
    EXPECT_TRUE(e->Entity()->Obj()->ActiveSelf());
    EXPECT_FLOAT_EQ(e->GetCrtScale().x, 1.8f);
    EXPECT_EQ(Parts(), "resize 5 -1.0");
}

TEST_F(ResizeTest, ThePivotMovesWithTheScale) {
    auto e = std::make_unique<TintedElement<DefaultData>>(transform);
    e->SetPos({10.0f, 0.0f, -4.0f});
    e->SetCenterPos({2.0f, 0.0f, 2.0f});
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
    e->CameraZoomChange(4);
    EXPECT_EQ(Parts(), "");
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
    links.ResizeCameraSize(1200.0f);
    EXPECT_FLOAT_EQ(links.CurrentCameraSize(), 1200.0f);
    EXPECT_FLOAT_EQ(e->GetCrtScale().x, 1.8f);
    links.ResizeZoomTypeChange(6);
    EXPECT_EQ(Parts(), "resize 5 1.7999999523163; zoom 5 6");
    EXPECT_NEAR(links.GetScaleSizeByCameraY(440.0f, ZoomScaleType::PathLine, {}), 2.3f, 1e-5f);
}

}  // namespace
