/*
 * Keeps the render of a march's army in the marches' render registry for as long as the legion
 * control's own render calls for it. SetRender adds the army's render and OnRelease removes it,
 * both skipping a legion that has entered army status 2 and one without an army.
 */
#include "worldmap/battle/legion_unit_render.h"

#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/unit_render_mgr.h"

UnitRenderMgr* LegionUnitRender::MarchRenderMgr() {
    RW_PATCH_STATIC(LegionUnitRender, MarchRenderMgr);
    return UnitRenderMgr::MarchRenderMgr();
}

void LegionUnitRender::SetRender(UnitControl& control) {
    RW_PATCH(LegionUnitRender, SetRender, control);
    UnitRender::SetRender(control);
    auto* legion = dynamic_cast<LegionUnitControl*>(&control);
    if (!legion || legion->IsEnterArmyStatus(2) || legion->IsMovedOver) return;
    if (UnitControl* army = legion->ArmyControl) {
        // An army that already has a battle control under its index is not added here; the lookup
        // serves only as a test, so the control it finds goes unused.
        UnitControl* fighting = nullptr;
        if (!MapBattleController::TryGetBattleControl(army->index(), fighting))
            if (UnitRenderMgr* marches = MarchRenderMgr()) marches->AddRender(*army);
    }
    ChangedPosition(control.Position(), false);
    ChangedAngle(control.Angle(), false);
}

void LegionUnitRender::ChangedPosition(engine::Vector3 Position_, bool isSmooth) {
    RW_PATCH(LegionUnitRender, ChangedPosition, Position_, isSmooth);
}

void LegionUnitRender::ChangedAngle(float angle_, bool isSmooth) {
    RW_PATCH(LegionUnitRender, ChangedAngle, angle_, isSmooth);
}

void LegionUnitRender::OnRelease() {
    RW_PATCH(LegionUnitRender, OnRelease);
    // Taken before the base release, so the checks below do not depend on what that call leaves in
    // _Control.
    auto* legion = dynamic_cast<LegionUnitControl*>(_Control);
    UnitRender::OnRelease();
    if (!legion || legion->IsEnterArmyStatus(2) || !legion->ArmyControl) return;
    if (UnitRenderMgr* marches = MarchRenderMgr()) marches->RemoveRender(*legion->ArmyControl);
}
