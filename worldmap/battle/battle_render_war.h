#pragma once
// The render side of one fight room: whether the room is shown and, while it is, which of its
// units stand in the camera's view rectangle and so get a render (boss rooms keep a render once
// made). The unit renders themselves come with the render classes; until then the side keeps the
// set of unit indices that would be rendered. The city variant keeps its hit-point bar on the
// city wall.

#include <cstdint>
#include <set>

#include "worldmap/battle/module_logic.h"

class BattleRenderWar : public ModuleLogic {
public:
    void OnInit(BattleLogic* logic) override;
    // Hides the room.
    void OnRelease() override;
    virtual void NotifyShowGround();
    virtual void NotifyHideGround();
    bool IsShowWar() const { return m_IsShowWar; }
    // The render step with the scaled delta time: the view test of every unit.
    virtual void Update(float dt);
    virtual void LateUpdate(float dt);

    bool IsRendered(std::int32_t index) const { return renderedUnits.count(index) != 0; }
    std::size_t RenderCount() const { return renderedUnits.size(); }

    std::int32_t battleType = 0;

protected:
    void SetIsShowWar(bool value) { m_IsShowWar = value; }

    std::set<std::int32_t> renderedUnits;

private:
    bool m_IsShowWar = false;
};

class BossRenderWar : public BattleRenderWar {};
class MeetRenderWar : public BattleRenderWar {};
class WildRenderWar : public BattleRenderWar {};

class CityRenderWar : public BattleRenderWar {
public:
    void OnRelease() override;
    // The base; then the city element of the room's slot, or the bar over the room's position.
    void NotifyShowGround() override;
    void NotifyHideGround() override;
    void LateUpdate(float dt) override;
    // The bar stands 0.2 right and 0.5 behind the follow object of the city wall's trigger
    // control while the room's main city has a wall with a loaded model (the city's classes
    // answer through the element link); without one the bar stays where it is.
    void ResetHpPosition();

    bool isGetWallPos = false;

private:
    bool m_hasMainCity = false;
};
