#pragma once
// What the model pool's clears reach of the battle: the caster cache and the battle timers are
// the units' own; the rest is answered through the battle seams (battle_links.h).

#include "assets/pool_manager_links.h"

class UnitsPoolBattleLinks : public IPoolBattleLinks {
public:
    bool HasGameCtrl() const override;
    std::optional<std::int32_t> GameType() const override;
    bool IsInWorldMapScene() const override;
    void ClearBuffFactory() override;
    void ClearMissingCasters() override;
    void EndBattleClearAll() override;
    void ClearFightTimers() override;
    void DestroySlotEffects() override;
    void ClearHud() override;
    void ClearEffects() override;
    // An enemy cached for the object recycles itself, then its components leave the object.
    void ClearCacheComponents(engine::GameObject& go) override;
    // The model merge and instancing calls, answered by the presentation seam.
    bool TryCombineObject(engine::GameObject& copy, const std::vector<engine::SkinnedMeshRenderer*>& parts,
                          bool needCombine) override;
    void LoadTextAsset() override;
    void GatherAnimationIstancing(engine::IAnimationInstancing& created,
                                  engine::IAnimationInstancing& origin) override;
};
