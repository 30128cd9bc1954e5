#pragma once
// The presentation seam as this library answers it: each part (camera, effects, HUD, model
// helpers) overrides its calls here and delegates to its own classes; a call no part answers
// keeps the seam's default. Installed by BattlePresentation::Startup.

#include <memory>

#include "battle/presentation/weather.h"
#include "battle/units/battle_links.h"

class PresentationLinks : public IPresentationLinks {
public:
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
    // The battle's weather (GameCtrl's weather operations).
    BattleWeather& Weather() { return m_weather; }

private:
    // ---- the battle camera's part
    BattleWeather m_weather;
};
