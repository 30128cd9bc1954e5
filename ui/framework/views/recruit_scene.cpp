#include "ui/framework/views/recruit_scene.h"

#include "assets/pool_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_manager.h"
#include "script/lua/script_binder.h"

// A copy is another scene: it takes the template fields and none of the queue.
RecruitScene::RecruitScene(const RecruitScene& other)
    : AbsComMono(other),
      showMeshRenderers(other.showMeshRenderers),
      showLights(other.showLights),
      changeMaterials(other.changeMaterials),
      cloud(other.cloud),
      HeroSkinBackground(other.HeroSkinBackground),
      HeroSkinTaiZi(other.HeroSkinTaiZi),
      TaziArr(other.TaziArr),
      specialMaterials(other.specialMaterials) {}

engine::Ref<RecruitScene>& RecruitScene::instance() {
    static engine::Ref<RecruitScene> current;
    return current;
}

void RecruitScene::Awake() {
    RW_PATCH(RecruitScene, Awake);
    if (instance() && instance().Get() != this) m_queue.push_back(instance());
    instance() = engine::Ref<RecruitScene>(this);
}

void RecruitScene::OnDestroy() {
    RW_PATCH(RecruitScene, OnDestroy);
    if (instance().Get() != this) return;
    instance() = nullptr;
    while (!m_queue.empty()) {
        engine::Ref<RecruitScene> earlier = m_queue.front();
        m_queue.pop_front();
        if (earlier && earlier.Get() != this && !earlier->GetGameObject()->IsMarkedForDestroy()) {
            instance() = earlier;
            return;
        }
    }
    PoolManager* pool = PoolManager::Instance.Get();
    engine::Transform* anims = pool ? pool->FindChildByMap_ZS("anims") : nullptr;
    RecruitScene* fallback = anims ? anims->GetGameObject()->GetComponent<RecruitScene>() : nullptr;
    if (fallback != this) instance() = engine::Ref<RecruitScene>(fallback);
}

engine::Transform* RecruitScene::GetContainer() {
    RW_PATCH(RecruitScene, GetContainer);
    return GetTransform();
}

engine::Transform* RecruitScene::GetSceneChildByName(const std::string& sceneName,
                                                     const std::string& nodeName) {
    RW_PATCH_STATIC(RecruitScene, GetSceneChildByName, sceneName, nodeName);
    PoolManager* pool = PoolManager::Instance.Get();
    if (sceneName == PoolManager::templeteScene_Map_ZSName && pool && pool->isNotSceneForMap_ZS)
        return pool->FindChildByMap_ZS(nodeName);
    engine::Transform* found = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetSceneByName(sceneName).GetRootGameObjects()) {
        if (root->Name() == sceneName) {
            engine::Transform* t = root->GetTransform();
            for (int i = 0, n = t->ChildCount(); i < n; ++i)
                if (t->GetChild(i)->GetGameObject()->Name() == nodeName) {
                    found = t->GetChild(i);  // a later root's find replaces it
                    break;
                }
        } else if (root->Name() == nodeName) {
            return root->GetTransform();
        }
    }
    return found;
}

void RecruitScene::BindScript(ScriptBinder& b) {
    b.Class<RecruitScene>()
        .StaticProperty("instance", [] { return RecruitScene::instance().Get(); })
        .Method("GetContainer", &RecruitScene::GetContainer)
        .Static("GetSceneChildByName", &RecruitScene::GetSceneChildByName)
        .Property(
            "cloud", [](RecruitScene& s) { return s.cloud.Get(); },
            [](RecruitScene& s, engine::Renderer* r) { s.cloud = engine::Ref<engine::Renderer>(r); })
        .Property(
            "HeroSkinBackground", [](RecruitScene& s) { return s.HeroSkinBackground.Get(); },
            [](RecruitScene& s, engine::Transform* t) {
                s.HeroSkinBackground = engine::Ref<engine::Transform>(t);
            })
        .Property(
            "HeroSkinTaiZi", [](RecruitScene& s) { return s.HeroSkinTaiZi.Get(); },
            [](RecruitScene& s, engine::Transform* t) {
                s.HeroSkinTaiZi = engine::Ref<engine::Transform>(t);
            });
}

RecruitSceneMapZT::RecruitSceneMapZT(const RecruitSceneMapZT& other)
    : AbsComMono(other),
      showMeshRenderers(other.showMeshRenderers),
      showLights(other.showLights),
      changeMaterials(other.changeMaterials),
      cloud(other.cloud),
      HeroSkinBackground(other.HeroSkinBackground),
      HeroSkinTaiZi(other.HeroSkinTaiZi),
      TaziArr(other.TaziArr),
      specialMaterials(other.specialMaterials),
      recruitScene(other.recruitScene),
      HeroBeiJingShowControl(other.HeroBeiJingShowControl),
      HeroQualityShowControl(other.HeroQualityShowControl),
      HeroTaiZiShowControl(other.HeroTaiZiShowControl),
      MeshBgShowControls(other.MeshBgShowControls),
      zhubajietaizi(other.zhubajietaizi) {}

engine::Ref<RecruitSceneMapZT>& RecruitSceneMapZT::instance() {
    static engine::Ref<RecruitSceneMapZT> latest;
    return latest;
}

std::map<std::int32_t, engine::Ref<RecruitSceneMapZT>>& RecruitSceneMapZT::mMaping() {
    static std::map<std::int32_t, engine::Ref<RecruitSceneMapZT>> scenes;
    return scenes;
}

void RecruitSceneMapZT::Awake() {
    RW_PATCH(RecruitSceneMapZT, Awake);
    instance() = engine::Ref<RecruitSceneMapZT>(this);
}

void RecruitSceneMapZT::OnDestroy() {
    RW_PATCH(RecruitSceneMapZT, OnDestroy);
    mMaping().erase(recruitScene);
}

engine::Transform* RecruitSceneMapZT::GetContainer() {
    RW_PATCH(RecruitSceneMapZT, GetContainer);
    return GetTransform();
}

RecruitSceneMapZT* RecruitSceneMapZT::GetScene(std::int32_t key) {
    RW_PATCH_STATIC(RecruitSceneMapZT, GetScene, key);
    return mMaping().at(key).Get();
}

void RecruitSceneMapZT::SetScene(std::int32_t key) {
    RW_PATCH(RecruitSceneMapZT, SetScene, key);
    mMaping()[key] = engine::Ref<RecruitSceneMapZT>(this);
}

void RecruitSceneMapZT::BindScript(ScriptBinder& b) {
    b.Class<RecruitSceneMapZT>()
        .StaticProperty("instance", [] { return RecruitSceneMapZT::instance().Get(); })
        .Method("GetContainer", &RecruitSceneMapZT::GetContainer)
        .Static("GetScene", &RecruitSceneMapZT::GetScene)
        .Method("SetScene", &RecruitSceneMapZT::SetScene)
        .Field("recruitScene", &RecruitSceneMapZT::recruitScene);
}

void AniEvent::PlayRecruitBtnEffect() {
    RW_PATCH(AniEvent, PlayRecruitBtnEffect);
    engine::Transform* parent = GetTransform()->Parent();
    engine::Transform* node = parent ? parent->Find(kEffectPath) : nullptr;
    if (auto* particles = node ? node->GetGameObject()->GetComponent<engine::ParticleSystem>() : nullptr)
        particles->Play();
}

void AniEvent::BindScript(ScriptBinder& b) {
    b.Class<AniEvent>().Method("PlayRecruitBtnEffect", &AniEvent::PlayRecruitBtnEffect);
}
