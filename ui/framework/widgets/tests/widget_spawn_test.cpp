// Widget copies: the spawner's queue and its load by path over a real resource component, the
// group's 1-based positions, the creation messages, and both from a real Lua VM.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/framework/widgets/widget_helpers_scripts.h"
#include "ui/framework/widgets/widget_spawn.h"
#include "ui/framework/windows/tests/window_fixture.h"
#include "util/ui_widget.h"

namespace {

// Supplies an inactive template with a known size and local position, so a test can tell what a
// copy took over from it.
class WidgetSpawnTest : public window_test::WindowFixture {
protected:
    WidgetSpawnTest() {
        // The fixture is built anew for every test, but a static is initialised once per process,
        // so the type is registered a single time. The comma expression merely turns the call into
        // a value.
        static const bool registered = (engine::ComponentTypes::Register<UIWidget>("UIWidget"), true);
        (void)registered;
        cell = engine::GameObject::Create("Cell");
        engine::RectTransform::GetOrAdd(cell)->SetSizeDelta(engine::Vector2{40.0f, 20.0f});
        cell->GetTransform()->SetLocalPosition(engine::Vector3{3.0f, 4.0f, 0.0f});
        cell->AddComponent<UIWidget>();
        // Copies of an inactive template start inactive as well, which the tests rely on.
        cell->SetActive(false);
    }
    // A spawner (or group) under "List" with the template set before it wakes.
    template <class T>
    T* Make(engine::GameObject* prefab) {
        engine::GameObject* go = engine::GameObject::Create("List");
        // On an active object the component would wake inside AddComponent, while prefab is still
        // null, and would report a missing template.
        go->SetActive(false);
        T* made = go->AddComponent<T>();
        made->prefab = prefab;
        go->SetActive(true);
        return made;
    }

    engine::GameObject* cell = nullptr;
    engine::LogCapture logs;
};

// Get takes a waiting widget from the queue first and copies the template only when none is left.
// Return deactivates the widget and puts it into the queue.
TEST_F(WidgetSpawnTest, AReturnedWidgetComesBackInactiveAndTheNextGetMakesANewCopy) {
    auto* spawn = Make<WidgetSpawn>(cell);
    UIWidget* first = spawn->Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetGameObject(), cell);
    EXPECT_EQ(first->GetTransform()->Parent(), spawn->GetTransform());
    EXPECT_EQ(first->GetTransform()->LocalPosition().x, 3.0f) << "the template's local values";
    // Switched on first, so that the inactive state seen below must come from Return.
    first->GetGameObject()->SetActive(true);
    spawn->Return(first);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(spawn->Get(), first);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf()) << "still inactive";
    // The first widget is in use again and the queue is empty, so this one has to be a new copy;
    // the spawner then has two children.
    UIWidget* second = spawn->Get();
    EXPECT_NE(second, first);
    EXPECT_EQ(spawn->GetTransform()->ChildCount(), 2);
    EXPECT_THROW(spawn->Return(nullptr), std::invalid_argument);
    // Oldest first, however many wait; one destroyed meanwhile is skipped.
    spawn->Return(second);
    spawn->Return(first);
    // The second widget was returned first and so stands at the front of the queue. Get has to
    // drop the dead entry and go on to the next, which leaves the queue empty.
    engine::Object::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(spawn->Get(), first);
    EXPECT_TRUE(spawn->queue.empty());
}

// The template is checked when the spawner wakes, before any Get. No template and a template
// without a UIWidget have separate messages, and a proper one logs nothing, so the total stays at
// two.
TEST_F(WidgetSpawnTest, CreationTellsTheAuthorOfAMissingOrWidgetlessTemplate) {
    Make<WidgetSpawn>(nullptr);
    EXPECT_EQ(logs.CountContaining(engine::LogLevel::Error, "No set prefab !"), 1u);
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    Make<WidgetSpawn>(plain);
    EXPECT_EQ(logs.CountContaining(engine::LogLevel::Error, "Prefab No !"), 1u);
    // Still one: the template without a widget is not also reported as missing.
    EXPECT_EQ(logs.CountContaining(engine::LogLevel::Error, "No set prefab !"), 1u);
    Make<WidgetSpawn>(cell);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 2u);
}

TEST_F(WidgetSpawnTest, GetByPathLoadsTheTemplateAndCallsBackWithANewCopy) {
    for (const char* name : {"Spawned", "Late"})
        dir.Write(std::string("Assets/Art/Prefab/UI/") + name + ".prefab",
                  std::string(R"({"name": ")") + name +
                      R"(", "components": [{"type": "RectTransform"}, {"type": "UIWidget"}]})");
    // Called once the prefab files are written.
    UseResource();
    auto* spawn = Make<WidgetSpawn>(cell);
    std::vector<UIWidget*> got;
    // One callback serves all the requests, so the length of got tells how many of them were
    // answered.
    const auto collect = WidgetSpawn::SpawnCallback::FromCallable([&](UIWidget* w) { got.push_back(w); });
    spawn->Get("Assets/Art/Prefab/UI/Spawned.prefab", collect);
    spawn->Get("Assets/Art/Prefab/UI/Missing.prefab", collect);
    // An empty path is reported at once, before a frame runs; the two others wait for the loader.
    spawn->Get("", collect);
    EXPECT_EQ(logs.CountContaining(engine::LogLevel::Error, "path is null or Empty !"), 1u);
    player.RunFrames(4);
    ASSERT_EQ(got.size(), 1u) << "a failed load calls nothing";
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->GetTransform()->Parent(), spawn->GetTransform());
    // The loaded copy goes straight to the caller and does not pass through the queue.
    EXPECT_TRUE(spawn->queue.empty());
    // A spawner gone before the asset arrives makes nothing.
    auto* gone = Make<WidgetSpawn>(cell);
    gone->Get("Assets/Art/Prefab/UI/Late.prefab", collect);
    // Destroyed before any frame has run, so the load is still on its way when its spawner
    // disappears.
    engine::Object::DestroyImmediate(gone->GetGameObject());
    player.RunFrames(4);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(WidgetSpawnTest, GroupPositionsAreOneBasedAndEachNewPositionMakesOneCopy) {
    auto* group = Make<WidgetGroup>(cell);
    UIWidget* one = (*group)[1];
    ASSERT_NE(one, nullptr);
    EXPECT_EQ((*group)[1], one);
    // A position beyond the end adds one copy at the end and does not fill up to that number. With
    // one copy in the list, asking for 3 makes the second, which is then found at position 2.
    UIWidget* next = (*group)[3];
    EXPECT_NE(next, one);
    EXPECT_EQ(group->list.size(), 2u) << "position 3 of one copy makes the second";
    EXPECT_EQ((*group)[2], next);
    EXPECT_THROW((*group)[0], std::out_of_range);
    EXPECT_THROW((*group)[-1], std::out_of_range);
    // Only the list is forgotten. The two old copies remain children of the group, so the copy
    // made for position 1 afterwards is the third child.
    group->ClearData();
    EXPECT_TRUE(group->list.empty());
    EXPECT_TRUE(one->GetGameObject()->ActiveSelf() == cell->ActiveSelf()) << "copies stay as they are";
    EXPECT_NE((*group)[1], one);
    EXPECT_EQ(group->GetTransform()->ChildCount(), 3);
}

// Repeats the spawner and group rules from Lua, where the index operator is reached as get_Item.
TEST_F(WidgetSpawnTest, ScriptsSpawnReturnAndReadGroupPositions) {
    lua::LuaEnv env;
    UIWidget::BindScript(env.Binder());
    BindWidgetHelperScripts(env.Binder());
    auto* spawn = Make<WidgetSpawn>(cell);
    auto* group = Make<WidgetGroup>(cell);
    env.SetGlobal("spawn", spawn);
    env.SetGlobal("group", group);
    env.DoString("w = spawn:Get() spawn:Return(w) again = spawn:Get()", "spawn");
    EXPECT_TRUE(env.DoString("return w == again", "same")[0].As<bool>());
    env.DoString("a = group:get_Item(1) b = group:get_Item(1) group:ClearData()", "group");
    EXPECT_TRUE(env.DoString("return a == b", "group same")[0].As<bool>());
    EXPECT_TRUE(group->list.empty());
    // The native exception has to come out of DoString as some error; its type is left open.
    EXPECT_ANY_THROW(env.DoString("spawn:Return(nil)", "nil"));
    EXPECT_TRUE(
        env.DoString("return CS.RedDot ~= nil and CS.LanguageScript ~= nil", "classes")[0].As<bool>());
    dir.Write("Assets/Art/Prefab/UI/ByScript.prefab",
              R"({"name": "ByScript", "components": [{"type": "RectTransform"}, {"type": "UIWidget"}]})");
    UseResource();
    env.DoString(
        R"(loaded = nil spawn:Get("Assets/Art/Prefab/UI/ByScript.prefab", function(w) loaded = w end))",
        "path");
    player.RunFrames(4);
    // The check stays inside Lua, since loaded is a script global set by the callback.
    EXPECT_FALSE(env.DoString("return loaded == nil", "loaded")[0].As<bool>());
    // The widget returned and taken again counts once, and the copy loaded by path is the second.
    EXPECT_EQ(spawn->GetTransform()->ChildCount(), 2);
}

}  // namespace
