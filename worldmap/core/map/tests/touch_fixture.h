/*
 * Builds a small scene and turns queued touches into a readable list of events. The constructor
 * clears the engine's static state, places the camera and ground, and hooks one recorder per touch
 * type to the dispatcher. A test then adds elements or UI images, sends touches one frame at a
 * time, and compares TakeEvents and the dispatcher's collected elements with what it expects. The
 * destructor puts the shared static state back for the next test.
 */
#pragma once
// A map scene for the touch dispatchers: a camera looking straight down from 50 units over a
// ground box on the layer "WorldMap", touch elements as boxes standing on it, a screen-space
// canvas for UI over the map, and touches queued one frame at a time (frames 1/30 s long).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "worldmap/core/map/scene_3d_touch_event.h"

namespace touch_test {

inline constexpr int kWorldMapLayer = 8;
inline constexpr int kWorldMapUILayer = 9;
// This layer is not in the mask given to OnInit, so UI images are outside the layers the
// dispatcher is set to hit.
inline constexpr int kUILayer = 5;

// A touch element standing on the map.
class TestElement : public engine::MonoBehaviour, public ITouch3DElement {};

// The base dispatcher that also collects the test elements it hits.
class ElementDispatcher : public Scene3DTouchEvent {
public:
    void OnTouchEvent(engine::Transform* transform) override {
        // The base handling runs first, then the hit is recorded. The component must sit on the
        // hit object itself, and an object reported twice is added twice.
        Scene3DTouchEvent::OnTouchEvent(transform);
        if (auto* element = transform->GetGameObject()->GetComponent<TestElement>())
            elements.push_back(element);
    }
};

class TouchFixture : public ::testing::Test {
protected:
    TouchFixture() {
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        // Layer names must be set before GetMask looks them up below, or the dispatcher's mask
        // would lack these layers.
        engine::LayerMask::SetLayerName(kWorldMapLayer, "WorldMap");
        engine::LayerMask::SetLayerName(kWorldMapUILayer, "WorldMapUI");
        engine::GameObject* eye = engine::GameObject::Create("MapCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        eye->GetTransform()->SetPosition({0.0f, 50.0f, 0.0f});
        // A turn of 90 degrees about x points the camera straight down, so world x and z spread
        // over the screen and height does not move a point in this orthographic view.
        eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        engine::GameObject* ground = engine::GameObject::Create("ground");
        ground->SetLayer(kWorldMapLayer);
        auto* floor = ground->AddComponent<engine::BoxCollider>();
        floor->SetSize({40.0f, 1.0f, 40.0f});
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0, where elements
        // stand.
        floor->SetCenter({0.0f, -0.5f, 0.0f});
        engine::GameObject* go = engine::GameObject::Create("MapClickController");
        touch = go->AddComponent<ElementDispatcher>();
        touch->OnInit(camera, engine::LayerMask::GetMask({"WorldMap", "WorldMapUI"}));
        for (auto type : {Touch3DEventType::StartTouch, Touch3DEventType::Moved, Touch3DEventType::Click,
                          Touch3DEventType::EndTouch})
            touch->AddEvent(type, Recorder(type));
        // One frame passes before the test body, so the first queued touch does not share a frame
        // with the scene's creation.
        player.RunFrame();
    }
    ~TouchFixture() override {
        // These are static and outlive the fixture, so a value set by one test would otherwise
        // reach the next.
        Scene3DTouchEvent::MapCameraPointerIgnoreUI = nullptr;
        Scene3DTouchEvent::IsTest = true;
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::LayerMask::ResetProjectLayers();
    }

    Scene3DTouchEvent::Handler Recorder(Touch3DEventType type) {
        // The names are indexed by the enum's numeric value, so their order must follow
        // Touch3DEventType; Click, for example, has to be 3.
        static const char* const names[] = {"None", "Start", "Moved", "Click", "End"};
        return Scene3DTouchEvent::Handler::FromCallable(
            [this, type](Scene3DTouchEvent*) { events += std::string(names[static_cast<int>(type)]) + " "; });
    }
    std::string TakeEvents() {
        std::string all = std::move(events);
        // A moved-from string has unspecified content, so it is cleared to start the next
        // recording empty. "Start End " comes back as "Start End".
        events.clear();
        if (!all.empty()) all.pop_back();
        return all;
    }

    // A box element of the given height standing at (x, z).
    TestElement* Element(const std::string& name, float x, float z, float height = 1.0f, float base = 0.0f) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(kWorldMapLayer);
        // The centre is raised by half the height so the bottom rests on base: height 4 on base 0
        // is centred at y = 2 and spans 0 to 4.
        go->GetTransform()->SetPosition({x, base + height / 2.0f, z});
        go->AddComponent<engine::BoxCollider>()->SetSize({1.0f, height, 1.0f});
        return go->AddComponent<TestElement>();
    }
    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // One frame with the first finger at a ground point.
    void Touch(engine::TouchPhase phase, engine::Vector3 world) { TouchAt(phase, Screen(world)); }
    void TouchAt(engine::TouchPhase phase, engine::Vector2 screen) {
        // Each call spends a whole frame, so a tap takes at least two calls, one for the press and
        // one for the release.
        engine::Input::QueueTouches({{0, screen, {}, phase}});
        player.RunFrame();
    }
    // A screen-space canvas with a raycast image of 200 x 100 pixels centred at the screen point.
    engine::GameObject* UIImage(const std::string& name, engine::Vector2 centre,
                                engine::GameObject* parent = nullptr) {
        // The canvas is made on first use and then shared, so tests without UI have none in the
        // scene.
        if (!canvas) {
            canvas = engine::GameObject::Create("UIRoot");
            canvas->SetLayer(kUILayer);
            engine::RectTransform::GetOrAdd(canvas);
            canvas->AddComponent<engine::Canvas>();
        }
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(kUILayer);
        go->GetTransform()->SetParent((parent ? parent : canvas)->GetTransform(), false);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
        rect->SetSizeDelta({200.0f, 100.0f});
        const engine::Vector2 size{static_cast<float>(engine::Screen::Width()),
                                   static_cast<float>(engine::Screen::Height())};
        // Anchored positions count from the middle of the canvas, screen points from its corner.
        // On an 800 x 600 screen, (100, 50) becomes (-300, -250). With a parent given, centre is
        // ignored.
        if (!parent) rect->SetAnchoredPosition({centre.x - size.x / 2.0f, centre.y - size.y / 2.0f});
        go->AddComponent<engine::Image>();
        return go;
    }

    engine::Player player;
    engine::Camera* camera = nullptr;
    ElementDispatcher* touch = nullptr;
    engine::GameObject* canvas = nullptr;
    std::string events;
};

}  // namespace touch_test
