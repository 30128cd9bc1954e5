#pragma once
// The look of one wall building on its object (the troop-flow hero slot attaches it and hands it
// the record): the upgrade count-down with the construction scaffold and the hammer effect while
// an upgrade runs, the level-up and repaired effects, and the scripts' check of the building when
// the count-down ends. The effects and the scaffold hang under the loaded model's nodes
// "Effect_Upgrade", "Effect_Hammer" and "Effect_Build" (the object itself when one is missing).
// WallNodeComponent plays the wall's own repaired effect.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class MapEffect;
class ScriptBinder;
class TimeDownComponent;
class WallBuildVo;
namespace engine {
class Camera;
class Transform;
}  // namespace engine

class WallBuildComponent : public engine::MonoBehaviour {
public:
    WallBuildComponent() = default;
    WallBuildComponent(const WallBuildComponent& other) : engine::MonoBehaviour(other) {}

    static void BindScript(ScriptBinder& b);

    static constexpr const char* ScaffoldPath = "Assets/Art/Prefab/WorldMap/Construction_4_4.prefab";
    static constexpr std::int32_t kUpgradeEffect = 10004;
    static constexpr std::int32_t kLevelUpEffect = 10001;
    static constexpr std::int32_t kRepairedEffect = 10007;
    static constexpr std::int32_t kEffectLayer = 15;

    const std::shared_ptr<WallBuildVo>& GetWallBuildVo() const { return _wallBuildVo; }
    // Moves the component's listener to the new record, then builds its count-down.
    void SetWallBuildVo(std::shared_ptr<WallBuildVo> vo);

    void UpDatabuildingTime(std::int64_t t);
    void UpDataEndTime(std::int64_t t);
    void UpDataLv(std::int32_t lv);
    void UpDataHp(std::int32_t hp);
    void CancelUplv();
    void Init();
    // The record's end times changed.
    void UpDataInfo();
    void CreateTimeDown();
    void OnUpLvCompleted();
    void showLvUp();
    void ClearTimeDown();
    void OnPlayUpgradeEff();
    void OnRecycleUpgradeEff();
    void PlayUpLevelEff();
    void PlayFixOverEff();
    void OnShowScaffold();
    void OnRecycleScaffold();
    void OnDestroy() override;

    engine::Transform* UpLvNode();
    engine::Transform* HammerNode();
    engine::Transform* ShelfNode();

    // ---- fields, in declaration order
    engine::Ref<TimeDownComponent> timeCom;
    std::shared_ptr<MapEffect> UpgradeEffect;
    engine::Ref<engine::GameObject> Scaffold;
    bool isOnShowScaffold = false;

private:
    engine::Transform* ModelNode(const char* name);
    void PlayEffect(std::int32_t effectId, engine::Transform* node);

    std::shared_ptr<WallBuildVo> _wallBuildVo;
    engine::ListenerId m_infoListener = 0;
    // The hand-out of UpgradeEffect: the pool may give a finished effect to another owner.
    std::int32_t m_upgradeEffectKey = 0;
};

class WallNodeComponent : public engine::MonoBehaviour {
public:
    WallNodeComponent() = default;
    WallNodeComponent(const WallNodeComponent& other) = default;

    static void BindScript(ScriptBinder& b);
    static constexpr std::int32_t kRepairedEffect = 10008;

    // The first node made; set when none lives.
    static WallNodeComponent* instance() { return s_instance.Get(); }
    void Awake() override;
    // Effect 10008 under EffectNode (the object itself without one), layer 15.
    void OnPlayFixEff();

    engine::Ref<engine::Transform> EffectNode;
    engine::Ref<engine::Camera> MainCamera;

private:
    static inline engine::Ref<WallNodeComponent> s_instance;
};
