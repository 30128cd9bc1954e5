// The row conversions of a share of the record classes (bind_data_manager_rows.h), share 3 of 4.
#include "config/generated/records/hero_god_equipment_level.h"
#include "config/generated/records/noble.h"
#include "config/generated/records/noble_disc.h"
#include "config/generated/records/point.h"
#include "config/generated/records/progressTips.h"
#include "config/generated/records/projectile.h"
#include "config/generated/records/resdiscount.h"
#include "config/generated/records/restraint.h"
#include "config/generated/records/role_type.h"
#include "config/generated/records/rune.h"
#include "config/generated/records/runeWords_skill.h"
#include "config/generated/records/rune_language.h"
#include "config/generated/records/runeskill_show.h"
#include "config/generated/records/sale.h"
#include "config/generated/records/salepng.h"
#include "config/generated/records/season.h"
#include "config/generated/records/share_artifact.h"
#include "config/generated/records/share_artifact_level.h"
#include "config/generated/records/share_artifact_refined.h"
#include "config/generated/records/share_artifact_suit.h"
#include "config/generated/records/skin.h"
#include "config/generated/records/soldierBagConfig.h"
#include "config/generated/records/soldierEquipment.h"
#include "config/generated/records/soldierOrder.h"
#include "config/generated/records/soldier_culture.h"
#include "config/generated/records/static_guide.h"
#include "config/generated/records/tower_buff.h"
#include "config/generated/records/tower_fb.h"
#include "config/generated/records/transfer_camp.h"
#include "config/generated/records/transfer_hero.h"
#include "config/generated/records/transfer_heromodel.h"
#include "config/generated/records/trialcity.h"
#include "config/generated/records/trialcity_box.h"
#include "config/generated/records/trialtbox.h"
#include "config/generated/records/trialtlevel.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"
#include "config/generated/records/type_sp_city.h"
#include "config/generated/records/type_union_Authority.h"
#include "config/generated/records/type_union_badge.h"
#include "config/generated/records/type_union_skill.h"
#include "config/generated/records/type_union_skillLevel.h"
#include "config/generated/records/union.h"
#include "config/generated/records/vip_previlege.h"
#include "config/generated/records/vip_subscribe.h"
#include "config/generated/records/vision_wm.h"
#include "config/generated/records/wall_power.h"
#include "config/generated/records/wall_weapon.h"
#include "config/generated/records/wall_weapon_upgrade.h"
#include "config/generated/records/weather.h"
#include "config/generated/records/wildBuilding.h"
#include "config/generated/records/worldBoss_monster.h"
#include "config/generated/records/worldBoss_rank.h"
#include "config/generated/records/worldMapGuide.h"
#include "config/generated/records/worldMapRes.h"
#include "config/generated/records/wushenactive.h"
#include "config/generated/records/wushenpassive.h"
#include "config/generated/records/wushenskill.h"
#include "config/generated/records/wushenskillTemplate.h"
#include "config/generated/records/yindao.h"
#include "script/bindings/bind_data_manager_rows.h"

namespace ScriptBindings::DataManagerSurface {

// Emits the conversions for a third share of the record classes, along with extra operations for
// the few whose lists are answered by pointer or whose rows need argument operations. RowOpsOf
// covers single rows, list references, lists by value and bound lists; the two other templates are
// separate specializations with their own symbols. A class can therefore appear twice in this
// share, once in each group, without being defined twice. Nothing here executes at startup: the
// functions run when a binding asks for them.
template const RowOps& RowOpsOf<::noble>();
template const RowOps& RowOpsOf<::noble_disc>();
template const RowOps& RowOpsOf<::point>();
template const RowOps& RowOpsOf<::progressTips>();
template const RowOps& RowOpsOf<::projectile>();
template const RowOps& RowOpsOf<::resdiscount>();
template const RowOps& RowOpsOf<::restraint>();
template const RowOps& RowOpsOf<::role_type>();
template const RowOps& RowOpsOf<::rune>();
template const RowOps& RowOpsOf<::runeWords_skill>();
template const RowOps& RowOpsOf<::rune_language>();
template const RowOps& RowOpsOf<::runeskill_show>();
template const RowOps& RowOpsOf<::sale>();
template const RowOps& RowOpsOf<::salepng>();
template const RowOps& RowOpsOf<::season>();
// Template arguments match by exact type, so the operations for `::share_artifact` do nothing for
// the level, refined and suit classes after it. Each has its own layout and needs its own line,
// even where the names suggest a family.
template const RowOps& RowOpsOf<::share_artifact>();
template const RowOps& RowOpsOf<::share_artifact_level>();
template const RowOps& RowOpsOf<::share_artifact_refined>();
template const RowOps& RowOpsOf<::share_artifact_suit>();
template const RowOps& RowOpsOf<::skin>();
template const RowOps& RowOpsOf<::soldierBagConfig>();
// An element class is a record class in its own right here. Members or dictionaries that hand out
// `::type_soldierBagConfig_Attr` rows directly look up this specialization, and the line for
// `::soldierBagConfig` does not provide it.
template const RowOps& RowOpsOf<::type_soldierBagConfig_Attr>();
template const RowOps& RowOpsOf<::soldierEquipment>();
template const RowOps& RowOpsOf<::soldierOrder>();
template const RowOps& RowOpsOf<::soldier_culture>();
template const RowOps& RowOpsOf<::type_sp_city>();
template const RowOps& RowOpsOf<::static_guide>();
template const RowOps& RowOpsOf<::tower_buff>();
template const RowOps& RowOpsOf<::tower_fb>();
template const RowOps& RowOpsOf<::transfer_camp>();
template const RowOps& RowOpsOf<::transfer_hero>();
template const RowOps& RowOpsOf<::transfer_heromodel>();
template const RowOps& RowOpsOf<::trialcity>();
template const RowOps& RowOpsOf<::trialcity_box>();
template const RowOps& RowOpsOf<::trialtbox>();
template const RowOps& RowOpsOf<::trialtlevel>();
// The class name ends in an underscore because `union` is a C++ keyword and cannot name a type.
// The header is still union.h, so a search for the class name will not match its include.
template const RowOps& RowOpsOf<::union_>();
template const RowOps& RowOpsOf<::type_union_Authority>();
template const RowOps& RowOpsOf<::type_union_badge>();
template const RowOps& RowOpsOf<::type_union_skill>();
template const RowOps& RowOpsOf<::type_union_skillLevel>();
template const RowOps& RowOpsOf<::vip_previlege>();
template const RowOps& RowOpsOf<::vip_subscribe>();
template const RowOps& RowOpsOf<::wall_power>();
template const RowOps& RowOpsOf<::wall_weapon>();
template const RowOps& RowOpsOf<::wall_weapon_upgrade>();
template const RowOps& RowOpsOf<::weather>();
template const RowOps& RowOpsOf<::wildBuilding>();
template const RowOps& RowOpsOf<::worldMapRes>();
// The operations come back by reference to const, and the thunks copy a function pointer such as
// pushRow out of them into each RowValue. Whatever the reference points at has to stay alive after
// RowOpsOf returns, so it cannot be a local with automatic storage.
template const RowOps& RowOpsOf<::worldMapGuide>();
template const RowOps& RowOpsOf<::wushenactive>();
template const RowOps& RowOpsOf<::wushenpassive>();
template const RowOps& RowOpsOf<::wushenskill>();
template const RowOps& RowOpsOf<::wushenskillTemplate>();
template const RowOps& RowOpsOf<::yindao>();
template const RowOps& RowOpsOf<::vision_wm>();
template const RowOps& RowOpsOf<::worldBoss_monster>();
template const RowOps& RowOpsOf<::worldBoss_rank>();
template const RowOps& RowOpsOf<::hero_god_equipment_level>();

// What a few lookups need besides.
template const RowListPointerOps& RowListPointerOpsOf<::resdiscount>();
// A list pointer can be null, which a list reference cannot. ResultRule does not test for it: Make
// puts the pointer in the RowValue as it is, so the null case reaches pushListPointer and has to
// be dealt with there.
template const RowListPointerOps& RowListPointerOpsOf<::type_sp_city>();
template const RowListPointerOps& RowListPointerOpsOf<::worldBoss_rank>();
// Make takes the address from the member without copying the vector, and the RowValue's owner
// stays null. The list must therefore remain in place until pushListPointer has run; a member that
// builds its list on the spot should return it by value, which selects pushOwnedList.
template const RowListPointerOps& RowListPointerOpsOf<::wushenpassive>();
// A row taken as `const ::skin*` crosses as a `RowArg<::skin>`, and ParamRule casts its untyped
// pointer back to `const ::skin*` just before the call. The pointer converter for such a parameter
// is registered through RowOpsOf<::skin>(), so this line adds to that one and does not replace it.
// Unlike a reference parameter, the cast does not dereference the row, so a null pointer would be
// handed on to the member unchanged.
template const RowArgOps& RowArgOpsOf<::skin>();

}  // namespace ScriptBindings::DataManagerSurface
