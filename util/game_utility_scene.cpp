// Scene objects, components, renderer and particle switches, and UI listeners of GameUtility.
#include "util/game_utility_scene.h"

#include <string>
#include <utility>

#include "foundation/base/delegate.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/value.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/types/component_types.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"

namespace {

constexpr std::string_view kAwardItemPath = "Assets/Art/Prefab/UI/awardItem.prefab";

// The first component matching `type` on go or below it, depth first, as the engine's
// GetComponentInChildren walks.
engine::Component* FirstMatching(const engine::GameObject& go, const engine::ComponentTypes::Entry& type,
                                 bool includeInactive) {
    if (!includeInactive && !go.ActiveInHierarchy()) return nullptr;
    for (int i = 0, n = go.ComponentCount(); i < n; ++i)
        if (engine::Component* c = go.GetComponentAt(i); type.Matches(c)) return c;
    const engine::Transform* t = go.GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        if (engine::Component* c = FirstMatching(*t->GetChild(i)->GetGameObject(), type, includeInactive))
            return c;
    return nullptr;
}

engine::Transform* FirstNameContaining(const engine::Transform& t, std::string_view part) {
    for (int i = 0, n = t.ChildCount(); i < n; ++i) {
        engine::Transform* child = t.GetChild(i);
        if (child->GetGameObject()->Name().find(part) != std::string::npos) return child;
        if (engine::Transform* found = FirstNameContaining(*child, part)) return found;
    }
    return nullptr;
}

engine::SkinnedMeshRenderer* SkinOf(engine::Transform* holder, const std::string& name) {
    engine::Transform* node = holder ? holder->Find(name) : nullptr;
    return node ? node->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

void StripButton(engine::Button& button) {
    button.onClick.RemoveAllListeners();
}

void StripInputField(engine::InputField& field) {
    field.onEndEdit.RemoveAllListeners();
    field.onValidateInput = nullptr;
    field.onValueChanged.RemoveAllListeners();
    field.onValueChanged = engine::Event<const std::string&>{};
}

// A component added by its registered name, on an object that gets the UI rectangle it needs.
engine::Component* AddUIComponentByName(engine::GameObject& go, std::string_view name) {
    const engine::ComponentTypes::Entry* type = engine::ComponentTypes::Find(name);
    if (!type || !type->add) {
        P::LogError(std::string("component type ") + std::string(name) + " is not registered");
        return nullptr;
    }
    engine::RectTransform::GetOrAdd(&go);
    return type->add(go);
}

}  // namespace

bool GameUtility::IsNull(const engine::Ref<engine::Object>& obj) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, IsNull, 0, obj);
    return !obj;
}

bool GameUtility::IsNull(const void* obj) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, IsNull, 1, obj);
    return obj == nullptr;
}

engine::Transform* GameUtility::FindChild(engine::Ref<engine::Transform> parent, std::string_view childName) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, FindChild, 0, parent, childName);
    engine::Transform* t = parent.Get();
    if (!t) return nullptr;
    if (engine::Transform* direct = t->Find(childName)) return direct;
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        if (engine::Transform* found = FindChild(t->GetChild(i), childName)) return found;
    return nullptr;
}

engine::Transform* GameUtility::TransformFindChild(engine::Ref<engine::Transform> target,
                                                   std::string_view childName) {
    RW_PATCH_STATIC(GameUtility, TransformFindChild, target, childName);
    engine::Transform* t = target.Get();
    return t ? FirstNameContaining(*t, childName) : nullptr;
}

engine::Component* GameUtility::GetComponentInChildren(engine::Ref<engine::Transform> root,
                                                       std::string_view type, bool includeInactive) {
    RW_PATCH_STATIC(GameUtility, GetComponentInChildren, root, type, includeInactive);
    const engine::ComponentTypes::Entry& entry = engine::ComponentTypes::Resolve(type);
    engine::Transform* t = root.Get();
    return t ? FirstMatching(*t->GetGameObject(), entry, includeInactive) : nullptr;
}

std::vector<engine::ParticleSystem*> GameUtility::GetPsCompentsInChildren(
    engine::Ref<engine::Transform> target) {
    RW_PATCH_STATIC(GameUtility, GetPsCompentsInChildren, target);
    engine::Transform* t = target.Get();
    if (!t) return {};
    return t->GetComponentsInChildren<engine::ParticleSystem>();
}

bool GameUtility::HasComponent(engine::Ref<engine::Transform> tran, std::string_view type) {
    RW_PATCH_STATIC(GameUtility, HasComponent, tran, type);
    engine::Transform* t = tran.Get();
    const engine::ComponentTypes::Entry* entry = engine::ComponentTypes::Find(type);
    if (!t || !entry) return false;
    const engine::GameObject* go = t->GetGameObject();
    for (int i = 0, n = go->ComponentCount(); i < n; ++i)
        if (entry->Matches(go->GetComponentAt(i))) return true;
    return false;
}

engine::Component* GameUtility::AddComponent(engine::Ref<engine::GameObject> obj, std::string_view typeName) {
    RW_PATCH_STATIC(GameUtility, AddComponent, obj, typeName);
    engine::GameObject* go = obj.Get();
    if (!go) return nullptr;
    if (typeName == "Image" || typeName == "ScaleAnimButton") return AddUIComponentByName(*go, typeName);
    return nullptr;
}

engine::GameObject* GameUtility::NewGameObject() {
    RW_PATCH_STATIC(GameUtility, NewGameObject);
    return engine::GameObject::Create();
}

void GameUtility::DestoryGameObect(engine::Ref<engine::GameObject> obj) {
    RW_PATCH_STATIC(GameUtility, DestoryGameObect, obj);
    engine::Destroy(obj.Get());
}

void GameUtility::Destroy(engine::Ref<engine::Object> obj, bool immediate) {
    RW_PATCH_STATIC(GameUtility, Destroy, obj, immediate);
    engine::Object* target = obj.Get();
    if (!target) return;
    // Objects only exist while a player runs, so there is no editor-time case to destroy at once.
    if (immediate)
        engine::DestroyImmediate(target);
    else
        engine::Destroy(target);
}

engine::GameObject* GameUtility::TestGameObject() {
    RW_PATCH_STATIC(GameUtility, TestGameObject);
    engine::GameObject* go = engine::GameObject::Create("awardItemtest");
    AddComponent(go, "Image");
    AddComponent(go, "ScaleAnimButton");
    return go;
}

engine::GameObject* GameUtility::GetAnAwardItem() {
    RW_PATCH_STATIC(GameUtility, GetAnAwardItem);
    if (!awardItemObj) {
        GameUtilityUILinks::ResourceLoader()->Load(
            kAwardItemPath,
            [](engine::Object* asset) { awardItemObj = dynamic_cast<engine::GameObject*>(asset); },
            eResCachePolicy::PermanentCache);
    }
    engine::GameObject* item = awardItemObj.Get();
    return item ? engine::Instantiate(item) : nullptr;
}

engine::Transform* GameUtility::GetContainerS(std::string_view sceneName, std::string_view nodeName) {
    RW_PATCH_STATIC(GameUtility, GetContainerS, sceneName, nodeName);
    const auto pool = GameUtilityUILinks::MapPool();
    if (pool->IsNotSceneForMap_ZS())
        return sceneName == "Map_ZS" ? pool->FindChildByMap_ZS(nodeName) : nullptr;
    return GameUtilityUILinks::RecruitScene()->InstanceNode();
}

std::vector<engine::SkinnedMeshRenderer*> GameUtility::getModelMeshRenderList(
    engine::Ref<engine::Transform> mtransform, std::string_view model) {
    RW_PATCH_STATIC(GameUtility, getModelMeshRenderList, mtransform, model);
    engine::Transform* t = mtransform.Get();
    engine::Transform* holder = t && t->ChildCount() > 0 ? t->GetChild(0) : nullptr;
    const std::string name(model);
    engine::SkinnedMeshRenderer* body = nullptr;
    if (engine::Transform* bodyNode = holder ? holder->Find(name) : nullptr)
        body = bodyNode->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    else
        P::LogError("model bodyName null");
    return {body, SkinOf(holder, name + "_w"), SkinOf(holder, name + "_w2"), SkinOf(holder, name + "_h")};
}

void GameUtility::AllRotate(engine::Ref<engine::Transform> tran, engine::Vector3 v3, float duration) {
    RW_PATCH_STATIC(GameUtility, AllRotate, tran, v3, duration);
    if (engine::Transform* t = tran.Get()) t->Rotate(v3, duration, engine::Space::Self);
}

void GameUtility::CloseLightingSetting(engine::Ref<engine::Renderer> renderer) {
    RW_PATCH_STATIC(GameUtility, CloseLightingSetting, renderer);
    engine::Renderer* r = renderer.Get();
    if (!r) return;
    r->SetShadowCastingMode(engine::rendering::ShadowCastingMode::Off);
    r->SetReceiveShadows(false);
    r->SetLightProbeUsage(engine::rendering::LightProbeUsage::Off);
    r->SetReflectionProbeUsage(engine::rendering::ReflectionProbeUsage::Off);
    r->SetAllowOcclusionWhenDynamic(false);
    r->SetMotionVectorGenerationMode(engine::rendering::MotionVectorGenerationMode::Camera);
}

void GameUtility::RemoveMaterialsBySkinnedMeshRenderer(engine::Ref<engine::Transform> t) {
    RW_PATCH_STATIC(GameUtility, RemoveMaterialsBySkinnedMeshRenderer, t);
    engine::Transform* root = t.Get();
    if (!root) return;
    for (engine::SkinnedMeshRenderer* skin : root->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        skin->SetMaterials({nullptr});
}

void GameUtility::PauseParticles(engine::Ref<engine::Transform> t, bool isPause) {
    RW_PATCH_STATIC(GameUtility, PauseParticles, t, isPause);
    for (engine::ParticleSystem* ps : GetPsCompentsInChildren(t)) {
        if (isPause)
            ps->Pause(true);
        else if (!ps->IsPlaying())
            ps->Play(true);
    }
}

void GameUtility::AddButtonClick(engine::Ref<engine::Button> btn, const ScriptFunction& func,
                                 std::vector<Rw::Reflection::Value> args) {
    RW_PATCH_STATIC(GameUtility, AddButtonClick, btn, func, args);
    engine::Button* button = btn.Get();
    if (!button) return;
    engine::GameObject* go = button->GetGameObject();
    auto* binder = go->GetComponent<ILuaButtonClick>();
    if (!binder) {
        const engine::ComponentTypes::Entry* type = engine::ComponentTypes::Find("UILuaButton");
        if (type && type->add) binder = dynamic_cast<ILuaButtonClick*>(type->add(*go));
    }
    if (!binder) {
        P::LogError("component type UILuaButton is not registered");
        return;
    }
    binder->AddClick(func, std::move(args));
}

void GameUtility::RemoveListeners(engine::Ref<engine::Object> obj) {
    RW_PATCH_STATIC(GameUtility, RemoveListeners, obj);
    engine::Object* o = obj.Get();
    engine::GameObject* go = dynamic_cast<engine::GameObject*>(o);
    if (!go)
        if (auto* component = dynamic_cast<engine::Component*>(o)) go = component->GetGameObject();
    if (!go) return;
    const bool hasChildren = go->GetTransform()->ChildCount() > 0;
    if (auto* button = go->GetComponent<engine::Button>()) StripButton(*button);
    if (hasChildren)
        for (engine::Button* button : go->GetComponentsInChildren<engine::Button>())
            StripButton(*button);
    if (auto* field = go->GetComponent<engine::InputField>()) StripInputField(*field);
    if (hasChildren)
        for (engine::InputField* field : go->GetComponentsInChildren<engine::InputField>())
            StripInputField(*field);
}

EventTriggerClick GameUtility::GetEventTriggerClickAction(engine::Ref<engine::Transform> tran) {
    RW_PATCH_STATIC(GameUtility, GetEventTriggerClickAction, tran);
    engine::Transform* t = tran.Get();
    if (!t) return {};
    const auto* listener = t->GetGameObject()->GetComponent<IEventTriggerClick>();
    return listener ? listener->ClickAction() : EventTriggerClick{};
}

engine::Vector2 GameUtility::GetPreferredSize(engine::Ref<engine::GameObject> obj) {
    RW_PATCH_STATIC(GameUtility, GetPreferredSize, obj);
    engine::GameObject* go = obj.Get();
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return engine::Vector2::Zero();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    return engine::Vector2{engine::LayoutUtility::GetPreferredWidth(rect),
                           engine::LayoutUtility::GetPreferredHeight(rect)};
}
