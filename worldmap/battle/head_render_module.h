#pragma once
// The head of a unit's render: a module that takes a head from its class pool when the head is
// first needed (a city head for city models, else an army head), forwards the render's changes to
// it, puts it over the unit after each frame (LateUpdate, called by the render after its per-frame
// updates) and hands it back when the unit is hidden.
//
// The renders reach it as their IRenderHead through UnitRenderSeams::HeadModuleOf (installed by
// WorldmapBattle::Startup); what they call:
//   ShowAfter:            SetMorale(model morale), UpdateHeadHp(hp, maxHp, 0, DEFAULT), SetPower,
//                         ClearBuff(), then OnChangedBuff for each of the model's buffs
//   OnChangedHealth:      UpdateHeadHp(model hp, model maxHp, loss, attackType), SetMorale
//   OnChangedPower/Morale/Buff: SetPower / SetMorale / OnChangedBuff
//   CameraZoomChange:     ShowHeadHP(shown, isShowIcon);  Resize: SetHeadSize(size)
//   the late step:        LateUpdate(dt)
//   death:                Release();  OnClearBattle: ClearHurtText()

#include <cstdint>

#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/render_seams.h"
#include "worldmap/battle/unit_model.h"
#include "worldmap/battle/unit_render.h"

class BattleHeadHp;

class HeadRenderModule : public UnitRenderModule, public IRenderHead {
public:
    void OnInit(UnitModule& unit) override;
    void Dispose() override;
    void Release() override;
    void OnChangedBuff(const ArmyBuffInfo& buffInfo) override;

    void ShowHeadHP(bool isShowHp, bool isShowIcon) override;
    void SetHeadSize(float size) override;
    // With a damage other than 0 and a panel, a floating text on the panel when the texts are on
    // at this zoom, or always in a boss battle.
    void UpdateHeadHp(std::int64_t hp, std::int64_t maxHp, std::int64_t dadamage,
                      AttackType attackType) override;
    void SetMoraleImageFillAmount(std::int32_t curVal) override;
    void SetMorale(std::int32_t Morale) override;
    void SetPower(std::int32_t Power) override;
    void ClearBuff() override;
    // Over the unit (a city unit of a room at the room's bar position), or released once the
    // render has lost its control.
    void LateUpdate(float dt) override;
    void HideHeadHp();
    void ClearHurtText() override;
    void InitHeadHP();

    BattleHeadHp* headHP = nullptr;
    float fightSize = 1.0f;

private:
    bool CanShow() const;
};
