// Scene loads that replace the active scene, the active scene and the start scene at index 0,
// the engine's direct loads, and the navigation mesh a scene file's ground triangles build.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_file.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/resource/resource_component.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_loaded_notice.h"
#include "platform/testing/scratch_dir.h"

namespace engine {
namespace {

// A 20 x 20 square of ground at y 0 round the origin, wound to face up.
constexpr const char* kGround =
    R"("ground": {"vertices": [[-10, 0, -10], [-10, 0, 10], [10, 0, 10], [10, 0, -10]],
                                    "triangles": [0, 1, 2, 0, 2, 3]})";

// Keeps the outcome of each load in the order the events arrive, one line of text per event. Only
// a success sets userData, so after a failure it still holds what the last successful load
// carried, and clearing events does not reset it.
struct Seen {
    std::vector<std::string> events;
    std::any userData;
    void OnLoaded(EventSender, const GameEventArgs& e) {
        // The cast is unchecked: this handler may only be subscribed under the success event's id,
        // as the fixture's constructor does. OnFailed has the same tie to the failure id.
        const auto& args = static_cast<const LoadSceneSuccessEventArgs&>(e);
        events.push_back("loaded " + args.SceneAssetName);
        userData = args.UserData;
    }
    void OnFailed(EventSender, const GameEventArgs& e) {
        events.push_back("failed " + static_cast<const LoadSceneFailureEventArgs&>(e).SceneAssetName);
    }
};

class SceneLoadModesTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the scene component starts over an
    // empty directory. The files need to exist only by the time a test loads them.
    SceneLoadModesTest() {
        Write("A", R"([{"name": "InA"}])", "");
        Write("B", R"([{"name": "InB"}])", "");
        // The third argument is pasted in straight after the objects array, so it has to bring its
        // own leading comma. kGround is a bare key and value without braces.
        Write("Field", R"([{"name": "Grass"}])", std::string(", ") + kGround);
        // One vertex but indices 0, 1 and 2: the last two point past the end of the list.
        Write("BadGround", "[]", R"(, "ground": {"vertices": [[0, 0, 0]], "triangles": [0, 1, 2]})");
        Write(
            "Parts",
            R"([{"name": "Gate", "components": [{"type": "BoxCollider", "size": [2, 4, 6]}, {"type": "Camera"}]}])",
            "");
        // Keep is well formed and stands before the faulty entry, so a loader that made objects
        // while still reading would leave it behind.
        Write("UnknownPart", R"([{"name": "Keep"}, {"name": "Gate", "components": ["NoSuchPart"]}])", "");
        events->Subscribe(LoadSceneSuccessEventArgs::EventId, {&seen, &Seen::OnLoaded});
        events->Subscribe(LoadSceneFailureEventArgs::EventId, {&seen, &Seen::OnFailed});
    }
    // Navigation data is reached through static calls and does not belong to the fixture. Clearing
    // it here keeps a mesh from answering the next test's queries.
    ~SceneLoadModesTest() override { NavMesh::RemoveAllNavMeshData(); }

    // Builds the file's text by joining strings, with no escaping, so the name must be plain and
    // the other two parts must already be JSON. "A" becomes {"name": "A", "objects": [{"name":
    // "InA"}]} in Assets/Scenes/A.vexa.
    void Write(const std::string& name, const std::string& objects, const std::string& more) {
        dir.Write(SceneComponent::SceneAssetPath(name),
                  R"({"name": ")" + name + R"(", "objects": )" + objects + more + "}");
    }
    // Loads and unloads are given frames to finish: the tests run two after each request before
    // they check its result.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.RunFrame();
    }

    // Declared ahead of scenes, whose resource component is given this directory's path; events
    // must likewise exist before scenes is built. Members go in reverse order, so the directory
    // outlasts everything that reads from it.
    test::ScratchDir dir;
    Player player;
    std::shared_ptr<EventComponent> events = std::make_shared<EventComponent>();
    SceneComponent scenes{std::make_shared<ResourceComponent>(dir.Path(), AssetFolder::ReadOn::Caller),
                          events};
    Seen seen;
};

TEST_F(SceneLoadModesTest, ASingleLoadReplacesTheActiveSceneAndCarriesItsUserData) {
    // This overload, without a mode, adds the scene to those already loaded; the notice test below
    // sees it reported as additive.
    scenes.LoadScene(SceneComponent::SceneAssetPath("A"), 0);
    Frames(2);
    const LoadedScene a = SceneManager::GetSceneByName("A");
    ASSERT_TRUE(a.IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene(), a);  // the first one loaded is active
    scenes.LoadScene(SceneComponent::SceneAssetPath("B"), LoadSceneMode::Single, std::any(7));
    Frames(2);
    ASSERT_EQ(seen.events.back(), "loaded Assets/Scenes/B.vexa");
    // The pointer form of any_cast gives null for an empty or differently typed value, so the test
    // stops here instead of throwing on the next line.
    ASSERT_NE(std::any_cast<int>(&seen.userData), nullptr);
    EXPECT_EQ(std::any_cast<int>(seen.userData), 7);
    // The handle taken before the replacement stays usable as an object but reports itself invalid
    // once its scene has gone.
    EXPECT_FALSE(a.IsValid());
    EXPECT_FALSE(scenes.SceneIsLoaded(SceneComponent::SceneAssetPath("A")));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "B");
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
}

TEST_F(SceneLoadModesTest, TheStartSceneIsIndexZeroAndTheActiveSceneCanBeSet) {
    GameObject* boot = GameObject::Create("Boot");
    scenes.LoadScene(SceneComponent::SceneAssetPath("A"), 0);
    Frames(2);
    // Boot was made by hand and belongs to no scene file; this call puts it in a scene. That scene
    // takes index 0 though A was loaded first, which moves A to 1, and A stays the active one.
    const LoadedScene start = SceneManager::AddStartScene("Start", {Ref<GameObject>(boot)});
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(0), start);
    EXPECT_EQ(SceneManager::GetSceneAt(1).Name(), "A");
    // An index past either end gives an invalid scene, not an error.
    EXPECT_FALSE(SceneManager::GetSceneAt(2).IsValid());
    EXPECT_FALSE(SceneManager::GetSceneAt(-1).IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "A");
    EXPECT_TRUE(SceneManager::SetActiveScene(start));
    EXPECT_EQ(SceneManager::GetActiveScene(), start);
    EXPECT_FALSE(SceneManager::SetActiveScene(LoadedScene()));
    // Single replaces only the active scene, which is still start because the invalid handle was
    // refused. A survives and moves from index 1 back to 0, so an index is no lasting name for a
    // scene.
    scenes.LoadScene(SceneComponent::SceneAssetPath("B"), LoadSceneMode::Single, {});
    Frames(2);
    EXPECT_FALSE(start.IsValid());  // replaced: its objects go with it
    EXPECT_EQ(GameObject::Find("Boot"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneAt(0).Name(), "A");
}

TEST_F(SceneLoadModesTest, DirectLoadsAnswerTheirCallerWithoutEvents) {
    LoadedScene got;
    int answers = 0;
    // Direct loads take the bare scene name, not the asset path. The callback writes to locals by
    // reference, so they must live until the frames have run; the count would expose a second
    // answer.
    scenes.LoadSceneDirect("A", LoadSceneMode::Additive, [&](LoadedScene s) { got = s, ++answers; });
    Frames(2);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got.Name(), "A");
    // A failed load still answers, with an invalid scene that overwrites the A held in got. It
    // also leaves the active scene alone although the mode is Single: the unload of A below still
    // succeeds.
    scenes.LoadSceneDirect("Nowhere", LoadSceneMode::Single, [&](LoadedScene s) { got = s, ++answers; });
    Frames(2);
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(got.IsValid());
    bool unloaded = false;
    scenes.UnloadSceneDirect("A", [&](bool ok) { unloaded = ok; });
    Frames(2);
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(SceneManager::GetSceneByName("A").IsValid());
    EXPECT_TRUE(seen.events.empty());
}

TEST_F(SceneLoadModesTest, GroundTrianglesGiveTheSceneANavigationMeshThatGoesWithIt) {
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({2, 1, 3}, hit, 2.0f, NavMesh::AllAreas));
    scenes.LoadScene(SceneComponent::SceneAssetPath("Field"), 0);
    Frames(2);
    ASSERT_EQ(seen.events, std::vector<std::string>{"loaded Assets/Scenes/Field.vexa"});
    // The point lies 1 above the ground, inside the search distance of 2, so the hit should be
    // near (2, 0, 3). The tolerances below leave room for the mesh not matching the ground
    // exactly.
    ASSERT_TRUE(NavMesh::SamplePosition({2, 1, 3}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 2.0f, 0.5f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.3f);
    EXPECT_NEAR(hit.position.z, 3.0f, 0.5f);
    scenes.UnloadScene(SceneComponent::SceneAssetPath("Field"));
    Frames(2);
    EXPECT_FALSE(NavMesh::SamplePosition({2, 1, 3}, hit, 2.0f, NavMesh::AllAreas));

    // A component that goes takes its scenes' meshes with it (a fresh battle's component, loading
    // the same scene, must not find the last one's mesh still there).
    for (int round = 0; round < 2; ++round) {
        {
            // The scene is never unloaded here, so only the component's destructor at the end of
            // this block can remove the mesh.
            SceneComponent other{std::make_shared<ResourceComponent>(dir.Path(), AssetFolder::ReadOn::Caller),
                                 events};
            other.LoadScene(SceneComponent::SceneAssetPath("Field"), 0);
            Frames(2);
            EXPECT_TRUE(NavMesh::SamplePosition({2, 1, 3}, hit, 2.0f, NavMesh::AllAreas)) << round;
        }
        EXPECT_FALSE(NavMesh::SamplePosition({2, 1, 3}, hit, 2.0f, NavMesh::AllAreas)) << round;
    }
}

// The mesh of a scene comes from its baked file beside it when that file is sound and of this
// ground; otherwise the scene builds its own, saying why. Either way the scene loads, once a
// process for each scene.
TEST_F(SceneLoadModesTest, ASceneTakesItsBakedMeshAndBuildsItsOwnWhenThereIsNoneOrItIsRefused) {
    const SceneComponent::GroundSpec ground = SceneComponent::ParseGround(std::string("{") + kGround + "}");
    const std::vector<std::uint8_t> sound = WriteNavMeshFile(BakeNavMesh(ground.vertices, ground.triangles));
    // Two corners sit at z 12 instead of 10 while the triangles stay the same, so the file is well
    // formed but does not belong to Field's ground.
    const std::vector<Vector3> shifted{{-10, 0, -10}, {-10, 0, 12}, {10, 0, 12}, {10, 0, -10}};
    const std::vector<std::uint8_t> foreign = WriteNavMeshFile(BakeNavMesh(shifted, ground.triangles));
    std::vector<std::uint8_t> damaged = sound;
    // Cutting only the end leaves the start of the file readable, so the refusal comes from the
    // tile data, as the expected message shows.
    damaged.resize(damaged.size() - 7);
    const auto text = [](const std::vector<std::uint8_t>& b) {
        // The length is passed because the bytes may contain zeros, which would end a plain C
        // string early.
        return std::string(reinterpret_cast<const char*>(b.data()), b.size());
    };
    // No file means none is written for that case; a null said means no line about the navigation
    // mesh may be logged.
    const struct {
        const char* name;
        std::optional<std::string> file;
        LogLevel level;
        const char* said;
    } cases[] = {
        {"sound", text(sound), LogLevel::Info, nullptr},
        {"none", std::nullopt, LogLevel::Info,
         "has no baked navigation mesh: building it from the ground (2 triangles)"},
        {"damaged", text(damaged), LogLevel::Warning, "refused (nav mesh file: tile of"},
        {"foreign", text(foreign), LogLevel::Warning, "refused (baked from other ground or settings)"},
        {"not a mesh", std::string("{\"name\": \"Field\"}"), LogLevel::Warning,
         "not a baked navigation mesh"},
    };
    const std::string field = SceneComponent::SceneAssetPath("Field");
    EXPECT_EQ(SceneComponent::BakedNavMeshPath(field), "Assets/Scenes/Field.navmesh");
    for (const auto& c : cases) {
        // Meshes are remembered across loads, so without this each later case would reuse the
        // first one's mesh. The file must go too, or "none" would find the one that "sound" wrote.
        SceneComponent::ForgetNavMeshes();
        std::filesystem::remove(dir / SceneComponent::BakedNavMeshPath(field));
        if (c.file) dir.Write(SceneComponent::BakedNavMeshPath(field), *c.file);
        LogCapture log;
        seen.events.clear();
        // The second load must work like the first but log nothing new, which is why the counts
        // below expect one line for both loads.
        for (int load = 0; load < 2; ++load) {
            scenes.LoadScene(field, 0);
            Frames(2);
            NavMeshPath path;
            // Both ends lie 2 inside opposite corners, on the diagonal the two triangles share.
            // Refused files must pass as well, since the scene then builds its own mesh.
            EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, -8}, {8, 0, 8}, NavMesh::AllAreas, path)) << c.name;
            EXPECT_TRUE(path.complete) << c.name;
            scenes.UnloadScene(field);
            Frames(2);
        }
        EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded " + field, "loaded " + field})) << c.name;
        EXPECT_EQ(log.CountContaining("navigation mesh"), c.said ? 1u : 0u) << c.name << ": once a process";
        if (c.said) {
            EXPECT_EQ(log.CountContaining(c.level, c.said), 1u) << c.name;
        }
    }
    // Leaves no remembered mesh for other tests in this process that load Field.
    SceneComponent::ForgetNavMeshes();
}

TEST_F(SceneLoadModesTest, GroundThatNamesNoVertexIsRefusedBeforeAnythingIsMade) {
    scenes.LoadScene(SceneComponent::SceneAssetPath("BadGround"), 0);
    Frames(2);
    EXPECT_EQ(seen.events, std::vector<std::string>{"failed Assets/Scenes/BadGround.vexa"});
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    // In turn: two indices, which make no whole triangle; a vertex of two numbers; a negative
    // index; and a ground that is a list instead of an object.
    for (const char* bad :
         {R"({"ground": {"vertices": [[0, 0, 0]], "triangles": [0, 0]}})",
          R"({"ground": {"vertices": [[0, 0]], "triangles": []}})",
          R"({"ground": {"vertices": [[0, 0, 0]], "triangles": [0, 0, -1]}})", R"({"ground": []})"})
        EXPECT_THROW(SceneComponent::ParseScene(bad), std::runtime_error) << bad;
}

TEST_F(SceneLoadModesTest, ObjectsGetTheirComponentsByClassNameAndAnUnknownClassRefusesTheFile) {
    scenes.LoadScene(SceneComponent::SceneAssetPath("Parts"), 0);
    Frames(2);
    ASSERT_EQ(seen.events, std::vector<std::string>{"loaded Assets/Scenes/Parts.vexa"});
    GameObject* gate = GameObject::Find("Gate");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(gate->GetComponent<BoxCollider>()->Size(), (Vector3{2, 4, 6})) << "the entry's property";
    EXPECT_NE(gate->GetComponent<Camera>(), nullptr);
    // Emptied so that the exact comparison below sees the failure alone.
    seen.events.clear();
    scenes.LoadScene(SceneComponent::SceneAssetPath("UnknownPart"), 0);
    Frames(2);
    EXPECT_EQ(seen.events, std::vector<std::string>{"failed Assets/Scenes/UnknownPart.vexa"});
    EXPECT_EQ(GameObject::Find("Keep"), nullptr) << "nothing of a refused file is made";
    // In turn: components that are not a list, an entry without a type, Transform named as a
    // component, a property BoxCollider does not take, and a size that is one number instead of
    // three.
    for (const char* bad :
         {R"({"objects": [{"name": "A", "components": "BoxCollider"}]})",
          R"({"objects": [{"name": "A", "components": [{"kind": "BoxCollider"}]}]})",
          R"({"objects": [{"name": "A", "components": ["Transform"]}]})",
          R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "mass": 1}]}]})",
          R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": 1}]}]})"})
        EXPECT_THROW(SceneComponent::ParseScene(bad), std::runtime_error) << bad;
}

TEST_F(SceneLoadModesTest, TheCameraListHoldsTheEnabledCamerasOnActiveObjects) {
    Camera* on = GameObject::Create("On")->AddComponent<Camera>();
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<Camera>();
    // The camera itself stays enabled here and its object is inactive; the next one is the
    // reverse. Either alone keeps a camera off the list.
    off->SetActive(false);
    Camera* disabled = GameObject::Create("Disabled")->AddComponent<Camera>();
    disabled->SetEnabled(false);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{on});
}

// The scene-loaded notice names each scene as it loads, ahead of the framework's success event,
// for direct loads too; a Single load's notice comes once the replaced scene has gone.
TEST_F(SceneLoadModesTest, TheSceneLoadedNoticeNamesEachSceneBeforeTheSuccessEvent) {
    std::vector<std::string> notices;
    // The notice is reached through a static call while the listener refers to this test's locals,
    // so it must be removed by its id before they go.
    const ListenerId id = SceneLoadedNotice::sceneLoaded().AddListener(
        engine::Unowned([&](LoadedScene scene, LoadSceneMode mode) {
            // Both counts are taken at the moment of the notice. "B single events=1 scenes=1"
            // means that only A's success had been recorded and that A had already gone. Field
            // then sees events=2, for A and B, and scenes=2, for B and itself.
            notices.push_back(scene.Name() + (mode == LoadSceneMode::Single ? " single" : " additive") +
                              " events=" + std::to_string(seen.events.size()) +
                              " scenes=" + std::to_string(SceneManager::SceneCount()));
        }));
    scenes.LoadScene(SceneComponent::SceneAssetPath("A"), 0);
    Frames(2);
    scenes.LoadScene(SceneComponent::SceneAssetPath("B"), LoadSceneMode::Single, {});
    Frames(2);
    bool direct = false;
    scenes.LoadSceneDirect("Field", LoadSceneMode::Additive, [&](LoadedScene) { direct = true; });
    Frames(2);
    scenes.LoadScene(SceneComponent::SceneAssetPath("Missing"), 0);  // a failure tells nobody
    Frames(2);
    SceneLoadedNotice::sceneLoaded().RemoveListener(id);
    // Loaded after the listener was removed: a fourth line in notices would show that it still
    // runs.
    scenes.LoadScene(SceneComponent::SceneAssetPath("A"), 0);
    Frames(2);
    EXPECT_TRUE(direct);
    EXPECT_EQ(notices, (std::vector<std::string>{"A additive events=0 scenes=1", "B single events=1 scenes=1",
                                                 "Field additive events=2 scenes=2"}));
}

}  // namespace
}  // namespace engine
