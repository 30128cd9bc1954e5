// Built-in resources under the content root's "Resources/": found by path without extension,
// read once, and null (with a clear log line) when missing, broken or outside the folder.
#include <gtest/gtest.h>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/resource/resources.h"
#include "platform/testing/scratch_dir.h"
#include "platform/types/component_types.h"
#include "platform/ui/raw_image.h"

namespace {

// Built-in resources are kept by static calls and so outlive a test. The fixture points the
// content root at a scratch folder and drops the cache on both sides, so nothing loaded in one
// test answers a lookup in the next.
class BuiltInResourcesTest : public ::testing::Test {
protected:
    BuiltInResourcesTest() {
        engine::ContentRoot::SetPath(dir.Path());
        engine::Resources::UnloadBuiltIn();
    }
    ~BuiltInResourcesTest() override {
        // The folder is a member and is removed only after this body has run, so the cache is
        // emptied and the root reset while it still exists.
        engine::Resources::UnloadBuiltIn();
        engine::ContentRoot::Reset();
    }
    engine::test::ScratchDir dir;
};

TEST_F(BuiltInResourcesTest, AMaterialLoadsByItsPathWithoutExtensionOnce) {
    dir.Write("Resources/Materials/GrayUI.mat", R"({"shader": "UI/Gray", "floats": {"_Amount": 0.5}})");
    auto* gray = engine::Resources::Load<engine::Material>("Materials/GrayUI");
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->Name(), "GrayUI");
    ASSERT_NE(gray->GetShader(), nullptr);
    EXPECT_EQ(gray->GetShader(), engine::Shader::Find("UI/Gray"));
    EXPECT_FLOAT_EQ(gray->GetFloat("_Amount"), 0.5f);
    EXPECT_EQ(engine::Resources::Load<engine::Material>("Materials/GrayUI"), gray) << "the same object";
    EXPECT_EQ(engine::Resources::LoadShared<engine::Material>("Materials/GrayUI").get(), gray);
    // The kind asked for counts as well as the path: the material already held under this path is
    // not handed out as a TextAsset.
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Materials/GrayUI"), nullptr) << "another kind";
}

TEST_F(BuiltInResourcesTest, MissingBrokenAndOutsidePathsGiveNullWithALogLine) {
    dir.Write("Resources/Materials/Broken.mat", "{not json");
    dir.Write("Outside.mat", "{}");
    // Made before the loads, since it has to be listening when their lines are written.
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<engine::Material>("Materials/None"), nullptr);
    EXPECT_TRUE(log.Contains("no Material at Resources/Materials/None"));
    EXPECT_EQ(engine::Resources::Load<engine::Material>("Materials/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Resources/Materials/Broken"));
    // Outside.mat was written one level above Resources/, so the null comes from the path leaving
    // the folder and not from an absent file.
    EXPECT_EQ(engine::Resources::Load<engine::Material>("../Outside"), nullptr);
    EXPECT_EQ(engine::Resources::LoadShared("MapGridPrefab", engine::AssetKind::GameObject), nullptr);
    EXPECT_TRUE(log.Contains("is not a built-in resource"));
    // A missing resource is looked for again: once it is there it loads.
    dir.Write("Resources/Materials/None.mat", "{}");
    // An empty object is enough for a material: the shader, floats and render queue may all be
    // left out.
    EXPECT_NE(engine::Resources::Load<engine::Material>("Materials/None"), nullptr);
}

TEST_F(BuiltInResourcesTest, AnotherContentRootHasItsOwnResources) {
    dir.Write("Resources/Materials/GrayUI.mat", R"({"shader": "UI/Gray"})");
    engine::test::ScratchDir other;
    other.Write("Resources/Materials/GrayUI.mat", R"({"shader": "UI/Other"})");
    auto* first = engine::Resources::Load<engine::Material>("Materials/GrayUI");
    // Nothing is unloaded between the two loads, so the change of root alone must keep the first
    // GrayUI from answering for the second.
    engine::ContentRoot::SetPath(other.Path());
    auto* second = engine::Resources::Load<engine::Material>("Materials/GrayUI");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->GetShader(), engine::Shader::Find("UI/Other"));
}

TEST_F(BuiltInResourcesTest, ATemplateIsBuiltOnceAsleepAndCopiedAwake) {
    dir.Write("Resources/Boot.prefab", R"({"name": "Boot", "children": [
        {"name": "panel", "active": false, "children": [{"name": "label"}]}]})");
    dir.Write("Resources/Broken.prefab", R"({"name": "Broken", "components": [{"type": "NoSuchType"}]})");
    engine::LogCapture log;
    // A template is made of scene objects, so unlike a material it needs a running player. The
    // failure is not remembered: the same path loads once the player below exists.
    EXPECT_EQ(engine::Resources::Load<engine::GameObject>("Boot"), nullptr) << "no player runs";
    EXPECT_TRUE(log.Contains("no player runs"));
    engine::Player player;
    auto* boot = engine::Resources::Load<engine::GameObject>("Boot");
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(engine::Resources::Load<engine::GameObject>("Boot"), boot) << "the same object";
    // Boot's JSON does not switch it off, so it is inactive only through its parent. That is why a
    // copy, placed outside the holder, is awake without being activated.
    EXPECT_FALSE(boot->ActiveInHierarchy()) << "the template sleeps below its holder";
    // The path leads through "panel", which is itself inactive: Find reaches sleeping objects too.
    engine::Transform* label = boot->GetTransform()->Find("panel/label");
    ASSERT_NE(label, nullptr);
    auto* copy = engine::Object::Instantiate(boot);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_NE(copy->GetTransform()->Find("panel/label"), nullptr);
    EXPECT_EQ(engine::Resources::Load<engine::GameObject>("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Resources/Broken"));
    EXPECT_EQ(engine::Resources::Load<engine::GameObject>("None"), nullptr);
    EXPECT_TRUE(log.Contains("no GameObject at Resources/None"));
    // A destroyed template is built again.
    engine::Object::DestroyImmediate(boot);
    // The new object is not compared with boot, whose freed address could be used again; its child
    // tree shows that it was built whole.
    auto* again = engine::Resources::Load<engine::GameObject>("Boot");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetTransform()->Find("panel/label"), nullptr);
    // Done here and not left to the fixture: the player is a local and ends with this body, before
    // the fixture's destructor runs, and the templates should go while it still exists.
    engine::Resources::UnloadBuiltIn();
}

TEST_F(BuiltInResourcesTest, ARawImageInATemplateTakesABuiltInTexture) {
    // The reader finds component classes by registered name, so this comes before the first load
    // of a template that uses it.
    engine::ComponentTypes::Register<engine::RawImage>("RawImage");
    // Width and height differ, so the height of 3 checked below also shows that they were not
    // swapped.
    const auto png = engine::Texture2D(2, 3).EncodeToPNG();
    dir.Write("Resources/Boot/bg.png",
              std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    // "Boot" is both this template and the folder holding its picture; the two do not clash,
    // because a path is completed with the extension of the kind asked for.
    dir.Write("Resources/Boot.prefab", R"({"name": "Boot", "components": [
        {"type": "RawImage", "texture": "Boot/bg", "raycastTarget": false}]})");
    dir.Write("Resources/Bad.prefab",
              R"({"name": "Bad", "components": [{"type": "RawImage", "texture": 3}]})");
    engine::Player player;
    auto* boot = engine::Resources::Load<engine::GameObject>("Boot");
    ASSERT_NE(boot, nullptr);
    auto* image = boot->GetComponent<engine::RawImage>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->Texture(), nullptr);
    EXPECT_EQ(image->Texture()->Height(), 3);
    EXPECT_EQ(image->Texture(), engine::Resources::LoadShared<engine::Texture2D>("Boot/bg"))
        << "the built-in one";
    EXPECT_FALSE(image->RaycastTarget());
    // Started after the good load, so a line with "texture" can come only from Bad.
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<engine::GameObject>("Bad"), nullptr);
    EXPECT_TRUE(log.Contains("texture"));
    engine::Resources::UnloadBuiltIn();
}

TEST_F(BuiltInResourcesTest, AMeshRendererInATemplateTakesABuiltInMaterial) {
    engine::ComponentTypes::Register<engine::MeshRenderer>("MeshRenderer");
    dir.Write("Resources/Materials/Icon.mat", R"({"shader": "Unlit/Transparent", "renderQueue": 3000})");
    dir.Write("Resources/Item.prefab", R"({"name": "Item", "children": [
        {"name": "Icon", "components": [{"type": "MeshRenderer", "material": "Materials/Icon"}]}]})");
    engine::Player player;
    auto* item = engine::Resources::Load<engine::GameObject>("Item");
    ASSERT_NE(item, nullptr);
    auto* renderer = item->GetTransform()->Find("Icon")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto shared = engine::Resources::LoadShared<engine::Material>("Materials/Icon");
    EXPECT_EQ(renderer->SharedMaterial(), shared) << "the built-in one";
    // A copy's own material is a copy: its render queue leaves the asset's alone.
    engine::GameObject* copy = engine::Object::Instantiate(item);
    // SharedMaterial gives the asset itself, while GetMaterial gives this renderer a material of
    // its own. Setting 3005 on that one must leave 3000 in the asset, which other users of
    // Materials/Icon share.
    const auto own = copy->GetTransform()->Find("Icon")->GetComponent<engine::MeshRenderer>()->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    own->SetRenderQueue(3005);
    EXPECT_EQ(shared->RenderQueue(), 3000);
    engine::LogCapture log;
    // A value that is not text, an empty path and a path with no file: each fails the whole
    // template instead of leaving a renderer without a material.
    for (const char* bad : {R"("material": 3)", R"("material": "")", R"("material": "Materials/None")"}) {
        SCOPED_TRACE(bad);
        dir.Write("Resources/Bad.prefab",
                  std::string(R"({"name": "Bad", "components": [{"type": "MeshRenderer", )") + bad + "}]}");
        // The Item template is dropped here too, so item and renderer are not used from this point
        // on; copy, own and shared still are.
        engine::Resources::UnloadBuiltIn();
        EXPECT_EQ(engine::Resources::Load<engine::GameObject>("Bad"), nullptr);
        EXPECT_TRUE(log.Contains("material"));
    }
    // The copy was made by the test, not by the cache, so the test destroys it while the player
    // runs.
    engine::Object::DestroyImmediate(copy);
    engine::Resources::UnloadBuiltIn();
}

}  // namespace
