// City fog stamps on their model and the fog elements' lifetimes against the worker: a stamp's
// planes, container and registration; and stamps and tiles hidden or freed while a pass runs,
// whose registrations wait for the hand-over.
#include <gtest/gtest.h>

#include <memory>

#include "config/generated/records/buildings.h"
#include "config/generated/records/worldMapRes.h"
#include "net/socket/thread_const.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/fog/fog_vision.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_render.h"
#include "worldmap/elements/fog/fow_stamp_container.h"
#include "worldmap/elements/fog/tests/fog_fixture.h"

namespace {

// A fog element whose model is the given holder, as if the shared loader had handed it over.
template <class E>
class WithModel : public E {
public:
    explicit WithModel(GameAsset* model) : E(std::make_shared<ElementPosTramsform>()), m_model(model) {}
    IGameAsset* Entity() const override { return m_model.Get(); }

private:
    engine::Ref<GameAsset> m_model;
};

class FogStampTest : public FogSystemFixture {
protected:
    void SetUp() override {
        savedSleep = Thread_Const::Fog_Sleep.load();
        Thread_Const::Fog_Sleep = 60'000;  // the worker runs a pass only when WaitForPass wakes it
        FogSystemFixture::SetUp();
        res.Id = 880;
        res.width = 40;
        res.height = 20;
        building.Id = 881;
        building.FogIndex = 3;
    }
    void TearDown() override {
        FogVisionController::OpenAllFog = false;
        FogSystemFixture::TearDown();
        FOWSystem::LogicScale = 1;
        Thread_Const::Fog_Sleep = savedSleep;
    }

    // A model with two fog planes (a 4 x 4 sheet each) under a GameAsset holder.
    GameAsset* Model() {
        engine::GameObject* model = engine::GameObject::Create("stamp");
        auto* holder = model->AddComponent<GameAsset>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* plane = engine::GameObject::Create("plane");
            plane->GetTransform()->SetParent(model->GetTransform(), false);
            auto* renderer = plane->AddComponent<engine::MeshRenderer>();
            renderer->SetEnabled(false);
            auto* st = plane->AddComponent<FogUV_ST>();
            st->Tiling = {4, 4};
            auto* render = plane->AddComponent<FogOfWar::FOWRender>();
            render->layer = eFOWLayer::Fog;
            render->render = renderer;
            render->FogST = st;
            auto mat = std::make_shared<engine::Material>(engine::Shader::Find("Fog"));
            mat->SetRenderQueue(3000);
            render->originalMat = mat;
        }
        return holder;
    }
    std::unique_ptr<WithModel<FogVisionStamp>> Stamp(std::int32_t slot, engine::Vector3 at) {
        auto stamp = std::make_unique<WithModel<FogVisionStamp>>(Model());
        stamp->Data()->Index = slot;
        stamp->Data()->SetConfig(&building);
        stamp->Data()->SetResCfg(&res);
        stamp->SetPos(at);
        return stamp;
    }
    std::unique_ptr<WithModel<FogVision>> Tile(std::int32_t index, std::int32_t x, std::int32_t z) {
        auto tile = std::make_unique<WithModel<FogVision>>(Model());
        tile->Data()->Index = index;
        tile->Data()->x = x;
        tile->Data()->z = z;
        return tile;
    }
    // Frames until a pass is due (the worker holds the areas from then until WaitForPass).
    void UntilPassDue() {
        FOWSystem::MarkChanged();
        for (int i = 0; i < 100 && system->GetState() != FOWSystem::State::NeedUpdate; ++i)
            player->RunFrame();
        ASSERT_EQ(system->GetState(), FOWSystem::State::NeedUpdate);
    }
    // The pass on the worker, then the frame of the hand-over.
    void HandOver() {
        ASSERT_TRUE(system->WaitForPass());
        player->RunFrame();
    }

    ::worldMapRes res;
    ::buildings building;
    std::int32_t savedSleep = 100;
};

TEST_F(FogStampTest, ALoadedStampScalesItsPlanesAndRegistersItsContainerOnce) {
    FOWSystem::LogicScale = 2;
    Start(1024, 1024);
    auto stamp = Stamp(7, {300.0f, 0.0f, -201.0f});
    stamp->OnEntityLoaded(true);
    ASSERT_EQ(stamp->fogRenders.size(), 2u);
    const std::shared_ptr<FOWStampContainer> container = stamp->stampContainer;
    ASSERT_TRUE(container);
    // Cells from |position| / LogicScale and the row's size / LogicScale, centred on the stamp.
    EXPECT_EQ(container->width, 20);
    EXPECT_EQ(container->height, 10);
    EXPECT_EQ(container->startX, 150 - 10);
    EXPECT_EQ(container->startZ, 100 - 5);
    EXPECT_EQ(system->stampContainers.at(7), container);
    EXPECT_EQ(container->texBuffer.size(), 200u) << "the fog under it was copied";
    ASSERT_TRUE(container->mTexture);
    EXPECT_EQ(container->mTexture->ApplyCount(), 1) << "uploaded once registered";
    for (const auto& ref : stamp->fogRenders) {
        FogOfWar::FOWRender* plane = ref.Get();
        EXPECT_EQ(plane->GetTransform()->LocalScale(), (engine::Vector3{4.0f, 1.0f, 2.0f}));
        EXPECT_EQ(plane->FogST->Index, 3) << "the building's FogIndex";
        EXPECT_TRUE(plane->render->Enabled());
        // Called back at once: the container's material, one queue step above the tiles'.
        EXPECT_EQ(plane->render->SharedMaterial()->RenderQueue(), 3001);
        EXPECT_EQ(plane->render->SharedMaterial()->GetTexture("_MainTex"), container->mTexture);
    }
    EXPECT_TRUE(container->IsRender());

    // Hidden: out of the table, no longer drawn; shown again: the same container comes back.
    stamp->OnHide();
    EXPECT_TRUE(system->stampContainers.empty());
    EXPECT_FALSE(container->IsRender());
    stamp->OnEntityLoaded(true);
    EXPECT_EQ(stamp->stampContainer, container);
    EXPECT_EQ(system->stampContainers.at(7), container);
}

TEST_F(FogStampTest, OpeningAllFogTurnsTheStampsPlanesOff) {
    Start(512, 512);
    auto stamp = Stamp(8, {200.0f, 0.0f, -200.0f});
    stamp->OnEntityLoaded(true);
    FogVisionController::OpenAllFog = true;
    stamp->OnGridChanged();
    for (const auto& ref : stamp->fogRenders)
        EXPECT_FALSE(ref->render->Enabled());
    stamp->OnFogChanged();  // as for tiles: fog planes go while the fog is open everywhere
    for (const auto& ref : stamp->fogRenders)
        EXPECT_FALSE(ref->GetGameObject()->ActiveSelf());
    FogVisionController::OpenAllFog = false;
    stamp->OnFogChanged();
    stamp->OnGridChanged();
    for (const auto& ref : stamp->fogRenders) {
        EXPECT_TRUE(ref->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(ref->render->Enabled());
    }
}

// A stamp freed while a pass is due: the pass still copies the fog under its container, which the
// system keeps until the withdrawal frees it after the hand-over (under the asan preset the old
// form read and wrote the freed container).
TEST_F(FogStampTest, AStampFreedDuringAPassLeavesItsContainerToThePass) {
    Start(512, 512);
    auto stamp = Stamp(9, {200.0f, 0.0f, -200.0f});
    stamp->OnEntityLoaded(true);
    const std::weak_ptr<FOWStampContainer> container = stamp->stampContainer;
    UntilPassDue();
    stamp->OnHide();  // the scene change hides, then frees
    stamp.reset();
    EXPECT_FALSE(container.expired()) << "the system shares it until the hand-over";
    ASSERT_TRUE(system->WaitForPass());
    EXPECT_EQ(system->PassCount(), 1);
    player->RunFrame();
    EXPECT_TRUE(system->stampContainers.empty());
    EXPECT_TRUE(container.expired()) << "freed by the withdrawal, on the main thread";
}

// A tile whose model arrives during a pass and that is hidden before the hand-over: its
// registration was withdrawn, so the system never calls it back, even once it is freed.
TEST_F(FogStampTest, ATileHiddenDuringAPassIsNotCalledBackAfterTheHandOver) {
    Start(512, 512);
    UntilPassDue();
    auto tile = Tile(FOWSystem::GetKey(1, 1), 1, 1);
    tile->OnEntityLoaded(true);  // deferred
    ASSERT_EQ(tile->fogRenders.size(), 2u);
    engine::Renderer* plane = tile->fogRenders[0]->render.Get();
    plane->SetEnabled(false);
    tile->OnHide();  // deferred after the addition
    HandOver();
    EXPECT_FALSE(plane->Enabled()) << "an untouched area would have enabled the plain fog";
    EXPECT_EQ(system->GridArea(1, 1)->OnGridChanged, nullptr);

    // The same, freed before the hand-over (under the asan preset the old form called the freed tile).
    UntilPassDue();
    auto freed = Tile(FOWSystem::GetKey(2, 2), 2, 2);
    freed->OnEntityLoaded(true);
    freed->OnHide();
    freed.reset();
    HandOver();
    EXPECT_EQ(system->GridArea(2, 2)->OnGridChanged, nullptr);
}

// A later registration of a key replaces one still waiting for the hand-over.
TEST_F(FogStampTest, TheLastRegistrationOfAKeyDuringAPassIsTheOneApplied) {
    Start(512, 512);
    UntilPassDue();
    auto first = Tile(FOWSystem::GetKey(1, 2), 1, 2);
    auto second = Tile(FOWSystem::GetKey(1, 2), 1, 2);
    first->OnEntityLoaded(true);
    second->OnEntityLoaded(true);
    engine::Renderer* firstPlane = first->fogRenders[0]->render.Get();
    engine::Renderer* secondPlane = second->fogRenders[0]->render.Get();
    firstPlane->SetEnabled(false);
    secondPlane->SetEnabled(false);
    HandOver();
    EXPECT_FALSE(firstPlane->Enabled());
    EXPECT_TRUE(secondPlane->Enabled()) << "called back with its area's cover";
    ASSERT_NE(system->GridArea(1, 2)->OnGridChanged, nullptr);
}

// A tile freed while shown (no hide first) withdraws its callback: the next texture pass finds
// none to call.
TEST_F(FogStampTest, ATileFreedWhileShownWithdrawsItsCallback) {
    Start(512, 512);
    auto tile = Tile(FOWSystem::GetKey(3, 1), 3, 1);
    tile->OnEntityLoaded(true);
    ASSERT_NE(system->GridArea(3, 1)->OnGridChanged, nullptr);
    tile.reset();
    EXPECT_EQ(system->GridArea(3, 1)->OnGridChanged, nullptr);
    UntilPassDue();
    HandOver();  // every area is marked changed: a kept callback would run here
}

}  // namespace
