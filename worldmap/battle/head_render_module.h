#pragma once
// The head of a unit's render: a module that takes a head from its class pool when the head is
// first needed (a city head for city models, else an army head), forwards the render's changes to
// it, puts it over the unit after each frame (LateUpdate, called by the render after its per-frame
// updates) and hands it back when the unit is hidden.
//
// What a unit render calls (the army render, the monster and boss renders), reached through
// render.GetModule<HeadRenderModule>():
//   ShowAfter:            SetMorale(model morale), UpdateHeadHp(hp, maxHp, 0, DEFAULT), SetPower,
//                         ClearBuff(), then OnChangedBuff for each of the model's buffs
//   OnChangedHealth:      UpdateHeadHp(model hp, model maxHp, loss, attackType), SetMorale
//   OnChangedPower/Morale/Buff: SetPower / SetMorale / OnChangedBuff
//   CameraZoomChange:     ShowHeadHP(shown, isShowIcon);  Resize: SetHeadSize(size)
//   the late step:        LateUpdate()
//   death:                Release();  OnClearBattle: ClearHurtText()

#include <cstdint>

#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/unit_model.h"
#include "worldmap/battle/unit_render.h"

class BattleHeadHp;

class HeadRenderModule : public UnitRenderModule {
public:
    void OnInit(UnitModule& unit) override;
    void Dispose() override;
    void Release() override;
    virtual void OnChangedBuff(const ArmyBuffInfo& buffInfo);

    void ShowHeadHP(bool isShowHp, bool isShowIcon);
    void SetHeadSize(float size);
    // With a damage other than 0 and a panel, a floating text on the panel when the texts are on
    // at this zoom, or always in a boss battle.
    void UpdateHeadHp(std::int64_t hp, std::int64_t maxHp, std::int64_t dadamage, AttackType attackType);
    void SetMoraleImageFillAmount(std::int32_t curVal);
    void SetMorale(std::int32_t Morale);
    void SetPower(std::int32_t Power);
    void ClearBuff();
    // Over the unit (a city unit of a room at the room's bar position), or released once the
    // render has lost its control.
    void LateUpdate();
    void HideHeadHp();
    void ClearHurtText();
    void InitHeadHP();

    BattleHeadHp* headHP = nullptr;
    float fightSize = 1.0f;

private:
    bool CanShow() const;
};
