// The components set from a window template: a pager with its content, page size and buttons
// found by path, and a circle and a gesture with their tuning values.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "ui/controls/layout/circle_layout_group.h"
#include "ui/controls/layout/layout_scripts.h"
#include "ui/controls/layout/page_scroll_rect_helper.h"
#include "ui/controls/layout/ui_gesture.h"

namespace {

TEST(LayoutTemplateTest, TemplatesSetThePagerTheCircleAndTheGesture) {
    // Registered before the load, since the template names the pager, the circle and the gesture
    // by their type strings.
    RegisterLayoutControlTypes();
    engine::test::ScratchDir dir;
    engine::Player player;
    dir.Write("Assets/Pager.prefab", R"({"name": "Pager", "components": [
        {"type": "RectTransform"}, {"type": "ScrollRect"},
        {"type": "PageScrollRectHelper", "pageCount": 2, "listItem": "Content", "nextPage": "Next",
         "sensitivity": 0.2},
        {"type": "CircleLayoutGroup", "m_radius": 30, "m_fill": false},
        {"type": "UIGesture", "moveFactor": 1.5, "maxInertiaTime": 0.4, "xRange": [-1000, 1000],
         "yRange": [-500, 600], "scaleRange": [0.5, 2]}],
      "children": [{"name": "Content", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"},
                                                    {"name": "E"}, {"name": "F"}]},
                   {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]})");
    engine::ResourceComponent resources(dir.Path(), engine::AssetFolder::ReadOn::Caller);
    engine::GameObject* loaded = nullptr;
    std::string failure;
    engine::LoadAssetCallbacks callbacks;
    // Both callbacks write to locals of this test by reference. An asset that is not a GameObject
    // leaves `loaded` null, so the assertion below fails instead of the test using a wrong type.
    callbacks.success = [&](const std::string&, engine::Object* asset, float, const std::any&) {
        loaded = dynamic_cast<engine::GameObject*>(asset);
    };
    callbacks.failure = [&](const std::string&, engine::LoadResourceStatus, const std::string& message,
                            const std::any&) { failure = message; };
    resources.LoadAsset("Assets/Pager.prefab", engine::AssetKind::GameObject, callbacks);
    // The load may need frames to finish, so up to three are run; either callback ends the wait
    // early.
    for (int i = 0; i < 3 && !loaded && failure.empty(); ++i)
        player.RunFrame();
    ASSERT_NE(loaded, nullptr) << failure;
    // The checks below read an instance of the template, so they also cover what copying does to
    // the references found by path.
    engine::GameObject* window = engine::Instantiate(loaded);
    auto* pager = window->GetComponent<PageScrollRectHelper>();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->listItem.Get(), window->GetTransform()->Find("Content"));
    // Six children at two a page give 6 / 2 = 3 pages, so the last index is 2 and the page values
    // lie 1 / 2 apart.
    EXPECT_EQ(pager->pageIndex, 2.0f);
    EXPECT_EQ(pager->listPageValue, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(pager->sensitivity, 0.2f);
    pager->nextPage->onClick.Invoke();
    EXPECT_EQ(pager->m_targetPos, 0.5f) << "the copy's own button steps the copy's pages";
    auto* circle = window->GetComponent<CircleLayoutGroup>();
    EXPECT_EQ(circle->Radius(), 30.0f);
    EXPECT_FALSE(circle->Fill());
    auto* gesture = window->GetComponent<UIGesture>();
    EXPECT_EQ(gesture->moveFactor, 1.5f);
    EXPECT_EQ(gesture->maxInertiaTime, 0.4f);
    // No frame runs after Instantiate, so UIGesture::Start has not yet narrowed the extents by
    // half the canvas; these are still the template's own numbers.
    EXPECT_EQ(gesture->xRange.min, -1000.0f);
    EXPECT_EQ(gesture->xRange.max, 1000.0f);
    EXPECT_EQ(gesture->yRange.min, -500.0f);
    EXPECT_EQ(gesture->yRange.max, 600.0f);
    // Both ends differ from the default range of 1 to 1, under which the clamp in the gesture
    // would hold the scale at 1.
    EXPECT_EQ(gesture->scaleRange.min, 0.5f);
    EXPECT_EQ(gesture->scaleRange.max, 2.0f) << "a template gesture can zoom";
}

}  // namespace
