// The fighter's rebirth, death and temporary units.
#include "battle/units/fake_character.h"

// STUB: to be filled
#pragma GCC diagnostic ignored "-Wunused-parameter"

bool FakeCharacter::IsReborn() {
    return curRebornTimes < maxRebornTimes;
}
void FakeCharacter::ResetReborn() {}
std::int32_t FakeCharacter::GetRebornNum() {
    return 0;
}
void FakeCharacter::ResetRebornHp() {}
void FakeCharacter::PlayRebornEffect() {}
void FakeCharacter::PlayRebornSound() {}
void FakeCharacter::OnDie() {}
void FakeCharacter::TryCreateTombstone() {}
void FakeCharacter::CheckClonedAndSummon() {}
void FakeCharacter::DeformersBack() {}
std::int32_t FakeCharacter::OnDeformersOwenModelId() {
    return ModelId();
}
