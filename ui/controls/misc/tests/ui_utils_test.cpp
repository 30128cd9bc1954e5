/*
 * Covers the small UI helpers: activation and button captions, the size-following component, the
 * toggle script, and the same helpers called from Lua. The component test needs a player frame to
 * run Update, whereas the toggle method is called directly. The Lua test binds the helpers into
 * the environment before any script names them.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/controls/misc/ui_expand_size.h"
#include "ui/controls/misc/ui_utils.h"

namespace {

TEST(UIUtilsTest, ActivationIsNullSafeAndCaptionsComeFromTheFirstLabelBelow) {
    engine::Player player;
    // The casts choose between the GameObject and Component overloads, since a bare nullptr would
    // fit both pointer types. Both calls must return without effect.
    UIUtils::SetActive(static_cast<engine::GameObject*>(nullptr), true);
    UIUtils::SetActive(static_cast<engine::Component*>(nullptr), true);
    engine::GameObject* go = engine::GameObject::Create("Btn");
    auto* button = go->AddComponent<engine::Button>();
    // With no label below the button, reading gives an empty string and writing is dropped. The
    // same calls work once a Text child exists.
    EXPECT_EQ(UIUtils::GetButtonText(button), "");
    UIUtils::SetButtonText(button, "ignored");
    engine::GameObject* labelObject = engine::GameObject::Create("Label");
    labelObject->GetTransform()->SetParent(go->GetTransform(), false);
    auto* label = labelObject->AddComponent<engine::Text>();
    UIUtils::SetButtonText(button, "OK");
    EXPECT_EQ(label->text(), "OK");
    EXPECT_EQ(UIUtils::GetButtonText(button), "OK");
    UIUtils::SetActive(button, false);
    EXPECT_FALSE(go->ActiveSelf());
    // White against GREY_COLOR has to come out as 1, so full white keeps full brightness.
    EXPECT_FLOAT_EQ(UIExUtil::ColorDot(engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, UIExUtil::GREY_COLOR), 1.0f);
}

TEST(UIUtilsTest, ExpandSizeFollowsTheBaseOnTheChosenAxesAndTheToggleHidesItsObject) {
    engine::Player player;
    engine::GameObject* baseObject = engine::GameObject::Create("Base");
    auto* base = engine::RectTransform::GetOrAdd(baseObject);
    base->SetSizeDelta(engine::Vector2{100.0f, 40.0f});
    engine::GameObject* go = engine::GameObject::Create("Frame");
    auto* own = engine::RectTransform::GetOrAdd(go);
    own->SetSizeDelta(engine::Vector2{5.0f, 6.0f});
    auto* expand = go->AddComponent<UIExpandSize>();
    expand->base_transform = base;
    expand->expend_width = true;
    expand->expend_width_value = 20.0f;
    // Running a frame triggers Update, which reads the fields set above. Width becomes 100 + 20 =
    // 120, while height stays 6 because its flag is still off, even though the base is 40 high.
    player.RunFrame();
    EXPECT_EQ(own->SizeDelta().x, 120.0f);
    EXPECT_EQ(own->SizeDelta().y, 6.0f);
    auto* opposite = go->AddComponent<GameObjectScript>();
    opposite->ToggleValueChangeOpposite(true);
    EXPECT_FALSE(go->ActiveSelf());
    // The script sits on the object it has just hidden; a direct method call still reaches it
    // there and shows the object again.
    opposite->ToggleValueChangeOpposite(false);
    EXPECT_TRUE(go->ActiveSelf());
}

}  // namespace

#include "platform/ui/slider.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/misc/misc_scripts.h"

namespace {

TEST(MiscControlScriptsTest, TheHelpersAnswerUnderCS) {
    engine::Player player;
    lua::LuaEnv env;
    BindMiscControlScripts(env.Binder());
    auto* slider = engine::GameObject::Create("Hp")->AddComponent<engine::Slider>();
    env.SetGlobal("slider", slider);
    // The second call passes its own accuracy of 0.1. Moving from 0.5 to 0.55 is a change of 0.05,
    // below that limit, so the slider stays at 0.5. The first call leaves the argument out and
    // relies on the default.
    env.DoString("CS.UIFix.SetSliderValue(slider, 0.5) CS.UIFix.SetSliderValue(slider, 0.55, 0.1)", "fix");
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(env.DoString("return CS.UIExUtil.RATIO_UPPER", "ratio")[0].As<float>(), 0.9f);
    env.SetGlobal("go", slider->GetGameObject());
    env.DoString("CS.UIUtils.SetActive(go, false)", "active");
    EXPECT_FALSE(slider->GetGameObject()->ActiveSelf());
}

}  // namespace
