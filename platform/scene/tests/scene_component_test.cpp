/*
 * Drives a SceneComponent over scene files written to a scratch folder, stepping a Player frame by
 * frame and checking which events came, in what order and in which frame. The fixture subscribes a
 * Recorder before each test, so a test only requests, runs frames and compares the recorded
 * strings. The SceneFile tests call the static parser straight on JSON text, without a player, and
 * check the values read and the error wording. The last two exercise EventComponent by itself.
 */
#include "platform/scene/scene_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"

namespace engine {
namespace {

constexpr const char* kCastle = "Assets/Scenes/Castle.vexa";
// Covers a root with a position, a child placed relative to it and a root without a position;
// "heartbeat" and "speed" must pass through the reader without an error.
constexpr const char* kCastleScene = R"({"name": "Castle", "objects": [
    {"name": "Keep", "position": [1, 2, 3], "heartbeat": 1.0},
    {"name": "Tower", "position": [0, 1, 0], "parent": "Keep"},
    {"name": "Gate", "speed": [0.5, 0, 0]}]})";

// What the events told, in order.
struct Recorder {
    std::vector<std::string> seen;
    int frame = -1;
    void OnLoaded(EventSender, const GameEventArgs& e) {
        // The downcast is unchecked and holds only because each handler is subscribed under the
        // event id of the type it casts to.
        seen.push_back("loaded " + static_cast<const LoadSceneSuccessEventArgs&>(e).SceneAssetName);
        frame = Time::FrameCount();
    }
    void OnFailed(EventSender, const GameEventArgs& e) {
        seen.push_back("failed " + static_cast<const LoadSceneFailureEventArgs&>(e).SceneAssetName);
    }
    void OnUnloaded(EventSender, const GameEventArgs& e) {
        seen.push_back("unloaded " + static_cast<const UnloadSceneSuccessEventArgs&>(e).SceneAssetName);
        frame = Time::FrameCount();
    }
};

class SceneComponentTest : public ::testing::Test {
protected:
    SceneComponentTest() {
        dir.Write(kCastle, kCastleScene);
        // Well-formed JSON with a parent that no object defines, so the failure comes from the
        // scene checks and not from the JSON parser.
        dir.Write("Assets/Scenes/Broken.vexa", R"({"objects": [{"name": "A", "parent": "Nobody"}]})");
        events->Subscribe(LoadSceneSuccessEventArgs::EventId, {&recorder, &Recorder::OnLoaded});
        events->Subscribe(LoadSceneFailureEventArgs::EventId, {&recorder, &Recorder::OnFailed});
        events->Subscribe(UnloadSceneSuccessEventArgs::EventId, {&recorder, &Recorder::OnUnloaded});
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.RunFrame();
    }

    // The order of the members matters: resource takes its path from dir, and scenes is built from
    // resource and events. Destruction runs in reverse, so the scene component goes while the
    // player still exists.
    test::ScratchDir dir;
    Player player;
    std::shared_ptr<ResourceComponent> resource =
        std::make_shared<ResourceComponent>(dir.Path(), AssetFolder::ReadOn::Caller);
    std::shared_ptr<EventComponent> events = std::make_shared<EventComponent>();
    SceneComponent scenes{resource, events};
    Recorder recorder;
    LogCapture log;
};

TEST_F(SceneComponentTest, LoadsAdditivelyInALaterFrameAndUnloads) {
    GameObject::Create("Main");
    const int requested = Time::FrameCount();
    scenes.LoadScene(kCastle, 0);
    // No frame has run yet, so the request is only pending: no event has fired and no scene is
    // registered.
    EXPECT_TRUE(scenes.SceneIsLoading(kCastle));
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_FALSE(SceneManager::GetSceneByName("Castle").IsValid());
    Frames(2);
    ASSERT_EQ(recorder.seen, std::vector<std::string>{"loaded Assets/Scenes/Castle.vexa"});
    EXPECT_GT(recorder.frame, requested);
    EXPECT_TRUE(scenes.SceneIsLoaded(kCastle));
    EXPECT_EQ(scenes.GetLoadedSceneAssetNames(), std::vector<std::string>{kCastle});

    // Kept across the unload below, where this same handle must turn invalid.
    const LoadedScene scene = SceneManager::GetSceneByName("Castle");
    ASSERT_TRUE(scene.IsValid());
    EXPECT_EQ(scene.Path(), kCastle);
    const auto roots = scene.GetRootGameObjects();
    // Three objects but two roots, since Tower hangs under Keep.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Keep");
    EXPECT_EQ(roots[1]->Name(), "Gate");
    GameObject* tower = GameObject::Find("Keep/Tower");
    ASSERT_NE(tower, nullptr);
    // Keep at (1, 2, 3) plus Tower's local (0, 1, 0) gives the world position (1, 3, 3).
    EXPECT_EQ(tower->GetTransform()->Position(), (Vector3{1, 3, 3}));
    EXPECT_NE(GameObject::Find("Main"), nullptr);  // additive: the running scene stays

    scenes.UnloadScene(kCastle);
    EXPECT_TRUE(scenes.SceneIsUnloading(kCastle));
    const int unloadAsked = Time::FrameCount();
    Frames(2);
    EXPECT_EQ(recorder.seen.back(), "unloaded Assets/Scenes/Castle.vexa");
    EXPECT_GT(recorder.frame, unloadAsked);
    EXPECT_FALSE(scene.IsValid());
    EXPECT_FALSE(scenes.SceneIsLoaded(kCastle));
    EXPECT_EQ(GameObject::Find("Keep"), nullptr);
    EXPECT_NE(GameObject::Find("Main"), nullptr);
    EXPECT_EQ(resource->LoadedAssetCount(), 0);  // the file's hold went once the objects were made
}

TEST_F(SceneComponentTest, EveryFailedRequestFiresAFailure) {
    scenes.LoadScene("Assets/Scenes/Nowhere.vexa");
    scenes.LoadScene("Assets/Scenes/Broken.vexa");
    scenes.LoadScene(kCastle);
    scenes.LoadScene(kCastle);  // loading already
    Frames(3);
    // Castle's failure comes first although its second request was made last: a duplicate is
    // answered ahead of the reads still pending, and it does not disturb the first request, which
    // still loads.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{
                                 "failed Assets/Scenes/Castle.vexa", "failed Assets/Scenes/Nowhere.vexa",
                                 "failed Assets/Scenes/Broken.vexa", "loaded Assets/Scenes/Castle.vexa"}));
    EXPECT_EQ(GameObject::Find("A"), nullptr);  // a bad file makes nothing
    EXPECT_FALSE(scenes.SceneIsLoading("Assets/Scenes/Broken.vexa"));
    EXPECT_TRUE(log.Contains("parent of 'A' is not defined before it"));
    scenes.LoadScene(kCastle);  // loaded already
    // No frame runs in between, so the refusal of a loaded scene must be fired before LoadScene
    // returns.
    EXPECT_EQ(recorder.seen.back(), "failed Assets/Scenes/Castle.vexa");
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneComponentTest, UnloadingASceneNotLoadedFails) {
    int failures = 0;
    struct Counter {
        int* n;
        void On(EventSender, const GameEventArgs&) { ++*n; }
    } counter{&failures};
    events->Subscribe(UnloadSceneFailureEventArgs::EventId, {&counter, &Counter::On});
    scenes.UnloadScene(kCastle);
    // Counted without running a frame: the failure is reported before UnloadScene returns.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains("is not loaded"));
    // The handler holds the address of a local, and the fixture's event component outlives it, so
    // it is removed before the test body ends.
    events->Unsubscribe(UnloadSceneFailureEventArgs::EventId, {&counter, &Counter::On});
}

TEST_F(SceneComponentTest, SceneNameOfAnAssetName) {
    // Subfolders are dropped and only the last extension is cut, so "a.b.vexa" gives "a.b"; a path
    // outside Assets/Scenes/ or with another extension gives no name.
    const struct {
        const char* asset;
        const char* name;
    } cases[] = {
        {"Assets/Scenes/Castle.vexa", "Castle"}, {"Assets/Scenes/World/Map01.vexa", "Map01"},
        {"Assets/Scenes/a.b.vexa", "a.b"},       {"Scenes/Castle.vexa", ""},
        {"Assets/Scenes/Castle.json", ""},       {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneComponent::GetSceneName(c.asset), c.name) << c.asset;
}

TEST(SceneFile, ReadsObjectsWithTheirParentsAndPositions) {
    const auto specs = SceneComponent::ParseSceneFile(kCastleScene);
    ASSERT_EQ(specs.size(), 3u);
    EXPECT_EQ(specs[0].name, "Keep");
    EXPECT_EQ(specs[0].position, (Vector3{1, 2, 3}));
    EXPECT_EQ(specs[1].parent, 0);
    EXPECT_EQ(specs[2].parent, -1);
    EXPECT_EQ(specs[2].position, (Vector3{0, 0, 0}));
}

TEST(SceneFile, ObjectsTakeTheirLocalRotationAndLayerByName) {
    // Layer names are set through static calls, not on an object of this test, so the name is
    // given before the parser looks it up and reset at the end for the tests that follow.
    engine::LayerMask::SetLayerName(8, "WorldMap");
    const auto specs = SceneComponent::ParseSceneFile(
        R"({"objects": [{"name": "Rig", "rotation": [45, 0, 0]}, {"name": "Ground", "layer": "WorldMap"}]})");
    ASSERT_EQ(specs.size(), 2u);
    EXPECT_EQ(specs[0].rotation, (Vector3{45, 0, 0}));
    EXPECT_EQ(specs[0].layer, -1);
    EXPECT_EQ(specs[1].layer, 8);
    engine::LayerMask::ResetProjectLayers();
}

TEST(SceneFile, RefusesAMalformedFileNamingWhatAndWhere) {
    // 1e3800 is too large even for a double and already fails as JSON, whereas 1e39 and -1e300 fit
    // a double and are caught by the float check. Objects are counted from 0 in the messages, so
    // "object 1" is the second. A layer is taken by name only: the number 8 is refused.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"objects": [{"name": "A")", "not JSON: "},
        {R"({"objects": [{"name": "A", "position": [1e3800, 0, 0]}]})", "not JSON: "},
        {"[1]", "a scene file is a JSON object"},
        {R"({"objects": {}})", "'objects' must be an array"},
        {R"({"objects": [{"name": "A"}, {"position": [0, 0, 0]}]})", "object 1 has no name"},
        {R"({"objects": [{"name": "A", "parent": "B"}]})", "parent of 'A' is not defined before it"},
        {R"({"objects": [{"name": "A", "position": [0, "1", 0]}]})", "'position' of 'A' must be [x, y, z]"},
        {R"({"objects": [{"name": "A", "position": [0, 0]}]})", "'position' of 'A' must be [x, y, z]"},
        // Past the float range: converting it would be undefined, so it is refused.
        {R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
         "'position' of 'A' is out of the float range"},
        {R"({"objects": [{"name": "A", "position": [-1e300, 0, 0]}]})", "is out of the float range"},
        {R"({"objects": [{"name": "A", "rotation": [0, 90]}]})", "'rotation' of 'A' must be [x, y, z]"},
        {R"({"objects": [{"name": "A", "layer": "NoSuchLayer"}]})", "'layer' of 'A' names no layer"},
        {R"({"objects": [{"name": "A", "layer": 8}]})", "'layer' of 'A' names no layer"},
    };
    for (const auto& c : cases) {
        try {
            SceneComponent::ParseSceneFile(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::runtime_error& e) {
            // A matching part of the message is enough, as the parser's own text may follow "not
            // JSON: ".
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.text << ": " << e.what();
        }
    }
    // Just inside the limit: the largest float is about 3.4028e38, so 3.4e38 passes where 1e39 is
    // refused.
    EXPECT_EQ(SceneComponent::ParseSceneFile(R"({"objects": [{"name": "A", "position": [3.4e38, 0, 0]}]})")
                  .at(0)
                  .position.x,
              3.4e38f);
}

// A handler is known by its object and method together under one event id; changing any of the
// three makes Check answer false.
TEST(EventComponent, SubscriptionIsTestedByHandlerIdentity) {
    struct Target {
        std::vector<int>* calls;
        int tag;
        void On(EventSender, const GameEventArgs&) { calls->push_back(tag); }
        void Other(EventSender, const GameEventArgs&) { calls->push_back(-tag); }
    };
    std::vector<int> calls;
    Target a{&calls, 1}, b{&calls, 2};
    EventComponent events;
    const int id = LoadSceneSuccessEventArgs::EventId;
    EXPECT_FALSE(events.Check(id, {&a, &Target::On}));
    EXPECT_TRUE(events.Subscribe(id, {&a, &Target::On}));
    EXPECT_FALSE(events.Subscribe(id, {&a, &Target::On}));  // once per handler
    EXPECT_TRUE(events.Check(id, {&a, &Target::On}));
    EXPECT_FALSE(events.Check(id, {&a, &Target::Other}));
    EXPECT_FALSE(events.Check(id, {&b, &Target::On}));
    EXPECT_FALSE(events.Check(UnloadSceneSuccessEventArgs::EventId, {&a, &Target::On}));
    events.Subscribe(id, {&b, &Target::On});
    LoadSceneSuccessEventArgs e;
    events.FireNow(nullptr, e);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(events.Unsubscribe(id, {&a, &Target::On}));
    EXPECT_FALSE(events.Unsubscribe(id, {&a, &Target::On}));
    // Nothing is subscribed under the unload id, so this adds no call; the next fire reaches only
    // b and adds a single 2 to the earlier 1, 2.
    events.FireNow(nullptr, UnloadSceneSuccessEventArgs{});
    events.FireNow(nullptr, e);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

// The throwing handler is subscribed first, so a count of 1 shows that the dispatch went on past
// it and that FireNow let no exception out.
TEST(EventComponent, AThrowingHandlerIsLoggedAndTheOthersRun) {
    LogCapture log;
    EventComponent events;
    // Static so that the lambda can reach it without a capture, and set to 0 separately because a
    // static keeps its value when the test is repeated in one process.
    static int after = 0;
    after = 0;
    events.Subscribe(LoadSceneSuccessEventArgs::EventId, EventHandler([](EventSender, const GameEventArgs&) {
                         throw std::runtime_error("boom");
                     }));
    events.Subscribe(LoadSceneSuccessEventArgs::EventId,
                     EventHandler([](EventSender, const GameEventArgs&) { ++after; }));
    events.FireNow(nullptr, LoadSceneSuccessEventArgs{});
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
}  // namespace engine
