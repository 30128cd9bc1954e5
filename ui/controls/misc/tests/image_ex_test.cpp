// The grey filter through the built-in material, the background picture held only while enabled
// (on a real resource component), and the widget binder's setters of this family.
#include "ui/controls/misc/image_ex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/res_cache_manager.h"
#include "assets/tests/asset_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/io/text_asset.h"
#include "platform/render/material.h"
#include "platform/resource/resources.h"
#include "platform/types/component_types.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "ui/controls/misc/graphics.h"
#include "ui/controls/misc/misc_scripts.h"
#include "util/game_utility_content_links.h"
#include "util/ui_widget.h"

namespace {

class ImageExTest : public asset_test::AssetFixture {
protected:
    ImageExTest() {
        engine::ContentRoot::SetPath(dir.Path());
        // Built-in resources are cached across tests, so they are dropped before this test's own
        // material file is written; a copy loaded earlier could otherwise be served in its place.
        engine::Resources::UnloadBuiltIn();
        dir.Write("Resources/Materials/GrayUI.mat", R"({"shader": "UI/Gray"})");
        dir.Write("Assets/Art/Texture/bg_a.png", asset_test::PngBytes(6, 3));
        Reopen();
        // The prefab test names AutoImageBg as a string in its JSON, so the type has to be
        // registered before that prefab is loaded.
        RegisterMiscControlTypes();
    }
    ~ImageExTest() override {
        // One last frame runs while the sprite link and the content root are still in place; the
        // static settings are undone only after it.
        player.RunFrame();
        GameUtilityContentLinks::SetSpMerizer(nullptr);
        engine::Resources::UnloadBuiltIn();
        engine::ContentRoot::Reset();
    }

    static engine::Image* MakeImage(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::RectTransform::GetOrAdd(go);
        return go->AddComponent<engine::Image>();
    }
    // Loads are answered during later frames, not inside the call that starts them. Three frames
    // give an answer time to arrive before a test looks at the result.
    void Frames() {
        for (int i = 0; i < 3; ++i)
            player.RunFrame();
    }
    // The running total of requests. Tests take it before an action and compare the difference, so
    // earlier loads do not matter.
    int Requests() { return Resource().GetCounts().requests; }
};

TEST_F(ImageExTest, GreyIsTheBuiltInMaterialAndAnyOtherTypeTheDefaultAgain) {
    engine::Image* image = MakeImage("icon");
    Image_EX::SetEff(image, 1);
    ASSERT_TRUE(image->HasOwnMaterial());
    EXPECT_EQ(image->GetMaterial()->Name(), "GrayUI");
    // The same object as the loaded resource, not a copy: grey images share one material, and
    // changing its properties through one image would change the others.
    EXPECT_EQ(image->GetMaterial(), engine::Resources::Load<engine::Material>(Image_EX::kGrayMaterial));
    Image_EX::SetEff(image, 0);
    EXPECT_FALSE(image->HasOwnMaterial()) << "the grey material removed";
    EXPECT_EQ(image->GetMaterial(), engine::Graphic::DefaultGraphicMaterial().get());
    // Grey is set again first, so that the unknown type 7 has something to remove; on an image
    // with the default material the check would prove nothing.
    Image_EX::SetEff(image, ImageFilterType::gray);
    Image_EX::SetEff(image, 7);
    EXPECT_FALSE(image->HasOwnMaterial()) << "an unknown type is none";
    Image_EX::SetEff(nullptr, 1);  // nothing to do

    // Without the material the image keeps the default one, and the absence is told.
    engine::Resources::UnloadBuiltIn();
    std::filesystem::remove(dir.Path() / "Resources/Materials/GrayUI.mat");
    engine::LogCapture log;
    Image_EX::SetEff(image, 1);
    EXPECT_FALSE(image->HasOwnMaterial());
    EXPECT_TRUE(log.Contains("Resources/Materials/GrayUI"));
}

TEST_F(ImageExTest, TheBackgroundIsHeldExactlyWhileEnabled) {
    engine::Image* image = MakeImage("bg");
    engine::GameObject* go = image->GetGameObject();
    // The object is inactive while the component is added and m_image is set, because enabling is
    // what starts the load and the path must be known by then.
    go->SetActive(false);
    auto* bg = go->AddComponent<AutoImageBg>();
    bg->m_image = "Assets/Art/Texture/bg_a.png";
    const int before = Requests();
    go->SetActive(true);
    // The cache entry is taken as soon as the object is enabled, while the sprite appears only
    // after some frames. Disabling clears image sprite, m_spriteBg and cache together.
    EXPECT_NE(bg->cache, nullptr);
    Frames();
    ASSERT_NE(image->Sprite(), nullptr);
    // The picture was written as 6 by 3 pixels, so a width of 6 shows that this very file was
    // loaded.
    EXPECT_EQ(image->Sprite()->GetRect().width, 6.0f);
    EXPECT_EQ(bg->m_spriteBg, image->Sprite());
    EXPECT_EQ(bg->CurImage(), image);
    go->SetActive(false);
    EXPECT_EQ(image->Sprite(), nullptr);
    EXPECT_EQ(bg->m_spriteBg, nullptr);
    EXPECT_EQ(bg->cache, nullptr) << "given back";
    // Enabled again: loaded again (from the shared cache while it keeps it).
    go->SetActive(true);
    Frames();
    EXPECT_NE(image->Sprite(), nullptr);
    EXPECT_GE(Requests() - before, 1);
    // Disabled before the answer: the answer is not put on the image.
    go->SetActive(false);
    go->SetActive(true);
    // The object is switched off again before any frame has run, so a pending answer meets a
    // disabled component. The frames that follow give it the chance to arrive and be ignored.
    go->SetActive(false);
    Frames();
    EXPECT_EQ(image->Sprite(), nullptr);
}

TEST_F(ImageExTest, ADisabledImageLoadsNothingAndAFailedPictureIsTriedAgainOnTheNextEnable) {
    engine::Image* image = MakeImage("bg");
    engine::GameObject* go = image->GetGameObject();
    go->SetActive(false);
    auto* bg = go->AddComponent<AutoImageBg>();
    bg->m_image = "Assets/Art/Texture/missing.png";
    // Only the image component is disabled here while its object becomes active, which must be
    // enough to prevent the load.
    image->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(bg->cache, nullptr) << "the image is disabled";
    go->SetActive(false);
    image->SetEnabled(true);
    // Counted from here, so the enable with the disabled image is left out. Of the two requests
    // expected at the end, one belongs to the failed load and one to the retry.
    const int before = Requests();
    go->SetActive(true);
    Frames();
    EXPECT_EQ(image->Sprite(), nullptr);
    EXPECT_EQ(bg->m_spriteBg, nullptr);
    go->SetActive(false);
    // The file is created while the object is inactive, so only the next enable can pick it up. A
    // failure remembered from the first attempt would leave the image empty.
    dir.Write("Assets/Art/Texture/missing.png", asset_test::PngBytes(2, 2));
    go->SetActive(true);
    Frames();
    EXPECT_NE(image->Sprite(), nullptr) << "tried again";
    EXPECT_EQ(Requests() - before, 2);
}

// Answers inside the call itself and reports true, so a test can check the image straight away
// without running frames. The requested addresses are kept in order.
class OneSpriteMerizer : public ISpriteMerizer {
public:
    bool TryGetValue(std::string_view url, SpriteCallback callback) override {
        asked.emplace_back(url);
        callback(sprite);
        return true;
    }
    std::shared_ptr<engine::Sprite> sprite;
    std::vector<std::string> asked;
};

TEST_F(ImageExTest, TheWidgetSettersReachTheirComponentsAndRefuseAWrongKey) {
    engine::GameObject* go = engine::GameObject::Create("Cell");
    auto* widget = go->AddComponent<UIWidget>();
    engine::Image* icon = MakeImage("icon");
    auto* nine = icon->GetGameObject()->AddComponent<ImageScale9>();
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    // The two sprites look alike but are separate objects, and the checks compare pointers, so
    // they still tell which index was chosen.
    for (int i = 0; i < 2; ++i)
        nine->sprites.push_back(engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}));
    // Keys follow the order of binding, starting at 0. The calls below depend on it: the image is
    // key 0 and the ImageScale9 is key 1.
    widget->Bind(icon);  // 0
    widget->Bind(nine);  // 1
    UIWidgetImageSetters::SetSprite9(widget, 1, 1);
    EXPECT_EQ(icon->Sprite(), nine->sprites[1]);
    UIWidgetImageSetters::SetImageFilter(widget, 0, 1);
    ASSERT_TRUE(icon->HasOwnMaterial());
    EXPECT_EQ(icon->GetMaterial()->Name(), "GrayUI");
    // Both keys exist but lead to the other kind of component: 0 is not an ImageScale9 and 1 is
    // not an image. The setters must throw instead of ignoring the mismatch.
    EXPECT_THROW(UIWidgetImageSetters::SetSprite9(widget, 0, 0), UIWidgetException);
    EXPECT_THROW(UIWidgetImageSetters::SetImageFilter(widget, 1, 0), UIWidgetException);

    auto merizer = std::make_shared<OneSpriteMerizer>();
    merizer->sprite = nine->sprites[0];
    GameUtilityContentLinks::SetSpMerizer(merizer);
    // Disabled beforehand to show that delivering a remote sprite also switches the image back on.
    // The image holds sprite 1 at this point, so the change to sprite 0 is visible.
    icon->SetEnabled(false);
    UIWidgetImageSetters::SetRemoteSprite(widget, 0, "http://127.0.0.1/head.png");
    EXPECT_EQ(merizer->asked, (std::vector<std::string>{"http://127.0.0.1/head.png"}));
    EXPECT_EQ(icon->Sprite(), nine->sprites[0]);
    EXPECT_TRUE(icon->Enabled());

    // The same through the scripts.
    lua::LuaEnv env;
    // The widget methods and the control functions are bound before any script uses them; the
    // script below calls the setters as methods of w itself.
    UIWidget::BindScript(env.Binder());
    BindMiscControlScripts(env.Binder());
    env.SetGlobal("w", widget);
    env.DoString("w:SetImageFilter(0, 0)\nw:SetSprite9(1, 0)", "setters");
    EXPECT_FALSE(icon->HasOwnMaterial());
    EXPECT_EQ(icon->Sprite(), nine->sprites[0]);
    // A C++ exception thrown by a setter must come back out of DoString as an error to the caller,
    // not get lost inside the script.
    EXPECT_THROW(env.DoString("w:SetSprite9(0, 0)", "setters"), std::exception);
    env.SetGlobal("icon", icon);
    env.DoString("CS.Image_EX.SetEff(icon, 1)", "setters");
    ASSERT_TRUE(icon->HasOwnMaterial());
    EXPECT_EQ(icon->GetMaterial()->Name(), "GrayUI");
}

TEST_F(ImageExTest, TheScriptsSeeTheBackgroundsProperties) {
    engine::Image* image = MakeImage("bg");
    // The object is never activated in this test, so no picture is loaded. CurImage must still
    // find the image next to the component.
    image->GetGameObject()->SetActive(false);
    auto* bg = image->GetGameObject()->AddComponent<AutoImageBg>();
    bg->m_image = "Assets/Art/Texture/bg_a.png";
    lua::LuaEnv env;
    BindMiscControlScripts(env.Binder());
    env.SetGlobal("bg", bg);
    // The first assertions fix the defaults: IsHideUnload is true and IsShowImage is false. Both
    // are then flipped by the script, and the checks after it read the new values on the C++ side.
    env.DoString(R"(
        assert(bg.IsHideUnload == true and bg.IsShowImage == false)
        assert(bg.imagePath == 'Assets/Art/Texture/bg_a.png')
        bg.IsHideUnload = false
        bg.IsShowImage = true
        assert(bg.CurImage ~= nil)
    )",
                 "background");
    EXPECT_FALSE(bg->IsHideUnload());
    EXPECT_TRUE(bg->IsShowImage);
    EXPECT_THROW(env.DoString("bg.imagePath = 'x'", "background"), std::exception) << "read only";
}

TEST_F(ImageExTest, ATemplateSetsTheBackgroundsFieldsAndItLoadsWhenShown) {
    // The two flags are given the opposite of their defaults, so the checks below can tell a value
    // read from the prefab from an untouched field.
    dir.Write("Assets/Art/Prefab/UI/Bg.prefab",
              R"({"name": "Bg", "components": [{"type": "RectTransform"}, {"type": "Image"},
                  {"type": "AutoImageBg", "m_image": "Assets/Art/Texture/bg_a.png", "m_guid": "g1",
                   "m_isHideUnload": false, "IsShowImage": true}]})");
    Reopen();
    engine::GameObject* made = nullptr;
    // The callback writes through a reference to the local variable made, which works because the
    // frames that deliver the answer run inside this function. A failed load reports its name and
    // message as a test failure.
    Resource().LoadAsset("Assets/Art/Prefab/UI/Bg.prefab",
                         {[&made](const std::string&, engine::Object* asset, float, const std::any&) {
                              // The loaded asset serves only as the template; the checks use the
                              // instantiated copy.
                              made = engine::Object::Instantiate(dynamic_cast<engine::GameObject*>(asset));
                          },
                          [](const std::string& name, engine::LoadResourceStatus, const std::string& message,
                             const std::any&) { ADD_FAILURE() << name << ": " << message; }});
    Frames();
    ASSERT_NE(made, nullptr);
    auto* bg = made->GetComponent<AutoImageBg>();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->imagePath(), "Assets/Art/Texture/bg_a.png");
    EXPECT_EQ(bg->m_guid, "g1");
    EXPECT_FALSE(bg->IsHideUnload());
    EXPECT_TRUE(bg->IsShowImage);
    // A second wait is needed: the first one covers the prefab, and the picture is requested only
    // once the copy made from it is enabled.
    Frames();
    ASSERT_NE(bg->CurImage(), nullptr);
    EXPECT_NE(bg->CurImage()->Sprite(), nullptr) << "loaded once the copy was enabled";
}

}  // namespace
