// The three item slots of the battle scene and what the scripts see of the items.
#include <cmath>
#include <string>

#include "battle/units/fight_item.h"
#include "battle/units/i_targeting_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace {

constexpr char kPoolManager[] = "PoolManager";
// Slots count from 1, so the loops below run from 1 to 3 and index 2 names the child "FightItem2";
// an index without such a child yields null.
constexpr std::int32_t kSlotCount = 3;

// "PoolManager/FightItem<index>", or null.
engine::GameObject* SlotObject(std::int32_t index) {
    engine::GameObject* pool = engine::GameObject::Find(kPoolManager);
    if (!pool) return nullptr;
    engine::Transform* slot = pool->GetTransform()->Find("FightItem" + std::to_string(index));
    return slot ? slot->GetGameObject() : nullptr;
}

}  // namespace

// A replaced or finished item can still sit among the slot's components while it waits to be
// destroyed, so the whole list is scanned and marked ones are passed over. Asking for a single
// component could hand back the dying item.
FightItem* FightItemFactory::ItemOfSlot(std::int32_t index) {
    RW_PATCH_STATIC(FightItemFactory, ItemOfSlot, index);
    engine::GameObject* slot = SlotObject(index);
    if (!slot) return nullptr;
    for (FightItem* item : slot->GetComponents<FightItem>())
        if (!item->IsMarkedForDestroy()) return item;
    return nullptr;
}

void FightItemFactory::SpawnFightItem(std::int32_t itemId, std::int32_t index) {
    RW_PATCH_STATIC(FightItemFactory, SpawnFightItem, itemId, index);
    engine::GameObject* slot = SlotObject(index);
    if (!slot) {
        P::PrintError(std::string("FightItemFactory: the scene has no ") + kPoolManager + "/FightItem" +
                      std::to_string(index));
        return;
    }
    // The end of a cast leaves the slot object inactive, so a reused slot has to be switched on
    // again for its new item.
    slot->SetActive(true);
    // The old item goes before the new one is added, so that ItemOfSlot, which returns the first
    // live item it meets, cannot settle on the one replaced.
    if (FightItem* old = ItemOfSlot(index)) old->DestorySelf();
    FightItem* item = slot->AddComponent<FightItem>();
    item->Init(itemId, index);
    BattleLinks::Targeting().AddUseFightItem(itemId);
}

// Stillness is read from the clock and not from the item: a frame of 0.016 s answers no without a
// look at the slots, and so does an aim that leaves the game running.
bool FightItemFactory::IsTrigger() {
    RW_PATCH_STATIC(FightItemFactory, IsTrigger);
    // Aiming holds the game still.
    if (!(std::fabs(engine::Time::DeltaTime()) < 1e-6f)) return false;
    for (std::int32_t index = 1; index <= kSlotCount; ++index) {
        engine::GameObject* slot = SlotObject(index);
        if (slot && slot->ActiveInHierarchy() && ItemOfSlot(index)) return true;
    }
    return false;
}

// Goes through OnCastCancel and not DestorySelf, so that a speed held at pause is given back and
// the scripts hear that the item was not released.
void FightItemFactory::CancelCurFightItem() {
    RW_PATCH_STATIC(FightItemFactory, CancelCurFightItem);
    for (std::int32_t index = 1; index <= kSlotCount; ++index)
        if (FightItem* item = ItemOfSlot(index)) item->OnCastCancel();
}

void FightItem::BindScript(ScriptBinder& b) {
    b.Class<FightItem>()
        .Method("Init", &FightItem::Init)
        .Method("OnCastCancel", &FightItem::OnCastCancel)
        .Method("DestorySelf", &FightItem::DestorySelf)
        .Method("GetAtk", &FightItem::GetAtk)
        .Field("mItemIndex", &FightItem::mItemIndex)
        .Field("mFightItemId", &FightItem::mFightItemId)
        .Field("itemLastTime", &FightItem::itemLastTime)
        .Field("curLastTime", &FightItem::curLastTime)
        .Field("checkIntervalTime", &FightItem::checkIntervalTime)
        .Field("needPause", &FightItem::needPause)
        .Field("needResume", &FightItem::needResume)
        .Field("forbidClick", &FightItem::forbidClick)
        .Field("isClickDown", &FightItem::isClickDown)
        .Field("atk", &FightItem::atk)
        .Field("curMouseOnUI", &FightItem::curMouseOnUI);
}

void FightItemFactory::BindScript(ScriptBinder& b) {
    b.Bind<FightItem>();
    b.Class<FightItemFactory>()
        .Static("SpawnFightItem", &FightItemFactory::SpawnFightItem)
        .Static("IsTrigger", &FightItemFactory::IsTrigger)
        .Static("CancelCurFightItem", &FightItemFactory::CancelCurFightItem);
}
