// Fog tiles and their planes: the sheet picture, the three covers, the open-all switch, the
// shared "_Map_ST" block and the cloud's dissolve.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/fog/fog_vision.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_render.h"
#include "worldmap/elements/fog/tests/fog_fixture.h"

namespace {

class FogTileTest : public FogSystemFixture {
protected:
    // A fog plane of the layer with a 4 × 4 sheet.
    FogOfWar::FOWRender* Plane(eFOWLayer layer, engine::Transform* parent = nullptr) {
        engine::GameObject* plane = engine::GameObject::Create("plane");
        if (parent) plane->GetTransform()->SetParent(parent, false);
        auto* renderer = plane->AddComponent<engine::MeshRenderer>();
        auto* st = plane->AddComponent<FogUV_ST>();
        st->Tiling = {4, 4};
        auto* render = plane->AddComponent<FogOfWar::FOWRender>();
        render->layer = layer;
        render->render = renderer;
        render->FogST = st;
        render->originalMat = std::make_shared<engine::Material>(nullptr);
        return render;
    }
    std::unique_ptr<FogVision> Tile(std::int32_t index, std::int32_t x, std::int32_t z) {
        auto tile = std::make_unique<FogVision>(std::make_shared<ElementPosTramsform>());
        auto data = std::make_shared<FogVisionData>();
        data->Index = index;
        data->x = x;
        data->z = z;
        tile->Init(data);
        return tile;
    }
};

TEST_F(FogTileTest, TheFogPlaneOfColumnFiveRowTwoTakesPictureSix) {
    auto tile = Tile(5002, 5, 2);
    FogOfWar::FOWRender* fog = Plane(eFOWLayer::Fog);
    FogOfWar::FOWRender* vision = Plane(eFOWLayer::Vision);
    tile->SetMaterialIndex(*fog);
    tile->SetMaterialIndex(*vision);
    EXPECT_EQ(fog->FogST->Index, 6);
    EXPECT_EQ(vision->FogST->Index, 1);
    auto negative = Tile(-1, -5, -2);
    negative->SetMaterialIndex(*fog);
    EXPECT_EQ(fog->FogST->Index, 6) << "remainders of negative columns and rows count as positive";
}

TEST_F(FogTileTest, TheSheetOffsetGoesIntoTheSharedMapSTBlock) {
    FogOfWar::FOWRender* plane = Plane(eFOWLayer::Fog);
    plane->FogST->Tiling = {4, 2};
    plane->FogST->SetBlackIndex(6);
    engine::MaterialPropertyBlock block;
    plane->render->GetPropertyBlock(block);
    const engine::Vector4 st = block.GetVector("_Map_ST");
    EXPECT_EQ(st.x, 4);
    EXPECT_EQ(st.y, 2);
    EXPECT_EQ(st.z, 0.25f);
    EXPECT_EQ(st.w, 0.5f);
}

TEST_F(FogTileTest, PlanesFollowTheThreeCoversOfTheirArea) {
    Start(512, 512);
    auto tile = Tile(1001, 1, 1);
    FogOfWar::FOWRender* fog = Plane(eFOWLayer::Fog);
    FogOfWar::FOWRender* vision = Plane(eFOWLayer::Vision);
    tile->fogRenders = {fog, vision};
    tile->hasRenders = true;

    tile->OnGridChanged(FOWGridAreaHitType::None, nullptr);  // untouched: plain fog
    EXPECT_TRUE(fog->render->Enabled());
    EXPECT_EQ(fog->render->SharedMaterial(), fog->originalMat);

    tile->OnGridChanged(FOWGridAreaHitType::FogContain, nullptr);  // fog covered, vision untouched
    EXPECT_FALSE(fog->render->Enabled());
    EXPECT_TRUE(vision->render->Enabled());

    Reveal(1, 140, 140, 200, 200);
    system->UpdateBuffer();
    FOWGridContainer* c = system->Containers()->at(1001);
    tile->OnGridChanged(FOWGridAreaHitType::FogIntersect | FOWGridAreaHitType::VisionIntersect, c);
    EXPECT_TRUE(fog->render->Enabled());
    EXPECT_NE(fog->render->SharedMaterial(), fog->originalMat) << "the area's alpha texture";
    EXPECT_EQ(fog->render->SharedMaterial()->GetTexture("_MainTex"), c->fogLayer.mTexture);
    EXPECT_TRUE(c->IsRender());
}

TEST_F(FogTileTest, OpeningAllFogHidesOnlyFogPlanesAndOutsideTilesIgnoreIt) {
    auto tile = Tile(2003, 2, 3);
    auto outside = Tile(-1, 0, 0);
    FogOfWar::FOWRender* fog = Plane(eFOWLayer::Fog);
    FogOfWar::FOWRender* vision = Plane(eFOWLayer::Vision);
    FogOfWar::FOWRender* outsideFog = Plane(eFOWLayer::Fog);
    tile->fogRenders = {fog, vision};
    tile->hasRenders = true;
    outside->fogRenders = {outsideFog};
    outside->hasRenders = true;
    FogVisionController::OpenAllFog = true;
    tile->OnFogChanged();
    outside->OnFogChanged();
    FogVisionController::OpenAllFog = false;
    EXPECT_FALSE(fog->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(vision->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(outsideFog->GetGameObject()->ActiveSelf()) << "a tile outside the map keeps plain fog";
    tile->OnFogChanged();
    EXPECT_TRUE(fog->GetGameObject()->ActiveSelf());
}

TEST_F(FogTileTest, TheCloudDissolvesAndItsNodeGoesAfterOneSecond) {
    engine::GameObject* cloud = engine::GameObject::Create("yun");
    engine::GameObject* miwu = engine::GameObject::Create("miwu");
    miwu->GetTransform()->SetParent(cloud->GetTransform(), false);
    miwu->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(nullptr));
    auto* anim = cloud->AddComponent<GridYunRemoveAnim>();
    ASSERT_TRUE(anim->_mat);
    const auto mat = anim->_mat;
    engine::Ref<engine::GameObject> alive(cloud);
    anim->StartAnim();
    EXPECT_EQ(mat->GetFloat("_rongjiekaiguan"), 1.0f);
    player->RunFrames(15);  // half a second at 30 frames a second
    ASSERT_TRUE(alive);
    EXPECT_GT(mat->GetFloat("_rongjieqiangdu"), -0.5f);
    player->RunFrames(20);
    EXPECT_FALSE(alive) << "destroyed when the tween completed";
    EXPECT_EQ(mat->GetFloat("_rongjieqiangdu"), 1.0f);
}

}  // namespace
