/*
 * Shows and hides a scene's objects around a moving detector, sharing their resources by count.
 * Example sets up the load controller, hands it the objects and refreshes it with the detector
 * every frame. TestSceneObject's OnShow takes a reference from TestResManager and OnHide gives it
 * back, so the two must stay paired or a resource stays cached or is dropped too early.
 * PlayerController shares no state with the rest.
 */
#include "simulation/streaming_demo.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/resource/resources.h"
#include "platform/ui/gui.h"

TestResManager* TestResManager::Instance() {
    if (TestResManager* live = s_inst.Get()) return live;
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    TestResManager* manager = go->AddComponent<TestResManager>();
    s_inst = manager;
    engine::Object::DontDestroyOnLoad(go);
    return manager;
}

engine::Object* TestResManager::Load(const std::string& path) {
    RW_PATCH(TestResManager, Load, path);
    if (!m_Caches) m_Caches = std::make_shared<std::unordered_map<std::string, ResCache>>();
    auto it = m_Caches->find(path);
    // The entry is stored even when the load gave null, so a missing path is looked up once while
    // the entry lives, and its references are counted like any other's.
    if (it == m_Caches->end())
        it = m_Caches->emplace(path, ResCache(engine::Resources::Load(path, engine::AssetKind::GameObject)))
                 .first;
    return it->second.Load();
}

void TestResManager::UnLoad(const std::string& path) {
    RW_PATCH(TestResManager, UnLoad, path);
    if (!m_Caches) return;
    const auto it = m_Caches->find(path);
    if (it == m_Caches->end()) return;
    it->second.UnLoad();
    // Two loads and two unloads of a path count 1, 2, 1, 0; at 0 the entry goes, and the next Load
    // fetches the resource afresh.
    if (it->second.RefTimes() < 1) {
        it->second.Release();
        m_Caches->erase(it);
    }
}

const TestResManager::ResCache* TestResManager::Cache(const std::string& path) const {
    if (!m_Caches) return nullptr;
    const auto it = m_Caches->find(path);
    return it == m_Caches->end() ? nullptr : &it->second;
}

bool TestSceneObject::OnShow(engine::Transform* parent) {
    if (m_LoadedPrefab.Get()) return false;
    // The reference is taken even if the result is null or no GameObject, so OnHide can give one
    // back in either case.
    auto* prefab = dynamic_cast<engine::GameObject*>(TestResManager::Instance()->Load(m_ResPath));
    engine::GameObject* instance =
        prefab ? engine::Object::Instantiate(prefab) : engine::GameObject::Create(m_ResPath);
    engine::Transform* t = instance->GetTransform();
    // Parenting comes first: keeping the world placement rewrites the local scale, which would
    // undo a scale set earlier. Position and rotation are world values, the size is relative to
    // the parent.
    t->SetParent(parent, true);
    t->SetPosition(m_Position);
    t->SetEulerAngles(m_Rotation);
    t->SetLocalScale(m_Size);
    m_LoadedPrefab = instance;
    return true;
}

void TestSceneObject::OnHide() {
    engine::GameObject* loaded = m_LoadedPrefab.Get();
    // Without this check, a hide with no show before it would give back a reference that another
    // object holds.
    if (!loaded) return;
    engine::Object::Destroy(loaded);
    m_LoadedPrefab = nullptr;
    TestResManager::Instance()->UnLoad(m_ResPath);
}

void Example::Start() {
    RW_PATCH(Example, Start);
    auto* controller = GetGameObject()->GetComponent<WorldMapFrameWork::SceneObjectLoadController>();
    if (!controller)
        controller = GetGameObject()->AddComponent<WorldMapFrameWork::SceneObjectLoadController>();
    m_Controller = controller;
    controller->Init(bounds.center, bounds.Size(), asyn, 25, 15, 1.0f, 5.0f, treeType, 4);
    // The controller gets bare pointers; loadObjects keeps ownership, so its entries must stay
    // alive while the controller uses them.
    for (const auto& obj : loadObjects)
        if (obj) controller->AddSceneBlockObject(obj.get());
}

void Example::Update() {
    RW_PATCH(Example, Update);
    if (auto* controller = m_Controller.Get())
        if (auto* d = detector.Get()) controller->RefreshDetector(d);
    OnGUI();
}

void Example::OnGUI() {
    RW_PATCH(Example, OnGUI);
    engine::GUIStyle red;
    red.textColor = engine::Color::Red();
    engine::GUI::Label({0.0f, 0.0f, 300.0f, 30.0f}, desc, red);
}

void Example::OnDrawGizmosSelected() {
    const engine::Color kept = engine::DebugDraw::GetColor();
    engine::DebugDraw::SetColor(engine::Color::Green());
    engine::DebugDraw::DrawWireCube(bounds.center, bounds.Size());
    engine::DebugDraw::SetColor(kept);
}

void PlayerController::Start() {
    RW_PATCH(PlayerController, Start);
    m_Agent = GetGameObject()->GetComponent<engine::NavMeshAgent>();
    // Measured once. With no camera set by now the offset stays zero.
    if (engine::Transform* cam = camera.Get()) m_CameraOffset = cam->Position() - GetTransform()->Position();
}

void PlayerController::Update() {
    RW_PATCH(PlayerController, Update);
    if (engine::Input::GetMouseButtonDown(0))
        if (engine::Camera* cam = engine::Camera::Main()) {
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::MousePosition()), hit))
                if (engine::NavMeshAgent* agent = m_Agent.Get()) agent->SetDestination(hit.point);
        }
    if (engine::Transform* cam = camera.Get()) {
        // At 0.02 s a frame the camera covers 0.2 of the remaining way; from 0.1 s on the clamp
        // holds it at 1, so it cannot overshoot.
        const float t = std::clamp(engine::Time::DeltaTime() * 10.0f, 0.0f, 1.0f);
        cam->SetPosition(
            engine::Vector3::Lerp(cam->Position(), GetTransform()->Position() + m_CameraOffset, t));
    }
}
