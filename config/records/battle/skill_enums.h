/*
 * Defines plain 32-bit enums that turn the numbers in battle cells into named choices. Each enum
 * has an RwReflect overload at the end of the file, which hands its members to an EnumBuilder. The
 * numeric values are the cell format itself, so renumbering a member changes what existing cells
 * mean.
 */
#pragma once
// The enumerations the parameter cells of skills, projectiles and team skills name, with their
// members' values as the cells write them.

#include <cstdint>

#include "foundation/serialize/type_builder.h"

enum class SkillTypeEnum : std::int32_t {
    None = 0,
    NomalAttack = 1,
    ActiveSkills = 2,
    PassiveSkill = 3,
    Attribute = 4,
    GuanQiaSkill = 5,
    ProfessionalKill = 6,
    TeamSKill = 7,
};

enum class PassiveTypeEnum : std::int32_t {
    None = 0,
    OpenShow = 1,
    Sequence = 2,
    Sacrifice = 3,
    HpLower = 4,
    Probability = 5,
    NomalAttackReplace = 6,
    Close = 7,
    KillEnemy = 8,
    ActiveSkillRelease = 9,
    Weather = 10,
    CharacterAttrChange = 11,
    CharacterValueChange = 12,
    CharacterSpecValueChange = 13,
    ChangeSkillEvent = 14,
    ToleranceBuff = 15,
};

// The numbering has gaps: 14 is followed by 98, and 100 by 899. A number in a gap, such as 17,
// matches no member, so a range check cannot stand in for a member lookup.
enum class SkillTargetSelecteRule : std::int32_t {
    CurTarget = 0,
    HpDamageMax = 1,
    HpLeftMin = 2,
    Random = 3,
    DistanceMax = 4,
    AroundBack = 5,
    SpecialFirst = 6,
    HeroFirst = 7,
    RangeTargetFirst = 8,
    ZValueMax = 9,
    XzWeightValueMin = 10,
    XRangeFirst = 11,
    DiscreteMulti = 12,
    Attribute = 13,
    Buff = 14,
    WuZeTian = 98,
    QinShiHuang = 99,
    XiongMao = 100,
    PointTarget = 899,
    NoNeedTarget = 999,
};

enum class SkillPhase : std::int32_t {
    None = 0,
    Wait = 1,
    Back = 2,
    CloseToTarget = 3,
    FaceToTarget = 4,
    Skilling = 5,
    Interrupted = 6,
    Finish = 7,
};

enum class ObserverValueType : std::int32_t {
    Change = 0,
    EquelSpecValue = 1,
    BigOrEqualSpecValue = 2,
    SmallOrEqualSpecValue = 3,
    ValueEquelLast = 4,
    ValueBigLast = 5,
    ValueSmallLast = 6,
};

enum class SpecValueType : std::int32_t {
    Value = 0,
    Prop = 1,
};

enum class enProjectileAttachment : std::int32_t {
    None = 0,
    Shield = 1,
    Ground = 2,
};

// The attack attribute of a team skill (wushenskill.attribute).
enum class AttributeType : std::int32_t {
    // Numbering starts at 1, so a zero-initialised AttributeType equals none of the members.
    Atk_Attr = 1,
    Ice_Attr = 2,
    Ray_Attr = 3,
    Fire_Attr = 4,
    Soil_Attr = 5,
    Bane_Attr = 6,
};

// The Tag argument carries no data; its type selects the overload, so an enum added here needs a
// matching declaration.
void RwReflect(Rw::Reflection::Tag<SkillTypeEnum>, Rw::Reflection::EnumBuilder<SkillTypeEnum>& e);
void RwReflect(Rw::Reflection::Tag<PassiveTypeEnum>, Rw::Reflection::EnumBuilder<PassiveTypeEnum>& e);
void RwReflect(Rw::Reflection::Tag<SkillTargetSelecteRule>,
               Rw::Reflection::EnumBuilder<SkillTargetSelecteRule>& e);
void RwReflect(Rw::Reflection::Tag<SkillPhase>, Rw::Reflection::EnumBuilder<SkillPhase>& e);
void RwReflect(Rw::Reflection::Tag<ObserverValueType>, Rw::Reflection::EnumBuilder<ObserverValueType>& e);
void RwReflect(Rw::Reflection::Tag<SpecValueType>, Rw::Reflection::EnumBuilder<SpecValueType>& e);
void RwReflect(Rw::Reflection::Tag<enProjectileAttachment>,
               Rw::Reflection::EnumBuilder<enProjectileAttachment>& e);
void RwReflect(Rw::Reflection::Tag<AttributeType>, Rw::Reflection::EnumBuilder<AttributeType>& e);
