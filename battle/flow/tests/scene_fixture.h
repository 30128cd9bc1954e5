#pragma once
// The battle flow with the framework's scene and event components over scene files written in a
// scratch folder ("Assets/Scenes/<name>.vexa"), the scene events recorded in order, and fresh
// boot and UI seams whose bases record the calls they get.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "battle/units/i_ui_framework_links.h"
#include "platform/resource/resource_component.h"
#include "platform/scene/event_component.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_manager.h"
#include "util/game_entry.h"

namespace flow_test {

// What the scene events told, in order.
struct SceneEvents {
    std::vector<std::string> seen;
    void OnLoaded(engine::EventSender, const engine::GameEventArgs& e) {
        seen.push_back("loaded " + static_cast<const engine::LoadSceneSuccessEventArgs&>(e).SceneAssetName);
    }
    void OnFailed(engine::EventSender, const engine::GameEventArgs& e) {
        seen.push_back("failed " + static_cast<const engine::LoadSceneFailureEventArgs&>(e).SceneAssetName);
    }
    void OnUnloaded(engine::EventSender, const engine::GameEventArgs& e) {
        seen.push_back("unloaded " +
                       static_cast<const engine::UnloadSceneSuccessEventArgs&>(e).SceneAssetName);
    }
};

inline std::string SceneAsset(const std::string& name) {
    return "Assets/Scenes/" + name + ".vexa";
}

class SceneFixture : public FlowFixture {
protected:
    SceneFixture() {
        GameEntry::SetEvent(events);
        GameEntry::SetScene(scenes);
        events->Subscribe(engine::LoadSceneSuccessEventArgs::EventId, {&recorder, &SceneEvents::OnLoaded});
        events->Subscribe(engine::LoadSceneFailureEventArgs::EventId, {&recorder, &SceneEvents::OnFailed});
        events->Subscribe(engine::UnloadSceneSuccessEventArgs::EventId,
                          {&recorder, &SceneEvents::OnUnloaded});
        // The engine always has its start scene loaded at index 0.
        start = engine::SceneManager::AddStartScene("Main", {});
        BattleLinks::SetBoot(std::make_shared<IBootLinks>());
        BattleLinks::SetUIFramework(std::make_shared<IUIFrameworkLinks>());
        BattleLinks::SetUIControls(std::make_shared<IUIControlsLinks>());
    }
    ~SceneFixture() override {
        GameEntry::SetScene(nullptr);
        GameEntry::SetEvent(nullptr);
        GameEntry::Base().EditorResourceMode = false;
        BattleLinks::SetBoot(nullptr);
        BattleLinks::SetUIFramework(nullptr);
        BattleLinks::SetUIControls(nullptr);
    }

    void WriteScene(const std::string& name, const std::string& objects = R"([{"name": "Ground"}])") {
        assets.Write(SceneAsset(name), R"({"name": ")" + name + R"(", "objects": )" + objects + "}");
    }
    // Runs frames until done() holds (at most limit); whether it did.
    bool RunUntil(const std::function<bool()>& done, int limit = 120) {
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }
    static bool Has(const std::deque<std::string>& calls, const std::string& call) {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }

    engine::test::ScratchDir assets;
    std::shared_ptr<engine::EventComponent> events = std::make_shared<engine::EventComponent>();
    std::shared_ptr<engine::SceneComponent> scenes = std::make_shared<engine::SceneComponent>(
        std::make_shared<engine::ResourceComponent>(assets.Path(), engine::AssetFolder::ReadOn::Caller),
        events);
    SceneEvents recorder;
    engine::LoadedScene start;
};

}  // namespace flow_test
