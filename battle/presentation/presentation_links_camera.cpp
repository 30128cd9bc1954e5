// The presentation seam's camera part: the battle camera on the engine's main camera, its shake,
// the battle weather and the scene hazards.
#include "battle/presentation/camera_shake.h"
#include "battle/presentation/environment_manager.h"
#include "battle/presentation/main_camera.h"
#include "battle/presentation/presentation_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"

// False means the camera calls below do nothing, because each of them makes this same lookup.
bool PresentationLinks::HasMainCamera() {
    return MainCamera::Find() != nullptr;
}

engine::Vector3 PresentationLinks::GetAveragePos() {
    MainCamera* camera = MainCamera::Find();
    // Without a battle camera the seam's default position is returned, so the result alone does
    // not show which case applied; HasMainCamera does.
    return camera ? camera->GetAveragePos() : IPresentationLinks::GetAveragePos();
}

void PresentationLinks::AddCameraTarget(ICharacter& target) {
    // The camera is found anew on every call and no pointer to it is kept here, so a scene change
    // leaves nothing stale in this class. A target added while there is no camera is dropped, not
    // queued, and has to be added again once one exists.
    if (MainCamera* camera = MainCamera::Find()) camera->AddTarget(&target);
}

void PresentationLinks::RemoveCameraTarget(ICharacter& target) {
    // The camera is given the character's address, the same one AddCameraTarget passed, so the
    // same object must be used for both calls.
    if (MainCamera* camera = MainCamera::Find()) camera->Remove(&target);
}

void PresentationLinks::InitCameraPos() {
    // Like the other forwards here, a call made before the camera exists is lost, so the position
    // has to be initialised after the camera is in the scene.
    if (MainCamera* camera = MainCamera::Find()) camera->InitCameraPos();
}

void PresentationLinks::ClearCameraTarget() {
    if (MainCamera* camera = MainCamera::Find()) camera->ClearTarget();
}

void PresentationLinks::SwitchView(bool value) {
    if (MainCamera* camera = MainCamera::Find()) camera->SwitchView(value);
}

void PresentationLinks::SwitchToFightView() {
    if (MainCamera* camera = MainCamera::Find()) camera->SwitchToFightView();
}

void PresentationLinks::SwitchFightViewNoAni(bool start) {
    if (MainCamera* camera = MainCamera::Find()) camera->SwitchFightViewNoAni(start);
}

void PresentationLinks::SwitchSoldierBagView(std::int32_t bagViewType, bool noAnim) {
    if (MainCamera* camera = MainCamera::Find()) camera->SwitchSoldierBagView(bagViewType, noAnim);
}

void PresentationLinks::ResetManual() {
    if (MainCamera* camera = MainCamera::Find()) camera->ResetManual();
}

void PresentationLinks::SetGuesture(bool enable) {
    if (MainCamera* camera = MainCamera::Find()) camera->SetGuesture(enable);
}

void PresentationLinks::SetToBattleArraySpeed(float averageSpeed) {
    if (MainCamera* camera = MainCamera::Find()) camera->SetToBattleArraySpeed(averageSpeed);
}

void PresentationLinks::ShakeMainCamera(float power, float duration) {
    MainCamera* camera = MainCamera::Find();
    if (!camera) return;
    // The shake is run by the shared CameraShake on the battle camera's own transform, moving its
    // position. This is why a missing camera ends the call early: there would be no transform to
    // hand over.
    CameraShake::Instance().DoShake(power, duration, camera->GetTransform(),
                                    CameraShake::ShakeType::Position);
}

void PresentationLinks::AddWeatherEffect(bool bFightWeather, bool bPlaySound) {
    // Weather and music need no camera. All four calls work on the one m_weather member, so their
    // state belongs to this PresentationLinks object and ends with it.
    m_weather.AddWeatherEffect(bFightWeather, bPlaySound);
}

void PresentationLinks::ChangeWeather(std::int32_t changeWeatherId, float actionTime) {
    m_weather.ChangeWeather(changeWeatherId, actionTime);
}

void PresentationLinks::PlaySceneMusic() {
    m_weather.PlaySceneMusic();
}

void PresentationLinks::StopSceneMusic() {
    m_weather.StopSceneMusic();
}

void PresentationLinks::InitEnvironment() {
    // The scene hazards are kept by the EnvironmentManager singleton and not by this object, so
    // script calls bound directly to that manager act on the same state.
    EnvironmentManager::GetInstance().InitEnvironment();
}

void PresentationLinks::hideSceneThings() {
    EnvironmentManager::GetInstance().hideSceneThings();
}

void PresentationLinks::genSceneThings() {
    EnvironmentManager::GetInstance().genSceneThings();
}
