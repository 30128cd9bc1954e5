// The widget's click setters of world-space UI buttons, through the seam the map answers at
// start-up: the button's one handler is replaced, cleared, and a key that holds no such button is
// the widget's lookup error, as it is without the map.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/rect_transform.h"
#include "util/ui_widget.h"
#include "worldmap/core/map/map.h"

namespace {

class Scene3DUIClickTest : public ::testing::Test {
protected:
    Scene3DUIClickTest() {
        WorldmapMap::Startup();
        widget = engine::GameObject::Create("Window")->AddComponent<UIWidget>();
        button = Scene3DUIButton::Get(engine::GameObject::Create("WorldButton"));
        widget->Bind(button);
        widget->Bind(engine::RectTransform::GetOrAdd(engine::GameObject::Create("Plain")));
    }
    ~Scene3DUIClickTest() override { WorldmapMap::Reset(); }

    engine::Player player;
    UIWidget* widget = nullptr;
    Scene3DUIButton* button = nullptr;
};

TEST_F(Scene3DUIClickTest, TheSettersReplaceAndClearTheButtonsOneHandler) {
    int first = 0, second = 0;
    widget->AddScene3DUIClickListener(
        0, [&first] { ++first; }, true);
    widget->AddScene3DUIClickListener(
        0, [&second] { ++second; }, false);
    button->OnClick(button);
    EXPECT_EQ(first, 0) << "the second handler replaced the first, whatever reset says";
    EXPECT_EQ(second, 1);
    widget->RemoveScene3DUIClickListener(0);
    button->OnClick(button);
    EXPECT_EQ(second, 1);
}

TEST_F(Scene3DUIClickTest, AKeyWithoutSuchAButtonIsALookupError) {
    EXPECT_THROW(widget->AddScene3DUIClickListener(
                     1, [] {}, false),
                 UIWidgetException);
    EXPECT_THROW(widget->RemoveScene3DUIClickListener(5), UIWidgetException);
    WorldmapMap::Reset();
    EXPECT_THROW(widget->AddScene3DUIClickListener(
                     0, [] {}, false),
                 UIWidgetException)
        << "without the map no button is known";
}

}  // namespace
