/*
 * Scratches a picture away under the pointer and ends the turn once enough of it is gone.
 * StartErase copies the source picture into MyTex and resets the counts. Pointer events then reach
 * CheckPoint, which maps a screen point into the picture and has ClearBrush zero the alpha there,
 * adding the cleared pixels to colorA. The first hit starts a timer that keeps calling
 * getTransparentPercent, which compares colorA with maxColorA and at rate hides the object and
 * runs eraserEndEvent. Nothing is cleared before StartErase has made the copy.
 */
#include "minigames/erase_mask.h"

#include <algorithm>
#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/framework/windows/window_manager.h"
#include "util/p.h"

namespace {
constexpr const char* kMaskMeasureName = "getTransparentPercent";
}  // namespace

int EraseMask::ClearBrush(engine::Texture2D& texture, engine::Vector2 l, int brush) {
    const int w = texture.Width();
    const int h = texture.Height();
    const int halfW = w / 2;
    const int halfH = h / 2;
    // brushSize is the scripts' to set: no brush reaches past the picture's own size, and a point
    // that far off the picture (or no number) clears nothing.
    brush = std::clamp(brush, 0, w + h);
    const float reach = static_cast<float>(w + h + brush);
    if (!(std::fabs(l.x) <= reach) || !(std::fabs(l.y) <= reach)) return 0;
    const int cx = static_cast<int>(l.x);
    const int cy = static_cast<int>(l.y);
    const float limit = static_cast<float>(brush) * static_cast<float>(brush);
    int cleared = 0;
    for (int i = cx - brush; i < cx + brush; ++i) {
        // Shifts from the centred local space to texture columns: in a picture 100 wide, l.x =
        // 10.7 gives cx = 10, which is column 60.
        const int px = i + halfW;
        if (px < 0 || px >= w) continue;
        const float dx = static_cast<float>(i) - l.x;
        for (int j = cy - brush; j < cy + brush; ++j) {
            const int py = j + halfH;
            if (py < 0 || py >= h) continue;
            const float dy = static_cast<float>(j) - l.y;
            if (dx * dx + dy * dy > limit) continue;
            engine::Color32 pixel = texture.GetPixel(px, py);
            // Pixels already clear are not counted again, so colorA cannot pass maxColorA within a
            // turn.
            if (pixel.a == 0) continue;
            pixel.a = 0;
            texture.SetPixel(px, py, pixel);
            ++cleared;
        }
    }
    return cleared;
}

int EraseMask::CountOpaque(const engine::Texture2D& texture) {
    const auto& pixels = texture.Pixels();
    int count = 0;
    // Alpha is the fourth byte of each RGBA pixel, hence the start at 3 and the step of 4.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 0) ++count;
    return count;
}

void EraseMask::StartErase(Action call) {
    RW_PATCH(EraseMask, StartErase, call);
    GetGameObject()->SetActive(true);
    // The source is looked up only until a copy exists. From then on the raw image shows MyTex, so
    // reading its texture again would copy the scratched picture instead of the full one.
    if (!MyTex) {
        uiTex = GetComponent<engine::RawImage>();
        if (auto* wm = WindowManager::Instance(); wm && wm->Canvas()) UICamera = wm->Canvas()->WorldCamera();
        tex = uiTex ? uiTex->Texture() : nullptr;
        if (!tex) {
            P::LogError("EraseMask: no raw image with a texture to scratch");
            return;
        }
        // The engine's copy has 16-bit float channels; the stand-in keeps RGBA8, which holds every
        // pixel of an 8-bit source exactly (only alpha 0 or not matters to the brush).
        MyTex = std::make_shared<engine::Texture2D>(tex->Width(), tex->Height(),
                                                    engine::TextureFormat::RGBA32, false, "EraseMask");
        mWidth = MyTex->Width();
        mHeight = MyTex->Height();
    }
    eraserEndEvent = std::move(call);
    const int w = std::min(mWidth, tex->Width());
    const int h = std::min(mHeight, tex->Height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            MyTex->SetPixel(x, y, tex->GetPixel(x, y));
    ++applyCount;
    if (uiTex) uiTex->SetTexture(MyTex);
    // Only pixels that can be cleared count: a picture with transparent parts still ends.
    maxColorA = static_cast<float>(CountOpaque(*MyTex));
    colorA = 0.0f;
    isEndEraser = false;
    // Lets the first hit of the new turn start the measuring and run eraserStartEvent again.
    isStartEraser = false;
}

void EraseMask::OnPointerDown(engine::PointerEventData& eventData) {
    RW_PATCH(EraseMask, OnPointerDown, eventData);
    if (isEndEraser) return;
    startDraw = true;
    // The press is the start point of the first curve OnDrag draws.
    penultPos = eventData.position;
    CheckPoint(engine::Vector3{eventData.position.x, eventData.position.y, 0.0f});
}

void EraseMask::OnDrag(engine::PointerEventData& eventData) {
    RW_PATCH(EraseMask, OnDrag, eventData);
    if (isEndEraser) return;
    const engine::Vector2 p = eventData.position;
    if (!twoPoints) {
        twoPoints = true;
        lastPos = p;
        return;
    }
    const float d = engine::Vector2::Distance(lastPos, p);
    if (d < distance) {
        lastPos = p;
        return;
    }
    CheckPoint(engine::Vector3{p.x, p.y, 0.0f});
    // radius is the scripts' to set: 0 (or no number) makes no undefined conversion.
    const float segments = d / radius;
    // The curve gets 1 to 10 pieces: at radius 12, a move of 30 is 2.5 and gives 2, and one of 200
    // gives 10.
    const int n = segments >= 10.0f ? 10 : segments >= 1.0f ? static_cast<int>(segments) : 1;
    const auto pts = Beizier(penultPos, lastPos, p, n);
    for (const auto& point : pts)
        CheckPoint(engine::Vector3{point.x, point.y, 0.0f});
    lastPos = p;
    // The last inner point becomes the next curve's start. A single piece has only its two ends,
    // so penultPos then stays.
    if (pts.size() >= 3) penultPos = pts[pts.size() - 2];
}

void EraseMask::OnPointerUp(engine::PointerEventData& eventData) {
    RW_PATCH(EraseMask, OnPointerUp, eventData);
    if (isEndEraser) return;
    startDraw = false;
    // The next drag only records its first position, so no curve joins two strokes.
    twoPoints = false;
}

void EraseMask::CheckPoint(engine::Vector3 pScreenPos) {
    RW_PATCH(EraseMask, CheckPoint, pScreenPos);
    if (!MyTex || !uiTex) return;
    const auto* rect = uiTex->GetComponent<engine::RectTransform>();
    engine::Vector2 l{};
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rect, engine::Vector2{pScreenPos.x, pScreenPos.y}, UICamera.Get(), l))
        return;
    const float halfW = static_cast<float>(mWidth / 2);
    const float halfH = static_cast<float>(mHeight / 2);
    // Written as negated ranges so that a NaN coordinate is turned away too.
    if (!(l.x > -halfW && l.x < halfW) || !(l.y > -halfH && l.y < halfH)) return;
    colorA += static_cast<float>(ClearBrush(*MyTex, l, brushSize));
    if (!isStartEraser) {
        isStartEraser = true;
        // A single stamp may already reach rate, so the share is measured before the timer is set.
        getTransparentPercent();
        if (!isEndEraser) Invoke(kMaskMeasureName, kMeasureInterval, [this] { MeasureTick(); });
        if (eraserStartEvent) eraserStartEvent();
    }
    ++applyCount;
}

// Each tick sets up the next one, so the chain stops by itself when the turn has ended.
void EraseMask::MeasureTick() {
    getTransparentPercent();
    if (!isEndEraser) Invoke(kMaskMeasureName, kMeasureInterval, [this] { MeasureTick(); });
}

std::vector<engine::Vector2> EraseMask::Beizier(engine::Vector2 start, engine::Vector2 mid,
                                                engine::Vector2 end, std::int32_t segments) {
    RW_PATCH_STATIC(EraseMask, Beizier, start, mid, end, segments);
    std::vector<engine::Vector2> points;
    points.reserve(static_cast<std::size_t>(std::max(segments, 1) + 1));
    points.push_back(start);
    for (std::int32_t k = 1; k < segments; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        const float u = 1.0f - t;
        // Quadratic curve weights: halfway, at t = 0.5, start, mid and end count 0.25, 0.5 and
        // 0.25.
        points.push_back(start * (u * u) + mid * (2.0f * t * u) + end * (t * t));
    }
    points.push_back(end);
    return points;
}

void EraseMask::getTransparentPercent() {
    RW_PATCH(EraseMask, getTransparentPercent);
    if (isEndEraser) return;
    // A picture with nothing to clear counts as cleared, so the turn still ends.
    const double share =
        maxColorA > 0.0f ? static_cast<double>(colorA) / static_cast<double>(maxColorA) * 100.0 : 100.0;
    // Rounds to two decimals, so 89.996 percent becomes 90 and ends the turn at a rate of 90.
    fate = std::nearbyint(share * 100.0) / 100.0;
    if (fate >= static_cast<double>(rate)) {
        isEndEraser = true;
        CancelInvoke(kMaskMeasureName);
        GetGameObject()->SetActive(false);
        if (eraserEndEvent) eraserEndEvent();
    }
}
