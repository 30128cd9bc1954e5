/*
 * Connects the buff code to the rest of the program and disconnects it again. Startup registers
 * component types and buff classes by name, installs the buffs link and the chained-buff index,
 * and zeroes the running counts. Reset removes the names and links and empties the tables, so the
 * two have to be kept in step.
 */
#include "battle/buffs/battle_buffs_startup.h"

#include <memory>

#include "battle/buffs/attack_machine.h"
#include "battle/buffs/buff_add_managr.h"
#include "battle/buffs/buff_control.h"
#include "battle/buffs/buff_counter.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_morale.h"
#include "battle/buffs/buff_motion.h"
#include "battle/buffs/buff_protection.h"
#include "battle/buffs/buff_stun.h"
#include "battle/buffs/buff_value_counts.h"
#include "battle/buffs/buffs_links.h"
#include "battle/buffs/made_unit_buffs.h"
#include "battle/buffs/made_units.h"
#include "battle/buffs/value_buffs.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/seam_operations.h"
#include "config/data_manager.h"
#include "platform/types/component_types.h"

namespace BattleBuffs {

void Startup() {
    // SpawnAttackMachine adds this component in code; the registration makes the type known under
    // its name.
    engine::ComponentTypes::Register<AttackMachine>("AttackMachine");
    engine::ComponentTypes::Register<BuffFactory>("BuffFactory");
    BuffManager::ResetCounts();
    BuffClassRegistry::Register<::Vertigo>("Vertigo");
    BattleLinks::SetBuffs(std::make_shared<BuffsLinks>());
    NoteSeamOwner<IBuffsLinks, BuffsLinks>();
    DataManager::Instance().SetBuffAddManagr(std::make_shared<BuffAddManagrTable>());
    RegisterMoraleBuff();
    RegisterControlBuffs();
    RegisterProtectionBuffs();
    RegisterCounterBuffs();
    // The value buffs and the counts of what they did.
    BuffValueCounts::Reset();
    ValueBuffs::Register();
    // The buffs that make units and machines.
    MadeUnits::Clear();
    RegisterMadeUnitBuffs();
    // The buffs that move units by hand.
    RegisterMotionBuffs();
}

void Reset() {
    BattleLinks::SetBuffs(nullptr);
    DataManager::Instance().SetBuffAddManagr(nullptr);
    BuffClassRegistry::Unregister("Vertigo");
    // These names are spelled out by hand, so a class added to one of the groups above must be
    // added here as well or it stays registered after Reset.
    for (const char* name : {"Morale", "Stay", "Landification", "Frozen", "Silence", "Fear", "Taunt",
                             "NotFind", "Invisible", "Invincible", "Spy", "Ignore", "Counter", "DieTrigger"})
        BuffClassRegistry::Unregister(name);
    ValueBuffs::Unregister();
    BuffFactory::ClearTable();
    BuffAddManagr::Clear();
    // The buffs that make units and machines.
    for (const char* name : MadeUnitBuffNames())
        BuffClassRegistry::Unregister(name);
    MadeUnits::Clear();
    // The buffs that move units by hand.
    for (const char* name : MotionBuffNames())
        BuffClassRegistry::Unregister(name);
}

}  // namespace BattleBuffs
