// The row conversions of a share of the record classes (bind_data_manager_rows.h), share 2 of 4.
#include "config/generated/records/camp_reward.h"
#include "config/generated/records/cityAdmin.h"
#include "config/generated/records/cityAdminDetails.h"
#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/cityCos.h"
#include "config/generated/records/citySkin.h"
#include "config/generated/records/cityWareElement.h"
#include "config/generated/records/cityconfig.h"
#include "config/generated/records/compound.h"
#include "config/generated/records/dailytask.h"
#include "config/generated/records/denseanswer.h"
#include "config/generated/records/densefoglevel.h"
#include "config/generated/records/dispatchlv.h"
#include "config/generated/records/dispatchtask.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/endless.h"
#include "config/generated/records/environmental.h"
#include "config/generated/records/equipment.h"
#include "config/generated/records/equipment_level.h"
#include "config/generated/records/equipment_star.h"
#include "config/generated/records/equipment_suit.h"
#include "config/generated/records/exclusive_equipment.h"
#include "config/generated/records/exclusive_level.h"
#include "config/generated/records/exploreCopy.h"
#include "config/generated/records/fettersRestraint.h"
#include "config/generated/records/fightItem.h"
#include "config/generated/records/fight_log_text.h"
#include "config/generated/records/formation_num.h"
#include "config/generated/records/gamerunroleinfo.h"
#include "config/generated/records/gift_bag.h"
#include "config/generated/records/grabcity.h"
#include "config/generated/records/headIcon.h"
#include "config/generated/records/heroStarup.h"
#include "config/generated/records/heroshow.h"
#include "config/generated/records/heroshow_level.h"
#include "config/generated/records/homePage_task.h"
#include "config/generated/records/itemPackage.h"
#include "config/generated/records/jumpTo.h"
#include "config/generated/records/languageTable.h"
#include "config/generated/records/lord_res_add.h"
#include "config/generated/records/losehero.h"
#include "config/generated/records/mainTask.h"
#include "config/generated/records/map.h"
#include "config/generated/records/map_MultiKill.h"
#include "config/generated/records/map_effect.h"
#include "config/generated/records/map_innerarea.h"
#include "config/generated/records/map_notice.h"
#include "config/generated/records/map_village.h"
#include "config/generated/records/model_texture.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/morale_cost.h"
#include "config/generated/records/morale_rank.h"
#include "config/generated/records/musicControl.h"
#include "config/generated/records/neutralEmbattle.h"
#include "config/generated/records/new_subTask_wm.h"
#include "config/generated/records/type_city_station.h"
#include "config/generated/records/type_config_reward.h"
#include "config/generated/records/type_exclusive_skill.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "script/bindings/bind_data_manager_rows.h"

namespace ScriptBindings::DataManagerSurface {

// Emits the row, list, list-pointer and reference-argument conversions for another share of the
// record classes, so that the sources binding the lookups can work from forward declarations. A
// call travels from a thunk, which picks the operations by the member's result and parameter
// types, through RowOpsOf to the functions generated here. The template bodies come from the rows
// header and the class layouts from the record headers, and both must be visible at the
// instantiation. Dropping a record include leaves its class undeclared or incomplete at the line
// that names it.
template const RowOps& RowOpsOf<::camp_reward>();
template const RowOps& RowOpsOf<::cityAdmin>();
template const RowOps& RowOpsOf<::cityAdminDetails>();
template const RowOps& RowOpsOf<::cityBuilding>();
template const RowOps& RowOpsOf<::cityCos>();
template const RowOps& RowOpsOf<::citySkin>();
template const RowOps& RowOpsOf<::cityWareElement>();
// The includes are sorted by header name while these lines are not, so the header for this class
// sits among the type_ entries near the end of the include list. Search by class name when adding
// or removing an entry, and change both places together.
template const RowOps& RowOpsOf<::type_city_station>();
template const RowOps& RowOpsOf<::cityconfig>();
template const RowOps& RowOpsOf<::compound>();
template const RowOps& RowOpsOf<::type_config_reward>();
template const RowOps& RowOpsOf<::dailytask>();
template const RowOps& RowOpsOf<::denseanswer>();
template const RowOps& RowOpsOf<::densefoglevel>();
template const RowOps& RowOpsOf<::dispatchlv>();
template const RowOps& RowOpsOf<::dispatchtask>();
// The leading :: starts the lookup in the global namespace, where the record classes live. Without
// it, a function or type called `effect` in ScriptBindings or DataManagerSurface would be found
// first and hide the record.
template const RowOps& RowOpsOf<::effect>();
template const RowOps& RowOpsOf<::endless>();
template const RowOps& RowOpsOf<::environmental>();
template const RowOps& RowOpsOf<::equipment>();
template const RowOps& RowOpsOf<::equipment_level>();
template const RowOps& RowOpsOf<::equipment_star>();
template const RowOps& RowOpsOf<::equipment_suit>();
// Since every row result becomes a RowValue, members differing just in record class end up with
// one thunk signature. Two lookups taking an int, one answering `const ::exclusive_equipment*` and
// the other `const ::exclusive_level*`, both become `RowValue (*)(DataManager&, int)` and share a
// single AddMethod instantiation. The code specific to each class is what these lines generate.
template const RowOps& RowOpsOf<::exclusive_equipment>();
template const RowOps& RowOpsOf<::exclusive_level>();
template const RowOps& RowOpsOf<::type_exclusive_skill>();
template const RowOps& RowOpsOf<::exploreCopy>();
template const RowOps& RowOpsOf<::type_fb_TroopFlow>();
template const RowOps& RowOpsOf<::fettersRestraint>();
template const RowOps& RowOpsOf<::fightItem>();
template const RowOps& RowOpsOf<::fight_log_text>();
template const RowOps& RowOpsOf<::formation_num>();
template const RowOps& RowOpsOf<::gamerunroleinfo>();
template const RowOps& RowOpsOf<::gift_bag>();
template const RowOps& RowOpsOf<::grabcity>();
template const RowOps& RowOpsOf<::headIcon>();
template const RowOps& RowOpsOf<::heroStarup>();
template const RowOps& RowOpsOf<::heroshow>();
template const RowOps& RowOpsOf<::heroshow_level>();
template const RowOps& RowOpsOf<::homePage_task>();
template const RowOps& RowOpsOf<::itemPackage>();
template const RowOps& RowOpsOf<::jumpTo>();
template const RowOps& RowOpsOf<::languageTable>();
template const RowOps& RowOpsOf<::lord_res_add>();
template const RowOps& RowOpsOf<::losehero>();
template const RowOps& RowOpsOf<::mainTask>();
// A record class, not the standard container and not the Map function template of the surface
// header, which differs by its capital letter.
template const RowOps& RowOpsOf<::map>();
template const RowOps& RowOpsOf<::map_effect>();
template const RowOps& RowOpsOf<::map_innerarea>();
template const RowOps& RowOpsOf<::map_notice>();
template const RowOps& RowOpsOf<::map_village>();
template const RowOps& RowOpsOf<::model_texture>();
template const RowOps& RowOpsOf<::monster>();
template const RowOps& RowOpsOf<::morale_cost>();
template const RowOps& RowOpsOf<::morale_rank>();
// For a bound list, ResultRule passes the address of the BoundList itself to pushBoundRows,
// whereas pushList receives the address of a vector. Both addresses travel in the same untyped
// field, so the two functions are not interchangeable: swapping them would compile and then read
// one container as the other.
template const RowOps& RowOpsOf<::map_MultiKill>();
template const RowOps& RowOpsOf<::musicControl>();
template const RowOps& RowOpsOf<::neutralEmbattle>();
template const RowOps& RowOpsOf<::new_subTask_wm>();

// What a few lookups need besides.
template const RowListPointerOps& RowListPointerOpsOf<::type_config_reward>();
// Serves members that take a `const ::monster&`. ParamRule registers the object converter through
// these operations, then dereferences the row pointer held by the RowRefArg to form the reference.
// That pointer must be non-null by the time Pass runs, because a C++ reference has no way to stand
// for a missing row.
template const RowRefArgOps& RowRefArgOpsOf<::monster>();

}  // namespace ScriptBindings::DataManagerSurface
