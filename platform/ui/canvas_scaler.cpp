/*
 * Turns the scaler's settings into one scale factor and refreshes the canvas on the same object
 * after each change made through the setters here. The factor and the reference resolution are
 * checked on the way in; a bad value is logged and the old one stays. ComputeScaleFactor relies on
 * that when it divides by the resolution.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    m_scaleMode = mode;
    RefreshCanvas();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // The comparison is negated so that NaN, which fails every comparison, is refused as well as
    // zero and negatives.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Debug::LogError("CanvasScaler.scaleFactor must be positive");
        return;
    }
    m_scaleFactor = factor;
    RefreshCanvas();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y)) {
        Debug::LogError("CanvasScaler.referenceResolution must have a positive width and height");
        return;
    }
    m_referenceResolution = resolution;
    RefreshCanvas();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    m_matchMode = mode;
    RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_match = Mathf::Clamp01(match);
    RefreshCanvas();
}

float CanvasScaler::ComputeScaleFactor(Vector2 pixelSize) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    // Without this, a zero side would send log2 to minus infinity.
    if (!(pixelSize.x > 0.0f) || !(pixelSize.y > 0.0f)) return 1.0f;
    const float byWidth = pixelSize.x / m_referenceResolution.x;
    const float byHeight = pixelSize.y / m_referenceResolution.y;
    switch (m_matchMode) {
        // A 1600x600 view against 800x600 gives ratios 2 and 1; a match of 0.5 blends their logs 1
        // and 0 to 0.5, a factor of about 1.41.
        case ScreenMatchMode::MatchWidthOrHeight: {
            // On a log scale, so that doubling one side and halving the other cancel out.
            const float logScale = Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), m_match);
            return std::exp2(logScale);
        }
        case ScreenMatchMode::Expand:
            return Mathf::Min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(byWidth, byHeight);
    }
    return 1.0f;
}

void CanvasScaler::RefreshCanvas() {
    // Before the scaler has an object, a setter only stores its value.
    if (!GetGameObject()) return;
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

}  // namespace engine
