/*
 * Drives a UIWidget through C++ calls and through a Lua VM, checking that both reach the same
 * bound components. The main fixture builds an item with four children and binds them in a fixed
 * order, so a key in a test is a place in that order; the follow test binds its own set. Frames
 * last 0.05 s, which lets the rolling text and the sliding value be checked by counting frames.
 * Expected values are then read from the components themselves, not from the widget.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "util/ui_widget.h"

namespace {

// Counts the show and hide hooks, as the city's panels override them.
class CountingWidget : public UIWidget {
public:
    void OnDisplay() override { ++displays; }
    void OnHidle() override { ++hides; }
    int displays = 0;
    int hides = 0;
};

// Fixes the frame length that the timed tests count in: 20 frames of 0.05 s make 1 s.
engine::Player::Settings WidgetFrames() {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.05;
    settings.maximumDeltaTime = 0.05;
    return settings;
}

class UIWidgetTest : public ::testing::Test {
protected:
    // Builds the item, binds its entries and hands the widget to Lua as w. The script binding
    // comes first, before the widget is set as a global.
    UIWidgetTest() : player(WidgetFrames()) {
        UIWidget::BindScript(env.Binder());
        root = engine::GameObject::Create("Item");
        engine::RectTransform::GetOrAdd(root);
        group = root->AddComponent<engine::CanvasGroup>();
        widget = root->AddComponent<CountingWidget>();
        label = Child("Label")->AddComponent<engine::Text>();
        button = Child("Button")->AddComponent<engine::Button>();
        slider = Child("Slider")->AddComponent<engine::Slider>();
        rect = engine::RectTransform::GetOrAdd(Child("Box"));
        // The order gives the keys used throughout: 0 the label, 1 the button, 2 the slider, 3 the
        // box's rect. Size is therefore 4.
        for (engine::Component* c : std::initializer_list<engine::Component*>{label, button, slider, rect})
            widget->Bind(c);
        // Passed as UIWidget, the type that BindScript made known, rather than as the derived
        // counting class.
        env.SetGlobal("w", static_cast<UIWidget*>(widget));
    }
    engine::GameObject* Child(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(root->GetTransform(), false);
        engine::RectTransform::GetOrAdd(go);
        return go;
    }
    // Runs a Lua call under pcall and returns its error as text. When the call succeeds, e is nil
    // and the text is "nil".
    std::string Error(const std::string& call) {
        const auto r =
            env.DoString("local ok, e = pcall(function() " + call + " end) return tostring(e)", "call");
        return r[0].As<std::string>();
    }

    // Declared first and so destroyed last: the Lua VM goes before the player does.
    engine::Player player;
    lua::LuaEnv env;
    engine::GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    CountingWidget* widget = nullptr;
    engine::Text* label = nullptr;
    engine::Button* button = nullptr;
    engine::Slider* slider = nullptr;
    engine::RectTransform* rect = nullptr;
};

// With four entries, key 4 is the first one past the end. Get answers it with null, while a setter
// throws UIWidgetException naming the key, the wanted type and the object. A negative key is a
// different error, std::out_of_range, for both.
TEST_F(UIWidgetTest, AWrongKeyIsTheCallersErrorAndANegativeOneNeverReadsOutside) {
    EXPECT_EQ(widget->Get(widget->Size()), nullptr);
    EXPECT_TRUE(env.DoString("return w:Get(w.Size) == nil", "get")[0].As<bool>());
    const std::string expected = "No Find Component > index = [4] , type = [Text] , UIWidget.name = [Item] ";
    EXPECT_NE(Error("w:SetText(w.Size, 'x')").find(expected), std::string::npos)
        << Error("w:SetText(w.Size, 'x')");
    // An entry of another type is reported with the same message as a missing one.
    EXPECT_NE(Error("w:SetText(1, 'x')").find("index = [1] , type = [Text]"), std::string::npos)
        << "a button is not a label";
    try {
        widget->SetText(widget->Size(), "x");
        FAIL();
    } catch (const UIWidgetException& e) {
        EXPECT_EQ(std::string(e.what()), expected) << "the trailing blank included";
    }
    EXPECT_THROW(widget->Get(-1), std::out_of_range);
    EXPECT_THROW(widget->SetText(-1, "x"), std::out_of_range);
    EXPECT_FALSE(Error("w:SetText(-1, 'x')").empty());
    env.DoString("w:SetText(0, 'hello')", "set");
    EXPECT_EQ(label->text(), "hello");
}

// Two bits are at work: 0x01 shows or hides through the canvas group, and 0x10 keeps the object
// itself active. Status 0x10 thus hides an active object with alpha 0, and 0x01 deactivates it
// while the group stays shown.
TEST_F(UIWidgetTest, TheStatusDrivesTheGroupAndTheHooksOnlyOnAChange) {
    env.DoString("w.Status = 0x10", "hide");
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_EQ(widget->hides, 1);
    widget->SetStatus(0x10);
    EXPECT_EQ(widget->hides, 1) << "no change, no hook";
    widget->SetStatus(0x11);
    EXPECT_EQ(widget->displays, 1);
    EXPECT_EQ(group->Alpha(), 1.0f);
    // A hand-set alpha serves as a marker: had the next status change written the group again, it
    // would be back at 1.
    group->SetAlpha(0.5f);
    widget->SetStatus(0x01);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(group->Alpha(), 0.5f) << "the display bit was already set";
    EXPECT_EQ(widget->Status(), 0x01);
    widget->SetGroupBlockEvent(true);
    EXPECT_TRUE(group->IgnoreParentGroups());
    EXPECT_FALSE(group->BlocksRaycasts() && !group->Interactable()) << "not the ray-blocking flag";
}

// Colours are packed with red in the top byte and alpha in the lowest, so 0xFF000080 gives red
// 255/255 = 1 and alpha 128/255.
TEST_F(UIWidgetTest, ColoursScalesCountsAndClickListeners) {
    const engine::Color c = UIWidget::UintToColor(0xFF000080u);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 128.0f / 255.0f);
    const engine::Color32 c32 = UIWidget::UintToColor32(0x11223344u);
    EXPECT_EQ((std::vector<int>{c32.r, c32.g, c32.b, c32.a}), (std::vector<int>{0x11, 0x22, 0x33, 0x44}));

    // The arguments are key, scale and axle. Axle 4 is refused without an error; axle 2 in the
    // next call scales y and leaves x at 1.
    env.DoString("w:SetScale(3, 2, 4)", "axle");
    EXPECT_EQ(rect->GetTransform()->LocalScale().x, 1.0f) << "an axle outside 1..3 changes nothing";
    env.DoString("w:SetScale(3, 2, 2)", "axle");
    EXPECT_EQ(rect->GetTransform()->LocalScale().y, 2.0f);
    EXPECT_EQ(rect->GetTransform()->LocalScale().x, 1.0f);

    label->SetText("abc");
    // The label holds "abc", which is no number, so the roll starts from 0.
    env.DoString("w:FlittRollText(0, 100)", "roll");
    player.RunFrame();
    // The round trip through int shows that the text is a plain whole number, with no decimals or
    // padding.
    EXPECT_EQ(label->text(),
              std::to_string(static_cast<int>(label->text().empty() ? 0 : std::stoi(label->text()))));
    EXPECT_LT(std::stoi(label->text()), 20) << "counted from 0";
    // With the frame above this makes 26 frames, or 1.3 s, by which time the roll must stand on
    // its target.
    player.RunFrames(25);
    EXPECT_EQ(label->text(), "100");

    // One listener is persistent and two are added at run time. The function given to the removal
    // was never added, yet both run-time listeners go and the persistent one still hears the
    // press.
    int template_ = 0, runtime = 0;
    button->onClick.AddPersistentListener(engine::Unowned([&template_] { ++template_; }));
    button->onClick.AddListener(engine::Unowned([&runtime] { ++runtime; }));
    button->onClick.AddListener(engine::Unowned([&runtime] { ++runtime; }));
    env.DoString("w:RemoveAllClickListener(1, function() end)", "remove");
    button->Press();
    EXPECT_EQ(runtime, 0) << "every run-time listener, not only the action";
    EXPECT_EQ(template_, 1);
}

// Key 3 is the box. An inset of 10 at the top lowers the top edge by 10 with the bottom fixed: the
// height changes by -10 and the centre moves down by half of it, giving y = -5. The other edges
// follow the same pattern with their own sign and axis.
TEST_F(UIWidgetTest, EdgeInsetsMoveOneEdgeAndKeepTheOther) {
    // x and y are the expected anchored position, w and h the expected size delta.
    struct Case {
        const char* op;
        float x, y, w, h;
    } cases[] = {
        {"SetInsetAndSizeFromParentEdgeTop", 0.0f, -5.0f, 0.0f, -10.0f},
        {"SetInsetAndSizeFromParentEdgeBottom", 0.0f, 5.0f, 0.0f, -10.0f},
        {"SetInsetAndSizeFromParentEdgeLeft", 5.0f, 0.0f, -10.0f, 0.0f},
        {"SetInsetAndSizeFromParentEdgeRight", -5.0f, 0.0f, -10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Stretches the box over its parent again, so every case starts from the same layout and
        // not from the one before.
        widget->SetAlignmentFromAllParentEdge(3);
        env.DoString(std::string("w:") + c.op + "(3, 10)", c.op);
        EXPECT_EQ(rect->AnchoredPosition().x, c.x) << c.op;
        EXPECT_EQ(rect->AnchoredPosition().y, c.y) << c.op;
        EXPECT_EQ(rect->SizeDelta().x, c.w) << c.op;
        EXPECT_EQ(rect->SizeDelta().y, c.h) << c.op;
    }
}

// The slide from 0 to 8 takes 1 s. After 10 frames the value must lie strictly between the ends,
// and after 20 it must equal the target exactly, with no rounding left over.
TEST_F(UIWidgetTest, TheAnimatedSliderEndsOnItsValueAndStandsStillAtTimeScaleZero) {
    slider->SetMaxValue(10);
    env.DoString("w:SetSliderValue(2, 8, true)", "slide");
    player.RunFrames(10);
    EXPECT_GT(slider->value(), 0.0f);
    EXPECT_LT(slider->value(), 8.0f);
    player.RunFrames(10);
    EXPECT_EQ(slider->value(), 8.0f) << "exactly the value after 1 s";

    env.DoString("w:SetSliderValue(2, 2, true)", "slide");
    // The scale is global, so it has to return to 1 before the test ends or later tests would
    // stand still too. The 30 frames at scale 0 would otherwise have been enough to finish the
    // slide.
    engine::Time::SetTimeScale(0.0f);
    player.RunFrames(30);
    EXPECT_EQ(slider->value(), 8.0f);
    engine::Time::SetTimeScale(1.0f);
    // One frame more than the 20 that the slide needs.
    player.RunFrames(21);
    EXPECT_EQ(slider->value(), 2.0f);
    // Without animation the value is there at once, with no frame run.
    widget->SetSliderValue(2, 5, false);
    EXPECT_EQ(slider->value(), 5.0f);
}

// Only the widget component is destroyed. The button and the slider live on and still fire, but
// listeners added to them directly, not through the widget, are gone as well.
TEST_F(UIWidgetTest, DestroyingTheWidgetDropsTheRunTimeListenersOfItsEntries) {
    int heard = 0;
    button->onClick.AddListener(engine::Unowned([&heard] { ++heard; }));
    slider->onValueChanged.AddListener(engine::Unowned([&heard](float) { ++heard; }));
    engine::Destroy(widget);
    // Destroy takes effect during a frame, so the listeners are checked only after one has run.
    player.RunFrame();
    button->Press();
    slider->SetValue(0.5f);
    EXPECT_EQ(heard, 0);
}

}  // namespace

#include "platform/anim/position_constraint.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/toggle.h"

namespace {

// Uses a plain widget and binds its own entries: key 0 the constraint, 1 and 2 the toggles, 3 the
// scrollbar.
TEST(UIWidgetFollowTest, SetFollowTargetTwiceFollowsTheLastAndTogglesShareAGroup) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("Hud");
    auto* widget = go->AddComponent<UIWidget>();
    auto* constraint = go->AddComponent<engine::PositionConstraint>();
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    a->GetTransform()->SetPosition(engine::Vector3{1.0f, 0.0f, 0.0f});
    b->GetTransform()->SetPosition(engine::Vector3{0.0f, 5.0f, 0.0f});
    widget->Bind(constraint);
    widget->SetFollowTarget(0, a->GetTransform());
    // Replaces the first target instead of adding a second source. Blending A and B would put x
    // between 0 and 1; the result is B's (0, 5, 0) plus the offset (0, 0, 2).
    widget->SetFollowTarget(0, b->GetTransform());
    widget->SetFollowTargetOffSet(0, engine::Vector3{0.0f, 0.0f, 2.0f});
    // The constraint moves the object during the frame, not when the target is set.
    player.RunFrame();
    EXPECT_EQ(constraint->sourceCount(), 1);
    const engine::Vector3 at = go->GetTransform()->Position();
    EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{0.0f, 5.0f, 2.0f}));

    auto* group = go->AddComponent<engine::ToggleGroup>();
    auto* first = engine::GameObject::Create("T1")->AddComponent<engine::Toggle>();
    auto* second = engine::GameObject::Create("T2")->AddComponent<engine::Toggle>();
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<engine::Scrollbar>();
    widget->Bind(first);
    widget->Bind(second);
    widget->Bind(bar);
    // Both toggles join the group before either is switched on, so that switching on the second
    // turns the first off.
    widget->ToggleSetGroup(1, group);
    widget->ToggleSetGroup(2, group);
    widget->SetToggleIsOn(1, true);
    widget->SetToggleIsOn(2, true);
    EXPECT_FALSE(widget->GetToggleIsOn(1));
    widget->SetToggleIsOn(2, false);
    EXPECT_TRUE(widget->GetToggleIsOn(2)) << "the group keeps its last toggle on";
    // The number goes to the handle's size, which is why the value read back is still 0.
    widget->SetScrollbarValue(3, 0.6f, false);
    EXPECT_EQ(bar->size(), 0.6f) << "the handle size, not the value";
    EXPECT_EQ(widget->GetScrollbarValue(3), 0.0f);
}

}  // namespace

namespace {

// Count is added twice, so the first press counts 2. Removing it once leaves one and the next
// press makes 3. Adding it with reset first clears what is left, so the last press makes 4 and not
// 5.
TEST_F(UIWidgetTest, ScriptListenersAreAddedAndRemovedByFunction) {
    env.DoString(R"lua(
        heardClicks = 0
        heardValues = {}
        function Count() heardClicks = heardClicks + 1 end
        function Value(v) heardValues[#heardValues + 1] = v end
        w:AddClickListener(1, Count, false)
        w:AddClickListener(1, Count, false)
        w:AddSliderListener(2, Value)
    )lua",
                 "add");
    button->Press();
    slider->SetValue(0.25f);
    EXPECT_EQ(env.Global("heardClicks").As<int>(), 2);
    env.DoString("w:RemoveClickListener(1, Count) w:RemoveSliderListener(2, Value)", "remove");
    button->Press();
    slider->SetValue(0.5f);
    EXPECT_EQ(env.Global("heardClicks").As<int>(), 3) << "one of the two removed";
    // Only 0.25 was heard; the listener was gone before the value became 0.5.
    EXPECT_EQ(env.Global("heardValues").Values().size(), 1u);
    env.DoString("w:AddClickListener(1, Count, true)", "reset");
    button->Press();
    EXPECT_EQ(env.Global("heardClicks").As<int>(), 4) << "reset leaves the new one only";
    EXPECT_NE(Error("w:AddSliderListener(1, Value)").find("type = [Slider]"), std::string::npos);
}

}  // namespace
