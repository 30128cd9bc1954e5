/*
 * Adjusts a RectTransform in two ways: NotchRect insets it once at start on a screen with a notch,
 * and LightLayout exposes its size and corners as readable and writable values. LightLayout's
 * accessors go through CachedRect, and its corners are derived from the anchored position, the
 * size and the pivot stored by Awake. Without a RectTransform, reads give zero and writes do
 * nothing.
 */
#include "ui/controls/misc/notch_rect.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "util/game_utility.h"

void NotchRect::Start() {
    RW_PATCH(NotchRect, Start);
    engine::RectTransform* rect = GetGameObject()->GetComponent<engine::RectTransform>();
    if (!rect || !GameUtility::HasNotch()) return;
    const engine::Vector2 max = rect->OffsetMax();
    // With top 44 and bottom 34, offsets of 0 become -44 and 34, so the rectangle loses 78 units
    // of height.
    rect->SetOffsetMax(engine::Vector2{max.x, max.y - top});
    const engine::Vector2 min = rect->OffsetMin();
    rect->SetOffsetMin(engine::Vector2{min.x, min.y + bottom});
}

void LightLayout::Awake() {
    RW_PATCH(LightLayout, Awake);
    // Taken once: a pivot changed later does not reach the corner arithmetic, and before Awake the
    // centre (0.5, 0.5) is used.
    if (engine::RectTransform* rect = CachedRect()) m_pivot = rect->Pivot();
}

engine::RectTransform* LightLayout::CachedRect() {
    if (!m_cacheRect) m_cacheRect = GetGameObject()->GetComponent<engine::RectTransform>();
    return m_cacheRect.Get();
}

float LightLayout::Width() {
    engine::RectTransform* rect = CachedRect();
    return rect ? rect->SizeDelta().x : 0.0f;
}

void LightLayout::SetWidth(float w) {
    if (engine::RectTransform* rect = CachedRect())
        rect->SetSizeDelta(engine::Vector2{w, rect->SizeDelta().y});
}

float LightLayout::Height() {
    engine::RectTransform* rect = CachedRect();
    return rect ? rect->SizeDelta().y : 0.0f;
}

void LightLayout::SetHeight(float h) {
    if (engine::RectTransform* rect = CachedRect())
        rect->SetSizeDelta(engine::Vector2{rect->SizeDelta().x, h});
}

engine::Vector2 LightLayout::Corner(float fx, float fy) {
    engine::RectTransform* rect = CachedRect();
    if (!rect) return engine::Vector2{};
    const engine::Vector2 at = rect->AnchoredPosition();
    const engine::Vector2 size = rect->SizeDelta();
    // At (10, 20) with size (100, 40) and a centred pivot, the top left corner is (10 - 50, 20 +
    // 20) = (-40, 40).
    return engine::Vector2{at.x + (fx - m_pivot.x) * size.x, at.y + (fy - m_pivot.y) * size.y};
}

void LightLayout::SetCorner(float fx, float fy, engine::Vector2 p) {
    engine::RectTransform* rect = CachedRect();
    if (!rect) return;
    const engine::Vector2 size = rect->SizeDelta();
    // Corner solved for the position: in the same example, putting the top left at (0, 0) gives
    // the position (50, -20).
    rect->SetAnchoredPosition(
        engine::Vector2{p.x - (fx - m_pivot.x) * size.x, p.y - (fy - m_pivot.y) * size.y});
}

engine::Vector2 LightLayout::TopLeft() {
    return Corner(0.0f, 1.0f);
}
void LightLayout::SetTopLeft(engine::Vector2 p) {
    SetCorner(0.0f, 1.0f, p);
}
engine::Vector2 LightLayout::TopRight() {
    return Corner(1.0f, 1.0f);
}
void LightLayout::SetTopRight(engine::Vector2 p) {
    SetCorner(1.0f, 1.0f, p);
}
engine::Vector2 LightLayout::BottomLeft() {
    return Corner(0.0f, 0.0f);
}
void LightLayout::SetBottomLeft(engine::Vector2 p) {
    SetCorner(0.0f, 0.0f, p);
}
engine::Vector2 LightLayout::BottomRight() {
    return Corner(1.0f, 0.0f);
}
void LightLayout::SetBottomRight(engine::Vector2 p) {
    SetCorner(1.0f, 0.0f, p);
}
