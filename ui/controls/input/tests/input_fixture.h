#pragma once
// A player in 0.02 s frames with an overlay canvas (a screen point is a world point), elements
// made under it, pointer event records filled as the event system fills them, and a real Lua VM
// with the input controls' script surface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/input/input_controls.h"

namespace input_test {

inline engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    s.fixedTimestep = 0.02;
    return s;
}

class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        BindInputControlScripts(env.Binder());
        // What the handlers read of the engine's values (the script bindings' own surface).
        ScriptBinder& b = env.Binder();
        b.Class<engine::Object>().Property("name", [](engine::Object& o) { return std::string(o.Name()); });
        b.Class<engine::GameObject>().Base<engine::Object>();
        b.Class<engine::Vector2>().Field("x", &engine::Vector2::x).Field("y", &engine::Vector2::y);
        b.Class<engine::Vector3>()
            .Field("x", &engine::Vector3::x)
            .Field("y", &engine::Vector3::y)
            .Field("z", &engine::Vector3::z);
        canvasObject = engine::GameObject::Create("Canvas");
        engine::RectTransform::GetOrAdd(canvasObject);
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->Refresh();
    }

    // An element under the canvas: size, pivot, and its pivot at `at` on the canvas (anchored to
    // the canvas's lower-left corner).
    engine::RectTransform* Element(const std::string& name, engine::Vector2 size, engine::Vector2 pivot,
                                   engine::Vector2 at, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
        go->GetTransform()->SetParent(parent ? parent : canvasObject->GetTransform(), false);
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }

    // A pointer record at a screen point (the press camera is none: an overlay canvas).
    static engine::PointerEventData At(float x, float y, int clickCount = 1) {
        engine::PointerEventData e;
        e.position = engine::Vector2{x, y};
        e.pressPosition = e.position;
        e.clickCount = clickCount;
        return e;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.RunFrame();
    }

    std::vector<std::string> Hits() {
        std::vector<std::string> out;
        for (const lua::LuaRef& v : env.Global("hits").Values())
            out.push_back(v.As<std::string>());
        env.DoString("hits = {}", "clear");
        return out;
    }

    engine::Player player{input_test::Frames()};
    lua::LuaEnv env;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace input_test
