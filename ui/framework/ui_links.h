#pragma once
// The window framework's neighbours above it, reached through interfaces registered at start-up
// (each with a neutral base, a setter where null resets, and an accessor that is never null):
// the busy indicator of the controls, the guide's id collectors on window templates and the
// guide's tag, the click sound of the audio, the world map's camera controller and its world-space
// UI buttons.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace lua {
class LuaRef;
}

// The busy indicator (UILoading.Instance, a control): the base never shows.
class IBusyIndicator {
public:
    virtual ~IBusyIndicator() = default;
    virtual void Show();
    virtual void Hide();
    virtual bool IsShowing() const;
};

// A guide-id collector on a window template (YindaoCollect): the ids text it contributes.
class IGuideCollect {
public:
    virtual ~IGuideCollect() = default;
    virtual std::string getCollectIds() const = 0;

protected:
    IGuideCollect() = default;
    IGuideCollect(const IGuideCollect&) = default;
    IGuideCollect& operator=(const IGuideCollect&) = default;
};

// A guide tag on a control (GuideTag): the tag text the guide finds it by, and its entry in the
// guide manager (failures are the guide's to log).
class IGuideTag {
public:
    virtual ~IGuideTag() = default;
    virtual std::string Tag() const = 0;
    virtual void SetTag(const std::string& tag) = 0;
    virtual void RegisterTag() = 0;
    virtual void UnRegisterTag() = 0;

protected:
    IGuideTag() = default;
    IGuideTag(const IGuideTag&) = default;
    IGuideTag& operator=(const IGuideTag&) = default;
};

// The click sound of buttons (the audio's PlayClick): the base plays nothing.
class IAudioPlayClick {
public:
    virtual ~IAudioPlayClick() = default;
    virtual void PlayClick();
    // A pointer click turned into a click on target: its button sound (AudioPlay), if it has one.
    virtual void PlayClick(engine::GameObject& target);
};

// The world map's camera controller (MapCameraController.Instance): the base is "no controller",
// and nothing projects.
class IWorldMapCamera {
public:
    virtual ~IWorldMapCamera() = default;
    virtual bool HasController() const;
    // The target's world position through the world-map camera onto the screen, then as a local
    // point of `parent` through the UI camera; none when that fails.
    virtual std::optional<engine::Vector2> WorldToScreenPoint(engine::Transform& target,
                                                              engine::RectTransform& parent,
                                                              engine::RectTransform& own);
    // The rectangle's world position through uiCamera onto the screen, cast onto the map's ground;
    // none when the ray misses.
    virtual std::optional<engine::Vector3> UI2World(engine::RectTransform& rect, engine::Camera* uiCamera);
    // WorldMapUtil.GetEntityToUIPosition: the script's world-map entity plus offset through the
    // map camera, as a local point of rect through the UI camera (the map's fixed default vector
    // for a missing entity); none without a world map.
    virtual std::optional<engine::Vector2> GetEntityToUIPosition(const lua::LuaRef& entity,
                                                                 engine::RectTransform& rect,
                                                                 engine::Vector3 offset);
};

// The world map's world-space UI buttons (Scene3DUIButton): gives the button that `element` is its
// one click handler, replacing the earlier one (none clears it); false when the element is no
// such button. The base, without a world map, knows no button.
class IScene3DUIClick {
public:
    virtual ~IScene3DUIClick() = default;
    virtual bool SetClickEventHandler(engine::Component* element, std::function<void()> handler);
};

// The city's fly manager of reward icons (ItemsFlyManager): takes a flown icon back into the pool
// of its item. The base, without a city, hides the icon and unparents it.
class ICityItemsFly {
public:
    virtual ~ICityItemsFly() = default;
    virtual void RecycelItem(std::int32_t itemId, engine::GameObject& icon);
};

class UILinks {
public:
    UILinks() = delete;

    static void SetCityItemsFly(std::shared_ptr<ICityItemsFly> fly);
    static ICityItemsFly& CityItemsFly();

    static void SetBusyIndicator(std::shared_ptr<IBusyIndicator> indicator);
    static IBusyIndicator& BusyIndicator();
    static void SetAudioPlayClick(std::shared_ptr<IAudioPlayClick> click);
    static IAudioPlayClick& AudioPlayClick();
    static void SetWorldMapCamera(std::shared_ptr<IWorldMapCamera> camera);
    static IWorldMapCamera& WorldMapCamera();
    static void SetScene3DUIClick(std::shared_ptr<IScene3DUIClick> click);
    static IScene3DUIClick& Scene3DUIClick();
};
