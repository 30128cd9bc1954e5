/*
 * Labels battle slots with their unlock condition and anchors a UI image over a slot. Both update
 * calls walk a seat list and hand each seat to PlaceText, which reuses the text at that position
 * or makes one from the template, moves it over the slot and gives the slot's trigger box the
 * unlock look. Texts are never removed from the list here, only hidden, so a later call with fewer
 * seats has to hide what is left over. The slots come from the FightTeam singleton and the grid
 * size from GameCtrl, and either may be absent.
 */
#include "battle/flow/world_canvas.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "script/lua/script_binder.h"
#include "util/game_utility.h"

// The first canvas to wake is kept. A second one leaves the static alone while the first is alive.
void WorldCanvas::Awake() {
    RW_PATCH(WorldCanvas, Awake);
    if (!instance) instance = this;
}

void WorldCanvas::Start() {
    RW_PATCH(WorldCanvas, Start);
    if (engine::Text* prefab = textPrefab.Get()) prefab->GetGameObject()->SetActive(false);
}

// The flag records what was asked for, even without a container. The update calls switch the
// container themselves and leave the flag as it is.
void WorldCanvas::IsShowTextView(bool bShow) {
    RW_PATCH(WorldCanvas, IsShowTextView, bShow);
    if (engine::GameObject* container = textContainer.Get()) container->SetActive(bShow);
    isTextViewActive = bShow;
}

void WorldCanvas::HideText(std::size_t i) {
    // UpdateTextView may ask for positions that have no text yet, for example a seat 0 on the
    // first call.
    if (i >= textList.size()) return;
    if (engine::Text* text = textList[i].Get()) text->GetGameObject()->SetActive(false);
}

engine::Text* WorldCanvas::PlaceText(std::size_t i, std::int32_t seat, const std::string& content) {
    FightTeam* team = FightTeam::Instance();
    // Seats count from 1: seat 3 reads entry 2. The test for seat >= 1 comes before the casts,
    // since a negative seat cast to an unsigned type would become a huge index.
    const GridTemplate* t = team && seat >= 1 && static_cast<std::size_t>(seat) <= team->slotTemplate.size()
                                ? team->slotTemplate[static_cast<std::size_t>(seat - 1)].get()
                                : nullptr;
    // The list is shorter: a new text is appended (it takes the next free position).
    if (i >= textList.size()) {
        engine::Text* prefab = textPrefab.Get();
        engine::GameObject* container = textContainer.Get();
        if (!prefab) return nullptr;
        textList.emplace_back(
            engine::Object::Instantiate(prefab, container ? container->GetTransform() : nullptr));
        // The new text may sit at a lower position than the one asked for: position 2 with one
        // text in the list becomes 1.
        i = textList.size() - 1;
    }
    engine::Text* text = textList[i].Get();
    if (!text) return nullptr;
    // A seat without a slot has nowhere to show its text.
    if (!t || !t->transform) {
        // The text is kept in the list, hidden, so that a later call can use it for another seat.
        text->GetGameObject()->SetActive(false);
        return nullptr;
    }
    // A reused text may have been hidden by an earlier call, and the template it is copied from is
    // switched off in Start, so it is switched on each time.
    text->GetGameObject()->SetActive(true);
    text->SetText(content);
    text->GetTransform()->SetPosition(t->transform->Position());
    if (engine::Transform* box = t->slotMeshColldierTran.Get())
        if (auto* renderer = box->GetComponent<engine::MeshRenderer>())
            team->SoltSet(kUnlockTextLook, renderer);
    return text;
}

void WorldCanvas::UpdateTextView(const std::vector<std::int32_t>& seatIdList, std::int32_t openLevel) {
    RW_PATCH(WorldCanvas, UpdateTextView, seatIdList, openLevel);
    // Running to the longer of the two lists also reaches texts left from an earlier call. Past
    // the seat list the seat counts as 0, which hides them.
    const std::size_t n = std::max(seatIdList.size(), textList.size());
    const GameCtrl* ctrl = GameCtrl::Instance();
    // Without a controller there are 0 cells, so any seat that gets a text is hidden again below.
    const std::int32_t cells = ctrl ? ctrl->horizontalSlotNum * ctrl->verticalSlotNum : 0;
    const std::string content = std::to_string(openLevel) + "关解锁";
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t seat = i < seatIdList.size() ? seatIdList[i] : 0;
        if (seat == 0) {
            HideText(i);
            continue;
        }
        engine::Text* text = PlaceText(i, seat, content);
        // With 35 cells seat 35 stays visible and seat 36 is hidden, even if it has a slot
        // template.
        if (text && seat > cells) text->GetGameObject()->SetActive(false);
    }
    if (engine::GameObject* container = textContainer.Get()) container->SetActive(true);
}

void WorldCanvas::UpdateSlotTextView(const std::optional<std::vector<std::int32_t>>& seatList,
                                     const std::optional<std::vector<std::int32_t>>& openLvList,
                                     const std::string& txt) {
    RW_PATCH(WorldCanvas, UpdateSlotTextView, seatList, openLvList, txt);
    // Everything is hidden first, so only the texts placed below end up visible and no leftovers
    // need tracking.
    for (std::size_t i = 0; i < textList.size(); ++i)
        HideText(i);
    if (!seatList || seatList->empty()) {
        if (engine::GameObject* container = textContainer.Get()) container->SetActive(false);
        return;
    }
    for (std::size_t i = 0; i < seatList->size(); ++i) {
        // A level of 0 and a missing level are treated alike. With seats {4, 5} and levels {20}
        // seat 5 gets 0 and thus the locked text.
        const std::int32_t level = openLvList && i < openLvList->size() ? (*openLvList)[i] : 0;
        PlaceText(i, (*seatList)[i], level != 0 ? fmt::format("{0}{1}", level, txt) : std::string("未解锁"));
    }
}

// Returns whether a slot with that id exists, not whether the image moved: a null image or one
// without a RectTransform still gives true. The first matching slot ends the search, and only
// entries present in both slotPos and slotTemplate are considered.
bool FightTeam::FixedUIAnchorTo3DWorldBySlot(engine::Image* image, const SlotData& data) {
    RW_PATCH(FightTeam, FixedUIAnchorTo3DWorldBySlot, image, data);
    const std::size_t n = std::min(slotPos.size(), slotTemplate.size());
    for (std::size_t i = 0; i < n; ++i) {
        const GridTemplate* t = slotTemplate[i].get();
        const ::Slot* slot = t ? t->slot.Get() : nullptr;
        if (!slot || slot->id != data.id) continue;
        if (image)
            if (auto* rect = image->GetComponent<engine::RectTransform>()) {
                const engine::Vector3 at =
                    GameUtility::WorldReferToUI(image, t->modelTran, engine::Camera::Main());
                rect->SetAnchoredPosition({at.x, at.y});
            }
        return true;
    }
    return false;
}

// The strings are the names scripts use, so renaming one here breaks the scripts that call it.
void WorldCanvas::BindScript(ScriptBinder& b) {
    b.Class<WorldCanvas>()
        .StaticProperty("instance", [] { return WorldCanvas::Instance(); })
        .Method("IsShowTextView", &WorldCanvas::IsShowTextView)
        .Method("UpdateTextView", &WorldCanvas::UpdateTextView)
        .Method("UpdateSlotTextView", &WorldCanvas::UpdateSlotTextView)
        .Field("isTextViewActive", &WorldCanvas::isTextViewActive);
}
