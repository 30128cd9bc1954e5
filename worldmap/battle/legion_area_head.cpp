/*
 * Adapts a march entity to the LegionArea on the same head object: calls from the entity go on to
 * the widget, and the widget's queries are answered from the entity's data at that moment. Without
 * a player or data the answers are null, 0 or false, which leaves the widget unbound.
 */
#include "worldmap/battle/legion_area_head.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

ILegionArea* LegionAreaHead::Of(engine::GameObject* headObject) {
    RW_PATCH_STATIC(LegionAreaHead, Of, headObject);
    if (!headObject) return nullptr;
    LegionArea* area = headObject->GetComponent<LegionArea>();
    if (!area) return nullptr;
    LegionAreaHead* head = headObject->GetComponent<LegionAreaHead>();
    if (!head) {
        // Added once per head object, so a reused head finds the same adapter again and SetElement
        // gives it the new player.
        head = headObject->AddComponent<LegionAreaHead>();
        head->area = area;
    }
    return head;
}

const LegionPlayerData* LegionAreaHead::DataOf() const {
    return player ? dynamic_cast<const LegionPlayerData*>(player->Data()) : nullptr;
}

void LegionAreaHead::OnRecive(bool isShow) {
    RW_PATCH(LegionAreaHead, OnRecive, isShow);
    if (LegionArea* a = area.Get()) a->OnRecive(isShow);
    player = nullptr;
}

void LegionAreaHead::SetZoom(float size) {
    RW_PATCH(LegionAreaHead, SetZoom, size);
    if (LegionArea* a = area.Get()) a->SetZoom(size);
}

void LegionAreaHead::SetElement(LegionPlayer* element) {
    RW_PATCH(LegionAreaHead, SetElement, element);
    // Set before the widget is told, because LegionArea::SetElement calls straight back for the
    // record and control.
    player = element;
    if (LegionArea* a = area.Get()) a->SetElement(element ? this : nullptr);
}

void LegionAreaHead::UpdateInfo() {
    RW_PATCH(LegionAreaHead, UpdateInfo);
    if (LegionArea* a = area.Get()) a->UpdateInfo();
}

void LegionAreaHead::SetActive(bool isActive) {
    RW_PATCH(LegionAreaHead, SetActive, isActive);
    if (LegionArea* a = area.Get()) a->SetActive(isActive);
}

LegionUnitControl* LegionAreaHead::LegionAreaControl() const {
    const LegionPlayerData* data = DataOf();
    return data ? data->control : nullptr;
}

// Points into the entity data's own record, so it is valid only as long as that data.
const LegionPlayerVO* LegionAreaHead::LegionAreaRecord() const {
    const LegionPlayerData* data = DataOf();
    return data ? &data->GetLeginData() : nullptr;
}

std::int32_t LegionAreaHead::LegionAreaStatus() const {
    const LegionPlayerData* data = DataOf();
    return data ? data->status() : 0;
}

bool LegionAreaHead::LegionAreaInSight() const {
    return player && player->IsShow();
}
