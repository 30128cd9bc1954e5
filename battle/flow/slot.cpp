#include "battle/flow/slot.h"

#include "battle/flow/fight_team.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "script/lua/script_binder.h"

void Slot::Init(std::int32_t status_, std::int32_t id_, std::int32_t slotType_) {
    RW_PATCH(Slot, Init, status_, id_, slotType_);
    id = id_;
    slotType = slotType_;
    SetStatus(status_);
}

void Slot::SetStatus(std::int32_t status_) {
    RW_PATCH(Slot, SetStatus, status_);
    status = status_;
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    if (engine::Transform* plate = GetTransform()->Parent()) {
        if (auto* renderer = plate->GetComponent<engine::MeshRenderer>()) team->SoltSet(status - 1, renderer);
    }
    team->SaveSlotData(id, status);
}

void Slot::BindScript(ScriptBinder& b) {
    b.Class<Slot>()
        .Method("Init", &Slot::Init)
        .Method("SetStatus", &Slot::SetStatus)
        .Field("id", &Slot::id)
        .Field("slotType", &Slot::slotType)
        .Field("status", &Slot::status)
        .Field("containType", &Slot::containType)
        .Field("isTriggerEnter", &Slot::isTriggerEnter);
}
