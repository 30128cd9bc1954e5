#pragma once
// The system's additions to the GPU animation-instancing layer (platform/anim/instancing_layer.h):
// the component on an instanced soldier model, its manager (a component singleton), the manager of
// the baked text assets, and the material package by side. SetInstance sets a model up and
// registers it (its renderers are then drawn by the layer); TryRemove unregisters it for the pool.
// Main thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mono/singleton.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animation_instancing_mgr.h"
#include "platform/anim/instancing_layer.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "util/abs_com_mono.h"

namespace AnimationInstancing {

using AnimationInfo_Instance = engine::instancing::AnimationInfo;
using AnimationEvent_Instance = engine::instancing::AnimationEvent;

// The materials of a soldier template's skinned mesh by side: 0 own side, 1 enemy, 2 neutral.
class MaterialPackage : public engine::MonoBehaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> m_materials;
};

class AnimationInstancing : public AbsComMono,
                            public engine::IAnimationInstancing,
                            public engine::instancing::Instance {
public:
    AnimationInstancing() = default;
    // A copy (a pooled model made from its template) keeps the template's prototype and finds the
    // baked data under it; it is not registered and has no attachments of its own yet.
    AnimationInstancing(const AnimationInstancing& other);

    void OnDestroy() override;

    // Sets the model up and registers it; with instancing off, the model is hidden instead.
    // _modelName is not read.
    void SetInstance(std::string_view _modelName, bool _isEnemy, bool isNeutral) override;
    void TryRemove() override;
    void SetSpeedEx(float speed);
    // Appends an event to the baked clip. False while not ready, for a missing clip, and while
    // playing unless isForcibl (which stops the animation first).
    bool TryAddAnimationEvent(const std::string& name, const std::string& functionName, float time,
                              float floatParameter, int intParameter, const std::string& stringParameter,
                              bool isForcibl);
    // Null while not ready or for a missing clip.
    AnimationInfo_Instance* GetAnimInfo(const std::string& name);
    std::vector<AnimationEvent_Instance>* GetAnimEventList(const std::string& name);
    // Empty: a hook for script patches (stone and ice looks of the buffs).
    void ToogleBuffEffect(int _buffType, std::shared_ptr<engine::Texture2D> _buffTex, bool _isEnable);

    // The baked data of the prototype (or of this object) is there; looked up until found.
    bool IsReady();
    bool IsPlaying() const { return isPlaying; }

    void PlayAnimation(std::string_view name) override;
    void Pause() override { isPaused = true; }
    void Resume() override { isPaused = false; }
    bool IsPaused() const override { return isPaused; }

    // Written by AbsComMono::AnAvator.
    int soldierKind = 0;
    engine::Ref<engine::GameObject> prototype;
    bool registered = false;

private:
    void BuildLodRecords(bool isEnemy, bool isNeutral);
    void ComputeBoundingSphere();
};

class AnimationInstancingMgr : public Singleton<AnimationInstancingMgr> {
public:
    void Awake() override;
    void OnDestroy() override;
    // Advances every instance, then draws while the switch is on or the world map is shown.
    void Update() override;

    // The manager when one exists (never makes one).
    static AnimationInstancingMgr* Existing();

    bool UseInstancing() const { return m_useInstancing; }
    void SetUseInstancing(bool use) { m_useInstancing = use; }
    void ShowAllInstancs(bool value);
    void ToggleAllInstancVisible(bool _isVisible);
    void GatherAnimationIstancing(AnimationInstancing& _CreatePerfab, AnimationInstancing& _OriginPerfab);
    void OnChangedLayer(int layer);

    void AddBoundingSphere(AnimationInstancing& instance);
    void AddInstance(AnimationInstancing& instance);
    void RemoveInstance(AnimationInstancing& instance);

    const std::vector<engine::instancing::Instance*>& aniInstancingList() const { return layer.Instances(); }
    std::unordered_map<std::string, engine::instancing::VertexCache>& vertexCachePool() {
        return layer.VertexCachePool();
    }

    bool mShowAllInstancs = true;
    engine::instancing::Registry layer;

private:
    bool m_useInstancing = true;
};

// The baked text assets of the instancing layer.
class AnimationManager : public Singleton<AnimationManager> {
public:
    // Empty: a hook for script patches, called when the model pool wakes.
    void LoadTextAsset();
};

}  // namespace AnimationInstancing
