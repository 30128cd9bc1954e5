/*
 * Moves a canvas effect to where this object appears on the screen, on a repeating timer. Start
 * looks the effect up once and starts the timer; each tick converts the object's position from
 * world to screen and then onto the canvas rectangle; OnDestroy stops the timer.
 */
#include "ui/controls/layout/jiangyudan_postion.h"

#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/framework/windows/window_manager.h"

namespace {

engine::Canvas* JiangyudanCanvas() {
    WindowManager* manager = WindowManager::Instance();
    return manager ? manager->Canvas() : nullptr;
}

}  // namespace

void JiangyudanPostion::Start() {
    RW_PATCH(JiangyudanPostion, Start);
    // Without a canvas tran stays empty; the timer starts all the same and its ticks return early.
    if (engine::Canvas* canvas = JiangyudanCanvas()) tran = canvas->GetTransform()->Find(kEffectPath);
    TimerManager::StartTimer(TimerCallBack(this, &JiangyudanPostion::UpdatePosition), kInterval, true);
}

void JiangyudanPostion::OnDestroy() {
    RW_PATCH(JiangyudanPostion, OnDestroy);
    // The same pair of object and method as in Start tells the manager which timer to stop.
    TimerManager::StopTimer(TimerCallBack(this, &JiangyudanPostion::UpdatePosition));
}

void JiangyudanPostion::UpdatePosition() {
    RW_PATCH(JiangyudanPostion, UpdatePosition);
    engine::Canvas* canvas = JiangyudanCanvas();
    engine::Transform* effect = tran.Get();
    if (!canvas || !effect) return;
    const auto* canvasRect = canvas->GetGameObject()->GetComponent<engine::RectTransform>();
    const engine::Camera* camera = canvas->WorldCamera();
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(camera, GetTransform()->Position());
    engine::Vector3 world;
    if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(canvasRect, screen, camera, world))
        effect->SetPosition(world);
}
