/*
 * Sets up the scene and event components for each test and takes them down afterwards; the derived
 * tests start loads and then call Frames to let them finish.
 */
#pragma once
// The asset fixture with the framework's scene and event components set as GameEntry's, a world
// map scene file and a template.

#include <memory>

#include "assets/tests/asset_fixture.h"
#include "assets/worldmap/i_game_scene.h"
#include "platform/scene/event_component.h"
#include "platform/scene/scene_component.h"
#include "util/game_entry.h"

namespace world_map_test {

struct TestScene : WorldMap::GameScene::IGameScene {
    engine::LoadedScene scene;
    engine::LoadedScene CurScene() const override { return scene; }
    void SetCurScene(engine::LoadedScene s) override { scene = s; }
};

class WorldMapFixture : public asset_test::AssetFixture {
protected:
    WorldMapFixture() {
        dir.Write("Assets/Scenes/Castle.vexa", R"({"objects": [{"name": "Keep"}]})");
        dir.Write("Assets/Art/Prefab/Map/Tree.prefab", R"({"name": "Tree", "children": [{"name": "Leaf"}]})");
        // Made first because the scene component is built with it, and kept as a member so that
        // tests can fire events by hand.
        events = std::make_shared<engine::EventComponent>();
        GameEntry::SetEvent(events);
        GameEntry::SetScene(std::make_shared<engine::SceneComponent>(resource, events));
    }
    // Clears the globals so that the next test does not see this one's components.
    ~WorldMapFixture() override {
        GameEntry::SetScene(nullptr);
        GameEntry::SetEvent(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.RunFrame();
    }

    std::shared_ptr<engine::EventComponent> events;
};

}  // namespace world_map_test
