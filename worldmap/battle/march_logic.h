#pragma once
// The marches: every map unit outside the fight rooms (a legion control per march and the army
// controls that walk with them) in a registry of their own. Rooms borrow armies from it and hand
// the survivors back.

#include <cstdint>

#include "platform/math/vector3.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/unit_control_mgr.h"
#include "worldmap/battle/unit_render_mgr.h"

class HeadRenderModule;
class ScriptBinder;

class MarchLogic {
public:
    MarchLogic();

    UnitControlMgr& ControlMgr() { return m_controlMgr; }
    const UnitControlMgr& ControlMgr() const { return m_controlMgr; }
    // The march renders, made without a fight room.
    UnitRenderMgr& RenderMgr() { return m_renderMgr; }
    void FrameUpdate(float dt);
    void LateUpdate(float dt);
    void AddLegionPlayer(const LegionPlayerVO& legionPlayerVO);
    void RemoveLegionPlayer(std::int32_t id);
    engine::Vector3 GetLegionPlayerVOByTroopsId(std::int32_t troopsId) const;
    // The head module of the army render under that index; null without one.
    HeadRenderModule* GetArmyUnitRenderByIndex(std::int32_t index);
    void SetArmyUnitRenderMoralByIndex(std::int32_t index, std::int32_t curVal);
    void Release();
    // The march's army controls and legion controls now held.
    std::int32_t LegionCount() const;

    static void BindScript(ScriptBinder& b);

private:
    UnitControlMgr m_controlMgr{nullptr};
    UnitRenderMgr m_renderMgr{nullptr};
};
