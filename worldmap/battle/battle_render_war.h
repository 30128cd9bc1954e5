#pragma once
// The render side of one fight room: whether the room is shown and, while it is, which of its
// units stand in the camera's view rectangle and so get a render in the room's render registry
// (boss rooms keep a render once made). The city variant keeps its hit-point bar on the city wall.

#include <cstddef>
#include <cstdint>

#include "worldmap/battle/module_logic.h"
#include "worldmap/battle/unit_render_mgr.h"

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

    // The room's render of that unit index; null without one.
    UnitRender* GetRender(std::int32_t index) const;
    template <class T>
    bool TryGetRender(std::int32_t index, T*& render) const {
        RW_PATCH_TEMPLATE(BattleRenderWar, TryGetRender, (T), index, render);
        render = nullptr;
        const UnitRenderMgr* renders = Renders();
        return renders && renders->TryGetValue(index, render);
    }
    bool IsRendered(std::int32_t index) const { return GetRender(index) != nullptr; }
    // Renders the room's registry holds.
    std::size_t RenderCount() const;

    std::int32_t battleType = 0;

protected:
    void SetIsShowWar(bool value) { m_IsShowWar = value; }
    const UnitRenderMgr* Renders() const;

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
