#pragma once
// The scratch-off mask: a UI component showing a working copy of its raw image, whose pixels a
// press and the drags after it clear in brush circles along a smoothed stroke. While the player
// scratches, the cleared share is measured five times a second; at `rate` percent the mask hides
// itself and runs its end event. The scripts start a turn with StartErase.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/raw_image.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class EraseMask : public AbsComMono,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
public:
    using Action = std::function<void()>;

    static constexpr float kMeasureInterval = 0.2f;

    EraseMask() = default;
    EraseMask(const EraseMask& other) = default;

    static void BindScript(ScriptBinder& b);

    void StartErase(Action call);
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void CheckPoint(engine::Vector3 pScreenPos);
    static std::vector<engine::Vector2> Beizier(engine::Vector2 start, engine::Vector2 mid,
                                                engine::Vector2 end, std::int32_t segments);
    void getTransparentPercent();

    // Clears the brush circle of radius brushSize (pixels) around l, a point in the picture's local
    // space (origin at its centre): every pixel (i, j) with i, j within brushSize of trunc(l) and
    // (i - l.x)² + (j - l.y)² ≤ brushSize², whose alpha is not 0, gets alpha 0 and keeps its colour.
    // Answers how many pixels it cleared.
    static int ClearBrush(engine::Texture2D& texture, engine::Vector2 l, int brushSize);
    // The pixels that can be cleared: those with alpha above 0.
    static int CountOpaque(const engine::Texture2D& texture);

    static inline bool isStartEraser = false;  // shared by every mask
    bool isEndEraser = false;
    Action eraserStartEvent;
    Action eraserEndEvent;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::RawImage> uiTex;
    std::shared_ptr<engine::Texture2D> tex;
    std::shared_ptr<engine::Texture2D> MyTex;
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
    std::int32_t brushSize = 50;
    std::int32_t rate = 90;
    float maxColorA = 0.0f;
    float colorA = 0.0f;
    Action callBack;
    bool startDraw = false;
    bool twoPoints = false;
    engine::Vector2 lastPos{};
    engine::Vector2 penultPos{};
    float radius = 12.0f;
    float distance = 1.0f;
    double fate = 0.0;
    // How often the working copy went to the GPU (headless nothing is uploaded; tests read it).
    int applyCount = 0;

private:
    void MeasureTick();
};
