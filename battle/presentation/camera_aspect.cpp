/*
 * Turns the screen's width-to-height ratio into a lens value once, in Start; later screen changes
 * are not followed.
 */
#include "battle/presentation/camera_aspect.h"

#include "platform/base/screen.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"

void CameraAspect::Start() {
    RW_PATCH(CameraAspect, Start);
    engine::Camera* camera = GetComponent<engine::Camera>();
    const int height = engine::Screen::Height();
    if (!camera || height <= 0) return;
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(height);
    // The range runs downwards, since taller screens have smaller ratios: 0.5 gives t of about
    // 0.49, nearly midway.
    const float t = engine::Mathf::InverseLerp(0.5625f, 0.4347826f, aspect);
    const float value = Aspect_9_16 + (Aspect_10_23 - Aspect_9_16) * t;
    if (camera->Orthographic())
        camera->SetOrthographicSize(value);
    else
        camera->SetFieldOfView(value);
}
