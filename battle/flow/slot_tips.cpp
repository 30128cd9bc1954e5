/*
 * Keeps one shared tips object that starts as the do-nothing base, so callers can use Get before
 * any window registers.
 */
#include "battle/flow/slot_tips.h"

#include "platform/base/no_destructor.h"

namespace {

std::shared_ptr<ISlotTips>& Current() {
    static NoDestructor<std::shared_ptr<ISlotTips>> current(std::make_shared<ISlotTips>());
    return current.get();
}

}  // namespace

void SlotTips::Set(std::shared_ptr<ISlotTips> tips) {
    Current() = tips ? std::move(tips) : std::make_shared<ISlotTips>();
}

ISlotTips& SlotTips::Get() {
    return *Current();
}
