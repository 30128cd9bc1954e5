/*
 * Keeps one cloned icon per buff id in an insertion-ordered map and drains its mask as time runs.
 * Init has to supply the parent and the template before an add has any effect. OnBuffAdd then
 * clones the template or restarts the clock of the item that shows, and UpdateBuffSlider works out
 * each fill from the stored start time, so it may be called at any rate. An item's object is
 * disposed of before its map entry goes, since erasing the entry alone would not call DisPose.
 */
#include "battle/buffs/buff_panel.h"

#include <algorithm>

#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"

namespace {

// Gives null when the child or its image is missing, so users of the mask test it first.
engine::Image* ChildImage(engine::GameObject* go, std::string_view name) {
    engine::Transform* child = go->GetTransform()->Find(name);
    return child ? child->GetGameObject()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void BuffPanel::BuffItem::Init(const ::buff* tBuff, engine::GameObject* go) {
    RW_PATCH(BuffPanel::BuffItem, Init, tBuff, go);
    // The row is kept by pointer, not copied, so it must outlive the item.
    tbBuff = tBuff;
    gameObject = go;
    icon = ChildImage(go, "icon");
    mask = ChildImage(go, "mask");
    if (mask) mask->SetFillAmount(1.0f);
    startTime = engine::Time::GetTime();
    go->SetActive(true);
}

void BuffPanel::BuffItem::UpdateSlider() {
    RW_PATCH(BuffPanel::BuffItem, UpdateSlider);
    // A start time of -1 is the field's default and marks an item that Init has not set up.
    if (!mask || startTime == -1.0f || !tbBuff) return;
    const float time = tbBuff->Time;
    // A row without a countdown length shows an empty mask (the fill would divide by it).
    if (!(time > 0.0f)) {
        mask->SetFillAmount(0.0f);
        return;
    }
    // Elapsed time is held between 0 and the row's Time, which keeps the fill between 0 and 1.
    // With a Time of 10, the fill is 0.6 after 4 s and stays 0 from 10 s on.
    const float elapsed = std::max(engine::Time::GetTime() - startTime, 0.0f);
    mask->SetFillAmount(1.0f - std::min(time, elapsed) / time);
}

void BuffPanel::BuffItem::ReSetSlider() {
    RW_PATCH(BuffPanel::BuffItem, ReSetSlider);
    if (mask) mask->SetFillAmount(1.0f);
    startTime = engine::Time::GetTime();
}

void BuffPanel::BuffItem::DisPose() {
    RW_PATCH(BuffPanel::BuffItem, DisPose);
    // The object is absent on a second call, since the first one clears the reference; then only
    // the pointers are reset.
    if (engine::GameObject* go = gameObject.Get()) {
        go->SetActive(false);
        engine::Object::Destroy(go);
    }
    gameObject = nullptr;
    tbBuff = nullptr;
    icon = nullptr;
    mask = nullptr;
}

void BuffPanel::Init(engine::Transform* buffTrans, engine::GameObject* template_) {
    RW_PATCH(BuffPanel, Init, buffTrans, template_);
    buffPanent = buffTrans;
    buffTemplate = template_;
}

void BuffPanel::OnBuffAdd(std::int32_t buffId) {
    RW_PATCH(BuffPanel, OnBuffAdd, buffId);
    if (!buffPanent || !buffTemplate) return;
    if (buffDic && buffDic->size() > kMaxItems - 1) return;
    const ::buff* row = DataManager::Instance().GetBuffById(buffId);
    if (!row) return;
    if (!buffDic) buffDic.emplace();
    if (auto it = buffDic->find(buffId); it != buffDic->end()) {
        it.value()->ReSetSlider();
        return;
    }
    auto* copy = engine::Object::Instantiate(buffTemplate.Get(), buffPanent.Get());
    auto item = std::make_unique<BuffItem>();
    item->Init(row, copy);
    buffDic->emplace(buffId, std::move(item));
}

void BuffPanel::OnBuffRemove(std::int32_t buffId) {
    RW_PATCH(BuffPanel, OnBuffRemove, buffId);
    if (!buffDic) return;
    auto it = buffDic->find(buffId);
    if (it == buffDic->end()) return;
    it.value()->DisPose();
    // This erase keeps the order of the remaining items, at a cost linear in their number.
    buffDic->erase(it);
}

void BuffPanel::UpdateBuffSlider() {
    RW_PATCH(BuffPanel, UpdateBuffSlider);
    if (!buffDic || buffDic->empty()) return;
    for (auto& [id, item] : *buffDic)
        item->UpdateSlider();
}

void BuffPanel::Destroy() {
    RW_PATCH(BuffPanel, Destroy);
    if (buffDic) {
        for (auto& [id, item] : *buffDic)
            item->DisPose();
        buffDic->clear();
    }
    // With both references cleared, further adds are ignored until Init runs again.
    buffPanent = nullptr;
    buffTemplate = nullptr;
    buffDic.reset();
}

const BuffPanel::BuffItem* BuffPanel::Item(std::int32_t buffId) const {
    if (!buffDic) return nullptr;
    auto it = buffDic->find(buffId);
    return it == buffDic->end() ? nullptr : it->second.get();
}
