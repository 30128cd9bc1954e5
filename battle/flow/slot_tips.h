#pragma once
// What the slots and slot models tell the formation window (BattleArrayWindow): the top tip over
// a slot and a slot's level label. The base does nothing and says no window exists;
// BattleArrayWindow registers itself here while it lives.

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
    // BattleArrayWindow.ShowModelLv: one slot's level label shown or hidden.
    virtual void ShowModelLv(std::int32_t index, bool show) { (void)index, (void)show; }
    // BattleArrayWindow.HideTopTip: every top tip hidden.
    virtual void HideTopTip() {}
};

class SlotTips {
public:
    SlotTips() = delete;
    // Null puts the base back.
    static void Set(std::shared_ptr<ISlotTips> tips);
    // Never null.
    static ISlotTips& Get();
};
