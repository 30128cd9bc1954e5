// 3D buttons in the territory scene: presses, releases and clicks from injected touches on real
// colliders, and the screen arrows kept over their buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "util/game_utility_ui_links.h"
#include "worldmap/core/map/lingdi_click_controller.h"
#include "worldmap/core/map/scene_3d_element_event.h"
#include "worldmap/core/map/tests/touch_fixture.h"

namespace touch_test {
namespace {

using engine::TouchPhase;
using engine::Vector3;

constexpr int kTaiziLayer = 10;

class Scene3DElementEventTest : public TouchFixture {
protected:
    Scene3DElementEventTest() {
        // The layer gets its name before the controller is added, so that the name can be found
        // when the touch mask is made.
        engine::LayerMask::SetLayerName(kTaiziLayer, "Taizi");
        engine::GameObject* go = engine::GameObject::Create("Lingdi");
        lingdi = go->AddComponent<LingdiClickController>();
        lingdi->SetCamera(camera);
        buttons = lingdi->GetTouchData();
        a = Button("A", {2.0f, 0.0f, 2.0f});
        b = Button("B", {2.5f, 0.0f, 6.0f});
        player.RunFrame();
    }
    // A button on the layer "Taizi" whose collider is its child (the button sits above the hit).
    Scene3DButton* Button(const std::string& name, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        engine::GameObject* body = engine::GameObject::Create(name + "Body");
        body->SetLayer(kTaiziLayer);
        // With false the body keeps its local place, the origin, and so lands on the button.
        // Keeping the world place instead would leave the collider at the scene's centre.
        body->GetTransform()->SetParent(go->GetTransform(), false);
        body->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
        Scene3DButton* button = Scene3DButton::Get(go);
        // Each handler adds the button's name, the event and a space to one string, so the order
        // across both buttons can be checked too.
        button->SetTouchStartEventHandler([this, name](Scene3DButton*) { calls += name + " down "; });
        button->SetTouchEndEventHandler([this, name](Scene3DButton*) { calls += name + " up "; });
        button->SetClickEventHandler([this, name](Scene3DButton*) { calls += name + " click "; });
        return button;
    }
    Vector3 At(Scene3DButton* button) const { return button->GetTransform()->Position(); }
    std::string TakeCalls() {
        std::string all = std::move(calls);
        // A moved-from string has no certain content, so it is emptied explicitly before the next
        // gesture.
        calls.clear();
        // Takes off the last space; the check is needed because pop_back on an empty string is
        // undefined.
        if (!all.empty()) all.pop_back();
        return all;
    }

    LingdiClickController* lingdi = nullptr;
    Scene3DElementEvent* buttons = nullptr;
    Scene3DButton* a = nullptr;
    Scene3DButton* b = nullptr;
    std::string calls;
};

TEST_F(Scene3DElementEventTest, AButtonIsClickedOnlyWhenTheFingerComesUpOnIt) {
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->LayerMask(), 1 << kTaiziLayer);
    Touch(TouchPhase::Began, At(a));
    EXPECT_TRUE(a->IsTouch());
    EXPECT_EQ(buttons->TouchButton(), a);
    Touch(TouchPhase::Ended, At(a));
    // The click comes before the release, while the button still counts as pressed.
    EXPECT_EQ(TakeCalls(), "A down A click A up");
    EXPECT_FALSE(a->IsTouch());
    player.RunFrame();

    // Down on A, up on B within the click time: a click event, but on neither button.
    Touch(TouchPhase::Began, At(a));
    Touch(TouchPhase::Ended, At(b));
    EXPECT_EQ(TakeCalls(), "A down A up");
    EXPECT_EQ(buttons->TouchButton(), nullptr);
    player.RunFrame();

    // A slide of more than 0.1 units releases the button; the release has no click.
    Touch(TouchPhase::Began, At(a));
    player.RunFrame();
    Touch(TouchPhase::Moved, At(a) + Vector3{0.2f, 0.0f, 0.0f});
    // The release comes with the move itself, so lifting the finger afterwards has nothing left to
    // report, even though it is back over A.
    EXPECT_EQ(TakeCalls(), "A down A up");
    Touch(TouchPhase::Ended, At(a));
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(Scene3DElementEventTest, ASmallSlideKeepsTheButtonPressed) {
    Touch(TouchPhase::Began, At(a));
    player.RunFrame();
    // 0.05 is under the 0.1 limit, so the button is held until the finger goes up.
    Touch(TouchPhase::Moved, At(a) + Vector3{0.05f, 0.0f, 0.0f});
    EXPECT_TRUE(a->IsTouch());
    Touch(TouchPhase::Ended, At(a) + Vector3{0.05f, 0.0f, 0.0f});
    EXPECT_EQ(TakeCalls(), "A down A up") << "a drag ends without a click";
}

TEST_F(Scene3DElementEventTest, OnlyHitsUnderAButtonAreCollected) {
    Vector3 ground;
    ASSERT_TRUE(buttons->HitRay(camera->WorldToScreenPoint(At(b)), ground, true));
    ASSERT_EQ(buttons->elements.size(), 1u);
    // The list holds interface pointers. The cast makes the button's pointer one of the same type,
    // with any shift of address that the base class needs.
    EXPECT_EQ(buttons->elements[0], static_cast<ITouch3DElement*>(b));
    EXPECT_EQ(buttons->targets.size(), 1u);
    EXPECT_FALSE(buttons->HitRay(camera->WorldToScreenPoint({-6.0f, 0.0f, -6.0f}), ground, true))
        << "the ground is not on the layer";
}

// The boot entry's UI camera: one pixel a unit over the overlay canvas.
class TestGameEntry : public IGameEntryUI {
public:
    TestGameEntry() {
        engine::GameObject* go = engine::GameObject::Create("UICamera");
        // Centred on a 1080 by 1920 canvas. The orthographic size is half the height, so 960 shows
        // y from 0 to 1920 and a world unit equals a pixel.
        go->GetTransform()->SetPosition({540.0f, 960.0f, -100.0f});
        camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(960.0f);
    }
    engine::Camera* UICamera() const override { return camera; }
    engine::Camera* camera = nullptr;
};

TEST_F(Scene3DElementEventTest, AnArrowIsHiddenAtOnceAndShownOverItsButtonAfterTheNextFrame) {
    GameUtilityUILinks::SetGameEntry(std::make_shared<TestGameEntry>());
    engine::GameObject* frame = UIImage("ArrowFrame", Screen(Vector3::Zero()));
    engine::RectTransform* frameRect = frame->GetComponent<engine::RectTransform>();
    // The frame gets the size of the full screen at anchored position zero, which makes the
    // subtraction of (540, 960) below hold.
    frameRect->SetSizeDelta({1080.0f, 1920.0f});
    frameRect->SetAnchoredPosition({0.0f, 0.0f});
    engine::GameObject* arrow = UIImage("Arrow", {}, frame);
    lingdi->AddArrow(b, arrow->GetTransform());
    // A call without a button must not disturb the pair made just before: the arrow still has to
    // land over B.
    lingdi->AddArrow(nullptr, arrow->GetTransform());
    // Checked before any frame runs, as the arrow has no proper place until the next frame works
    // it out.
    EXPECT_FALSE(arrow->ActiveSelf());
    player.RunFrame();
    EXPECT_TRUE(arrow->ActiveSelf());
    const engine::Vector3 screen = camera->WorldToScreenPoint(At(b));
    const engine::Vector2 placed = arrow->GetComponent<engine::RectTransform>()->AnchoredPosition();
    // The frame fills the screen, centred: its local point is the screen point less the centre.
    EXPECT_NEAR(placed.x, screen.x - 540.0f, 1e-3f);
    EXPECT_NEAR(placed.y, screen.y - 960.0f, 1e-3f);
    // The entry is a global link, so it is taken out again for the tests that follow.
    GameUtilityUILinks::SetGameEntry(nullptr);
}

}  // namespace
}  // namespace touch_test
