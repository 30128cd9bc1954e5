// The layout and input components as the scripts use them, on a real Lua VM.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/layout/circle_layout_group.h"
#include "ui/controls/layout/input_field_submit.h"
#include "ui/controls/layout/layout_scripts.h"
#include "ui/controls/layout/page_scroll_rect_helper.h"
#include "ui/controls/layout/ui_gesture.h"
#include "ui/controls/layout/voice_chat_say.h"

namespace {

// Drives the components from both sides: Lua sets callbacks and values that C++ then reads or
// fires, and C++ changes state that Lua reads back. The binding comes first, because the scripts
// need the classes before an object is handed to them.
TEST(LayoutScriptsTest, TheScriptsRegisterCallbacksAndSetPropertiesUnderCS) {
    engine::Player player;
    lua::LuaEnv env;
    BindLayoutControlScripts(env.Binder());

    engine::GameObject* scroll = engine::GameObject::Create("Scroll");
    // Kept inactive until listItem and pageCount are set, because Awake reads both once to work
    // out the pages. Waking earlier would count no items and leave page 0 alone.
    scroll->SetActive(false);
    auto* view = scroll->AddComponent<engine::ScrollRect>();
    auto* pager = scroll->AddComponent<PageScrollRectHelper>();
    engine::GameObject* content = engine::GameObject::Create("Content");
    for (int i = 0; i < 4; ++i)
        engine::GameObject::Create("Item")->GetTransform()->SetParent(content->GetTransform(), false);
    pager->listItem = content->GetTransform();
    pager->pageCount = 2;
    scroll->SetActive(true);
    env.SetGlobal("pager", pager);
    // page starts at -1, which no page index equals, so the later value shows that the callback
    // really ran.
    env.DoString("page = -1 pager:RegisterCb(function(i) page = i end)", "pager");
    engine::PointerEventData data;
    view->SetNormalizedPosition(engine::Vector2{0.2f, 1.0f});
    pager->OnBeginDrag(data);
    view->SetNormalizedPosition(engine::Vector2{0.5f, 1.0f});
    // Four items at two a page give positions 0 and 1. The drag goes right from 0.2 to 0.5, the
    // default sensitivity of 0.15 makes it 0.65, and page 1 is the nearest.
    pager->OnEndDrag(data);
    EXPECT_EQ(env.DoString("return page", "page")[0].As<int>(), 1);
    EXPECT_EQ(env.DoString("return pager.pageIndex", "index")[0].As<float>(), 1.0f);

    auto* circle = engine::GameObject::Create("Circle")->AddComponent<CircleLayoutGroup>();
    env.SetGlobal("circle", circle);
    env.DoString("circle.Radius = 80 circle.Fill = false circle.Angle = 90", "circle");
    // Reads the members directly, to show that the Lua property writes reached the C++ object.
    EXPECT_EQ(circle->m_radius, 80.0f);
    EXPECT_FALSE(circle->m_fill);
    EXPECT_EQ(env.DoString("return circle.Angle", "angle")[0].As<float>(), 90.0f);

    auto* field = engine::GameObject::Create("Input")->AddComponent<InputFieldSubmit>();
    env.SetGlobal("field", field);
    env.DoString("sent = 0 field:SubmitAddListener(function() sent = sent + 1 end)", "field");
    engine::BaseEventData submit;
    field->OnSubmit(submit);
    EXPECT_EQ(env.DoString("return sent", "sent")[0].As<int>(), 1);

    engine::GameObject* sayObject = engine::GameObject::Create("Say");
    sayObject->SetActive(false);
    auto* say = sayObject->AddComponent<VoiceChatSay>();
    env.SetGlobal("say", say);
    // The same call is made twice, with the object inactive and then active, and just the second
    // one starts the bar.
    env.DoString("say:DoSay()", "inactive");
    EXPECT_FALSE(say->isSay);
    sayObject->SetActive(true);
    env.DoString("say:DoSay()", "active");
    EXPECT_TRUE(env.DoString("return say.isSay", "isSay")[0].As<bool>());

    engine::GameObject* map = engine::GameObject::Create("Map");
    engine::RectTransform::GetOrAdd(map);
    auto* gesture = map->AddComponent<UIGesture>();
    env.SetGlobal("gesture", gesture);
    env.DoString("gesture.moveFactor = 2.5", "gesture");
    EXPECT_EQ(gesture->moveFactor, 2.5f);
    EXPECT_EQ(env.DoString("return gesture.curState", "state")[0].As<int>(), 0);
    // nil reaches C++ as a null Transform and gives a zero x instead of an error.
    const engine::Vector2 none =
        env.DoString("return CS.GameUtility_Expand.TransformToCanvasLocalPosition(nil)", "expand")[0]
            .As<engine::Vector2>();
    EXPECT_EQ(none.x, 0.0f);
    auto* marker = engine::GameObject::Create("Marker")->AddComponent<InputChangeAttribute>();
    env.SetGlobal("marker", marker);
    EXPECT_TRUE(env.DoString("return CS.InputChangeAttribute.inst == nil", "none")[0].As<bool>());
    env.DoString("CS.InputChangeAttribute.inst = marker", "set");
    EXPECT_EQ(InputChangeAttribute::inst.Get(), marker);
    // Equality in Lua holds between the object read back from the slot and the one set as a
    // global, so both stand for the same component.
    EXPECT_TRUE(env.DoString("return CS.InputChangeAttribute.inst == marker", "inst")[0].As<bool>());
    // inst is static and would keep its reference to the marker after this test, so it is emptied
    // here.
    InputChangeAttribute::inst = nullptr;
}

}  // namespace
