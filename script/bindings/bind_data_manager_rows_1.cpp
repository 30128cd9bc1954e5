// The row conversions of a share of the record classes (bind_data_manager_rows.h), share 1 of 4.
#include "config/generated/records/Contribute.h"
#include "config/generated/records/ImperialWarReward.h"
#include "config/generated/records/Monstersiege_soldier.h"
#include "config/generated/records/arena_high.h"
#include "config/generated/records/artifact.h"
#include "config/generated/records/artifact_cultivate.h"
#include "config/generated/records/artifact_entry.h"
#include "config/generated/records/attribute.h"
#include "config/generated/records/auction_house.h"
#include "config/generated/records/bond_skill.h"
#include "config/generated/records/breachAttribute.h"
#include "config/generated/records/breachDetail.h"
#include "config/generated/records/buff_wm.h"
#include "config/generated/records/buildLimit_wm.h"
#include "config/generated/records/building_queue_wm.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/camp_city.h"
#include "config/generated/records/camp_contribution_rank.h"
#include "config/generated/records/camp_monster.h"
#include "config/generated/records/camp_task.h"
#include "config/generated/records/capitalWarAward.h"
#include "config/generated/records/chatImgDate.h"
#include "config/generated/records/cityLevel.h"
#include "config/generated/records/city_population_rank.h"
#include "config/generated/records/emperor_contribution_rank.h"
#include "config/generated/records/emperor_grade.h"
#include "config/generated/records/emperor_map.h"
#include "config/generated/records/emperor_post_season_rank.h"
#include "config/generated/records/emperor_season_integral_rank.h"
#include "config/generated/records/emperor_season_quiz_task.h"
#include "config/generated/records/emperor_task.h"
#include "config/generated/records/event_mapBuff_wm.h"
#include "config/generated/records/event_random_wm.h"
#include "config/generated/records/food_spend_wm.h"
#include "config/generated/records/harvest_limit.h"
#include "config/generated/records/heroCommander.h"
#include "config/generated/records/heroSoldierNum.h"
#include "config/generated/records/heroTable.h"
#include "config/generated/records/heroTableUnlock.h"
#include "config/generated/records/item_wm.h"
#include "config/generated/records/key_value.h"
#include "config/generated/records/king_damage_rank.h"
#include "config/generated/records/mapTactics.h"
#include "config/generated/records/map_forceformation.h"
#include "config/generated/records/map_skill.h"
#include "config/generated/records/map_skill_buff.h"
#include "config/generated/records/mini_map.h"
#include "config/generated/records/monstersiege_ward_wm.h"
#include "config/generated/records/power_title_show.h"
#include "config/generated/records/pvp_map.h"
#include "config/generated/records/resource_shop_wm.h"
#include "config/generated/records/soldier_purchase.h"
#include "config/generated/records/tech.h"
#include "config/generated/records/techUpgrade.h"
#include "config/generated/records/troopBoss_wm.h"
#include "config/generated/records/troopWave_wm.h"
#include "config/generated/records/troop_bullet.h"
#include "config/generated/records/troop_const.h"
#include "config/generated/records/type_HeroEasterEgg.h"
#include "script/bindings/bind_data_manager_rows.h"

namespace ScriptBindings::DataManagerSurface {

// Makes the compiler emit RowOpsOf for one share of the record classes, each complete here because
// its header is included above. The return type does not depend on the record class, so binding
// code that only forward-declares a class can still call its specialization and leave the linker
// to find the body. These lines run nothing and share no state, so their order has no effect. A
// further record class needs its header and one line in exactly one share: a second explicit
// definition breaks the one-definition rule, and a missing one can surface as an unresolved symbol
// at link time.
template const RowOps& RowOpsOf<::map_forceformation>();
template const RowOps& RowOpsOf<::ImperialWarReward>();
template const RowOps& RowOpsOf<::auction_house>();
template const RowOps& RowOpsOf<::buff_wm>();
template const RowOps& RowOpsOf<::buildLimit_wm>();
template const RowOps& RowOpsOf<::building_queue_wm>();
template const RowOps& RowOpsOf<::camp_city>();
// When a bound member answers a single `const ::camp_monster*`, ResultRule stores pushRow from
// these operations beside the row pointer in a RowValue. That pointer no longer carries its type,
// so the function and the pointer must come from the same record class; pairing it with the
// operations of another class would read the row with the wrong layout.
template const RowOps& RowOpsOf<::camp_monster>();
template const RowOps& RowOpsOf<::camp_task>();
template const RowOps& RowOpsOf<::capitalWarAward>();
template const RowOps& RowOpsOf<::cityLevel>();
template const RowOps& RowOpsOf<::city_population_rank>();
template const RowOps& RowOpsOf<::emperor_contribution_rank>();
template const RowOps& RowOpsOf<::emperor_grade>();
template const RowOps& RowOpsOf<::emperor_map>();
template const RowOps& RowOpsOf<::emperor_post_season_rank>();
template const RowOps& RowOpsOf<::emperor_season_integral_rank>();
template const RowOps& RowOpsOf<::emperor_season_quiz_task>();
template const RowOps& RowOpsOf<::emperor_task>();
// Thunk::Register runs before the member is added to the class builder, and it runs for each bound
// member. Two members answering rows of this class therefore call registerPointer or registerList
// here twice, so registration has to tolerate being repeated.
template const RowOps& RowOpsOf<::event_mapBuff_wm>();
template const RowOps& RowOpsOf<::event_random_wm>();
template const RowOps& RowOpsOf<::food_spend_wm>();
template const RowOps& RowOpsOf<::pvp_map>();
template const RowOps& RowOpsOf<::harvest_limit>();
template const RowOps& RowOpsOf<::heroCommander>();
template const RowOps& RowOpsOf<::heroSoldierNum>();
template const RowOps& RowOpsOf<::heroTable>();
template const RowOps& RowOpsOf<::heroTableUnlock>();
template const RowOps& RowOpsOf<::item_wm>();
// Lists of this class reach Lua by different routes. A `const std::vector<const ::key_value*>&`
// goes to pushList by address, so the vector must outlive the push. A vector returned by value is
// moved into a shared_ptr and goes to pushOwnedList, because the temporary would otherwise be gone
// before the conversion reads it.
template const RowOps& RowOpsOf<::key_value>();
template const RowOps& RowOpsOf<::king_damage_rank>();
template const RowOps& RowOpsOf<::mapTactics>();
template const RowOps& RowOpsOf<::mini_map>();
template const RowOps& RowOpsOf<::monstersiege_ward_wm>();
template const RowOps& RowOpsOf<::power_title_show>();
template const RowOps& RowOpsOf<::resource_shop_wm>();
template const RowOps& RowOpsOf<::map_skill>();
template const RowOps& RowOpsOf<::map_skill_buff>();
template const RowOps& RowOpsOf<::soldier_purchase>();
template const RowOps& RowOpsOf<::tech>();
// Dictionaries call pushRow directly, with no function stored in the RowValue. PushMap has the
// table at index -1, at -2 after the key and at -3 after the value, which is where lua_rawset
// looks for it. pushRow must therefore leave exactly one value on the stack; none or two would
// make rawset address the wrong slot.
template const RowOps& RowOpsOf<::techUpgrade>();
template const RowOps& RowOpsOf<::troopBoss_wm>();
template const RowOps& RowOpsOf<::troopWave_wm>();
template const RowOps& RowOpsOf<::troop_bullet>();
template const RowOps& RowOpsOf<::troop_const>();
template const RowOps& RowOpsOf<::chatImgDate>();
template const RowOps& RowOpsOf<::Contribute>();
template const RowOps& RowOpsOf<::type_HeroEasterEgg>();
template const RowOps& RowOpsOf<::Monstersiege_soldier>();
template const RowOps& RowOpsOf<::arena_high>();
template const RowOps& RowOpsOf<::artifact>();
template const RowOps& RowOpsOf<::artifact_cultivate>();
template const RowOps& RowOpsOf<::artifact_entry>();
template const RowOps& RowOpsOf<::attribute>();
template const RowOps& RowOpsOf<::bond_skill>();
template const RowOps& RowOpsOf<::breachAttribute>();
template const RowOps& RowOpsOf<::breachDetail>();
template const RowOps& RowOpsOf<::buildings>();
template const RowOps& RowOpsOf<::camp_contribution_rank>();

// What a few lookups need besides.
template const RowListPointerOps& RowListPointerOpsOf<::Contribute>();
// Needed for a member that answers a pointer to a list, `const std::vector<const
// ::camp_contribution_rank*>*`. ResultRule then takes both pushListPointer and registerListPointer
// from here and not from RowOps, so the RowOpsOf line for the same class does not cover this
// shape.
template const RowListPointerOps& RowListPointerOpsOf<::camp_contribution_rank>();
// Binding a member that answers a list pointer for another record class calls for a line like this
// one, placed where that class's header is included.
template const RowListPointerOps& RowListPointerOpsOf<::resource_shop_wm>();

}  // namespace ScriptBindings::DataManagerSurface
