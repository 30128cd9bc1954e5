// Fog tiles and their planes: the sheet picture, the three covers, the open-all switch, the
// shared "_Map_ST" block and the cloud's dissolve.
#include <gtest/gtest.h>

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/fog/fog_links.h"
#include "worldmap/elements/fog/fog_vision.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_render.h"
#include "worldmap/elements/fog/tests/fog_fixture.h"
#include "worldmap/elements/scene_things_data.h"

namespace {

// The tests build tiles and planes by hand instead of loading a model: Plane() makes a renderer
// with its sheet and cover component, Tile() makes a tile with its data, and a test joins the two
// through fogRenders. A fog system is started only where a test calls Start().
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
        // Each plane gets a material object of its own, so comparing pointers with originalMat
        // shows whether the plane still wears its plain fog or was given another material.
        render->originalMat = std::make_shared<engine::Material>(nullptr);
        return render;
    }
    // Index is passed apart from x and z. Inside the map the tests use x * 1000 + z, so column 5
    // row 2 is 5002; -1 marks a tile outside the map whatever its cell. The test owns the returned
    // tile, while the planes belong to their game objects.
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

// On the 4 × 4 sheet column 5 leaves 1 and row 2 leaves 2, and the expected 6 fits 1 * 4 + 2. The
// vision plane of the same tile gets 1, so the layer takes part in the choice as well.
TEST_F(FogTileTest, TheFogPlaneOfColumnFiveRowTwoTakesPictureSix) {
    auto tile = Tile(5002, 5, 2);
    FogOfWar::FOWRender* fog = Plane(eFOWLayer::Fog);
    FogOfWar::FOWRender* vision = Plane(eFOWLayer::Vision);
    tile->SetMaterialIndex(*fog);
    tile->SetMaterialIndex(*vision);
    EXPECT_EQ(fog->FogST->Index, 6);
    EXPECT_EQ(vision->FogST->Index, 1);
    // In C++ -5 % 4 is -1 and -2 % 4 is -2; with the signs dropped they give 1 and 2 again, hence
    // the same picture. Wrapping -5 round to 3 would pick another one.
    auto negative = Tile(-1, -5, -2);
    negative->SetMaterialIndex(*fog);
    EXPECT_EQ(fog->FogST->Index, 6) << "remainders of negative columns and rows count as positive";
}

TEST_F(FogTileTest, TheSheetOffsetGoesIntoTheSharedMapSTBlock) {
    FogOfWar::FOWRender* plane = Plane(eFOWLayer::Fog);
    // Unequal counts tell the two axes apart. The expected offsets fit a count that starts at 1:
    // picture 6 is the sixth, 6 - 1 = 5 is column 1 of row 1, and that gives 1/4 across and 1/2
    // up. Both values are exact in float, so plain equality is enough.
    plane->FogST->Tiling = {4, 2};
    plane->FogST->SetBlackIndex(6);
    engine::MaterialPropertyBlock block;
    // The offset is read back from the renderer's own block, not from a material: planes that
    // share one material can still show different pictures.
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
    // fogRenders and hasRenders go together; a test that fills the list by hand has to set the
    // flag too.
    tile->hasRenders = true;

    tile->OnGridChanged(FOWGridAreaHitType::None, nullptr);  // untouched: plain fog
    EXPECT_TRUE(fog->render->Enabled());
    EXPECT_EQ(fog->render->SharedMaterial(), fog->originalMat);

    tile->OnGridChanged(FOWGridAreaHitType::FogContain, nullptr);  // fog covered, vision untouched
    // A covered plane loses only its renderer. Its game object stays active, unlike under the
    // open-all switch, which works on the object itself.
    EXPECT_FALSE(fog->render->Enabled());
    EXPECT_TRUE(vision->render->Enabled());

    Reveal(1, 140, 140, 200, 200);
    system->UpdateBuffer();
    // The tile's Index is also the key of its area's container. The container is fetched after
    // UpdateBuffer because the next call takes the alpha texture from it.
    FOWGridContainer* c = system->Containers()->at(1001);
    // One call carries the flags of both layers, and each plane has to pick out those of its own
    // layer.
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
    // The switch is static and is read when OnFogChanged runs, so it is set before the two calls
    // and cleared right after them, ahead of the checks, to keep it from reaching other tests.
    FogVisionController::OpenAllFog = true;
    tile->OnFogChanged();
    outside->OnFogChanged();
    FogVisionController::OpenAllFog = false;
    EXPECT_FALSE(fog->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(vision->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(outsideFog->GetGameObject()->ActiveSelf()) << "a tile outside the map keeps plain fog";
    // Clearing the switch moves no plane by itself; the fog plane comes back only with the next
    // OnFogChanged.
    tile->OnFogChanged();
    EXPECT_TRUE(fog->GetGameObject()->ActiveSelf());
}

TEST_F(FogTileTest, TheCloudDissolvesAndItsNodeGoesAfterOneSecond) {
    engine::GameObject* cloud = engine::GameObject::Create("yun");
    engine::GameObject* miwu = engine::GameObject::Create("miwu");
    miwu->GetTransform()->SetParent(cloud->GetTransform(), false);
    miwu->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(nullptr));
    // The child and its material have to be in place before this component is added, since _mat is
    // expected to be set as soon as AddComponent returns.
    auto* anim = cloud->AddComponent<GridYunRemoveAnim>();
    ASSERT_TRUE(anim->_mat);
    // A handle of the test's own: anim goes away with the cloud, and the last check reads the
    // material after that.
    const auto mat = anim->_mat;
    // The Ref turns false once the object is destroyed, which the plain cloud pointer could not
    // tell.
    engine::Ref<engine::GameObject> alive(cloud);
    anim->StartAnim();
    EXPECT_EQ(mat->GetFloat("_rongjiekaiguan"), 1.0f);
    player->RunFrames(15);  // half a second at 30 frames a second
    ASSERT_TRUE(alive);
    EXPECT_GT(mat->GetFloat("_rongjieqiangdu"), -0.5f);
    // 15 + 20 = 35 frames are about 1.17 seconds, safely past the end of the one-second tween.
    player->RunFrames(20);
    EXPECT_FALSE(alive) << "destroyed when the tween completed";
    EXPECT_EQ(mat->GetFloat("_rongjieqiangdu"), 1.0f);
}

// A tile whose model is the given holder (as if the shared loader had handed it over).
class FogTileWithModel : public FogVision {
public:
    explicit FogTileWithModel(GameAsset* model)
        : FogVision(std::make_shared<ElementPosTramsform>()), m_model(model) {}
    // Overriding Entity() lets OnEntityLoaded find the planes under the holder without any loader.
    // The holder is borrowed; it lives on its game object.
    IGameAsset* Entity() const override { return m_model; }

private:
    GameAsset* m_model;
};

// A plain TEST without the fog fixture, because the fixture could bring a system along; the first
// assertion makes sure that none is left from elsewhere.
TEST(FogTileNoSystemTest, TilesLoadedWithoutAFogSystemShowPlainFogAndSayItOnce) {
    engine::Player player;
    ASSERT_EQ(FOWSystem::instance(), nullptr);
    engine::LogCapture log;
    std::vector<std::unique_ptr<FogTileWithModel>> tiles;
    std::vector<engine::MeshRenderer*> planes;
    std::vector<std::shared_ptr<engine::Material>> originals;
    // Two tiles are needed to prove that the message comes once and not once per tile. Their
    // indices are 1 and 1001, for the cells (0, 1) and (1, 1).
    for (std::int32_t i = 0; i < 2; ++i) {
        engine::GameObject* model = engine::GameObject::Create("tile");
        auto* holder = model->AddComponent<GameAsset>();
        engine::GameObject* plane = engine::GameObject::Create("plane");
        plane->GetTransform()->SetParent(model->GetTransform(), false);
        auto* renderer = plane->AddComponent<engine::MeshRenderer>();
        // Switched off beforehand, so that finding it enabled later proves that loading the tile
        // did it.
        renderer->SetEnabled(false);
        auto* render = plane->AddComponent<FogOfWar::FOWRender>();
        render->layer = eFOWLayer::Fog;
        render->render = renderer;
        render->FogST = plane->AddComponent<FogUV_ST>();
        render->originalMat = std::make_shared<engine::Material>(nullptr);
        auto tile = std::make_unique<FogTileWithModel>(holder);
        auto data = std::make_shared<FogVisionData>();
        data->Index = 1000 * i + 1;
        data->x = i;
        data->z = 1;
        tile->Init(data);
        tile->OnEntityLoaded(true);
        planes.push_back(renderer);
        originals.push_back(render->originalMat);
        tiles.push_back(std::move(tile));
    }
    for (std::size_t i = 0; i < planes.size(); ++i) {
        EXPECT_TRUE(planes[i]->Enabled()) << i;
        EXPECT_EQ(planes[i]->SharedMaterial(), originals[i]) << "the plain fog material";
    }
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no fog system"), 1u);
}

class FogCellLinkTest : public ::testing::Test {
protected:
    FogCellLinkTest() {
        // Only 9201 and 9202 exist as buildings; the test uses 9999 as the id without a row. The
        // rows are installed before Startup() runs.
        auto rows = std::make_shared<DataIndex::RowList<::buildings>>();
        for (const std::int32_t id : {9201, 9202}) {
            auto b = std::make_unique<::buildings>();
            b->Id = id;
            b->type = 6;  // fog tiles
            b->subtype = 1;
            b->CullMask = 8;
            rows->push_back(std::move(b));
        }
        DataManager::Instance().buildingsData = rows;
        WorldmapFog::Startup();
    }
    // The tiles and the controller are singletons' state and outlive the fixture unless reset
    // here. This body runs before the player member is destroyed, so the tiles are freed while the
    // engine still exists.
    ~FogCellLinkTest() override {
        SceneThingsData::Instance().Reset();
        FogVisionController::Instance().Reset();
        FogVisionController::Instance().Destroy();
        WorldmapFog::Reset();
        DataManager::Instance().buildingsData = nullptr;
    }
    // Cells are 128 units wide and gridPos is the cell's centre, with the row axis negated: cell
    // (5, 2) gives 5 * 128 + 64 = 704 and -(2 * 128 + 64) = -320. The second grid number becomes z
    // in pos.
    static FogCellSpec Cell(std::int32_t building, std::int32_t i, std::int32_t j, std::int32_t index) {
        FogCellSpec c;
        c.buildingId = building;
        c.x = i;
        c.z = j;
        c.Index = index;
        c.gridPos = {i * 128 + 64, -(j * 128 + 64)};
        c.pos = {static_cast<float>(c.gridPos.x), 0.0f, static_cast<float>(c.gridPos.y)};
        return c;
    }
    engine::Player player;
};

TEST_F(FogCellLinkTest, TheMapStartUpsCellsBecomeListedFogTiles) {
    IWorldMapElementsLinks& links = WorldMapLinks::Elements();
    links.CreateFogCell(Cell(9201, 5, 2, 5002));
    links.CreateFogCell(Cell(9202, -1, -1, -1));
    FogVisionController::Instance().SetIsNotNeedVision(true);
    links.CreateFogCell(Cell(9201, 0, 0, 0));  // vision off: listed, kept, not streamed
    {
        engine::LogCapture log;
        links.CreateFogCell(Cell(9999, 1, 1, 1001));
        EXPECT_TRUE(log.Contains("building 9999 makes no fog tile"));
    }
    FogVisionController& c = FogVisionController::Instance();
    ASSERT_EQ(c.FogList.size(), 3u);
    const auto& made = SceneThingsData::Instance().Streamed();
    ASSERT_EQ(made.size(), 3u);
    const std::int32_t indices[] = {5002, -1, 0};
    for (std::size_t k = 0; k < made.size(); ++k) {
        SCOPED_TRACE(k);
        // The controller's list and the scene's list keep the same order, and FogList holds a bare
        // pointer to the object that the scene entry owns. The refused building 9999 appears in
        // neither.
        EXPECT_EQ(c.FogList[k], made[k].cullObject.get());
        auto* tile = dynamic_cast<FogVision*>(made[k].entity.get());
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Index(), indices[k]);
    }
    auto* first = dynamic_cast<FogVision*>(made[0].entity.get());
    EXPECT_EQ(first->Data()->x, 5);
    EXPECT_EQ(first->Data()->z, 2);
    // The hash id is the index shifted by a constant for this kind of element.
    EXPECT_EQ(first->Data()->HashId(), 5002 + ElementHashId::FogVision);
    EXPECT_EQ(first->Pos().x, 5 * 128 + 64);
}

}  // namespace
