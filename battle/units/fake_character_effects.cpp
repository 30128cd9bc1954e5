// The fighter's effects.
#include "battle/units/fake_character.h"

// STUB: to be filled
#pragma GCC diagnostic ignored "-Wunused-parameter"

void FakeCharacter::PlayEffectFast() {}
void FakeCharacter::PlayEffect(std::int32_t effctId) {}
void FakeCharacter::ClearAllEffect() {}
void FakeCharacter::CreateGodEquipEffect() {}
void FakeCharacter::SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICharacter* targetCharacter) {}
void FakeCharacter::showRuneInlayEff(std::int32_t heroid) {}
void FakeCharacter::showBreachLevEff(std::int32_t qualityLv, std::int32_t breachLevel, std::int32_t heroId) {}
void FakeCharacter::showSkinLevEff(std::int32_t heroId, std::int32_t showId, std::int32_t skinLev) {}
std::vector<std::pair<std::string, std::string>> FakeCharacter::GetSkinLevEffList(const heroshow_level* cfg) {
    return {};
}
void FakeCharacter::ShowSkinEffect(const std::string& aname, engine::Transform* parent,
                                   engine::Vector3 postion, engine::Vector3 scale, bool autoRecycle,
                                   std::function<void(engine::GameObject*)> callback) {}
std::function<void(engine::GameObject*)> FakeCharacter::SkinEffectArrival(
    const std::string& aname, engine::Transform* parent, engine::Vector3 postion, engine::Vector3 scale,
    bool autoRecycle, std::function<void(engine::GameObject*)> callback) {
    return {};
}
void FakeCharacter::toChangePlayerLayer(engine::GameObject* obj, std::int32_t layerValue) {}
void FakeCharacter::OnToggleIgnoreTimeScale(bool isIgnoreTimeScale) {
    FakeCaster::OnToggleIgnoreTimeScale(isIgnoreTimeScale);
}
void FakeCharacter::ResetAnimationSpeed() {}
float FakeCharacter::GetAnimationTime(const std::string& animationName) {
    return 0.0f;
}
float FakeCharacter::GetAnimatorClipLength(const std::string& lastAnimation) {
    return 0.0f;
}
void FakeCharacter::OnAddChacheProJectile(Projectile* autoRotationProjectile) {}
void FakeCharacter::OnRemoveChacheProJectile(Projectile* pj) {}
void FakeCharacter::OnRemoveChacheProJectile(bool isClear) {}
std::vector<Projectile*>& FakeCharacter::OnGetChacheProJectiles() {
    return mChacheProJectile;
}
void FakeCharacter::OnAddChacheByPigsys(std::int32_t _buffId, ICharacter* _tran) {}
void FakeCharacter::OnRemoveChacheByPigsys() {}
void FakeCharacter::OnRemoveChacheByPigsys(std::int32_t buffId) {}
FakeCharacter::Units* FakeCharacter::OnGetChacheByPigsys(std::int32_t buffId) {
    return nullptr;
}
void FakeCharacter::OnDestroyClearCache() {
    FakeCaster::OnDestroyClearCache();
}
