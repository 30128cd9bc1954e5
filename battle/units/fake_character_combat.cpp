// The fighter in combat.
#include "battle/units/fake_character.h"

// STUB: to be filled
#pragma GCC diagnostic ignored "-Wunused-parameter"

void FakeCharacter::StartFight(bool isRelease) {}
void FakeCharacter::StopFight() {}
void FakeCharacter::AddMoralePerSecond(::SkillReleaser* mSkillReleaser) {}
void FakeCharacter::StopAddMoralePerSecond() {}
void FakeCharacter::AddBloodPerSecond() {}
void FakeCharacter::StopAddBloodPerSecond() {}
void FakeCharacter::AddHp(float addHp) {}
void FakeCharacter::UpdateHp(float value) {}
void FakeCharacter::ResetHp() {}
void FakeCharacter::RefreshHp(float _hp) {}
void FakeCharacter::RefreshHpPercent(float _hp_percent) {}
void FakeCharacter::ChangeAttrs(float atk, float def, float newHp, bool needAddOldAttr) {}
void FakeCharacter::SetInitAttribute(std::shared_ptr<GlobalData::AttrTable> _attrs) {}
void FakeCharacter::UpdateSoldierOrder(const soldierOrder* qualityUpData) {}
void FakeCharacter::UpdateHeroGemAttr() {}
void FakeCharacter::AttackHarm(std::int32_t skillId, float HitDamagePer) {}
void FakeCharacter::AttackHarm(std::int32_t skillId, float HitDamagePer, ICharacter* target) {}
void FakeCharacter::AttackHarm(std::int32_t skillId, float HitDamagePer, const Units& targets) {}
bool FakeCharacter::BloodSucking(float harm) {
    return false;
}
void FakeCharacter::BThorns(float damageToOther, float otherThornsFactor, float otherThornsValue,
                            std::int32_t otherThornsEffectId, ICharacter* taegetCharacter) {}
float FakeCharacter::GetRestrain(const std::string& restraintAtt, const std::string& restraintDef) {
    return 0.0f;
}
float FakeCharacter::GetCharaterKindHarmReduce(std::int32_t attackerKind) {
    return 0.0f;
}
void FakeCharacter::AddShieldEffect(float reductionFactor, std::int32_t effectId) {}
void FakeCharacter::HideShieldEffect() {}
void FakeCharacter::SetShieldValue(float value) {}
void FakeCharacter::SetShieldValue(float value, bool isTrigger) {}
float FakeCharacter::SetDamageShieldBaseValue(float damage) {
    return damage;
}
void FakeCharacter::SetInvincible(float _invincible, std::int32_t effectId) {}
bool FakeCharacter::GetInvincible() {
    return bInvincible;
}
float FakeCharacter::HpChangeImmune(float hp) {
    return hp;
}
void FakeCharacter::TiggerCounter(const ::skill* _sourceSkill, ICharacter* _character) {}
void FakeCharacter::TriggerByCharDie() {}
void FakeCharacter::TryTriggerBuffByHitSkill(ICharacter* _targetChareater, std::int32_t _skillId) {}
void FakeCharacter::RefreshSilenceActiveState(bool _active) {}
void FakeCharacter::RefreshSilenceNomalAttackState(bool _active) {}
bool FakeCharacter::GetSilenceActiveState() {
    return mSilenceActiveSkills;
}
bool FakeCharacter::GetSilenceNomalAttackState() {
    return mSilenceNomalAttackSkills;
}
void FakeCharacter::SetWeaknessRatio(float _ratio) {}
float FakeCharacter::GetWeaknessRatio() {
    return mWeaknessRatio;
}
void FakeCharacter::ResetAllSkillCastCD() {}
void FakeCharacter::ResetSkillCastCD(std::int32_t skillId) {}
