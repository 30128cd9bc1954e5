#pragma once
// Holders of the recruitment scenes' parts, set on their templates and read by the scripts: the
// current recruitment scene (an earlier one comes back when a later one goes), the scenes kept
// under integer keys, and the animation event that plays the recruit button's effect.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/prefab_show_control.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "util/abs_com_mono.h"

class ScriptBinder;
class MeshRendererShowControl;

class RecruitScene : public AbsComMono {
public:
    struct SubMaterials {
        std::int32_t colorType = 0;
        std::vector<std::shared_ptr<engine::Material>> colorMaterials;
    };

    RecruitScene() = default;
    RecruitScene(const RecruitScene& other);
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void OnDestroy() override;

    engine::Transform* GetContainer();
    // A node of a loaded scene: see the source for the search order.
    static engine::Transform* GetSceneChildByName(const std::string& sceneName, const std::string& nodeName);

    // The current instance (null when none is left).
    static engine::Ref<RecruitScene>& instance();

    std::vector<engine::Ref<engine::MeshRenderer>> showMeshRenderers;
    std::vector<engine::Ref<engine::GameObject>> showLights;
    std::vector<SubMaterials> changeMaterials;
    engine::Ref<engine::Renderer> cloud;
    engine::Ref<engine::Transform> HeroSkinBackground;
    engine::Ref<engine::Transform> HeroSkinTaiZi;
    std::vector<engine::Ref<engine::Transform>> TaziArr;
    std::vector<std::shared_ptr<engine::Material>> specialMaterials;
    // The instances that were current before this one, oldest first.
    std::deque<engine::Ref<RecruitScene>> m_queue;
};

class RecruitSceneMapZT : public AbsComMono {
public:
    using SubMaterials = RecruitScene::SubMaterials;

    RecruitSceneMapZT() = default;
    RecruitSceneMapZT(const RecruitSceneMapZT& other);
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void OnDestroy() override;

    engine::Transform* GetContainer();
    // The scene under the key; asking for a key nobody registered is an error of the lookup
    // (std::out_of_range, as the map's own lookup).
    static RecruitSceneMapZT* GetScene(std::int32_t key);
    // Registers this scene under the key, replacing an earlier one.
    void SetScene(std::int32_t key);

    static engine::Ref<RecruitSceneMapZT>& instance();
    static std::map<std::int32_t, engine::Ref<RecruitSceneMapZT>>& mMaping();

    std::vector<engine::Ref<engine::MeshRenderer>> showMeshRenderers;
    std::vector<engine::Ref<engine::GameObject>> showLights;
    std::vector<SubMaterials> changeMaterials;
    engine::Ref<engine::Renderer> cloud;
    engine::Ref<engine::Transform> HeroSkinBackground;
    engine::Ref<engine::Transform> HeroSkinTaiZi;
    std::vector<engine::Ref<engine::Transform>> TaziArr;
    std::vector<std::shared_ptr<engine::Material>> specialMaterials;
    std::int32_t recruitScene = 0;
    engine::Ref<PrefabShowControl> HeroBeiJingShowControl;
    engine::Ref<PrefabShowControl> HeroQualityShowControl;
    engine::Ref<PrefabShowControl> HeroTaiZiShowControl;
    std::vector<engine::Ref<MeshRendererShowControl>> MeshBgShowControls;
    std::map<std::int32_t, std::string> HeroBeiJings;
    engine::Ref<engine::GameObject> zhubajietaizi;
};

// Called by an event of the recruit button's animation clip.
class AniEvent : public AbsComMono {
public:
    static constexpr const char* kEffectPath = "Eff_ui_zhaomu/lizi";
    static void BindScript(ScriptBinder& b);
    // The particle system at kEffectPath under the parent plays.
    void PlayRecruitBtnEffect();
};
