/*
 * Keeps recycled items in a stack, with a watch on those that are engine objects.
 */
#include "assets/hf_pool_item_info.h"

#include <exception>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "util/i_memory_clear.h"
#include "util/p.h"

void HF_PoolItemInfo::Recycle(IRecycle* item) {
    RW_PATCH(HF_PoolItemInfo, Recycle, item);
    if (!Objects) Objects.emplace();
    Entry entry;
    entry.item = item;
    if (auto* object = dynamic_cast<engine::Object*>(item)) {
        entry.watch = object;
        entry.isObject = true;
    }
    // Runs before the push, so an item whose Recycle throws is not kept.
    if (item) item->Recycle();
    Objects->push_back(std::move(entry));
}

void HF_PoolItemInfo::Clear() {
    RW_PATCH(HF_PoolItemInfo, Clear);
    if (!Objects) return;
    // The stack is emptied first, so an item recycled here during ClearMemory does not disturb the
    // loop.
    auto kept = std::exchange(*Objects, {});
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        // Get gives null for a destroyed object; the cast keeps it null and the item is skipped.
        auto* clear = dynamic_cast<IMemoryClear*>(it->Get());
        if (!clear) continue;
        try {
            clear->ClearMemory();
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
}
