#pragma once
// How a root canvas scales with the screen: a constant factor, or a factor that makes a
// reference resolution fit the screen (by its width, its height or a blend of both, or so that
// the whole reference area shows or fills the screen).

#include "platform/math/vector2.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;

    ScaleMode UiScaleMode() const { return m_scaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    // ConstantPixelSize's factor; must be positive.
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor);
    // Both sides must be positive.
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // 0 follows the width, 1 the height (clamped to 0..1); in between a blend on a log scale.
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixels) { m_referencePixelsPerUnit = pixels; }

    // The canvas factor for a screen (or camera view) of that size in pixels.
    float ComputeScaleFactor(Vector2 pixelSize) const;

private:
    // The canvas on this object follows the new settings at once.
    void RefreshCanvas();

    ScaleMode m_scaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.0f;
    float m_referencePixelsPerUnit = 100.0f;
};

}  // namespace engine
