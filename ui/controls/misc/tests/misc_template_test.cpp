// The small controls set from a window template: the line's width and materials, the nine-slice
// sprites, the liquid's effect image, the follower's target, the expanding and notch rectangles
// and the new-function alert's lists; the copy's references are its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/resource/resources.h"
#include "platform/testing/load_template.h"
#include "platform/testing/scratch_dir.h"
#include "ui/controls/misc/fly_item.h"
#include "ui/controls/misc/follow_ui.h"
#include "ui/controls/misc/graphics.h"
#include "ui/controls/misc/misc_scripts.h"
#include "ui/controls/misc/notch_rect.h"
#include "ui/controls/misc/ui_expand_size.h"

namespace {

// Loads one template that sets fields of every control type, instantiates it and reads the fields
// from the copy. References are compared with objects found under the copy, so one still pointing
// into the template would fail.
TEST(MiscTemplateTest, TemplatesSetEverySmallControlFieldAndCopiesReferToTheirOwnObjects) {
    // The template names its components by text, so their types have to be registered before it is
    // loaded.
    RegisterMiscControlTypes();
    engine::test::ScratchDir dir;
    engine::Player player;
    // Two different render queues tell the materials apart once loaded, so swapped black and
    // yellow fields would show.
    dir.Write("Resources/Materials/LineBlack.mat", R"({"renderQueue": 3001})");
    dir.Write("Resources/Materials/LineYellow.mat", R"({"renderQueue": 3002})");
    // Both sprite files get the same 2 x 2 picture. The sprites can then differ only by the path
    // they were loaded from, not by content.
    const std::vector<std::uint8_t> png = engine::Texture2D(2, 2).EncodeToPNG();
    const std::string pngBytes(png.begin(), png.end());
    dir.Write("Resources/Nine/A.png", pngBytes);
    dir.Write("Resources/Nine/B.png", pngBytes);
    // The template's names are relative to Resources and carry no extension: "Nine/A" is
    // Resources/Nine/A.png under this root.
    engine::ContentRoot::SetPath(dir.Path());
    // Drops resources loaded earlier, so that these names are looked up under the new root.
    engine::Resources::UnloadBuiltIn();
    // Inactive, so no component's creation step runs on the template or the copy.
    dir.Write("Assets/Misc.prefab", R"({"name": "Misc", "active": false, "components": [
        {"type": "RectTransform"},
        {"type": "ImageScale9", "sprites": ["Nine/A", "Nine/B", "Nine/A"]},
        {"type": "Liquid2DController", "EffectImg": "Effect"},
        {"type": "ObjFollowUI", "trans": "Effect"},
        {"type": "UIExpandSize", "base_transform": "Effect", "expend_width": true, "expend_width_value": 12,
         "expend_height": true, "expend_height_value": -4},
        {"type": "NotchRect", "top": 60, "bottom": 30},
        {"type": "NewFunctionAlert", "ids": ["101", "102"], "subs": [true, false],
         "positionIds": ["7"], "subPositionIds": ["7_1", "7_2"]}],
      "children": [
        {"name": "Line", "components": [{"type": "RectTransform"},
          {"type": "LineImage", "m_whidth": 6, "black": "Materials/LineBlack", "yellow": "Materials/LineYellow"}]},
        {"name": "Effect", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
    std::string failure;
    engine::GameObject* copy =
        engine::test::InstantiateTemplate(player, dir.Path(), "Assets/Misc.prefab", failure);
    ASSERT_NE(copy, nullptr) << failure;
    // The copy's own child, against which the three references below are compared.
    engine::Transform* effect = copy->GetTransform()->Find("Effect");

    // The chain has no null checks, so a missing Line child would crash here rather than report a
    // failure.
    const auto* line = copy->GetTransform()->Find("Line")->GetGameObject()->GetComponent<LineImage>();
    EXPECT_EQ(line->m_whidth, 6.0f);
    ASSERT_NE(line->black, nullptr);
    ASSERT_NE(line->yellow, nullptr);
    EXPECT_EQ(line->black->RenderQueue(), 3001);
    EXPECT_EQ(line->yellow->RenderQueue(), 3002);
    const auto* nine = copy->GetComponent<ImageScale9>();
    // The size is asserted first because the next lines index up to 2.
    ASSERT_EQ(nine->sprites.size(), 3u);
    EXPECT_NE(nine->sprites[0], nine->sprites[1]);
    // The list names "Nine/A" twice, and both entries must be the same object rather than two
    // loads of one file.
    EXPECT_EQ(nine->sprites[0], nine->sprites[2]);
    EXPECT_EQ(copy->GetComponent<Liquid2DController>()->EffectImg.Get(),
              effect->GetGameObject()->GetComponent<engine::Image>());
    EXPECT_EQ(copy->GetComponent<ObjFollowUI>()->trans.Get(), effect);
    const auto* expand = copy->GetComponent<UIExpandSize>();
    EXPECT_EQ(expand->base_transform.Get(), effect->GetGameObject()->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(expand->expend_width);
    EXPECT_EQ(expand->expend_width_value, 12.0f);
    EXPECT_TRUE(expand->expend_height);
    // A negative amount has to arrive with its sign.
    EXPECT_EQ(expand->expend_height_value, -4.0f);
    const auto* notch = copy->GetComponent<NotchRect>();
    EXPECT_EQ(notch->top, 60.0f);
    EXPECT_EQ(notch->bottom, 30.0f);
    const auto* alert = copy->GetComponent<NewFunctionAlert>();
    // The four lists differ in length and are read separately; numbers written as text stay text,
    // and their order is kept.
    EXPECT_EQ(alert->ids, (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(alert->subs, (std::vector<bool>{true, false}));
    EXPECT_EQ(alert->positionIds, (std::vector<std::string>{"7"}));
    EXPECT_EQ(alert->subPositionIds, (std::vector<std::string>{"7_1", "7_2"}));
    // The content root and the loaded resources are static, so both are put back before the
    // scratch directory goes.
    engine::ContentRoot::Reset();
    engine::Resources::UnloadBuiltIn();
}

}  // namespace
