/*
 * Checks the slider setter twice: directly through UIFix, and through the battle's link object
 * that UIControls::Startup installs and UIControls::Reset takes away. Both paths must skip changes
 * that are too small to matter.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/units/battle_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/slider.h"
#include "ui/controls/misc/ui_controls_links.h"
#include "ui/controls/misc/ui_fix.h"
#include "ui/controls/screens/ui_controls_startup.h"

namespace {

TEST(UIFixTest, TinyChangesAreSkippedAndNaNIsRefused) {
    engine::Player player;
    engine::LogCapture capture;
    auto* slider = engine::GameObject::Create("Hp")->AddComponent<engine::Slider>();
    slider->SetValue(0.5f);
    struct Case {
        float value;
        float expected;
    } cases[] = {
        {0.505f, 0.5f}, {0.52f, 0.52f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.005f, 0.0f}};
    for (const Case& c : cases) {
        UIFix::SetSliderValue(slider, c.value);
        EXPECT_EQ(slider->value(), c.expected) << c.value;
    }
    EXPECT_EQ(capture.CountContaining("请检查 设置数据为NaN"), 1u);
    // A null slider has no value to check; the call passes by returning normally.
    UIFix::SetSliderValue(nullptr, 1.0f);
}

TEST(UIFixTest, TheBattlesBarsSetTheirSlidersThroughUIFix) {
    engine::Player player;
    UIControls::Startup();
    IUIControlsLinks& links = BattleLinks::UIControls();
    EXPECT_NE(dynamic_cast<UIControlsLinks*>(&links), nullptr);
    auto* slider = engine::GameObject::Create("Hp")->AddComponent<engine::Slider>();
    slider->SetValue(0.5f);
    links.SetSliderValue(slider, 0.505f, 0.01f);
    EXPECT_EQ(slider->value(), 0.5f);
    links.SetSliderValue(slider, 0.52f, 0.01f);
    EXPECT_EQ(slider->value(), 0.52f);
    UIControls::Reset();
    // The link object is looked up again here, because the reference taken earlier belongs to the
    // time before Reset.
    EXPECT_EQ(dynamic_cast<UIControlsLinks*>(&BattleLinks::UIControls()), nullptr);
    BattleLinks::SetUIControls(nullptr);
}

}  // namespace
