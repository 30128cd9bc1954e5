#pragma once
// Places UI elements over world points of the cut mini-game, and the fighter's camp marker.

#include <cstdint>
#include <functional>

#include "minigames/cutvx_enums.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

namespace engine {
class Transform;
}

namespace CutVx {

class CutVxUtil {
public:
    CutVxUtil() = delete;

    // The screen point of a world point in the mini-game's camera. The camera rig installs it;
    // until then the main camera answers.
    using WorldToScreen = std::function<engine::Vector3(engine::Vector3)>;

    static constexpr engine::Vector2 OffscreenPos{-9999.0f, -9999.0f};

    // worldPosition + offset taken to the screen by the mini-game camera and from there into the
    // parent's rectangle with the UI canvas's camera; OffscreenPos without a parent, or with a
    // parent that has no rectangle transform.
    static engine::Vector2 GetPosToUIPosition(engine::Vector3 worldPosition, engine::Transform* parent,
                                              engine::Vector3 offset);
    // Puts transform (when it exists) at (x, y, 0) of GetPosToUIPosition.
    static void SetPosToUIPosition(engine::Transform* transform, engine::Vector3 worldPosition,
                                   engine::Transform* parent, engine::Vector3 offset);

    static void SetWorldToScreen(WorldToScreen worldToScreen);

private:
    static inline WorldToScreen s_worldToScreen;
};

// Data holder of a fighter's camp; nothing reads it.
class CutVxPlayerCampComponent : public AbsComMono {
public:
    CutVxPlayerCampComponent() = default;
    CutVxPlayerCampComponent(const CutVxPlayerCampComponent& other)
        : AbsComMono(other), playerIndex(other.playerIndex), campType(other.campType) {}

    std::int32_t playerIndex = 0;
    ColorCampType campType = ColorCampType::MySelf;
};

}  // namespace CutVx
