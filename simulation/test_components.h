#pragma once
// Small components and tools developers put into test scenes: a frame-rate label, drag and
// self-destroy aids, a routine test with its two buttons, a sprite-sheet stress test, a night-light
// test, and the script-data probes. Nothing in the game's own flow reaches them. The immediate-mode
// labels and buttons are drawn from Update (OnGUI). Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "assets/worldmap/i_game_asset_component.h"
#include "foundation/mono/game_world_single.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/ui/gui.h"
#include "platform/ui/text.h"
#include "script/lua_to_csharp_data.h"
#include "util/abs_com_mono.h"
#include "worldmap/elements/base/i_game_asset.h"

class FramesPerSecond : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;
    // "FPS :" and the rate, at (screen width - 300, 5, 100, 20).
    void OnGUI();

    float updateShowDeltaTime = 0.1f;
    std::int32_t frameRate = 60;  // not used
    engine::GUIStyle guiStyle;
    float fps = 0.0f;

private:
    std::int32_t m_frames = 0;
    double m_lastUpdate = 0.0;
};

// Destroys its object clseTime seconds after CloseStart.
class DestroySelfTest : public engine::MonoBehaviour {
public:
    void CloseStart();
    engine::Coroutine Close();

    float clseTime = 3.0f;
    bool close = false;
};

// Drags its object over the ground with the mouse (x and z follow, y stays): a press of the left
// button records the point under the cursor, each frame it stays held is a drag step.
class DragMoveTarget : public engine::MonoBehaviour {
public:
    void Update() override;
    void OnMousePress();
    void OnMouseDrag();
    // The world point under `screenPoint` at the target's depth along the main camera's forward.
    static engine::Vector3 ScreenPoint2WorldPoint(const engine::Transform& target,
                                                  engine::Vector3 screenPoint);

private:
    engine::Vector3 m_lastPoint{};
    bool m_pressed = false;
};

// Two buttons: "TestStartCoroutine" (re)starts a routine making a cube at (i, i, i) each second for
// i = 0 to 99, "StopEndCoroutine" stops it.
class TestScript : public engine::MonoBehaviour {
public:
    static constexpr engine::Rect kStartRect{10.0f, 10.0f, 200.0f, 40.0f};
    static constexpr engine::Rect kStopRect{10.0f, 60.0f, 200.0f, 40.0f};

    void Update() override;
    void OnGUI();
    engine::Coroutine TestCoroutine();

    // The cubes made so far by the routine running now.
    std::int32_t made = 0;

private:
    engine::CoroutineHandle m_routine;
};

// Stress test of sprite-sheet monsters: one more each frame until needCount; Space adds 500.
class TestExSprite : public engine::MonoBehaviour {
public:
    static constexpr std::int32_t PRE_ACTION_COUNT[6] = {8, 8, 13, 13, 8, 8};

    // The sheet frame where action c starts (the frames of the actions before it).
    static std::int32_t ActionStart(std::int32_t c);

    void Awake() override;
    void Update() override;
    void CreateMonster();

    engine::Ref<engine::GameObject> resObj;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Text> countTxt;
    std::int32_t needCount = 0;
    std::int32_t count = 0;
};

// Night-light test: the light's intensity, and the sprite material's "_NightColor" blended from
// nightColor to originNightColor as the intensity goes from 0.5 to 1.
class TestNightEffect : public engine::MonoBehaviour {
public:
    static engine::Color NightColor(float intensity, engine::Color nightColor,
                                    engine::Color originNightColor);

    void Awake() override;
    void Update() override;

    engine::Ref<engine::Light> mainLight;
    float intensity = 1.0f;
    engine::Color originNightColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color nightColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<engine::Material> material;

private:
    void Apply();
    std::optional<float> m_applied;
};

class TestAnyGameObjectDisplay : public AbsComMono {};
class DebugUILine : public AbsComMono {};

// A world-map singleton whose reset does nothing.
class GameWorldSingleTest : public GameWorldSingle<GameWorldSingleTest> {
public:
    void OnInit() override {
        GameWorldSingle::OnInit();
        Register();
    }
    void Reset() override {}
};

// A world-map asset component stub: it logs its update; Call was never written.
class AssetUpdataTest : public IGameAssetComponentEntity, public IGameAssetComponentUpdata {
public:
    IGameAsset* Entity() const override { return m_entity; }
    void SetEntity(IGameAsset* entity) override { m_entity = entity; }
    void OnUpdata() override;
    // Raises NotImplementedError.
    [[noreturn]] void Call();

private:
    IGameAsset* m_entity = nullptr;  // the holder this component lives on (not owned)
};

class NewBehaviourScript {
public:
    // Looks at the script-data attributes of the city data's class; changes nothing.
    template <class T, class D>
    static void SetData(const T& /*mainCityData*/, const D& /*data*/) {}
};

class IGameAssetComponentDict {
public:
    class MyBaseClass {};
    class MyClass : public MyBaseClass {};
    class MyDerivedClass : public MyClass {};
    using MyDelegate = std::function<void()>;
    template <class T>
    using MyDelegateOf = std::function<void(T)>;

    template <class T>
    static std::shared_ptr<MyDerivedClass> MyFunc(const T& /*obj*/) {
        return std::make_shared<MyDerivedClass>();
    }
    void test() {}

    std::map<std::type_index, std::vector<std::shared_ptr<void>>> dict;
};

class EditorAction {
public:
    static inline bool debug = true;
    static void Excute(const std::function<void()>& action);
};

// Script-data test record: the first value of the list is its id.
class LuaCSharpDataTest : public LuaToCsharpData {
public:
    LuaCSharpDataTest() { names.reserve(100000); }
    void SetData(GameMap::Core::LuaAndCsharpDataList* list) override;

    std::int32_t id = 0;
    std::vector<std::string> names;
    std::string name;
    std::vector<std::int32_t> DD;
    std::int32_t age = 0;
    std::string iphono;
};

namespace Rw::Attribute {
// A field's type text for the in-house editor.
struct RwEditorFieldAttribute {
    std::string type;
};
}  // namespace Rw::Attribute
