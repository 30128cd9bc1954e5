/*
 * Enters 25 buff classes in the buff class registry by name and takes the same names out again.
 * Register has to spell out each class, because the type is a template argument; Unregister works
 * from the names alone and walks kNames. The state lives in the registry, none of it here. A new
 * class therefore needs an entry in both lists, with the same spelling.
 */
#include "battle/buffs/value_buffs.h"

#include "battle/buffs/buff_attr.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_guard.h"
#include "battle/buffs/buff_modifier.h"
#include "battle/buffs/buff_monitor.h"
#include "battle/buffs/buff_over_time.h"
#include "battle/buffs/buff_stage.h"

namespace ValueBuffs {

namespace {
// Has to match the strings in Register one for one. A name missing here would stay registered
// after Unregister.
constexpr const char* kNames[] = {
    "CleanBuff",        "RepeatBuff",     "StageExecution", "Autocide",
    "ShieldBase",       "Shield",         "Immune",         "ImmuneAssignIdBuff",
    "ImmuneDamage",     "HpChangeImmune", "Superposition",  "ChgAttribs",
    "ChgNudityAttribs", "AttSpeed",       "Weakness",       "DamagePercentAttribs",
    "DamageAdd",        "ExtraDamge",     "BloodSucking",   "Thorns",
    "PlayerHit",        "OngoingDamage",  "Cure",           "MonitorAttribute",
    "ChangeSpecValue"};
}  // namespace

// The leading :: picks the classes from the global namespace, whatever ValueBuffs may come to
// declare. The string is the lookup key, so it keeps its spelling even where that is odd, as in
// "ExtraDamge".
void Register() {
    BuffClassRegistry::Register<::CleanBuff>("CleanBuff");
    BuffClassRegistry::Register<::RepeatBuff>("RepeatBuff");
    BuffClassRegistry::Register<::StageExecution>("StageExecution");
    BuffClassRegistry::Register<::Autocide>("Autocide");
    BuffClassRegistry::Register<::ShieldBase>("ShieldBase");
    BuffClassRegistry::Register<::Shield>("Shield");
    BuffClassRegistry::Register<::Immune>("Immune");
    BuffClassRegistry::Register<::ImmuneAssignIdBuff>("ImmuneAssignIdBuff");
    BuffClassRegistry::Register<::ImmuneDamage>("ImmuneDamage");
    BuffClassRegistry::Register<::HpChangeImmune>("HpChangeImmune");
    BuffClassRegistry::Register<::Superposition>("Superposition");
    BuffClassRegistry::Register<::ChgAttribs>("ChgAttribs");
    BuffClassRegistry::Register<::ChgNudityAttribs>("ChgNudityAttribs");
    BuffClassRegistry::Register<::AttSpeed>("AttSpeed");
    BuffClassRegistry::Register<::Weakness>("Weakness");
    BuffClassRegistry::Register<::DamagePercentAttribs>("DamagePercentAttribs");
    BuffClassRegistry::Register<::DamageAdd>("DamageAdd");
    BuffClassRegistry::Register<::ExtraDamge>("ExtraDamge");
    BuffClassRegistry::Register<::BloodSucking>("BloodSucking");
    BuffClassRegistry::Register<::Thorns>("Thorns");
    BuffClassRegistry::Register<::PlayerHit>("PlayerHit");
    BuffClassRegistry::Register<::OngoingDamage>("OngoingDamage");
    BuffClassRegistry::Register<::Cure>("Cure");
    BuffClassRegistry::Register<::MonitorAttribute>("MonitorAttribute");
    BuffClassRegistry::Register<::ChangeSpecValue>("ChangeSpecValue");
}

// Needs no class types, so a plain loop over the names does.
void Unregister() {
    for (const char* name : kNames)
        BuffClassRegistry::Unregister(name);
}

}  // namespace ValueBuffs
