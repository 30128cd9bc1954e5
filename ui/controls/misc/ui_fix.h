#pragma once
// The slider setter of the HP and morale bars: skips changes smaller than the accuracy and
// refuses a value that is not a number ("请检查 设置数据为NaN", then 0).

namespace engine {
class Slider;
}

class UIFix {
public:
    UIFix() = delete;

    static void SetSliderValue(engine::Slider* slider, float value, float accuracy = 0.01f);
};
