#include "worldmap/battle/class_obj_pool_register.h"

#include <functional>
#include <memory>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/frame_state_syncs.h"
#include "worldmap/battle/legion_unit_control.h"

namespace {

// One function object per pooled class, made on the first call and handed out on every call.
template <class T>
void InstallPoolFactoryOf() {
    static const std::function<std::unique_ptr<T>()> make = [] { return std::make_unique<T>(); };
    Pool::ClassObjPool<T>::CreateInstance = make;
}

}  // namespace

void ClassObjPoolRegister::OnRegister() {
    RW_PATCH_STATIC(ClassObjPoolRegister, OnRegister);
    InstallPoolFactoryOf<CityBattleLogic>();
    InstallPoolFactoryOf<MeetBattleLogic>();
    InstallPoolFactoryOf<WildBattleLogic>();
    InstallPoolFactoryOf<BossBattleLogic>();
    InstallPoolFactoryOf<ArmyUnitControl>();
    InstallPoolFactoryOf<LegionUnitControl>();
    InstallPoolFactoryOf<ArmyUnitModel>();
    InstallPoolFactoryOf<LegionUnitModel>();
    // The renders, heads and fog revealers install theirs beside their classes.
    InstallPoolFactoryOf<FrameStateSyncs>();
}
