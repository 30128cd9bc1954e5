/*
 * Describes a set of config enums to the reflection library, with one RwReflect overload per enum,
 * chosen by the type of the Tag argument. Each overload names its enum under "config", then pairs
 * each listed name with the enumerator itself, so the numbers live only in the enum's declaration.
 * The strings repeat the enumerators' spelling exactly, odd forms included; changing one side
 * alone would make the registered name and the code disagree. The overloads do not depend on each
 * other or on an order of calls.
 */
#include "config/records/battle/skill_enums.h"

// ParseTriggerRule reads a value of this enum from the fifth piece of its text. None is also the
// default in TriggerRule, so a rule that falls back carries it.
void RwReflect(Rw::Reflection::Tag<SkillTypeEnum>, Rw::Reflection::EnumBuilder<SkillTypeEnum>& e) {
    e.Name("SkillTypeEnum", "config");
    e.Member("None", SkillTypeEnum::None);
    e.Member("NomalAttack", SkillTypeEnum::NomalAttack);
    e.Member("ActiveSkills", SkillTypeEnum::ActiveSkills);
    e.Member("PassiveSkill", SkillTypeEnum::PassiveSkill);
    e.Member("Attribute", SkillTypeEnum::Attribute);
    e.Member("GuanQiaSkill", SkillTypeEnum::GuanQiaSkill);
    e.Member("ProfessionalKill", SkillTypeEnum::ProfessionalKill);
    e.Member("TeamSKill", SkillTypeEnum::TeamSKill);
}

// The member picks how ParsePassiveType reads the param. A new member that needs a param also
// needs a case in that switch, or its param stays empty.
void RwReflect(Rw::Reflection::Tag<PassiveTypeEnum>, Rw::Reflection::EnumBuilder<PassiveTypeEnum>& e) {
    e.Name("PassiveTypeEnum", "config");
    e.Member("None", PassiveTypeEnum::None);
    e.Member("OpenShow", PassiveTypeEnum::OpenShow);
    e.Member("Sequence", PassiveTypeEnum::Sequence);
    e.Member("Sacrifice", PassiveTypeEnum::Sacrifice);
    e.Member("HpLower", PassiveTypeEnum::HpLower);
    e.Member("Probability", PassiveTypeEnum::Probability);
    e.Member("NomalAttackReplace", PassiveTypeEnum::NomalAttackReplace);
    e.Member("Close", PassiveTypeEnum::Close);
    e.Member("KillEnemy", PassiveTypeEnum::KillEnemy);
    e.Member("ActiveSkillRelease", PassiveTypeEnum::ActiveSkillRelease);
    e.Member("Weather", PassiveTypeEnum::Weather);
    e.Member("CharacterAttrChange", PassiveTypeEnum::CharacterAttrChange);
    e.Member("CharacterValueChange", PassiveTypeEnum::CharacterValueChange);
    e.Member("CharacterSpecValueChange", PassiveTypeEnum::CharacterSpecValueChange);
    e.Member("ChangeSkillEvent", PassiveTypeEnum::ChangeSkillEvent);
    e.Member("ToleranceBuff", PassiveTypeEnum::ToleranceBuff);
}

// ParseFindTarget takes the rule from the first piece. Attribute is also a member name of
// SkillTypeEnum; the two do not clash, as each enum has its own builder.
void RwReflect(Rw::Reflection::Tag<SkillTargetSelecteRule>,
               Rw::Reflection::EnumBuilder<SkillTargetSelecteRule>& e) {
    e.Name("SkillTargetSelecteRule", "config");
    e.Member("CurTarget", SkillTargetSelecteRule::CurTarget);
    e.Member("HpDamageMax", SkillTargetSelecteRule::HpDamageMax);
    e.Member("HpLeftMin", SkillTargetSelecteRule::HpLeftMin);
    e.Member("Random", SkillTargetSelecteRule::Random);
    e.Member("DistanceMax", SkillTargetSelecteRule::DistanceMax);
    e.Member("AroundBack", SkillTargetSelecteRule::AroundBack);
    e.Member("SpecialFirst", SkillTargetSelecteRule::SpecialFirst);
    e.Member("HeroFirst", SkillTargetSelecteRule::HeroFirst);
    e.Member("RangeTargetFirst", SkillTargetSelecteRule::RangeTargetFirst);
    e.Member("ZValueMax", SkillTargetSelecteRule::ZValueMax);
    e.Member("XzWeightValueMin", SkillTargetSelecteRule::XzWeightValueMin);
    e.Member("XRangeFirst", SkillTargetSelecteRule::XRangeFirst);
    e.Member("DiscreteMulti", SkillTargetSelecteRule::DiscreteMulti);
    e.Member("Attribute", SkillTargetSelecteRule::Attribute);
    e.Member("Buff", SkillTargetSelecteRule::Buff);
    e.Member("WuZeTian", SkillTargetSelecteRule::WuZeTian);
    e.Member("QinShiHuang", SkillTargetSelecteRule::QinShiHuang);
    e.Member("XiongMao", SkillTargetSelecteRule::XiongMao);
    e.Member("PointTarget", SkillTargetSelecteRule::PointTarget);
    e.Member("NoNeedTarget", SkillTargetSelecteRule::NoNeedTarget);
}

// The optional seventh piece of a trigger rule gives the phase; None stands when the piece is left
// out.
void RwReflect(Rw::Reflection::Tag<SkillPhase>, Rw::Reflection::EnumBuilder<SkillPhase>& e) {
    e.Name("SkillPhase", "config");
    e.Member("None", SkillPhase::None);
    e.Member("Wait", SkillPhase::Wait);
    e.Member("Back", SkillPhase::Back);
    e.Member("CloseToTarget", SkillPhase::CloseToTarget);
    e.Member("FaceToTarget", SkillPhase::FaceToTarget);
    e.Member("Skilling", SkillPhase::Skilling);
    e.Member("Interrupted", SkillPhase::Interrupted);
    e.Member("Finish", SkillPhase::Finish);
}

// Read by value from the third piece of an observer rule. Change is what a neutral or malformed
// rule carries.
void RwReflect(Rw::Reflection::Tag<ObserverValueType>, Rw::Reflection::EnumBuilder<ObserverValueType>& e) {
    e.Name("ObserverValueType", "config");
    e.Member("Change", ObserverValueType::Change);
    e.Member("EquelSpecValue", ObserverValueType::EquelSpecValue);
    e.Member("BigOrEqualSpecValue", ObserverValueType::BigOrEqualSpecValue);
    e.Member("SmallOrEqualSpecValue", ObserverValueType::SmallOrEqualSpecValue);
    e.Member("ValueEquelLast", ObserverValueType::ValueEquelLast);
    e.Member("ValueBigLast", ObserverValueType::ValueBigLast);
    e.Member("ValueSmallLast", ObserverValueType::ValueSmallLast);
}

// Comes before the '@' in the fourth piece of an observer rule and goes with the number after it:
// specType@specValue. Value is the default.
void RwReflect(Rw::Reflection::Tag<SpecValueType>, Rw::Reflection::EnumBuilder<SpecValueType>& e) {
    e.Name("SpecValueType", "config");
    e.Member("Value", SpecValueType::Value);
    e.Member("Prop", SpecValueType::Prop);
}

// None is the type a ProjectileAttachment has until ParseAttachmentTargets sets it from the first
// piece.
void RwReflect(Rw::Reflection::Tag<enProjectileAttachment>,
               Rw::Reflection::EnumBuilder<enProjectileAttachment>& e) {
    e.Name("enProjectileAttachment", "config");
    e.Member("None", enProjectileAttachment::None);
    e.Member("Shield", enProjectileAttachment::Shield);
    e.Member("Ground", enProjectileAttachment::Ground);
}

// The _Attr ending is part of each registered name, as it is of each enumerator.
void RwReflect(Rw::Reflection::Tag<AttributeType>, Rw::Reflection::EnumBuilder<AttributeType>& e) {
    e.Name("AttributeType", "config");
    e.Member("Atk_Attr", AttributeType::Atk_Attr);
    e.Member("Ice_Attr", AttributeType::Ice_Attr);
    e.Member("Ray_Attr", AttributeType::Ray_Attr);
    e.Member("Fire_Attr", AttributeType::Fire_Attr);
    e.Member("Soil_Attr", AttributeType::Soil_Attr);
    e.Member("Bane_Attr", AttributeType::Bane_Attr);
}
