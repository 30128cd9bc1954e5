// The fighter's movement.
#include "battle/units/fake_character.h"

// STUB: to be filled
#pragma GCC diagnostic ignored "-Wunused-parameter"

void FakeCharacter::OnAwake() {}
void FakeCharacter::UpdateGrid() {}
void FakeCharacter::OnEnable() {}
void FakeCharacter::OnDisable() {}
void FakeCharacter::LateUpdate() {}
void FakeCharacter::Update() {}
void FakeCharacter::GotoDieDelayTime(float delayTime, std::function<void()> callback) {}
void FakeCharacter::SetCurTarget(ICharacter* _curTarget, bool isTeamSkillSet) {}
bool FakeCharacter::HasTarget() {
    return false;
}
bool FakeCharacter::TooClose() {
    return false;
}
void FakeCharacter::TrackTarget() {}
void FakeCharacter::StartTrackTarget() {}
void FakeCharacter::TrackTargeting() {}
void FakeCharacter::CheckTrackTarget() {}
void FakeCharacter::StopTrackTarget() {}
void FakeCharacter::StopTrackTargetNoToIdle() {}
engine::Coroutine FakeCharacter::MainLoop() {
    co_return;
}
void FakeCharacter::MoveTo(engine::Vector3 pos) {}
void FakeCharacter::MoveToInitPos() {}
void FakeCharacter::MoveToForIgnoreTimeScale() {}
void FakeCharacter::CheckRightNavgationPostion() {}
void FakeCharacter::LookAtTarget() {}
void FakeCharacter::LookAtTargetByRotationSpeed(engine::Vector3 targetPostion, float rotationSpeed) {}
void FakeCharacter::UpdateChildModel() {}
void FakeCharacter::FlyToTargetTop() {}
void FakeCharacter::SetStopDistance(float range) {}
void FakeCharacter::SetCurrAgentEnabled(bool _enabled) {}
void FakeCharacter::SetKinematic(bool enable) {}
void FakeCharacter::ResetSpeed() {}
void FakeCharacter::ResetSpeedByAttribute() {}
bool FakeCharacter::IsStopBuff() {
    return false;
}
void FakeCharacter::StepStraightToward(engine::Vector3 goal) {}
engine::Vector3 FakeCharacter::ChaseGoal(ICharacter& target) {
    return {};
}
