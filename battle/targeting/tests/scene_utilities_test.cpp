// The scene components around the walkable area: the grid of navigation obstacles, the marker
// that follows the battle camera, and the coin tap (real touches, UI hit test and ray casts).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "battle/targeting/click_drop_coin.h"
#include "battle/targeting/fast_fight_team.h"
#include "battle/targeting/nav_mesh_builder_tracker.h"
#include "battle/targeting/nav_mesh_obstacle_helper.h"
#include "battle/targeting/tests/test_helpers.h"
#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/nav_mesh_obstacle.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using targeting_test::Controller;

// The fixture gives this layer the name "DropCoin", which ties the coins made by Drop() to the
// layer the tap looks for.
constexpr int kCoinLayer = 12;

class SceneUtilitiesTest : public ::testing::Test {
protected:
    // Settings() is static because it runs while the fixture is still being built. Screen, input
    // and layer names are static too, so they are set afresh for each test.
    SceneUtilitiesTest() : player(Settings()) {
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::LayerMask::SetLayerName(kCoinLayer, "DropCoin");
    }
    // Runs while the player member still exists. It clears touches and the layer name so that
    // neither carries over into other tests.
    ~SceneUtilitiesTest() override {
        engine::Input::Reset();
        engine::LayerMask::ResetProjectLayers();
    }
    static engine::Player::Settings Settings() {
        engine::Player::Settings settings;
        settings.fixedDeltaTime = 0.02;
        return settings;
    }

    // A helper whose values are set before it wakes.
    NavMeshObstacleHelper* Helper(float length, float width, float diameter, Vector3 at, float yaw) {
        GameObject* go = GameObject::Create("ObstacleGrid");
        // The object stays inactive while the component is added and filled in, because waking
        // would build the grid from values not yet set. Activating it below wakes the helper.
        go->SetActive(false);
        go->GetTransform()->SetPosition(at);
        go->GetTransform()->SetRotation(engine::Quaternion::Euler({0, yaw, 0}));
        auto* helper = go->AddComponent<NavMeshObstacleHelper>();
        // X, Y and Z are the offset of the first obstacle from the object, in the object's own
        // directions.
        helper->X = 1;
        helper->Y = 0.5f;
        helper->Z = 2;
        helper->Length = length;
        helper->Width = width;
        helper->Height = 3;
        helper->Diameter = diameter;
        go->SetActive(true);
        player.RunFrame();
        return helper;
    }

    engine::Player player;
};

TEST_F(SceneUtilitiesTest, ObstaclesFillTheGridEvenlyAndEndTurnedWithTheirObject) {
    struct Case {
        float length;
        float width;
        float diameter;
        std::int32_t lengthCount;
        std::int32_t widthCount;
        float lengthStep;
        float widthStep;
    };
    // The count is the length divided by the diameter, rounded down, and the rest is spread over
    // the gaps. 11 / 2 gives 5 with 1 left over, shared by 4 gaps: 0.25. Width 5 gives 2 with 1
    // left for one gap. 3 / 2 gives a single obstacle, so there is no gap and the step stays 0.
    const std::vector<Case> cases{
        {10, 4, 2, 5, 2, 0, 0},
        {11, 4, 2, 5, 2, 0.25f, 0},
        {10, 5, 2, 5, 2, 0, 1},
        {3, 1.5f, 2, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        NavMeshObstacleHelper* helper = Helper(c.length, c.width, c.diameter, {0, 0, 0}, 0);
        EXPECT_EQ(helper->lengthCount, c.lengthCount) << c.length;
        EXPECT_EQ(helper->widthCount, c.widthCount) << c.width;
        EXPECT_FLOAT_EQ(helper->lengthStep, c.lengthStep) << c.length;
        EXPECT_FLOAT_EQ(helper->widthStep, c.widthStep) << c.width;
        // Destruction takes effect as the frame runs, so one has to pass before the next case
        // builds its grid.
        engine::Destroy(helper->GetGameObject());
        player.RunFrame();
    }
    // A diameter of 0 does not raise an error; both 4 / 0 and 0 / 0 end as the lowest integer.
    EXPECT_EQ(NavMeshObstacleHelper::Count(4, 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(NavMeshObstacleHelper::Count(0, 0), std::numeric_limits<std::int32_t>::min());
    // -1.5 is cut towards zero, giving -1; rounding down would give -2.
    EXPECT_EQ(NavMeshObstacleHelper::Count(-3, 2), -1);

    // Moved off the origin and turned by 90 degrees, so a grid placed without its object's
    // position or rotation would show.
    NavMeshObstacleHelper* helper = Helper(11, 4, 2, {100, 0, 50}, 90);
    GameObject* holder = helper->obstacleArray.Get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), "NavMeshObstacleArray");
    EXPECT_EQ(holder->GetTransform()->Parent(), helper->GetTransform());
    const std::vector<engine::NavMeshObstacle*> listed = engine::NavMeshObstacle::Listed();
    // 5 along the length times 2 along the width.
    ASSERT_EQ(listed.size(), 10u);
    // This field is overwritten with each obstacle made, so it ends with the last one.
    EXPECT_EQ(helper->obstacle.Get(), listed.back());
    for (std::int32_t i = 0; i < 5; ++i)
        for (std::int32_t j = 0; j < 2; ++j) {
            // The width runs fastest in the order of creation, hence the index i * 2 + j.
            const engine::NavMeshObstacle* o = listed[static_cast<std::size_t>(i * 2 + j)];
            EXPECT_EQ(o->Radius(), 1.0f);
            EXPECT_EQ(o->Height(), 3.0f);
            EXPECT_EQ(o->GetTransform()->Parent(), holder->GetTransform());
            // Offset (1 + 2.25 i, 0.5, 2 + 2 j) turned 90 degrees about y: (z, y, -x).
            const Vector3 expected{100 + 2 + 2.0f * j, 0.5f, 50 - (1 + 2.25f * i)};
            // For i = 1 and j = 1 the offset (3.25, 0.5, 4) turns into (4, 0.5, -3.25), which puts
            // the obstacle at (104, 0.5, 46.75).
            EXPECT_EQ(o->Position(), expected) << i << "," << j;
        }

    // The obstacles hang below the holder and the holder below the helper, so destroying the
    // helper's object takes the whole grid with it.
    engine::Destroy(helper->GetGameObject());
    player.RunFrame();
    EXPECT_TRUE(engine::NavMeshObstacle::Listed().empty());
    Helper(4, 4, 0, {0, 0, 0}, 0);
    EXPECT_TRUE(engine::NavMeshObstacle::Listed().empty()) << "a diameter of 0 places nothing";
}

TEST_F(SceneUtilitiesTest, TheTrackerFollowsTheCamerasAveragePosition60Ahead) {
    GameObject* go = GameObject::Create("NavMeshBuilder");
    // A starting place that is neither the origin nor (0, 0, 60), so a tracker that moved without
    // a controller would be noticed.
    go->GetTransform()->SetPosition({7, 7, 7});
    auto* tracker = go->AddComponent<NavMeshBuilderTracker>();
    player.RunFrames(2);
    EXPECT_EQ(go->GetTransform()->Position(), (Vector3{7, 7, 7})) << "no controller set: it stays";
    auto* controller = GameObject::Create("Main Camera")->AddComponent<Controller>();
    controller->average = {1, 2, 3};
    tracker->SetMainCamera(controller);
    player.RunFrame();
    // x and y are taken over as they are and 60 is added to z: 3 becomes 63, and after the next
    // move 10 becomes 70.
    EXPECT_EQ(go->GetTransform()->Position(), (Vector3{1, 2, 63}));
    controller->average = {-4, 0, 10};
    player.RunFrame();
    EXPECT_EQ(go->GetTransform()->Position(), (Vector3{-4, 0, 70}));
}

// A dropped coin that counts its flights.
class Coin : public engine::MonoBehaviour, public IDropCoin {
public:
    // The coin stays where it is after flying, so repeated hits on it can be counted.
    void Fly() override { ++flights; }
    int flights = 0;
};

class CoinTapTest : public SceneUtilitiesTest {
protected:
    CoinTapTest() {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->AddComponent<engine::Camera>();
        // The tag makes this the main camera, the one the tap casts its rays from.
        cameraObject->SetTag("MainCamera");
        tap = GameObject::Create("ClickDropCoin")->AddComponent<ClickDropCoin>();
    }
    Coin* Drop(Vector3 at, int layer = kCoinLayer) {
        GameObject* go = GameObject::Create("coin");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(at);
        // A radius of 0.5 is small enough that a coin at x = 6 is missed by a ray through the
        // centre of the screen.
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        return go->AddComponent<Coin>();
    }
    // One frame with a finger at the screen point.
    void Touch(Vector2 at, engine::TouchPhase phase = engine::TouchPhase::Began) {
        // Touches are queued for the coming frame alone; a frame run without this call has no
        // finger down.
        engine::Input::QueueTouches({{1, at, {}, phase}});
        player.RunFrame();
    }

    ClickDropCoin* tap = nullptr;
    // The middle of a 1080 by 1920 screen, whose ray runs straight ahead through x = 0 and y = 0,
    // where the coins to be hit are placed.
    const Vector2 centre{540, 960};
};

TEST_F(CoinTapTest, AFingerDownCollectsTheCoinUnderItEveryFrame) {
    Coin* coin = Drop({0, 0, 10});
    Coin* beside = Drop({6, 0, 10});
    player.RunFrame();
    EXPECT_EQ(coin->flights, 0) << "no finger";
    Touch(centre);
    Touch(centre, engine::TouchPhase::Stationary);
    EXPECT_EQ(coin->flights, 2) << "again every frame the finger stays on it";
    EXPECT_EQ(beside->flights, 0);
    // The last hit stays readable on the component and names the collider, not just the object.
    EXPECT_EQ(tap->m_HitInfo.collider, coin->GetGameObject()->GetComponent<engine::SphereCollider>());
    Touch(centre, engine::TouchPhase::Ended);
    player.RunFrames(2);
    EXPECT_EQ(coin->flights, 3) << "the ending frame still counts, then the finger is gone";
}

TEST_F(CoinTapTest, OnlyCoinsOnTheirLayerAndWithinReachAreCollected) {
    // Nearer than the other coin and on the same line, but on layer 0: it must neither be
    // collected nor stop the ray once the reach is long enough.
    Coin* elsewhere = Drop({0, 0, 10}, 0);
    Coin* far = Drop({0, 0, 130});
    Touch(centre);
    EXPECT_EQ(elsewhere->flights, 0);
    EXPECT_EQ(far->flights, 0) << "beyond maxDistance 120";
    // The sphere at 130 begins at 129.5, beyond a reach of 120 but within 140.
    tap->maxDistance = 140;
    Touch(centre);
    EXPECT_EQ(far->flights, 1);
}

TEST_F(CoinTapTest, ATouchOverTheInterfaceCollectsNothing) {
    Coin* coin = Drop({0, 0, 10});
    GameObject* canvas = GameObject::Create("Canvas");
    engine::RectTransform::GetOrAdd(canvas);
    canvas->AddComponent<engine::Canvas>();
    GameObject* button = GameObject::Create("Button");
    button->GetTransform()->SetParent(canvas->GetTransform(), false);
    // Centred on the canvas, so it covers the touched point while the coin lies behind it.
    engine::RectTransform::GetOrAdd(button)->SetSizeDelta(Vector2{200, 100});
    button->AddComponent<engine::Image>();
    player.RunFrame();
    Touch(centre);
    EXPECT_EQ(coin->flights, 0);
    // The canvas stays in place and the finger comes down on the same point; hiding the button
    // alone lets the tap through, so an empty canvas does not block it.
    button->SetActive(false);
    Touch(centre);
    EXPECT_EQ(coin->flights, 1);
}

}  // namespace
