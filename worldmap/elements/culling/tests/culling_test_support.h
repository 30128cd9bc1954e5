#pragma once
// A scene object that records its shows and hides, and a player with a map-like camera.

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/testing/lifecycle_tracer.h"
#include "worldmap/elements/culling/culling.h"

namespace Game::SceneCull::testing {

// Both interfaces are answered from plain public fields, so a test can force a state, such as
// showing, without going through the queue and without a log line.
class RecordingElement : public ISceneObject, public IElementRenderQueue {
public:
    RecordingElement(std::string name, std::vector<std::string>* log, engine::Vector3 pos, int priority = 0,
                     int layer = 8)
        : name(std::move(name)), log(log), bound(1.0f, pos), priority(priority), layer(layer) {}

    void UpdatePos() override {}
    CullBound Bounds() const override { return bound; }
    void Destroy() override { log->push_back("destroy " + name); }
    int CullIndex() const override { return index; }
    void SetCullIndex(int i) override { index = i; }

    int CullPriority() const override { return priority; }
    int CullLayer() const override { return layer; }
    bool IsShowing() const override { return showing; }
    bool IsShowQueue() const override { return showQueue; }
    void SetIsShowQueue(bool waiting) override { showQueue = waiting; }
    bool IsHideQueue() const override { return hideQueue; }
    void SetIsHideQueue(bool waiting) override { hideQueue = waiting; }
    bool OnShow(engine::Transform* p) override {
        showing = true;
        showQueue = hideQueue = false;
        parent = p;
        log->push_back("show " + name);
        return true;
    }
    void OnHide() override {
        showing = false;
        showQueue = hideQueue = false;
        log->push_back("hide " + name);
    }
    bool IsReqistryElement() const override { return registry; }

    std::string name;
    std::vector<std::string>* log;
    CullBound bound;
    // Stays -1 until SetCullIndex gives the element a place.
    int index = -1;
    int priority;
    int layer;
    bool showing = false;
    bool showQueue = false;
    bool hideQueue = false;
    // True lets a hide of nonzero priority wait in the queue; the tests clear it to get the hide
    // at once.
    bool registry = true;
    engine::Transform* parent = nullptr;
};

// The show queue starts empty with its stock limits; the camera at (x, 0, -100) looks along +z
// with a 90 degree view, so a ground point (px, 0, pz) is in view when |px - x| < pz + 100.
class CullingTest : public engine::testing::PlayerTest {
protected:
    CullingTest() {
        ResetQueue();
        // Empty refs make the next Init look up or create its nodes again instead of using those
        // of an earlier test.
        WorldElementCullGroupController::root = {};
        WorldElementCullGroupController::clearRoot = {};
        engine::GameObject* go = engine::GameObject::Create("MapCamera");
        go->GetComponent<engine::Transform>()->SetPosition({0.0f, 0.0f, -100.0f});
        camera = go->AddComponent<engine::Camera>();
        // A square picture makes the view 45 degrees wide to each side. From x = 0 the point (50,
        // 0, 0) is in view, as 50 < 100; after PanTo(-60) the distance is 110 and it is out.
        camera->SetAspect(1.0f);
        camera->SetFieldOfView(90.0f);
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(2000.0f);
    }
    // Runs after the members of a derived fixture are gone, and Clear resets flags on waiting
    // objects. A fixture that owns queued elements must therefore empty the queue in its own
    // destructor.
    ~CullingTest() override { ResetQueue(); }

    static void ResetQueue() {
        ElementsShowQueue::Clear();
        ElementsShowQueue::CurZoomType = 0;
        ElementsShowQueue::ShowMax = 5;
        ElementsShowQueue::HideMax = 15;
        ElementsShowQueue::AreaShowMax = 10;
        ElementsShowQueue::IsImmediatelyHide = false;
    }
    void PanTo(float x) { camera->GetComponent<engine::Transform>()->SetPosition({x, 0.0f, -100.0f}); }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // The swap leaves the log empty, so the next call returns only newer lines.
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    engine::Camera* camera = nullptr;
};

}  // namespace Game::SceneCull::testing
