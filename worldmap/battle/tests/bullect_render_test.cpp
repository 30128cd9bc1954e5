// The projectile render: the arrow is loaded on show and destroyed on hide and release; an invalid
// load leaves none; an arrow answered after the render's use ended is destroyed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "platform/core/game_object.h"
#include "worldmap/battle/bullect_render.h"
#include "worldmap/battle/bullet_control.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/tests/room_fixture.h"

namespace {

using WorldMapSystem::AssetLoad::IAssetLoader;

// Keeps every prefab request until the test answers it.
class ArrowLoader : public IAssetLoader {
public:
    engine::Object* LoadAsset(const std::string&, eResCachePolicy) override { return nullptr; }
    void LoadAsset(const std::string&, const ObjectCallback&, eResCachePolicy) override {}
    engine::Object* LoadPrefab(const std::string&, eResCachePolicy) override { return nullptr; }
    // Only records the request and never calls back, so a test decides whether the answer comes
    // while the render is shown, hidden, released or gone. The paths list keeps growing, while
    // pending shrinks with each answer.
    void LoadPrefab(const std::string& path, const ObjectCallback& callBack, eResCachePolicy) override {
        paths.push_back(path);
        pending.push_back(callBack);
    }
    engine::Object* LoadPrefab(const std::string&, engine::Transform*, eResCachePolicy) override {
        return nullptr;
    }
    void Recive(const std::string&, engine::Object*, bool,
                const WorldMapSystem::AssetLoad::RestoreFun&) override {}
    void LoadScene(const std::string&, const WorldMapSystem::AssetLoad::IAssetLoad::SceneMaker&,
                   const WorldMapSystem::AssetLoad::IAssetLoad::SceneCallback&) override {}
    void UnLoadScene(const std::string&,
                     const WorldMapSystem::AssetLoad::IAssetLoad::SceneCallback&) override {}
    void UnLoadAll() override {}

    // Answers the oldest request with a new arrow object (or none).
    engine::GameObject* Answer(bool valid = true) {
        // A request must be pending, because front() on an empty vector is undefined. With valid
        // set to false the callback receives null, which is how the tests play a failed load.
        engine::GameObject* go = valid ? engine::GameObject::Create("arrow") : nullptr;
        // The callback is copied out and its entry erased before it runs, so a callback that
        // starts another load can append to pending without disturbing the one being executed.
        ObjectCallback cb = pending.front();
        pending.erase(pending.begin());
        cb(go);
        return go;
    }
    std::vector<std::string> paths;
    std::vector<ObjectCallback> pending;
};

class BullectRenderTest : public room_test::RoomFixture {
protected:
    // The loader has to be installed before a render is taken, since SetRender already asks for
    // the arrow. The control comes from its pool and is handed back in the destructor.
    BullectRenderTest() {
        loader = std::make_shared<ArrowLoader>();
        SceneEntityBase::SetCurAssetLoader(loader);
        control = Pool::ClassObjPool<BulletControl>::Get();
        control->SetIndex(70);
    }
    // Each test releases its own render first; the control goes back only here. Clearing the
    // current loader keeps later tests from reaching this fixture's loader.
    ~BullectRenderTest() override {
        control->Release();
        SceneEntityBase::SetCurAssetLoader(nullptr);
    }
    BullectRender* Take() {
        auto* r = Pool::ClassObjPool<BullectRender>::Get();
        // This call already issues the prefab request, so each Take leaves one more entry in
        // pending and the arrow exists only after Answer.
        r->SetRender(*control);
        return r;
    }
    std::shared_ptr<ArrowLoader> loader;
    BulletControl* control = nullptr;
};

TEST_F(BullectRenderTest, ShowLoadsTheArrowAndHideDestroysIt) {
    BullectRender* render = Take();
    // Comparing the whole list also proves that showing the render asked for exactly one prefab.
    ASSERT_EQ(loader->paths,
              std::vector<std::string>{"Assets/Art/Effect/Prefab/Eff_projectile_arrow1.prefab"});
    engine::GameObject* arrow = loader->Answer();
    EXPECT_EQ(render->Obj, arrow);
    EXPECT_TRUE(arrow->ActiveSelf());
    render->Hide();
    EXPECT_EQ(render->Obj, nullptr);
    // The arrow is still readable after Hide because it is only marked here, not yet deleted.
    EXPECT_TRUE(arrow->IsMarkedForDestroy());
    render->Show();
    // The first request was erased when it was answered, so the single entry is the new one made
    // by Show. Hiding drops the arrow for good, and showing again has to load a different object.
    EXPECT_EQ(loader->pending.size(), 1u);
    EXPECT_NE(loader->Answer(), arrow);
    render->Release();
}

TEST_F(BullectRenderTest, AnInvalidLoadLeavesNoArrowAndTheRenderStillFollows) {
    BullectRender* render = Take();
    loader->Answer(false);
    EXPECT_EQ(render->Obj, nullptr);
    // The position is kept by the render's position module and not by the arrow, so the move to x
    // = 4 must take effect although the load gave null.
    render->ChangedPosition({4, 0, 4}, false);
    EXPECT_FLOAT_EQ(render->PosModule()->Position().x, 4.0f);
    render->Release();
}

TEST_F(BullectRenderTest, AnArrowAnsweredAfterReleaseIsDestroyed) {
    BullectRender* render = Take();
    // The release comes while the request is still open. The answer that follows finds a render
    // whose use has ended, so the arrow must be destroyed and not stored in Obj.
    render->Release();
    engine::GameObject* late = loader->Answer();
    EXPECT_TRUE(late->IsMarkedForDestroy());
    EXPECT_EQ(render->Obj, nullptr);
    // Taken again for another unit: the first use's answer still does not become its arrow.
    BullectRender* again = Take();
    // The pool returns the same address for the second use, so comparing render pointers could not
    // tell an answer for the old use from one for the new use.
    ASSERT_EQ(again, render);
    ASSERT_EQ(loader->pending.size(), 1u);
    loader->pending.insert(loader->pending.begin(), loader->pending.front());
    loader->pending.erase(loader->pending.begin() + 1);
    engine::GameObject* current = loader->Answer();
    EXPECT_EQ(again->Obj, current);
    again->Release();
    EXPECT_TRUE(current->IsMarkedForDestroy());
}

TEST_F(BullectRenderTest, AnArrowTheSceneTookIsNoLongerTheRenders) {
    BullectRender* render = Take();
    engine::GameObject* arrow = loader->Answer();
    // The arrow is deleted behind the render's back, so Obj must read as null from then on. The
    // move, hide and release below then have to work without touching the deleted object.
    engine::Object::DestroyImmediate(arrow);
    EXPECT_EQ(render->Obj, nullptr);
    render->ChangedPosition({4, 0, 4}, false);
    render->Hide();
    render->Release();
}

TEST_F(BullectRenderTest, AnArrowAnsweredAfterThePoolDroppedTheRenderIsDestroyed) {
    BullectRender* render = Take();
    render->Release();
    // After this the render must not be used, so unlike the test above nothing reads render->Obj.
    // The open callback outlives its render and still has to dispose of the arrow it receives.
    Pool::ClassObjPool<BullectRender>::Clear();  // the battle's end drops the waiting renders
    engine::GameObject* late = loader->Answer();
    EXPECT_TRUE(late->IsMarkedForDestroy()) << "nobody owns the arrow";
}

}  // namespace
