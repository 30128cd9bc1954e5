#pragma once
// Settings shared by the UI elements below an object: their alpha and whether they take input.
// An element is interactable only when every group above it (up to one that ignores its parents)
// is.

#include "platform/core/behaviour.h"
#include "platform/math/mathf.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() = default;

    // 0..1.
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    // The groups above this one no longer count for the elements below it.
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
