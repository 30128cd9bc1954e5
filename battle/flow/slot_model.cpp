#include "battle/flow/slot_model.h"

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "script/lua/script_binder.h"

namespace {

// The modes whose slot units are saved as the player's team.
bool SavesUnits(GameCtrl::GameType type) {
    using T = GameCtrl::GameType;
    return type == T::PVE || type == T::Boss || type == T::AtkCity || type == T::GridCity ||
           type == T::SecretArea;
}

}  // namespace

void SlotModel::Init(std::int32_t tId, std::int32_t showid, bool isemeny, std::int32_t lv,
                     std::int32_t degree, std::int32_t quality, std::int32_t starLv, std::int32_t slotId_,
                     std::int32_t breachLv, bool bBornAni, std::shared_ptr<AttrTable> retainAttrs_,
                     std::shared_ptr<std::vector<SkillLevel>> strAddSkill_, InitCallback callback,
                     float hp_percent_) {
    RW_PATCH(SlotModel, Init, tId, showid, isemeny, lv, degree, quality, starLv, slotId_, breachLv, bBornAni,
             retainAttrs_, strAddSkill_, callback, hp_percent_);
    slotId = slotId_;
    retainAttrs = std::move(retainAttrs_);
    strAddSkill = std::move(strAddSkill_);
    hp_percent = hp_percent_;
    InitModels(tId, showid, isemeny, lv, degree, quality, starLv, breachLv, std::move(callback), bBornAni);
}

void SlotModel::InitModels(std::int32_t tid, std::int32_t showid, bool isemeny, std::int32_t lv,
                           std::int32_t degree, std::int32_t quality, std::int32_t starLv,
                           std::int32_t breachLv, InitCallback callback, bool bBornAni) {
    RW_PATCH(SlotModel, InitModels, tid, showid, isemeny, lv, degree, quality, starLv, breachLv, callback,
             bBornAni);
    (void)showid;
    ++patch_id;
    modelTid = tid;
    modelLv = lv;
    modelDegree = degree;
    modelQualityLv = quality;
    modelBreachLv = breachLv;
    modelStarLv = starLv;
    bPlayBornAni = bBornAni;
    GameCtrl* ctrl = GameCtrl::Instance();
    FightTeam* team = FightTeam::Instance();
    if (!retainAttrs && ctrl && team && SavesUnits(ctrl->gameType()))
        team->SaveSlotModelData(slotId, modelTid, modelLv, modelDegree, modelQualityLv, modelStarLv,
                                breachLv);
    if (tid > 0) isEnemy = isemeny;
    // The figures come from the model pool; without them the caller hears at once, with none.
    if (callback) callback(tid, nullptr, this);
}

bool SlotModel::CanCompound(const SlotModel& other) const {
    RW_PATCH(SlotModel, CanCompound, other);
    return other.modelTid > 0 && other.modelTid == modelTid && other.modelLv == modelLv;
}

void SlotModel::BindScript(ScriptBinder& b) {
    b.Class<SlotModel>()
        .Method("CanCompound", &SlotModel::CanCompound)
        .Method("IsBelongSlot", &SlotModel::IsBelongSlot)
        .Field("slotId", &SlotModel::slotId)
        .Field("modelTid", &SlotModel::modelTid)
        .Field("modelType", &SlotModel::modelType)
        .Field("modelKind", &SlotModel::modelKind)
        .Field("modelStarLv", &SlotModel::modelStarLv)
        .Field("modelLv", &SlotModel::modelLv)
        .Field("modelQualityLv", &SlotModel::modelQualityLv)
        .Field("modelBreachLv", &SlotModel::modelBreachLv)
        .Field("modelDegree", &SlotModel::modelDegree)
        .Field("hp_percent", &SlotModel::hp_percent)
        .Field("bPlayBornAni", &SlotModel::bPlayBornAni)
        .Field("isEnemy", &SlotModel::isEnemy)
        .Field("patch_id", &SlotModel::patch_id);
}
