#pragma once
// The base of the battle's floating HUD panels (crit numbers, coin drops, skill banners), as far
// as the recycling pools need it: its panel type, recycling and memory release. The battle
// presentation builds the panels on it.

#include <cstdint>

#include "util/abs_com_mono.h"
#include "util/i_recycle.h"

enum class enHudPanelType : std::int32_t {
    Normal_Crit = 0,
    Detah_Coin = 1,
    Passive_Skill = 2,
    Double_Crit = 3,
};

class AbsUIHud : public AbsComMono, public IRecycle {
public:
    AbsUIHud() = default;
    AbsUIHud(const AbsUIHud& other) = default;

    std::int32_t panelType() const { return m_panelType; }
    void SetPanelType(std::int32_t type) { m_panelType = type; }
    // Idle state: deactivates its object.
    void Recycle() override;

protected:
    std::int32_t m_panelType = 0;
};
