#pragma once
// The render the marches' registry makes for a legion control. A legion has no model of its own:
// its render brings the march's army render into the marches' registry while the march walks, and
// takes it out again; the march is drawn by its army's render and its map entity.

#include "worldmap/battle/unit_render.h"

class LegionUnitRender : public UnitRender {
public:
    static UnitRenderMgr* MarchRenderMgr();

    void SetRender(UnitControl& control) override;
    void ChangedPosition(engine::Vector3 Position_, bool isSmooth) override;
    void ChangedAngle(float angle_, bool isSmooth) override;
    void OnRelease() override;
};
