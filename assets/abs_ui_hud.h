#pragma once
// The base of the battle's floating HUD panels (crit numbers, coin drops, skill banners): its
// panel type, the image on its own object, showing, recycling and memory release, and the hooks
// the panels fill. The battle presentation builds the panels on it.

#include <any>
#include <cstdint>

#include "platform/core/ref.h"
#include "util/abs_com_mono.h"
#include "util/i_recycle.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

enum class enHudPanelType : std::int32_t {
    Normal_Crit = 0,
    Detah_Coin = 1,
    Passive_Skill = 2,
    Double_Crit = 3,
    Max = 4,
};

// Not a scene component: the base of the HUD panels.
class AbsUIHud : public AbsComMono, public IRecycle {
public:
    AbsUIHud() = default;
    AbsUIHud(const AbsUIHud& other) = default;

    // Idle state: deactivates its object, then OnRecycle.
    void Recycle() override;
    // The panel's type (the panels answer their own; the base keeps a settable one).
    virtual std::int32_t panelType() const { return m_panelType; }
    void SetPanelType(std::int32_t type) { m_panelType = type; }
    // OnShow, then the object is activated.
    void Show();
    // The UI image on the panel's own object, taken when it wakes.
    engine::Image* mRoot() const;

    std::any extralObject;
    engine::Ref<engine::Transform> caster;

protected:
    void Awake() override;
    virtual void OnAwake();
    virtual void OnShow();
    virtual void OnRecycle();
    // ClearMemory's step: the two fields cleared and the object destroyed. A panel with memory of
    // its own releases it first, then calls this.
    void OnClearMemory() override;

    std::int32_t m_panelType = 0;
    engine::Ref<engine::Image> m_root;
};
