/*
 * Keeps the head display of one unit and passes the unit's changes on to it. The calls for
 * visibility, size and hp take a head from the pool when there is none, while those for morale,
 * power and buffs reach only a head that exists. LateUpdate moves the head, and hiding clears its
 * floating texts before handing it back. Whether a head is held is told by headHP alone.
 */
#include "worldmap/battle/head_render_module.h"

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "util/ui_widget.h"
#include "worldmap/battle/battle_floating_text_mgr.h"
#include "worldmap/battle/battle_head_hp.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/unit_control.h"

void HeadRenderModule::OnInit(UnitModule& unit) {
    RW_PATCH(HeadRenderModule, OnInit, unit);
    UnitRenderModule::OnInit(unit);
}

void HeadRenderModule::Dispose() {
    RW_PATCH(HeadRenderModule, Dispose);
    // Disposing ends the head itself; only HideHeadHp hands it back through its Release.
    if (headHP) headHP->Dispose();
    headHP = nullptr;
    UnitRenderModule::Dispose();
}

void HeadRenderModule::Release() {
    RW_PATCH(HeadRenderModule, Release);
    HideHeadHp();
    UnitRenderModule::Release();
}

bool HeadRenderModule::CanShow() const {
    return mUnit && mUnit->Control() && mUnit->IsShowHead;
}

void HeadRenderModule::InitHeadHP() {
    RW_PATCH(HeadRenderModule, InitHeadHP);
    // An existing head is kept as it is, so its kind, camp, formations and fight value stay those
    // of the moment it was taken until it is hidden.
    if (headHP || !mUnit || !mUnit->Control()) return;
    UnitControl* control = mUnit->Control();
    const UnitModel* model = control->Model();
    const bool city = model && model->IsCityModel;
    if (city)
        headHP = Pool::ClassObjPool<CityHeadHP>::Get();
    else
        headHP = Pool::ClassObjPool<ArmyHeadHP>::Get();
    fightSize = DataManager::Instance().GeMapFightSize(model ? model->fight : 0);
    // Null for a missing model or one that is not an army's; the head then gets an empty formation
    // list.
    const auto* army = dynamic_cast<const ArmyUnitModel*>(model);
    headHP->SetInfo(static_cast<std::int32_t>(control->campType),
                    army ? army->formations : std::vector<FormationInfo>{}, model ? model->fight : 0);
}

void HeadRenderModule::ShowHeadHP(bool isShowHp, bool isShowIcon) {
    RW_PATCH(HeadRenderModule, ShowHeadHP, isShowHp, isShowIcon);
    if (!CanShow()) return;
    // CanShow has already tested the unit and control that InitHeadHP needs, which is why headHP
    // is used without a check afterwards.
    InitHeadHP();
    headHP->ShowHeadHp(isShowHp && !mUnit->Control()->IsBlazersModel, isShowIcon);
}

void HeadRenderModule::SetHeadSize(float size) {
    RW_PATCH(HeadRenderModule, SetHeadSize, size);
    if (!CanShow()) return;
    InitHeadHP();
    // The requested size scales the one looked up from the fight value: 1.2 × 0.5 gives 0.6.
    headHP->SetHeadSize(fightSize * size);
}

void HeadRenderModule::UpdateHeadHp(std::int64_t hp, std::int64_t maxHp, std::int64_t dadamage,
                                    AttackType attackType) {
    RW_PATCH(HeadRenderModule, UpdateHeadHp, hp, maxHp, dadamage, attackType);
    if (!CanShow()) return;
    InitHeadHP();
    headHP->UpdateHeadHp(hp, maxHp);
    UIWidget* panel = headHP->widget.Get();
    // A plain refresh passes a damage of 0 and stops here, with the bar already updated.
    if (dadamage == 0 || !panel) return;
    const BattleLogic* room = mUnit->Control()->logic;
    const bool boss = room && room->fightType == eFightType::Boss;
    if (boss || BattleFloatingTextMgr::Instance().IsEnable)
        BattleFloatingTextMgr::Instance().Create(panel->GetTransform(), dadamage, attackType);
}

void HeadRenderModule::SetMoraleImageFillAmount(std::int32_t curVal) {
    RW_PATCH(HeadRenderModule, SetMoraleImageFillAmount, curVal);
    // Does not take a head, so without one the call has no effect.
    if (headHP) headHP->SetMoraleImageFillAmount(curVal);
}

void HeadRenderModule::SetMorale(std::int32_t Morale) {
    RW_PATCH(HeadRenderModule, SetMorale, Morale);
    if (headHP) headHP->SetMorale(Morale);
}

void HeadRenderModule::SetPower(std::int32_t Power) {
    RW_PATCH(HeadRenderModule, SetPower, Power);
    if (headHP) headHP->SetHeadPower(Power);
}

void HeadRenderModule::OnChangedBuff(const ArmyBuffInfo& buffInfo) {
    RW_PATCH(HeadRenderModule, OnChangedBuff, buffInfo);
    if (headHP) headHP->OnChangedBuff(buffInfo);
}

void HeadRenderModule::ClearBuff() {
    RW_PATCH(HeadRenderModule, ClearBuff);
    if (headHP) headHP->ClearBuffs();
}

void HeadRenderModule::LateUpdate(float dt) {
    RW_PATCH(HeadRenderModule, LateUpdate, dt);
    if (!headHP) return;
    UnitControl* control = mUnit ? mUnit->Control() : nullptr;
    if (!control) {
        // Without a control there is no position to follow, so the head is given back instead of
        // staying where it was.
        HideHeadHp();
        return;
    }
    const UnitModel* model = control->Model();
    // Tower cities, and cities outside a room, fall through to the unit's own position.
    if (model && model->IsCityModel && control->logic && control->spriteType() != SpriteType::TowerCitySprite)
        headHP->UpdateHeadHpPos(control->logic->WarHpPosition());
    else
        headHP->UpdateHeadHpPos(mUnit->PosModule()->Position());
}

void HeadRenderModule::HideHeadHp() {
    RW_PATCH(HeadRenderModule, HideHeadHp);
    if (!headHP) return;
    // Must come while headHP is still set, because the texts are found through the head's panel.
    ClearHurtText();
    BattleHeadHp* head = headHP;
    // Cleared before the release, so the module no longer points at the head once it is handed
    // back, and a second call does nothing.
    headHP = nullptr;
    head->Release();
}

void HeadRenderModule::ClearHurtText() {
    RW_PATCH(HeadRenderModule, ClearHurtText);
    if (headHP)
        if (UIWidget* panel = headHP->widget.Get())
            BattleFloatingTextMgr::Instance().Clear(panel->GetTransform());
}
