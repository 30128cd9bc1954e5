/*
 * Passes the battle's UI calls on to the code that carries them out. The two overlay calls run the
 * base class's handling first and then forward to the BattleArrayWindow instance, so without an
 * instance only the base part happens.
 */
#include "ui/controls/misc/ui_controls_links.h"

#include "battle/flow/battle_array_window.h"
#include "ui/controls/misc/ui_fix.h"

void UIControlsLinks::SetSliderValue(engine::Slider* slider, float value, float accuracy) {
    UIFix::SetSliderValue(slider, value, accuracy);
}

void UIControlsLinks::BattleArrayWindowShowView() {
    IUIControlsLinks::BattleArrayWindowShowView();
    if (BattleArrayWindow* w = BattleArrayWindow::Instance()) w->ShowView();
}

void UIControlsLinks::BattleArrayWindowIsShowArrayView(bool show) {
    IUIControlsLinks::BattleArrayWindowIsShowArrayView(show);
    if (BattleArrayWindow* w = BattleArrayWindow::Instance()) w->IsShowArrayView(show);
}
