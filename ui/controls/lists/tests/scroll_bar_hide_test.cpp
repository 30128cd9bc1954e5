// The bar hider: hidden and detached at start, faded in and attached while dragged, faded out
// and detached after; a second drag's fade-in takes over from the running fade-out.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "ui/controls/lists/scroll_bar_hide.h"

namespace {

using engine::GameObject;

// Calls the hider's drag handlers directly and follows the alpha of two images, the bar's and its
// handle's, as frames pass. SetUp links the bar to the scroll view, adds the hider and runs one
// frame, so each test begins after Start. The fixture keeps its own pointer to the bar because the
// scroll view's link is empty whenever the bar is detached.
class ScrollBarHideTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::Settings settings;
        settings.fixedDeltaTime = 0.02;
        settings.fixedTimestep = 0.02;
        player = std::make_unique<engine::Player>(settings);
        GameObject* view = GameObject::Create("View");
        engine::RectTransform::GetOrAdd(view);
        scroll = view->AddComponent<engine::ScrollRect>();
        GameObject* barObject = GameObject::Create("Bar");
        engine::RectTransform::GetOrAdd(barObject);
        barGraphic = barObject->AddComponent<engine::Image>();
        // Both images begin transparent, so a later alpha of 1 can only come from the fade-in.
        barGraphic->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        bar = barObject->AddComponent<engine::Scrollbar>();
        GameObject* handle = GameObject::Create("Handle");
        bar->handleRect = engine::RectTransform::GetOrAdd(handle);
        handleGraphic = handle->AddComponent<engine::Image>();
        handleGraphic->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        // The link is made before the hider starts, since Start is what detaches the bar.
        scroll->verticalScrollbar = bar;
        hide = view->AddComponent<ScrollBarHide>();
        player->RunFrame();  // Start
    }

    std::unique_ptr<engine::Player> player;
    engine::ScrollRect* scroll = nullptr;
    engine::Scrollbar* bar = nullptr;
    engine::Image* barGraphic = nullptr;
    engine::Image* handleGraphic = nullptr;
    ScrollBarHide* hide = nullptr;
};

TEST_F(ScrollBarHideTest, FadesInWhileDraggedAndOutAfter) {
    EXPECT_FALSE(scroll->verticalScrollbar) << "detached at start";
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
    engine::PointerEventData e;
    hide->OnBeginDrag(e);
    EXPECT_EQ(scroll->verticalScrollbar.Get(), bar);
    player->RunFrames(30);
    EXPECT_FLOAT_EQ(barGraphic->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(handleGraphic->GetColor().a, 1.0f);
    hide->OnEndDrag(e);
    EXPECT_FALSE(scroll->verticalScrollbar);
    // Ten frames must end inside the fade. A change to the frame time or the fade's length can
    // break the two bounds below.
    player->RunFrames(10);  // part of the way out
    const float midway = barGraphic->GetColor().a;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    hide->OnBeginDrag(e);  // the fade-in takes over from here
    player->RunFrame();
    // One frame later the alpha may not have dropped, so the fade-in starts from the current value
    // and not from 0.
    EXPECT_GE(barGraphic->GetColor().a, midway);
    // A fade-out still running would pull the alpha down again during these frames.
    player->RunFrames(30);
    EXPECT_FLOAT_EQ(barGraphic->GetColor().a, 1.0f) << "the fade-out was killed";
    hide->OnEndDrag(e);
    player->RunFrames(30);
    EXPECT_FLOAT_EQ(barGraphic->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(handleGraphic->GetColor().a, 0.0f);
}

}  // namespace
