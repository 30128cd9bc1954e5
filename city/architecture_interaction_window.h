#pragma once
// The popup of actions beside a tapped building (an inner-city building, the city wall, a village
// of the player, a wall building): a script-driven widget (its table is named after its object)
// whose native side places it at the building, follows it, reports its corners and tells the
// script how far the camera has zoomed out. On the world map it is a world-space canvas that
// follows the building in 3D; in the wall-build scene a screen-space canvas under the building's
// projection. The first popup made is the Instance; a second stays inert.

#include <array>
#include <cstdint>

#include "city/city_script_widget.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

class ScriptBinder;
namespace engine {
class Camera;
class PositionConstraint;
class RectTransform;
class Transform;
}  // namespace engine

class ArchitectureInteractionWindow : public CityScriptWidget {
public:
    ArchitectureInteractionWindow() = default;
    ArchitectureInteractionWindow(const ArchitectureInteractionWindow& other) : CityScriptWidget(other) {}

    static void BindScript(ScriptBinder& b);

    static ArchitectureInteractionWindow* Instance() { return s_instance.Get(); }
    static void SetInstance(ArchitectureInteractionWindow* popup) { s_instance = popup; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The script's "Open", "Close" and "Call".
    void Open(std::int32_t type, std::int32_t index, std::int32_t y);
    void Close();
    void CallCmd(std::int32_t id, std::int32_t buildType, std::int32_t cmdid);
    // Closes, then switches between the world map (true) and the wall-build scene (false).
    void ChangeSceneCamera(bool isWorldMap);
    // World map: the constraint follows target, offset (0, -0.5, 0). Wall scene: "Panel" 100
    // below the target's projection through "Wall Camera".
    void SetFollowTarget(engine::Transform* target);
    void SetOffset(engine::Vector3 offset);
    engine::Vector3 Position() const;
    // interactionBg's world corners: bottom-left, top-left, top-right, bottom-right.
    std::array<engine::Vector3, 4> UIPosition() const;
    // The local points (-270, 270), (270, -270), (-270, -270), (270, 270) in world space.
    std::array<engine::Vector3, 4> UIPosition2() const;
    // The world point through mainCamera to the screen, then to a local point of the rectangle
    // through uiCamera; false (zero) when there is none.
    static bool WorldPointToLocalPoint(engine::Vector3 worldPoint, engine::RectTransform* transform,
                                       engine::Camera* mainCamera, engine::Camera* uiCamera,
                                       engine::Vector2& localPoint);

    bool IsInert() const { return m_inert; }
    float Ratio() const { return m_ratio; }

    bool isWorldMap = true;
    engine::Ref<engine::RectTransform> interactionBg;

private:
    // The zoom ratio each frame: to the script's "Update" when the camera height changed.
    void UpdateZoomRatio();

    static inline engine::Ref<ArchitectureInteractionWindow> s_instance;

    lua::LuaRef m_Open;
    lua::LuaRef m_Close;
    lua::LuaRef m_Update;
    lua::LuaRef m_CallCmd;
    float m_cameraZoomV = 0.0f;
    float m_cameraDist = 0.0f;
    float m_internalExtraV = 0.0f;
    float m_ratio = 0.0f;
    engine::Ref<engine::PositionConstraint> m_positionConstraint;
    bool m_inert = false;
};
