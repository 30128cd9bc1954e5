#pragma once
// The effects of a city building's model while it is built, upgraded or repaired: one lasting
// upgrade effect, the one-shot level-up, floor and repair-finished effects, and the construction
// scaffold standing in the model. The scripts attach it to the building's model asset and drive
// it. Effects are pooled map effects under the model's nodes on render layer 30; the scaffold is
// a pooled template from the shared template loader.

#include <cstdint>
#include <functional>
#include <memory>

#include "assets/worldmap/i_game_asset_component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "worldmap/elements/base/i_game_asset.h"

class MapEffect;
class ScriptBinder;
namespace engine {
class Transform;
}

class CityEffectCtrl : public IGameAssetComponentEntity, public IGameAssetComponentOnInit {
public:
    CityEffectCtrl();
    ~CityEffectCtrl() override;

    static void BindScript(ScriptBinder& b);

    IGameAsset* Entity() const override { return m_Entity; }
    void SetEntity(IGameAsset* entity) override { m_Entity = entity; }
    void OnInit() override;

    static constexpr const char* EffectNodePath = "ShowNode/EffectNode";
    static constexpr const char* ConstructionNodePath = "ShowNode/ModelNode/ConstructionNode";
    static constexpr const char* EffectSmokePath = "ShowNode/EffectSmoke";
    static constexpr const char* ScaffoldPath = "Assets/Art/Prefab/WorldMap/Construction_4_4.prefab";
    static constexpr std::int32_t kEffectLayer = 30;

    engine::Transform* GetEffectNode();
    engine::Transform* GetConstructionNode();
    engine::Transform* GetSmokeEffectNode();

    void PlayUpLevelEff(std::int32_t effId);
    // One lasting effect at a time, whatever id is asked for.
    void OnPlayUpgradeEff(std::int32_t effId);
    void OnRecycleUpgradeEff();
    void SetUpgradeEffectActive(bool isShow);
    void OnPlayFloorEff(std::int32_t effId);
    void PlayFixOverEff(std::int32_t effId);
    void OnShowScaffold();
    // Gives a placed scaffold back; a request still loading stays standing.
    void OnRecycleScaffold();
    void SetScaffoldActive(bool isShow);
    // Also drops a request still loading: its scaffold goes back to the loader when it arrives.
    void Release();

    // ---- fields, in declaration order
    std::function<void()> RefreshChange;
    std::shared_ptr<MapEffect> UpgradeEffect;
    bool isOnShowScaffold = false;
    engine::Ref<engine::GameObject> Scaffold;

private:
    void PlayEffect(std::int32_t effId, engine::Transform* node);
    void OnScaffoldLoaded(engine::GameObject* go, std::uint32_t request);

    IGameAsset* m_Entity = nullptr;
    // The hand-out of UpgradeEffect: the pool may give a finished effect to another owner.
    std::int32_t m_upgradeEffectKey = 0;
    // The scaffold request an arriving object answers; a newer number makes it stale.
    std::uint32_t m_scaffoldRequest = 0;
    // Reached weakly by loads that may outlive the controller.
    std::shared_ptr<CityEffectCtrl*> m_self;
};
