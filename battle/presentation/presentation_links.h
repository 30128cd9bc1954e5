#pragma once
// The presentation seam as this library answers it: each part (camera, effects, HUD, model
// helpers) overrides its calls here and delegates to its own classes; a call no part answers
// keeps the seam's default. Installed by BattlePresentation::Startup.

#include "battle/units/battle_links.h"

class PresentationLinks : public IPresentationLinks {
public:
    // --- model helpers: merging and instancing (presentation_links_models.cpp)
    std::shared_ptr<engine::Material> CombineMaterial(
        const std::vector<std::shared_ptr<engine::Material>>& materials) override;
    bool TryCombineObject(engine::GameObject& target, const std::vector<engine::SkinnedMeshRenderer*>& parts,
                          bool needCombine) override;
    void LoadTextAsset() override;
    void GatherAnimationIstancing(engine::IAnimationInstancing& created,
                                  engine::IAnimationInstancing& origin) override;
    void ToggleAllInstancVisible(bool visible) override;
    void TryRemoveInstance(ICharacter& character) override;
};
