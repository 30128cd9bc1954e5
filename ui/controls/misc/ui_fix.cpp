/*
 * Filters writes to a slider, so that tiny changes and NaN do not reach it.
 */
#include "ui/controls/misc/ui_fix.h"

#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "platform/ui/slider.h"
#include "util/p.h"

void UIFix::SetSliderValue(engine::Slider* slider, float value, float accuracy) {
    RW_PATCH_STATIC(UIFix, SetSliderValue, slider, value, accuracy);
    if (!slider) return;
    // Comparisons with NaN are false, so a NaN passes this line and reaches the next check.
    if (std::fabs(slider->value() - value) < accuracy) return;
    if (std::isnan(value)) {
        P::LogError("请检查 设置数据为NaN");
        value = 0.0f;
    }
    slider->SetValue(value);
}
