#pragma once
// The widget binder's setters over the UI's neighbours above the utilities: the guide's tags and
// the world map's entities. They find their element like every setter of UIWidget (a wrong key is
// the caller's UIWidgetException) and reach the neighbour through UILinks.

#include <string>

#include "platform/math/vector3.h"

class UIWidget;

namespace engine {
class RectTransform;
}

namespace lua {
class LuaRef;
}

class UIWidgetLinks {
public:
    UIWidgetLinks() = delete;

    // The guide tag (a component implementing IGuideTag) at the key.
    static void SetGuideTag(UIWidget& widget, int key, const std::string& tag);
    static void RegisterTag(UIWidget& widget, int key);
    static void UnRegisterTag(UIWidget& widget, int key);
    // The rectangle at the key goes over the script's world-map entity: its anchored position
    // becomes the entity's position plus offPos as a local point of spToLptransform. Unmoved
    // without a world map.
    static void SetEntityToUIPosition(UIWidget& widget, int key, const lua::LuaRef& entityBase,
                                      engine::RectTransform* spToLptransform, engine::Vector3 offPos);
};
