/*
 * Advances the world map's marches each frame through two managers, one for controls and one for
 * renders. Records enter through AddLegionPlayer, which updates a known march or builds a new one
 * from pooled objects; the control manager's notifications go to the render manager, as linked in
 * the constructor. A march is registered under the negative of its troops id, so methods that take
 * a troops id negate it, while those that take an index or a plain id pass it on unchanged.
 */
#include "worldmap/battle/march_logic.h"

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/battle/army_unit_render.h"
#include "worldmap/battle/head_render_module.h"
#include "worldmap/battle/legion_player.h"

MarchLogic::MarchLogic() {
    RW_PATCH_CTOR(MarchLogic);
    m_controlMgr.SetNotify(&m_renderMgr);
}

void MarchLogic::FrameUpdate(float dt) {
    RW_PATCH(MarchLogic, FrameUpdate, dt);
    // Controls step first, so the renders work from this frame's control state.
    m_controlMgr.FrameUpdate(dt);
    m_renderMgr.FrameUpdate(dt);
}

void MarchLogic::LateUpdate(float dt) {
    RW_PATCH(MarchLogic, LateUpdate, dt);
    m_renderMgr.LateUpdate(dt);
}

void MarchLogic::AddLegionPlayer(const LegionPlayerVO& vo) {
    RW_PATCH(MarchLogic, AddLegionPlayer, vo);
    // These statuses end a march: a known one is only given the status, an unknown one is ignored.
    const bool ended = vo.status == 6 || vo.status == 7 || vo.status == 8;
    if (auto* control = dynamic_cast<LegionUnitControl*>(m_controlMgr.GetControlById(-vo.troopsId))) {
        LegionUnitModel* model = control->LegionModel();
        if (!model) return;
        if (vo.status == 2 || vo.status == 5) {
            model->SetLegionModelStatus(vo);
        } else if (ended) {
            control->SetStatus(vo.status, true);
            return;
        } else {
            model->SetModel(vo);
            // The entity shows the record it holds: it takes the new one too.
            if (LegionPlayer* legion = control->Legion())
                if (LegionPlayerData* data = legion->Data()) data->SetLegionPlayerVO(vo);
        }
        // Read back from the model, which the branches above have just fed with the record.
        control->SetStatus(model->status, true);
        // A speed of zero leaves the control's speed as it was.
        if (model->Speed > 0.0f) control->SetSpeed(model->Speed);
        return;
    }
    if (ended || vo.formationInfo.empty()) return;
    auto* control = Pool::ClassObjPool<LegionUnitControl>::Get();
    auto* model = Pool::ClassObjPool<LegionUnitModel>::Get();
    model->SetModel(vo);
    control->SetControl(model, -vo.troopsId);
    m_controlMgr.AddControl(*control);
}

void MarchLogic::RemoveLegionPlayer(std::int32_t id) {
    RW_PATCH(MarchLogic, RemoveLegionPlayer, id);
    m_controlMgr.RemoveControl(id);
}

// Returns a position, not a record; an unknown march gives the zero vector, the same answer as a
// march standing at the origin.
engine::Vector3 MarchLogic::GetLegionPlayerVOByTroopsId(std::int32_t troopsId) const {
    RW_PATCH(MarchLogic, GetLegionPlayerVOByTroopsId, troopsId);
    const UnitControl* control = m_controlMgr.GetControlById(-troopsId);
    return control ? control->Position() : engine::Vector3{};
}

HeadRenderModule* MarchLogic::GetArmyUnitRenderByIndex(std::int32_t index) {
    RW_PATCH(MarchLogic, GetArmyUnitRenderByIndex, index);
    ArmyUnitRender* render = nullptr;
    return m_renderMgr.TryGetValue(index, render) ? render->GetModule<HeadRenderModule>() : nullptr;
}

void MarchLogic::SetArmyUnitRenderMoralByIndex(std::int32_t index, std::int32_t curVal) {
    RW_PATCH(MarchLogic, SetArmyUnitRenderMoralByIndex, index, curVal);
    if (UnitControl* control = m_controlMgr.GetControlById(index)) control->SetMorale(curVal);
}

void MarchLogic::Release() {
    RW_PATCH(MarchLogic, Release);
    // The renders go first: they still look at their controls.
    m_renderMgr.OnRelease();
    m_controlMgr.OnRelease();
}

std::int32_t MarchLogic::LegionCount() const {
    RW_PATCH(MarchLogic, LegionCount);
    std::int32_t count = 0;
    // Army controls share this registry, so sign and type are both tested: troops 12, held under
    // -12, counts.
    for (const auto& [index, control] : const_cast<UnitControlMgr&>(m_controlMgr).Controls().Coms())
        if (index < 0 && dynamic_cast<const LegionUnitControl*>(control)) ++count;
    return count;
}
