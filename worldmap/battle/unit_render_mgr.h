#pragma once
// The render registry of one fight room or of the marches: the listener of the room's control
// registry. It queues the controls that may be shown, creates at most RenderUnitMax + 1 renders a
// frame while the registry is shown, steps every render each frame and after it, hands renders
// over when a unit changes room, and gives them back to their class-object pools.

#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "assets/class_obj_pool.h"
#include "util/iter_dictionary.h"
#include "worldmap/battle/unit_control_mgr.h"
#include "worldmap/battle/unit_render.h"

class BattleLogic;

class UnitRenderMgr : public IControlNotify {
public:
    using RenderFactory = UnitRender* (*)();

    explicit UnitRenderMgr(BattleLogic* battleLogic_);
    ~UnitRenderMgr() override;
    UnitRenderMgr(const UnitRenderMgr&) = delete;
    UnitRenderMgr& operator=(const UnitRenderMgr&) = delete;

    // The render class that shows controls of class TControl (exactly that class), taken from
    // TRender's pool. The render classes install theirs at start-up.
    template <class TControl, class TRender>
    static void SetRenderClass() {
        RW_PATCH_STATIC_TEMPLATE(UnitRenderMgr, SetRenderClass, (TControl, TRender));
        RenderClasses()[typeid(TControl)] = [] {
            return static_cast<UnitRender*>(Pool::ClassObjPool<TRender>::Get());
        };
        RenderPools()[typeid(TRender)] = &Pool::ClassObjPool<TRender>::Clear;
    }
    static void ClearRenderClasses();
    // Drops the waiting renders of every installed render class (the end of map battles).
    static void ClearRenderPools();

    // The marches' registry; null while no controller runs marches.
    static UnitRenderMgr* MarchRenderMgr();

    UnitRender* Item(std::int32_t index) const;
    UnitRender* operator[](std::int32_t index) const { return Item(index); }
    template <class T>
    bool TryGetValue(std::int32_t index, T*& render) const {
        RW_PATCH_TEMPLATE(UnitRenderMgr, TryGetValue, (T), index, render);
        UnitRender* found = (*this)[index];
        render = dynamic_cast<T*>(found);
        return render != nullptr;
    }
    IterDictionary<std::int32_t, UnitRender*>& Renders() { return mRenders; }
    std::size_t WaitCount() const { return static_cast<std::size_t>(mWaitQueue.Count()); }
    bool IsWaiting(std::int32_t index) const;

    void AddRender(UnitControl& control);
    void ForeachAddRender(UnitControl& control);
    void RemoveRender(UnitControl& control);
    UnitRender* BorrowRender(std::int32_t borrowIndex);
    // False when the index already has a render here: the caller keeps the borrowed one.
    bool StillRender(std::int32_t stillIndex, UnitRender& render);
    static UnitRender* CreateRender(UnitControl* control);

    void InitRender() { SetRender(true); }
    void SetRender(bool IsRender_);
    bool IsRender() const { return m_IsRender; }
    bool IsShowRender() const;
    BattleLogic* Logic() const { return battleLogic; }

    void FrameUpdate(float dt_);
    void LateUpdate(float dt_);
    void OnRelease();

    void NotifyAddObject(UnitControl& control) override;
    void NotifyRemoveObject(UnitControl& control) override;
    void NotifyChangedObject(std::int32_t index) override;
    void NotifyBorrowObject(BattleLogic* logic, std::int32_t index, UnitControl& control) override;

    std::int32_t CurCount = 0;
    // The most renders held at once since the registry was made.
    std::size_t PeakCount = 0;
    float dt = 0.0f;

private:
    static std::unordered_map<std::type_index, RenderFactory>& RenderClasses();
    static std::unordered_map<std::type_index, void (*)()>& RenderPools();
    static void ReleaseRender(UnitRender& render);

    IterDictionary<std::int32_t, UnitRender*> mRenders{256};
    IterDictionary<std::int32_t, UnitControl*> mWaitQueue;
    bool m_IsRender = false;
    BattleLogic* battleLogic;
    // Keys visited in one wait-queue pass, removed after it; shared by every registry.
    static inline std::vector<std::int32_t> delKeys;
};
