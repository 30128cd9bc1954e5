#pragma once
// What the UI controls answer of the battle's seam to them (BattleLinks::UIControls): the HP and
// morale bars' slider setter goes through UIFix, and the formation overlay's two calls reach the
// live overlay as the battle flow's own answer does. The loading-screen operations keep the seam's
// base until that screen is built.

#include "battle/units/i_ui_controls_links.h"

class UIControlsLinks : public IUIControlsLinks {
public:
    void SetSliderValue(engine::Slider* slider, float value, float accuracy) override;
    void BattleArrayWindowShowView() override;
    void BattleArrayWindowIsShowArrayView(bool show) override;
};
