// The row conversions of a share of the record classes (bind_data_manager_rows.h), share 4 of 4.
#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/Arpg_SkillBuff.h"
#include "config/generated/records/Arpg_WarOrder.h"
#include "config/generated/records/Arpg_boss_constant.h"
#include "config/generated/records/Arpg_fb.h"
#include "config/generated/records/Arpg_gather.h"
#include "config/generated/records/Arpg_soldier_soul.h"
#include "config/generated/records/Arpghero.h"
#include "config/generated/records/CutVxBuilding.h"
#include "config/generated/records/CutVxLevel.h"
#include "config/generated/records/TDSkill.h"
#include "config/generated/records/TD_rank.h"
#include "config/generated/records/TowerDefenseLingPai.h"
#include "config/generated/records/TowerDefenseLingPaiLevel1.h"
#include "config/generated/records/TowerDefenseLingPaiLevel2.h"
#include "config/generated/records/TowerDefenseLingPaiSkill.h"
#include "config/generated/records/activity_limit.h"
#include "config/generated/records/activity_sorting.h"
#include "config/generated/records/armySkill.h"
#include "config/generated/records/armySkillTree.h"
#include "config/generated/records/arpg_boss_level.h"
#include "config/generated/records/arpg_camera.h"
#include "config/generated/records/arpg_reward.h"
#include "config/generated/records/arpg_soldier_buy_ratio.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/common_set.h"
#include "config/generated/records/common_unlock.h"
#include "config/generated/records/constant.h"
#include "config/generated/records/era.h"
#include "config/generated/records/era_hero.h"
#include "config/generated/records/era_popularity.h"
#include "config/generated/records/exclusive_skill_amendment.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/flightChessEvent.h"
#include "config/generated/records/formation_level.h"
#include "config/generated/records/formationsoldier_num.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/hero_god_state.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/item.h"
#include "config/generated/records/jewel_attribute_index.h"
#include "config/generated/records/jewel_level_attribute.h"
#include "config/generated/records/level.h"
#include "config/generated/records/map_attribute.h"
#include "config/generated/records/map_fightSize.h"
#include "config/generated/records/map_nameinfo.h"
#include "config/generated/records/migrate_building.h"
#include "config/generated/records/miniCamp_integral_index.h"
#include "config/generated/records/miniCamp_level.h"
#include "config/generated/records/miniCamp_rank.h"
#include "config/generated/records/miniCamp_task.h"
#include "config/generated/records/monster_tower.h"
#include "config/generated/records/prestige.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/summoner.h"
#include "config/generated/records/transfer_quality.h"
#include "config/generated/records/transmit.h"
#include "config/generated/records/type_TD_boss.h"
#include "config/generated/records/wonder.h"
#include "script/bindings/bind_data_manager_rows.h"

namespace ScriptBindings::DataManagerSurface {

// Emits the conversions for the last share of the record classes, so that the layouts of these
// classes stay confined to the sources that generate them. The binding side asks RowOpsOf for
// registration functions while the surface is being set up, and for push functions when a script
// calls a lookup or reads a property. The second group adds list-pointer and reference-argument
// operations for classes already instantiated above. Editing a record header included here
// recompiles this share, while sources that just declare the class need no rebuild on its account.
template const RowOps& RowOpsOf<::hero_god_state>();
template const RowOps& RowOpsOf<::formation_level>();
template const RowOps& RowOpsOf<::transfer_quality>();
template const RowOps& RowOpsOf<::miniCamp_task>();
template const RowOps& RowOpsOf<::miniCamp_rank>();
template const RowOps& RowOpsOf<::miniCamp_level>();
template const RowOps& RowOpsOf<::hero_tower>();
template const RowOps& RowOpsOf<::monster_tower>();
template const RowOps& RowOpsOf<::prestige>();
template const RowOps& RowOpsOf<::map_nameinfo>();
template const RowOps& RowOpsOf<::TD_rank>();
template const RowOps& RowOpsOf<::flightChessEvent>();
template const RowOps& RowOpsOf<::TDSkill>();
// The numbered classes are unrelated types to the compiler, even if their fields agree. A
// `TowerDefenseLingPaiLevel1` row has to go through this specialization and a
// `TowerDefenseLingPaiLevel2` row through the next, so neither line can stand in for the other.
template const RowOps& RowOpsOf<::TowerDefenseLingPaiLevel1>();
template const RowOps& RowOpsOf<::TowerDefenseLingPaiLevel2>();
template const RowOps& RowOpsOf<::TowerDefenseLingPaiSkill>();
template const RowOps& RowOpsOf<::type_TD_boss>();
template const RowOps& RowOpsOf<::TowerDefenseLingPai>();
template const RowOps& RowOpsOf<::miniCamp_integral_index>();
template const RowOps& RowOpsOf<::activity_limit>();
template const RowOps& RowOpsOf<::migrate_building>();
template const RowOps& RowOpsOf<::common_set>();
template const RowOps& RowOpsOf<::common_unlock>();
template const RowOps& RowOpsOf<::era>();
template const RowOps& RowOpsOf<::activity_sorting>();
template const RowOps& RowOpsOf<::transmit>();
template const RowOps& RowOpsOf<::era_hero>();
template const RowOps& RowOpsOf<::era_popularity>();
template const RowOps& RowOpsOf<::Arpg_Skill>();
template const RowOps& RowOpsOf<::Arpg_SkillBuff>();
template const RowOps& RowOpsOf<::armySkillTree>();
template const RowOps& RowOpsOf<::armySkill>();
template const RowOps& RowOpsOf<::Arpghero>();
template const RowOps& RowOpsOf<::Arpg_fb>();
template const RowOps& RowOpsOf<::Arpg_gather>();
// Names are case-sensitive, and this group mixes `arpg_` with `Arpg_`. The spelling must match the
// class declaration exactly, and the include path must match the file name's case too on a
// case-sensitive file system.
template const RowOps& RowOpsOf<::arpg_boss_level>();
template const RowOps& RowOpsOf<::Arpg_boss_constant>();
template const RowOps& RowOpsOf<::arpg_reward>();
template const RowOps& RowOpsOf<::Arpg_soldier_soul>();
template const RowOps& RowOpsOf<::map_attribute>();
template const RowOps& RowOpsOf<::Arpg_WarOrder>();
template const RowOps& RowOpsOf<::jewel_attribute_index>();
template const RowOps& RowOpsOf<::jewel_level_attribute>();
template const RowOps& RowOpsOf<::arpg_camera>();
template const RowOps& RowOpsOf<::formationsoldier_num>();
template const RowOps& RowOpsOf<::map_fightSize>();
template const RowOps& RowOpsOf<::wonder>();
template const RowOps& RowOpsOf<::arpg_soldier_buy_ratio>();
template const RowOps& RowOpsOf<::CutVxBuilding>();
template const RowOps& RowOpsOf<::CutVxLevel>();
template const RowOps& RowOpsOf<::constant>();
// In nested dictionaries the row operations are reached at the innermost level. For an outer map
// of 2 keys, each holding an inner map of 3 rows, PushMap creates 1 + 2 = 3 tables and calls
// pushRow 2 x 3 = 6 times. If the inner values are lists of rows, pushList runs 6 times instead,
// and each call must likewise leave one value on the stack.
template const RowOps& RowOpsOf<::fb>();
template const RowOps& RowOpsOf<::level>();
template const RowOps& RowOpsOf<::hero>();
template const RowOps& RowOpsOf<::summoner>();
template const RowOps& RowOpsOf<::skill>();
template const RowOps& RowOpsOf<::buff>();
// A field is read as a const reference, so a member variable of type `std::vector<const ::item*>`
// selects pushList, while a function returning that same type by value selects pushOwnedList.
// Changing a member from one form to the other switches the conversion without any edit here, as
// one RowOps carries both.
template const RowOps& RowOpsOf<::item>();
template const RowOps& RowOpsOf<::exclusive_skill_amendment>();

// What a few lookups need besides.
template const RowListPointerOps& RowListPointerOpsOf<::armySkillTree>();
// List-pointer operations are kept apart from RowOps, so classes whose lists are never answered by
// pointer do not need them instantiated. `::arpg_reward` has both lines because neither template
// supplies the functions of the other.
template const RowListPointerOps& RowListPointerOpsOf<::arpg_reward>();
template const RowListPointerOps& RowListPointerOpsOf<::fb>();
template const RowListPointerOps& RowListPointerOpsOf<::item>();
// A member taking `const ::hero&` needs this beside the RowOpsOf line: registerObject is reached
// through RowRefArgOps, while registerPointer for `const ::hero*` parameters and results belongs
// to RowOps. Changing such a parameter from reference to pointer moves its registration from one
// to the other.
template const RowRefArgOps& RowRefArgOpsOf<::hero>();

}  // namespace ScriptBindings::DataManagerSurface
