// The UI hit test: the topmost active raycast target of a canvas under a screen point or finger.

#include <gtest/gtest.h>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// Builds a canvas holding a panel holding a 200 x 100 button, then asks the event system what lies
// under chosen screen points. SetUp resets the shared screen and input state, links the objects
// from parent to child and runs one frame, so each test starts from the same scene. The tests then
// switch off one condition at a time, feed in touches, or add overlapping images to see which one
// wins. Points are in screen pixels, and the button covers x 440 to 640 and y 910 to 1010.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        Input::Reset();
        canvasObject = GameObject::Create("Canvas");
        RectTransform::GetOrAdd(canvasObject);
        canvasObject->AddComponent<Canvas>();
        panel = GameObject::Create("Panel");
        panel->GetTransform()->SetParent(canvasObject->GetTransform(), false);
        RectTransform::GetOrAdd(panel);
        button = GameObject::Create("Button");
        button->GetTransform()->SetParent(panel->GetTransform(), false);
        RectTransform* rect = RectTransform::GetOrAdd(button);
        rect->SetSizeDelta(Vector2{200.0f, 100.0f});  // centred on the 1080 x 1920 screen
        image = button->AddComponent<Image>();
        button->AddComponent<Button>();
        player.RunFrame();
    }
    void TearDown() override { Input::Reset(); }

    // Built with the fixture, so a player exists before SetUp creates the first object, and it
    // goes away only after TearDown has run.
    Player player;
    GameObject* canvasObject = nullptr;
    GameObject* panel = nullptr;
    GameObject* button = nullptr;
    Image* image = nullptr;
};

TEST_F(EventSystemTest, OverAButtonNotBesideItNorOverAnInactivePanel) {
    EXPECT_EQ(EventSystem::RaycastTopmost(Vector2{540.0f, 960.0f}), image);
    // Just inside the top right corner: 635 is below 640 and 1005 below 1010. The two misses that
    // follow each leave the rectangle on one axis alone, 700 in x and 1020 in y.
    EXPECT_TRUE(EventSystem::IsScreenPointOverUI(Vector2{635.0f, 1005.0f}));
    EXPECT_FALSE(EventSystem::IsScreenPointOverUI(Vector2{700.0f, 960.0f}));
    EXPECT_FALSE(EventSystem::IsScreenPointOverUI(Vector2{540.0f, 1020.0f}));

    // No frame runs between the changes in this test, so each one has to show in the very next
    // query.
    image->SetRaycastTarget(false);
    EXPECT_FALSE(EventSystem::IsScreenPointOverUI(Vector2{540.0f, 960.0f}));
    image->SetRaycastTarget(true);
    // The chain through the RectTransform leads back to the panel itself. The group sits on the
    // parent, yet the image of the child button must stop answering.
    panel->GetComponent<RectTransform>()->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(
        false);
    EXPECT_FALSE(EventSystem::IsScreenPointOverUI(Vector2{540.0f, 960.0f}));
    // Blocking is restored and confirmed first, so that the last miss can come only from the
    // inactive panel.
    panel->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    EXPECT_TRUE(EventSystem::IsScreenPointOverUI(Vector2{540.0f, 960.0f}));
    panel->SetActive(false);
    EXPECT_FALSE(EventSystem::IsScreenPointOverUI(Vector2{540.0f, 960.0f}));
}

TEST_F(EventSystemTest, AFingerIsOverTheUiWhereItTouches) {
    Input::QueueTouches({{3, Vector2{540.0f, 960.0f}, {}, TouchPhase::Began},
                         {5, Vector2{10.0f, 10.0f}, {}, TouchPhase::Began}});
    // Queued touches are read by the frame, so the finger queries need this call before them.
    player.RunFrame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(5));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(4)) << "no such finger";
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "the pointer follows the first touch";
}

TEST_F(EventSystemTest, TheLaterGraphicAndTheHigherCanvasAreOnTop) {
    GameObject* cover = GameObject::Create("Cover");
    cover->GetTransform()->SetParent(panel->GetTransform(), false);
    RectTransform::GetOrAdd(cover)->SetSizeDelta(Vector2{50.0f, 50.0f});
    Image* coverImage = cover->AddComponent<Image>();
    // The 50 x 50 cover spans x 515 to 565 and is a later sibling of the button, so it wins at
    // 540. At 620 only the button is left.
    EXPECT_EQ(EventSystem::RaycastTopmost(Vector2{540.0f, 960.0f}), coverImage);
    EXPECT_EQ(EventSystem::RaycastTopmost(Vector2{620.0f, 960.0f}), image);

    GameObject* lowCanvas = GameObject::Create("Low");
    RectTransform::GetOrAdd(lowCanvas);
    // Created last but ordered below the fixture's canvas: sorting order must count before scene
    // position.
    lowCanvas->AddComponent<Canvas>()->SetSortingOrder(-1);
    GameObject* back = GameObject::Create("Back");
    back->GetTransform()->SetParent(lowCanvas->GetTransform(), false);
    RectTransform::GetOrAdd(back)->SetSizeDelta(Vector2{1000.0f, 1000.0f});
    Image* backImage = back->AddComponent<Image>();
    player.RunFrame();
    EXPECT_EQ(EventSystem::RaycastTopmost(Vector2{540.0f, 960.0f}), coverImage)
        << "later in the scene, lower order";
    // The back image spans y 460 to 1460, so 600 lies on it but under the button's lower edge at
    // 910.
    EXPECT_EQ(EventSystem::RaycastTopmost(Vector2{540.0f, 600.0f}), backImage);
}

TEST_F(EventSystemTest, RaycastAllListsEveryElementUnderThePointTopmostFirst) {
    GameObject* cover = GameObject::Create("Cover");
    cover->GetTransform()->SetParent(panel->GetTransform(), false);
    RectTransform::GetOrAdd(cover)->SetSizeDelta(Vector2{50.0f, 50.0f});
    Image* coverImage = cover->AddComponent<Image>();
    GameObject* lowCanvas = GameObject::Create("Low");
    RectTransform::GetOrAdd(lowCanvas);
    lowCanvas->AddComponent<Canvas>()->SetSortingOrder(-1);
    GameObject* back = GameObject::Create("Back");
    back->GetTransform()->SetParent(lowCanvas->GetTransform(), false);
    RectTransform::GetOrAdd(back)->SetSizeDelta(Vector2{1000.0f, 1000.0f});
    Image* backImage = back->AddComponent<Image>();
    player.RunFrame();
    const std::vector<Graphic*> under = EventSystem::RaycastAll(Vector2{540.0f, 960.0f});
    ASSERT_EQ(under.size(), 3u);
    EXPECT_EQ(under[0], coverImage);
    EXPECT_EQ(under[1], image);
    EXPECT_EQ(under[2], backImage);
    EXPECT_EQ(under[0], EventSystem::RaycastTopmost(Vector2{540.0f, 960.0f}));
    EXPECT_EQ(EventSystem::RaycastAll(Vector2{540.0f, 600.0f}), std::vector<Graphic*>{backImage});
    // Only the cover drops out of the list; the button and the back image remain.
    coverImage->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::RaycastAll(Vector2{540.0f, 960.0f}).size(), 2u);
}

}  // namespace
}  // namespace engine
