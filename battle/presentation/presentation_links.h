#pragma once
// The presentation seam as this library answers it: each part (camera, effects, HUD, model
// helpers) overrides its calls here and delegates to its own classes; a call no part answers
// keeps the seam's default. Installed by BattlePresentation::Startup.

#include <memory>

#include "battle/presentation/weather.h"
#include "battle/units/i_presentation_links.h"

class PresentationLinks : public IPresentationLinks {
public:
    // --- effects and HUD numbers (EffectMgr, HudManager)
    void ShowEffect(std::int32_t effectId, ICaster* caster, ICaster* target) override;
    void ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform* parent,
                                 std::function<void(engine::GameObject*)> callback) override;
    void ShowEffectNoAutoRecycleAt(std::int32_t effectId, engine::Transform* caster,
                                   engine::Transform* target,
                                   std::function<void(engine::GameObject*)> callback) override;
    engine::GameObject* FindEffectFromTargetByName(ICharacter& target, const std::string& name) override;
    engine::GameObject* FindEffectFromWorldByName(const std::string& name) override;
    void HideEffect(std::int32_t effectId, engine::GameObject* effect) override;
    void ShowEffectBetween(std::int32_t effectId, engine::Transform* caster,
                           engine::Transform* target) override;
    // Calls back with none at once when the effect cannot be shown (no effect, no row, no node).
    void ShowEffectBetweenThen(std::int32_t effectId, engine::Transform* caster, engine::Transform* target,
                               std::function<void(engine::GameObject*)> callback) override;
    void ClearEffects() override;
    void ClearHud() override;
    void ShowHudCrit(engine::Transform* tag, std::int32_t number, const std::string& color) override;
    void ShowHudDoubleCrit(engine::Transform* tag, const std::string& text) override;
    void ShowPassiveSkillHud(engine::Transform* tag, const std::string& image) override;
    void FlyDropCoin(engine::GameObject* coin) override;
    void DestroyDropCoin(engine::GameObject* coin) override;
    void DropItemBoxAt(engine::GameObject* box, std::int32_t index, engine::Vector3 start,
                       engine::Vector3 target, const std::string& args) override;
    float DropCoinEndWait() override;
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
    void ToogleBuffEffect(ICharacter& character, std::int32_t buffType, engine::Texture2D* texture,
                          bool enable) override;
    // ---- the battle camera, its shakes, the weather and the scene hazards
    // (presentation_links_camera.cpp)
    bool HasMainCamera() override;
    engine::Vector3 GetAveragePos() override;
    void AddCameraTarget(ICharacter& target) override;
    void InitCameraPos() override;
    void ClearCameraTarget() override;
    void SwitchView(bool value) override;
    void SwitchToFightView() override;
    void SwitchFightViewNoAni(bool start) override;
    void SwitchSoldierBagView(std::int32_t bagViewType, bool noAnim) override;
    void ResetManual() override;
    void SetGuesture(bool enable) override;
    void SetToBattleArraySpeed(float averageSpeed) override;
    void ShakeMainCamera(float power, float duration) override;
    void AddWeatherEffect(bool bFightWeather, bool bPlaySound) override;
    void ChangeWeather(std::int32_t changeWeatherId, float actionTime) override;
    void PlaySceneMusic() override;
    void StopSceneMusic() override;
    void InitEnvironment() override;
    void hideSceneThings() override;
    void genSceneThings() override;
    // MainCamera.Remove of the battle camera.
    void RemoveCameraTarget(ICharacter& target) override;
    // The battle's weather (GameCtrl's weather operations).
    BattleWeather& Weather() { return m_weather; }

private:
    // ---- the battle camera's part
    BattleWeather m_weather;
};
