#pragma once
// The confirm window floating beside an inner-city building being placed: a script-driven,
// world-space widget (its table is named after its object) that follows the building and is
// shown and hidden only through onSetActive. Hidden (active, invisible, not interactive) once set
// up. The first live window is the Instance; a window made while one lives stays inert.

#include <array>
#include <cstdint>

#include "city/city_script_widget.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class ScriptBinder;
namespace engine {
class PositionConstraint;
class RectTransform;
class Transform;
}  // namespace engine

class BuildCityConfirmWindow : public CityScriptWidget {
public:
    BuildCityConfirmWindow() = default;
    BuildCityConfirmWindow(const BuildCityConfirmWindow& other) : CityScriptWidget(other) {}

    static void BindScript(ScriptBinder& b);

    // The live window; a destroyed one reads null, so the next one made takes its place.
    static BuildCityConfirmWindow* Instance() { return s_instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // The script's "Open" with the building kind being placed, and "Close".
    void Open(std::int32_t cityId);
    void Close();
    // The constraint follows target, offset (0, 0, -1.2).
    void SetFollowTarget(engine::Transform* target);
    void SetOffset(engine::Vector3 offset);
    // Shown: status 17 (active, visible, interactive); hidden: 16.
    void onSetActive(bool active);
    engine::Vector3 Position() const;
    std::array<engine::Vector3, 4> UIPosition() const;
    // (x - 2, y, z + 4), (x + 2, y, z - 2), (x - 2, y, z - 2), (x + 2, y, z + 4) of its position.
    std::array<engine::Vector3, 4> UIPosition2() const;

    bool IsInert() const { return m_inert; }

    engine::Ref<engine::RectTransform> interactionBg;

private:
    static inline engine::Ref<BuildCityConfirmWindow> s_instance;

    lua::LuaRef m_Open;
    lua::LuaRef m_Close;
    engine::Ref<engine::PositionConstraint> m_positionConstraint;
    bool m_inert = false;
};
