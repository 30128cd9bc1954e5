// The engine's UI input as the scripts see it, on a real Lua VM: the pointer event record's
// fields, the scroll view's position and its change event, the input field's focus.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "script/bindings/tests/binding_fixture.h"

namespace {

// Two modules are bound on the one VM, and player is already alive when the constructor body binds
// them.
class UiEventsBindingTest : public bindings_test::BindingTest {
public:
    UiEventsBindingTest() {
        ScriptBindings::BindProto(env.Binder());
        ScriptBindings::BindUiEvents(env.Binder());
    }
    engine::Player player;
};

// The record lives on the C++ stack and Lua is given its address. That is why e:Use() and the
// clickCount write at the end can be checked on data itself.
TEST_F(UiEventsBindingTest, APointerEventShowsWhereAndHowOftenItWasPressed) {
    engine::PointerEventData data;
    data.pointerId = 3;
    data.position = engine::Vector2{120.0f, 45.5f};
    data.delta = engine::Vector2{-2.0f, 1.0f};
    data.pressPosition = engine::Vector2{100.0f, 40.0f};
    data.clickCount = 2;
    data.button = engine::PointerEventData::InputButton::Right;
    env.SetGlobal("e", &data);
    // Float fields print with a decimal part ("120.0") and integer fields without, so the texts
    // also check the number type. The button arrives as its numeric value, and an unknown field
    // reads as nil instead of raising.
    Run({{"e.pointerId", "3"},
         {"e.position.x", "120.0"},
         {"e.position.y", "45.5"},
         {"e.delta.x", "-2.0"},
         {"e.pressPosition.y", "40.0"},
         {"e.clickCount", "2"},
         {"e.button", "1"},
         {"e.used", "false"},
         {"e.nothing", "nil"}});
    env.DoString("e:Use() e.clickCount = 1", "change");
    EXPECT_TRUE(data.used());
    EXPECT_EQ(data.clickCount, 1);
}

// The content is 300 high in a view of 100, which leaves 200 units to scroll. Without such an
// excess there would be no range in which 0.25 could be a position.
TEST_F(UiEventsBindingTest, AScrollViewIsMovedAndHeardFromTheScripts) {
    engine::GameObject* view = engine::GameObject::Create("View");
    engine::RectTransform::GetOrAdd(view)->SetSizeDelta(engine::Vector2{100.0f, 100.0f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* inside = engine::GameObject::Create("Content");
    inside->GetTransform()->SetParent(view->GetTransform(), false);
    engine::RectTransform* content = engine::RectTransform::GetOrAdd(inside);
    content->SetSizeDelta(engine::Vector2{100.0f, 300.0f});
    env.SetGlobal("scroll", scroll);
    env.SetGlobal("rect", content);
    // The order matters: the content must be set before a position can mean anything, and the
    // listener added before the move it should hear. The single entry in heard shows that setting
    // the content or adding the listener raised no event of its own.
    env.DoString(R"(
        heard = {}
        scroll.content = rect
        scroll.onValueChanged:Add(function(p) heard[#heard + 1] = p.y end)
        scroll.verticalNormalizedPosition = 0.25
    )",
                 "scroll");
    EXPECT_EQ(scroll->content.Get(), content);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
    Run({{"#heard", "1"}, {"heard[1]", "0.25"}, {"scroll.vertical", "true"}});
}

// No frame is run in this test, so focus has to change within the calls themselves.
TEST_F(UiEventsBindingTest, AnInputFieldTakesAndDropsTheFocus) {
    auto* field = engine::GameObject::Create("Field")->AddComponent<engine::InputField>();
    std::vector<std::string> ends;
    // The listener holds ends by reference, so ends must stay alive for as long as the field can
    // still raise onEndEdit.
    field->onEndEdit.AddListener(engine::Unowned([&ends](const std::string& text) { ends.push_back(text); }));
    env.SetGlobal("field", field);
    env.DoString("field.text = 'hi' field:ActivateInputField()", "focus");
    EXPECT_TRUE(field->isFocused());
    Run({{"field.isFocused", "true"}, {"field.text", "hi"}});
    env.DoString("field:DeactivateInputField()", "leave");
    // Comparing the whole vector checks two things: the text passed on is the one set from Lua,
    // and leaving the field reports it exactly once.
    EXPECT_EQ(ends, std::vector<std::string>{"hi"});
}

}  // namespace
