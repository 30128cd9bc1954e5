/*
 * Gives the battle code units whose identity is plain public fields: the overridden getters read
 * them back on each call, so a change shows at the next query. The fighter's setters instead write
 * state inherited from its base class straight into the members.
 */
#pragma once
// The units of a damage case: a fighter whose identity getters the case sets, and a plain caster
// (a caster that is no character, as a projectile or a fight item is).

#include <cstdint>
#include <memory>

#include "battle/units/fake_caster.h"
#include "battle/units/fake_character.h"
#include "config/generated/records/hero.h"

namespace battlesim {

class CaseFighter : public FakeCharacter {
public:
    std::int32_t GetCharacterKind() override { return kind; }
    std::int32_t GetCharacterCareer() override { return career; }
    bool GetInvincible() override { return invincible; }
    bool BHero() override { return hero; }
    bool BWuJiang() override { return general; }
    std::int32_t ModelId() override { return model; }
    bool HasTbHero() override { return heroRow != nullptr; }
    const ::hero* TbHero() override { return heroRow.get(); }

    void SetDead(bool value) { bDead = value; }
    void SetHangUp(bool value) { bHangUpMode = value; }
    void SetMaxHp(float value) { maxHp = value; }
    void SetCharacterTypeValue(std::int32_t value) { mCharacterType = value; }
    void SetShieldReduction(float value) { mShieldReductionFactor = value; }
    void SetKindHarmReduce(std::int32_t attackerKind, float value) {
        dictCharaterKindHarmReduce[attackerKind] = value;
    }
    void SetBloodSucking(float factor, float value) {
        bloodSuckingFactor = factor;
        bloodSuckingValue = value;
    }
    // Stores the number as given, with no clamp here, so 0, a negative value or one above maxHp
    // stays what the case wrote.
    void SetRawHp(float value) { _hp = value; }

    std::int32_t kind = 0;
    std::int32_t career = 0;
    bool invincible = false;
    bool hero = false;
    bool general = false;
    std::int32_t model = 0;
    // Owned by the fighter and null until a row is given. HasTbHero and TbHero both read it, so
    // they agree; the raw pointer from TbHero dies with the fighter or when the row is replaced.
    std::unique_ptr<::hero> heroRow;
};

class CasePlainCaster : public FakeCaster {
public:
    CasterType MCasterType() override { return CasterType::Projectile; }
    std::int32_t GetCharacterKind() override { return kind; }

    std::int32_t kind = 0;
};

}  // namespace battlesim
