// The fog planes as templates give them: the demo's tile, stamp and built-in render templates read
// with their FOWRender and FogUV_ST fields, copies that point at their own parts, and bad fields
// refusing the template naming the place.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/resource/resources.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "worldmap/elements/fog/fog_links.h"
#include "worldmap/elements/fog/fog_vision.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_render.h"

namespace {

// A content root holding the demo's fog materials and, as built-in templates under "Fog/", the
// demo's tile and stamp models; "Prefabs/FOWRender" as the demo has it.
class FogTemplateTest : public ::testing::Test {
protected:
    // Member dir and player already exist when this body runs, so the demo files can be written
    // first. The root is switched to the scratch directory once they are all in place.
    FogTemplateTest() {
        WorldmapFog::Startup();
        const std::string demo = std::string(engine::test::SourceDir()) + "/demo/";
        const auto copy = [&](const std::string& from, const std::string& to) {
            dir.Write(to, engine::test::ScratchDir::Read(demo + from));
        };
        copy("Resources/Materials/FogTile.mat", "Resources/Materials/FogTile.mat");
        copy("Resources/Materials/FogVisionTile.mat", "Resources/Materials/FogVisionTile.mat");
        copy("Resources/Prefabs/FOWRender.prefab", "Resources/Prefabs/FOWRender.prefab");
        // The tile and stamp prefabs move from Assets/Art/Prefab/Map to Resources/Fog, which is
        // why the tests load them as "Fog/FogTile" and "Fog/FogStamp". The materials and
        // FOWRender.prefab keep their paths.
        copy("Assets/Art/Prefab/Map/FogTile.prefab", "Resources/Fog/FogTile.prefab");
        copy("Assets/Art/Prefab/Map/FogStamp.prefab", "Resources/Fog/FogStamp.prefab");
        engine::ContentRoot::SetPath(dir.Path());
        // Unloading follows the change of root, so that a built-in template loaded under an
        // earlier root does not answer the loads of these tests.
        engine::Resources::UnloadBuiltIn();
    }
    // The body runs before the members are destroyed: templates are dropped and the content root
    // is reset while the scratch directory still exists. Swapping this for cleanup after dir is
    // gone would leave the root pointing at a removed path.
    ~FogTemplateTest() override {
        engine::Resources::UnloadBuiltIn();
        engine::ContentRoot::Reset();
        WorldmapFog::Reset();
    }
    // Answers null for a null root, for a missing child and for a child without a FOWRender, so a
    // caller can pass the result straight to ExpectOwnParts, which reports all three as a null
    // plane.
    static FogOfWar::FOWRender* PlaneOf(engine::GameObject* root, const char* name) {
        engine::Transform* t = root ? root->GetTransform()->Find(name) : nullptr;
        return t ? t->GetGameObject()->GetComponent<FogOfWar::FOWRender>() : nullptr;
    }
    // The plane's references are its own renderer and sheet, its sheet 4 × 4.
    static void ExpectOwnParts(FogOfWar::FOWRender* plane) {
        ASSERT_NE(plane, nullptr);
        engine::GameObject* go = plane->GetGameObject();
        // Compares addresses with the components found on the plane's own object. A copy whose
        // references still pointed into its template would have valid parts here, but the wrong
        // ones, and fail.
        EXPECT_EQ(plane->render.Get(), go->GetComponent<engine::Renderer>());
        EXPECT_EQ(plane->FogST.Get(), go->GetComponent<FogUV_ST>());
        EXPECT_EQ(plane->Size(), (engine::Vector2Int{4, 4}));
    }

    // Declared before player, hence destroyed after it: the player goes while the files are still
    // on disk.
    engine::test::ScratchDir dir;
    engine::Player player;
};

TEST_F(FogTemplateTest, TheDemoTileReadsBothPlanesAndItsCopiesPointAtTheirOwnParts) {
    engine::GameObject* tile = engine::Resources::Load<engine::GameObject>("Fog/FogTile");
    ASSERT_NE(tile, nullptr);
    FogOfWar::FOWRender* fog = PlaneOf(tile, "fog");
    FogOfWar::FOWRender* vision = PlaneOf(tile, "vision");
    ExpectOwnParts(fog);
    ExpectOwnParts(vision);
    EXPECT_EQ(fog->layer, eFOWLayer::Fog);
    EXPECT_EQ(vision->layer, eFOWLayer::Vision);
    // Fatal, because the next lines dereference both materials. The queues then show the vision
    // plane one step above the fog plane, 3001 against 3000.
    ASSERT_TRUE(fog->originalMat && vision->originalMat);
    EXPECT_EQ(fog->originalMat->RenderQueue(), 3000);
    EXPECT_EQ(vision->originalMat->RenderQueue(), 3001);

    // Instantiating has to treat two kinds of reference differently: render and FogST must lead to
    // the copy's own components, while originalMat stays the very same material object as the
    // template's.
    engine::GameObject* copy = engine::Object::Instantiate(tile);
    FogOfWar::FOWRender* copied = PlaneOf(copy, "fog");
    ExpectOwnParts(copied);
    EXPECT_NE(copied->render.Get(), fog->render.Get());
    EXPECT_EQ(copied->originalMat, fog->originalMat) << "copies share the plain fog material";
    // The planes the tile collects on load, a node before its children.
    std::vector<engine::Ref<FogOfWar::FOWRender>> planes;
    // The copy holds two planes, and the fog plane must come first. Code that relies on the order
    // of this list would notice a changed traversal or a reordered prefab.
    FogGetComponentsInChildren(copy->GetTransform(), planes);
    ASSERT_EQ(planes.size(), 2u);
    EXPECT_EQ(planes[0].Get(), copied);
    // Destroys the copy alone; the template it came from stays loaded until the fixture unloads
    // the built-in ones.
    engine::Object::DestroyImmediate(copy);

    engine::GameObject* stamp = engine::Resources::Load<engine::GameObject>("Fog/FogStamp");
    ExpectOwnParts(PlaneOf(stamp, "fog"));
}

TEST_F(FogTemplateTest, TheLogicHangsTheBuiltInRenderUnderItsParent) {
    engine::GameObject* logicObject = engine::GameObject::Create("FOWLogic");
    auto* logic = logicObject->AddComponent<FogOfWar::FOWLogic>();
    engine::GameObject* parent = engine::GameObject::Create("city");
    // The render comes back already parented to the given transform and complete with Renderer and
    // FogUV_ST, whose 4 × 4 sheet matches the one the tile planes use.
    FogOfWar::FOWRender* render = logic->CreateRender(parent->GetTransform());
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->GetGameObject()->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_NE(render->GetGameObject()->GetComponent<engine::Renderer>(), nullptr);
    EXPECT_EQ(render->GetGameObject()->GetComponent<FogUV_ST>()->Size(), (engine::Vector2Int{4, 4}));
    // Dispose comes before the parent is destroyed, so the logic lets go while the render and its
    // parent still exist.
    logic->Dispose();
    engine::Object::DestroyImmediate(parent);
}

TEST_F(FogTemplateTest, BadPlaneFieldsRefuseTheTemplateNamingThePlace) {
    struct Case {
        const char* name;
        const char* components;
        const char* says;
    } cases[] = {
        {"Tiling", R"("MeshRenderer", {"type": "FogUV_ST", "Tiling": [0, 4]})", "not two positive integers"},
        {"TilingText", R"("MeshRenderer", {"type": "FogUV_ST", "Tiling": "4x4"})",
         "not two positive integers"},
        {"Layer", R"("MeshRenderer", {"type": "FOWRender", "layer": "Both"})", "is not a name of FOWRender"},
        {"Material", R"("MeshRenderer", {"type": "FOWRender", "originalMat": "Materials/NoSuch"})",
         "no material at \"Materials/NoSuch\""},
        {"Renderer", R"({"type": "FOWRender", "render": ""})", "has no such component"},
    };
    // Each case builds a one-node template with a single bad field. A refusal has two halves, both
    // checked: Load answers null, and the log carries the phrase that tells this fault from the
    // others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For "Tiling" this writes Resources/Bad/Tiling.prefab with the components "MeshRenderer"
        // and a FogUV_ST whose Tiling is [0, 4]; the zero is what makes it bad. Names must differ
        // between cases, since each one is also the file and load path.
        dir.Write(std::string("Resources/Bad/") + c.name + ".prefab",
                  std::string(R"({"name": "plane", "components": [)") + c.components + "]}");
        // Created anew in each round, so a message logged for an earlier case cannot satisfy this
        // one. Both Tiling cases expect the same text and would otherwise hide each other.
        engine::LogCapture log;
        EXPECT_EQ(engine::Resources::Load<engine::GameObject>(std::string("Bad/") + c.name), nullptr);
        EXPECT_TRUE(log.Contains(c.says));
    }
}

}  // namespace
