#pragma once
// What the scene-object and screen helpers of GameUtility reach in the layers above the
// utilities: the boot entry's root canvas and cameras, the idle-battle and recruit scenes, the
// pool manager's shared map template, the asset loader, the host bridge's notch report and the UI
// controls' projection onto a graphic. Each layer installs its implementation at start-up; until
// then the base classes below serve as if that neighbour were absent (no canvas, no scene, no
// asset), except the projection, which does the engine conversion itself.
//
// UI control components take part through the interfaces at the end: GameUtility finds them on an
// object with GetComponent, and adds a "UILuaButton" by its registered name
// (engine::ComponentTypes). Main thread only.

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "util/e_res_cache_policy.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Graphic;
class Object;
class RectTransform;
class Transform;
struct Vector2;
}  // namespace engine

namespace Rw::Reflection {
class Value;
}

template <class Sig>
class Delegate;

// A script function as the script bridge hands it over, called with argument values.
using ScriptFunction = Delegate<void(std::span<const Rw::Reflection::Value>)>;
// The click callback of the pointer event component (EventTriggerListener.onClick).
using EventTriggerClick = Delegate<void(engine::GameObject*)>;

// The boot entry component (GameEntry.Instance): its root UI canvas, main camera and UI camera.
class IGameEntryUI {
public:
    virtual ~IGameEntryUI() = default;
    virtual engine::Canvas* Canvas() const;
    virtual engine::Camera* MainCamera() const;
    virtual engine::Camera* UICamera() const;
};

// The idle-battle scene's manager (HangUpManager's instance): its scene node, null without one.
class IHangUpScene {
public:
    virtual ~IHangUpScene() = default;
    virtual engine::Transform* ManagerNode() const;
};

// The recruit showcase scene component (RecruitScene.instance): its scene node, null without one.
class IRecruitScene {
public:
    virtual ~IRecruitScene() = default;
    virtual engine::Transform* InstanceNode() const;
};

// The pool manager (PoolManager.Instance) and its shared map template instance.
class IMapPool {
public:
    virtual ~IMapPool() = default;
    virtual bool IsNotSceneForMap_ZS() const;
    // The child of that name below the template instance; null without one.
    virtual engine::Transform* FindChildByMap_ZS(std::string_view name) const;
};

// The asset loader (ResourceManager.Load): calls onLoaded with the asset, or with null when it
// failed; at once when the policy's cache holds it, otherwise later on the main thread.
class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    // The stand-in has no assets: it answers null at once.
    virtual void Load(std::string_view path, std::function<void(engine::Object*)> onLoaded,
                      eResCachePolicy policy);
};

// The host bridge's report of a screen notch (SDKManager.hasNotch); false without a bridge.
class INotchBridge {
public:
    virtual ~INotchBridge() = default;
    virtual bool HasNotch() const;
};

// The UI controls' projection (UIExtendEngine.WorldReferToUI): the world node's position through
// the world camera onto the screen, then as a local point in the graphic's parent rectangle
// through the camera of the graphic's canvas. Zero when the graphic has no parent rectangle.
class IUIExtendEngine {
public:
    virtual ~IUIExtendEngine() = default;
    virtual engine::Vector2 WorldReferToUI(engine::Transform& world, engine::Camera& worldCamera,
                                           engine::Graphic& graphic) const;
    // Shifts source's anchored position so that its bounds lie within (0, 0, canvas width, canvas
    // height); the stand-in leaves it where it is.
    virtual void FixedPositionInCanvas(engine::RectTransform& source, engine::RectTransform& canvas) const;
};

// Implemented by the button component that calls scripts (UILuaButton).
class ILuaButtonClick {
public:
    virtual ~ILuaButtonClick() = default;
    // Replaces the click listeners of the object's button by one calling onClick with args.
    virtual void AddClick(const ScriptFunction& onClick, std::vector<Rw::Reflection::Value> args) = 0;
};

// Implemented by the pointer event component (EventTriggerListener).
class IEventTriggerClick {
public:
    virtual ~IEventTriggerClick() = default;
    // Its click callback; empty when none is set.
    virtual EventTriggerClick ClickAction() const = 0;
};

class GameUtilityUILinks {
public:
    GameUtilityUILinks() = delete;

    // Null puts the stand-in back.
    static void SetGameEntry(std::shared_ptr<IGameEntryUI> entry);
    static void SetHangUpScene(std::shared_ptr<IHangUpScene> scene);
    static void SetRecruitScene(std::shared_ptr<IRecruitScene> scene);
    static void SetMapPool(std::shared_ptr<IMapPool> pool);
    static void SetResourceLoader(std::shared_ptr<IResourceLoader> loader);
    static void SetNotchBridge(std::shared_ptr<INotchBridge> bridge);
    static void SetUIExtendEngine(std::shared_ptr<IUIExtendEngine> engine);

    // Never null.
    static std::shared_ptr<IGameEntryUI> GameEntry();
    static std::shared_ptr<IHangUpScene> HangUpScene();
    static std::shared_ptr<IRecruitScene> RecruitScene();
    static std::shared_ptr<IMapPool> MapPool();
    static std::shared_ptr<IResourceLoader> ResourceLoader();
    static std::shared_ptr<INotchBridge> NotchBridge();
    static std::shared_ptr<IUIExtendEngine> UIExtendEngine();

    // The node of the game entry's root UI canvas; null without one.
    static engine::Transform* CanvasNode();

    // Every stand-in back (tests).
    static void Reset();
};
