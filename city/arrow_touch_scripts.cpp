// The script surface of the arrow tips and the city touch readers, names as the scripts use them.
#include <optional>
#include "city/arrow_tip_mgr.h"
#include "city/city_touch_input.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

#include "script/lua/script_binder.h"

void ArrowTipMgr::BindScript(ScriptBinder& b) {
    using C = ArrowTipMgr;
    b.Class<C>()
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return C::Instance(); })
        .Method("Add", &C::Add)
        .Method("AddInternalCity", &C::AddInternalCity)
        .Method("AddBuildByHashId", &C::AddBuildByHashId)
        .Method("AddOutCity", &C::AddOutCity)
        .Method("Reset", &C::Reset)
        // The out parameter comes back as the result (nil when the point is off the plane).
        .Static("WorldPointToLocalPoint",
                [](engine::Vector3 worldPoint, engine::RectTransform* transform, engine::Camera* mainCamera,
                   engine::Camera* uiCamera) -> std::optional<engine::Vector2> {
                    engine::Vector2 local{};
                    if (!C::WorldPointToLocalPoint(worldPoint, transform, mainCamera, uiCamera, local))
                        return std::nullopt;
                    return local;
                });
}

void TouchInput::BindScript(ScriptBinder& b) {
    using C = TouchInput;
    b.Class<C>().Base<engine::Component>().Property("CameraTransform", &C::CameraTransform);
}

void GridCity::BindScript(ScriptBinder& b) {
    b.Class<GridCity>().Base<engine::Component>();
}
