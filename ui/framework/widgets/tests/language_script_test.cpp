// The language label at creation against DataManager's language rows, the event-trigger entries
// of MonoExtends called through the trigger, and both from a real Lua VM.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/languageTable.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/framework/widgets/language_script.h"
#include "ui/framework/widgets/mono_extends.h"
#include "ui/framework/widgets/widget_helpers_scripts.h"

namespace {

// Gives each test a language list of two known rows. DataManager is a singleton, so the destructor
// empties the list again to keep the rows from leaking into other tests.
class LanguageScriptTest : public ::testing::Test {
protected:
    LanguageScriptTest() {
        DataManager::Instance().languages = dmtest::ListOf<languageTable>(
            [](languageTable& r) {
                r.Id = 1203;
                r.Desc = "出征";
            },
            [](languageTable& r) {
                // A negative id, so that a label with a minus sign can be shown to resolve to a
                // row and not merely to parse.
                r.Id = -12;
                r.Desc = "minus";
            });
    }
    ~LanguageScriptTest() override { DataManager::Instance().languages = {}; }

    // The label's text after a LanguageScript was created beside it.
    std::string Shown(const std::string& text) {
        engine::GameObject* go = engine::GameObject::Create("Label");
        // The object stays inactive while the label and the script are added, so Awake runs at the
        // activation, with the label present and its text already set.
        go->SetActive(false);
        go->AddComponent<engine::Text>()->SetText(text);
        auto* script = go->AddComponent<LanguageScript>();
        go->SetActive(true);
        EXPECT_EQ(script->text.Get(), go->GetComponent<engine::Text>());
        return go->GetComponent<engine::Text>()->text();
    }

    // As a member, the player exists before the constructor's body runs and outlasts the
    // destructor's body.
    engine::Player player;
};

// Covers each way a text can go. "2147483648" is one past the 32-bit maximum and stays, "1 2"
// stops at the inner blank and stays, and "-" has no digits. "77" does read as an id, so it is
// replaced even though no row has it.
TEST_F(LanguageScriptTest, ANumericTextBecomesItsLocalizedStringOnce) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"1203", "出征"},     {" -12 ", "minus"}, {"+1203", "出征"},
        {"\t1203\n", "出征"}, {"12a", "12a"},     {"", ""},
        {"-", "-"},           {"1 2", "1 2"},     {"2147483648", "2147483648"},
        {"77", "n_77"},  // an unknown id answers what DataManager answers
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.text), c.shown) << "\"" << c.text << "\"";
    // The lowest 32-bit value is written as a subtraction because 2147483648 alone does not fit an
    // int, and the minus would only be applied afterwards.
    EXPECT_EQ(LanguageScript::ParseId("-2147483648"), std::optional<std::int32_t>(-2147483647 - 1));
    EXPECT_EQ(LanguageScript::ParseId("+-1"), std::nullopt);
}

// Awake must return before it reads a label that is not there; the reference then stays null.
TEST_F(LanguageScriptTest, ALabellessObjectAndARedDotDoNothing) {
    engine::GameObject* go = engine::GameObject::Create("Badge");
    auto* script = go->AddComponent<LanguageScript>();
    EXPECT_EQ(script->text.Get(), nullptr);
    EXPECT_NE(go->AddComponent<RedDot>(), nullptr);
}

TEST(MonoExtendsTest, ListenersOfOneKindAccumulateAndGoWithTheTrigger) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("Pic");
    auto* graphic = go->AddComponent<engine::Image>();
    // Switched off first, so that the later check proves AddListerner turned it on.
    graphic->SetRaycastTarget(false);
    std::vector<std::string> calls;
    MonoExtends::AddListerner(graphic, engine::EventTriggerType::PointerClick,
                              [&](engine::BaseEventData&) { calls.push_back("a"); });
    MonoExtends::AddListerner(graphic, engine::EventTriggerType::PointerClick,
                              [&](engine::BaseEventData&) { calls.push_back("b"); });
    MonoExtends::AddListerner(graphic, engine::EventTriggerType::PointerDown,
                              [&](engine::BaseEventData&) { calls.push_back("down"); });
    EXPECT_TRUE(graphic->RaycastTarget());
    auto* trigger = go->GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    // Two entries share the PointerClick kind and are kept apart, not merged.
    EXPECT_EQ(trigger->triggers.size(), 3u);
    engine::PointerEventData data;
    trigger->OnPointerClick(data);
    // The click runs both of its entries in the order they were added and leaves the PointerDown
    // one alone, so "down" is missing.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    MonoExtends::RemoveListerner(graphic);
    EXPECT_FALSE(graphic->RaycastTarget());
    EXPECT_EQ(go->GetComponent<engine::EventTrigger>(), nullptr);
    // The trigger is already gone here, so a repeated removal has to cope with finding none.
    MonoExtends::RemoveListerner(graphic);
    MonoExtends::RemoveListerner(nullptr);
    // The null graphic returns before the trigger is looked up, so the null callback never
    // matters.
    MonoExtends::AddListerner(nullptr, engine::EventTriggerType::Drag, nullptr);

    // Adding the Image alone brought no RectTransform, so the look-up answers null until GetOrAdd
    // makes one. It does not create one itself.
    EXPECT_EQ(MonoExtends::rectTransform(go), nullptr);
    auto* rect = engine::RectTransform::GetOrAdd(go);
    EXPECT_EQ(MonoExtends::rectTransform(go), rect);
    EXPECT_EQ(MonoExtends::rectTransform(graphic), rect);
    // The cast picks an overload; a bare nullptr would fit both the GameObject and the Component
    // version.
    EXPECT_EQ(MonoExtends::rectTransform(static_cast<engine::GameObject*>(nullptr)), nullptr);
}

// Runs the helpers from Lua and checks the effects from C++: script functions must work as event
// callbacks, and a rectangle returned to the script must be accepted by the rebuild.
TEST(MonoExtendsTest, ScriptsAddClickEntriesAndRebuildALayout) {
    engine::Player player;
    lua::LuaEnv env;
    BindWidgetHelperScripts(env.Binder());
    // As the engine's bindings declare them.
    env.Binder().Class<engine::Graphic>().Base<engine::Component>();
    // The chain Image, Graphic, Component is declared so that the image can be passed where
    // AddListerner takes a Graphic.
    env.Binder().Class<engine::Image>().Base<engine::Graphic>();
    engine::GameObject* go = engine::GameObject::Create("Pic");
    auto* graphic = go->AddComponent<engine::Image>();
    engine::RectTransform::GetOrAdd(go)->SetSizeDelta(engine::Vector2{200.0f, 50.0f});
    auto* layout = go->AddComponent<engine::HorizontalLayoutGroup>();
    // The group leaves the child its own width of 20, from which the position checked below
    // follows.
    layout->childControlWidth = false;
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->GetTransform()->SetParent(go->GetTransform(), false);
    engine::RectTransform::GetOrAdd(child)->SetSizeDelta(engine::Vector2{20.0f, 10.0f});
    env.SetGlobal("pic", graphic);
    env.SetGlobal("go", go);
    env.DoString(R"(
clicks = 0
CS.MonoExtends.AddListerner(pic, 4, function(data) clicks = clicks + 1 end)
CS.MonoExtends.AddListerner(pic, 4, function(data) clicks = clicks + 10 end)
CS.MonoExtends.ForceRebuildLayoutImmediate(CS.MonoExtends.rectTransform(go))
)",
                 "extends");
    engine::PointerEventData data;
    go->GetComponent<engine::EventTrigger>()->OnPointerClick(data);
    // The script passes 4 as the event kind, which OnPointerClick answers. 1 + 10 = 11 shows that
    // both functions ran, each once.
    EXPECT_EQ(env.DoString("return clicks", "clicks")[0].As<int>(), 11);
    // Laid out at once: the child is placed at the group's left edge.
    EXPECT_FLOAT_EQ(engine::RectTransform::GetOrAdd(child)->AnchoredPosition().x, 10.0f);
    // No frame has run since the event, so the trigger must be gone as soon as the call returns.
    env.DoString("CS.MonoExtends.RemoveListerner(pic)", "remove");
    EXPECT_EQ(go->GetComponent<engine::EventTrigger>(), nullptr);
}

}  // namespace
