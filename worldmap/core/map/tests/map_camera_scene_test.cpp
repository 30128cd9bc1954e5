// The map camera as scene files give it: the rig's field table (its objects, the zoom and jump
// tables as arrays of records) and the demo's world-map scene.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/scene/scene_component.h"
#include "platform/testing/test_paths.h"
#include "worldmap/core/map/map.h"

namespace {

// Parses scene text into object specs and checks what comes out: fields applied to a rig, errors
// for malformed tables, and the demo scene read from disk. Parsing creates no objects, so the
// first test builds the hierarchy itself and then runs the parsed setup on its rig. Each test runs
// between the map module's start-up and reset, and the project's layer names are restored
// afterwards because the demo test adds one.
class CameraScene : public ::testing::Test {
protected:
    CameraScene() { WorldmapMap::Startup(); }
    // The player is a member, so it is still alive while this body resets the module.
    ~CameraScene() override {
        WorldmapMap::Reset();
        engine::LayerMask::ResetProjectLayers();
    }
    engine::Player player;
};

TEST_F(CameraScene, TheRigsFieldsComeFromItsComponentEntry) {
    const auto specs = engine::SceneComponent::ParseSceneFile(R"({"objects": [
        {"name": "Root", "components": [{"type": "MapCameraController", "m_CameraRootAndRotation": "",
          "m_CamerZoom": "Zoom", "m_camera": "Zoom/Eye", "FOV_DEFAULT": 4, "sceneType": 8,
          "m_CameraAngleOfView": [{"m_ZoomName": "Near", "m_ZoomCurve": -300, "m_ZoomScale": 2},
                                  {"m_ZoomName": "Far", "m_FieldZoomScale": 3, "m_Tooltip": "far"}],
          "m_UpCityView": [{"m_ZoomName": "city1", "m_ZoomCurve": -250}],
          "m_CameraJumpAngleOfView": [{"m_ZoomName": "Near", "m_offset": -5, "m_key": 0}]}]},
        {"name": "Zoom", "parent": "Root"},
        {"name": "Eye", "parent": "Zoom", "components": ["Camera"]}]})");
    ASSERT_EQ(specs.size(), 3u);
    // The objects repeat the names and parents of the scene text, so that the paths "Zoom" and
    // "Zoom/Eye" lead somewhere.
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* zoom = engine::GameObject::Create("Zoom");
    zoom->GetTransform()->SetParent(root->GetTransform(), false);
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->GetTransform()->SetParent(zoom->GetTransform(), false);
    auto* rig = root->AddComponent<MapCameraController>();
    // Applies the first component entry of the first object. The eye has no camera component yet
    // at this point.
    specs[0].setups.at(0)(*rig);
    auto* camera = eye->AddComponent<engine::Camera>();
    EXPECT_EQ(rig->m_CameraRootAndRotation.Get(), root);
    EXPECT_EQ(rig->m_CamerZoom.Get(), zoom);
    EXPECT_FLOAT_EQ(rig->FOV_DEFAULT, 4.0f);
    EXPECT_EQ(rig->sceneType, 8);
    ASSERT_EQ(rig->m_CameraAngleOfView.size(), 2u);
    EXPECT_EQ(rig->m_CameraAngleOfView[0].m_ZoomName, "Near");
    EXPECT_FLOAT_EQ(rig->m_CameraAngleOfView[0].m_ZoomCurve, -300.0f);
    EXPECT_FLOAT_EQ(rig->m_CameraAngleOfView[0].m_ZoomScale, 2.0f);
    // This record gives no curve and the first gives no field scale: a record may leave fields
    // out.
    EXPECT_FLOAT_EQ(rig->m_CameraAngleOfView[1].m_FieldZoomScale, 3.0f);
    EXPECT_EQ(rig->m_CameraAngleOfView[1].m_Tooltip, "far");
    ASSERT_EQ(rig->m_UpCityView.size(), 1u);
    ASSERT_EQ(rig->m_CameraJumpAngleOfView.size(), 1u);
    EXPECT_FLOAT_EQ(rig->m_CameraJumpAngleOfView[0].m_offset, -5.0f);
    // The camera, added after the rig, is found when the rig starts.
    player.RunFrame();
    EXPECT_EQ(rig->MapCamera(), camera);
    EXPECT_EQ(MapCameraController::Instance(), rig);
    // Starting the rig copies its scene type into this global, which is set to 1 again below so
    // that 8 does not carry over to other tests.
    EXPECT_EQ(MapConstant::curSceneType, 8);
    MapConstant::curSceneType = 1;
}

TEST_F(CameraScene, ABadZoomEntryRefusesTheSceneNamingThePlace) {
    const struct {
        const char* field;
        const char* error;
    } cases[] = {
        {R"("m_CameraAngleOfView": {})", "m_CameraAngleOfView is not an array"},
        {R"("m_CameraAngleOfView": [1])", "m_CameraAngleOfView[0] is not an object"},
        {R"("m_CameraAngleOfView": [{}, {"m_ZoomCurve": "deep"}])",
         "m_CameraAngleOfView[1].m_ZoomCurve is not a number"},
        {R"("m_CameraJumpAngleOfView": [{"m_key": 1.5}])",
         "m_CameraJumpAngleOfView[0].m_key is not an integer"},
    };
    for (const auto& c : cases) {
        const std::string scene =
            std::string(R"({"objects": [{"name": "Root", "components": [{"type": "MapCameraController", )") +
            c.field + "}]}]}";
        try {
            // The refusal comes from parsing alone, before there is any rig to set up.
            engine::SceneComponent::ParseSceneFile(scene);
            ADD_FAILURE() << "no error for " << c.field;
        } catch (const std::runtime_error& e) {
            // Looks for the text anywhere in the message, which may say more around it.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(CameraScene, TheDemoWorldMapSceneReads) {
    // Named before the parse, so that the scene's layer can be resolved to 25 as checked below.
    engine::LayerMask::SetLayerName(25, "WorldMap");
    std::ifstream file(std::string(engine::test::SourceDir()) + "/demo/Assets/Scenes/WorldMap.vexa");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    const auto specs = engine::SceneComponent::ParseSceneFile(text.str());
    // Stops the test here if the list is short, since the checks below index into it.
    ASSERT_GE(specs.size(), 4u);
    EXPECT_EQ(specs[0].layer, 25);
    EXPECT_EQ(specs[1].name, "MapCameraRoot");
    EXPECT_EQ(specs[1].rotation, (engine::Vector3{45.0f, 0.0f, 0.0f}));
    EXPECT_EQ(specs[1].components.at(0), "MapCameraController");
}

}  // namespace
