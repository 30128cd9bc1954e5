#pragma once
// What the slots and slot models tell the formation window (BattleArrayWindow): the top tip over
// a slot and a slot's level label. The window is not built yet: this seam stands in for it (the
// base does nothing and says no window exists); the window registers itself here once it is.

#include <cstdint>
#include <memory>

class ISlotTips {
public:
    virtual ~ISlotTips() = default;
    // BattleArrayWindow.instance exists.
    virtual bool HasWindow() const { return false; }
    // BattleArrayWindow.showTopTip: status 1 move or exchange, 2 merge, 3 own slot, 4 hide.
    virtual void showTopTip(std::int32_t index, std::int32_t status, std::int32_t tid, std::int32_t lv) {
        (void)index, (void)status, (void)tid, (void)lv;
    }
    // BattleArrayWindow.SetModelLv.
    virtual void SetModelLv(std::int32_t index, std::int32_t tid, std::int32_t lv) {
        (void)index, (void)tid, (void)lv;
    }
    // BattleArrayWindow.instance.IsShowArrayView: the formation overlay shown or hidden.
    virtual void IsShowArrayView(bool show) { (void)show; }
};

class SlotTips {
public:
    SlotTips() = delete;
    // Null puts the base back.
    static void Set(std::shared_ptr<ISlotTips> tips);
    // Never null.
    static ISlotTips& Get();
};
