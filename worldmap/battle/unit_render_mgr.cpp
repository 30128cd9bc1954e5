/*
 * Keeps the renders of one room, or of the marches, keyed by control index. AddRender only queues
 * a control; FrameUpdate later turns queued controls into pooled renders, a limited number per
 * pass, and then steps the renders it holds. A render leaves through RemoveRender or OnRelease,
 * which return it to its pool, or through BorrowRender, which hands it to another registry. The
 * control's isRender flag marks a request or a shown unit, and clearing it cancels a queued
 * request.
 */
#include "worldmap/battle/unit_render_mgr.h"

#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/battle_render_war.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map_constant.h"

UnitRenderMgr::UnitRenderMgr(BattleLogic* battleLogic_) : battleLogic(battleLogic_) {}

UnitRenderMgr::~UnitRenderMgr() = default;

UnitRenderMgr* UnitRenderMgr::MarchRenderMgr() {
    RW_PATCH_STATIC(UnitRenderMgr, MarchRenderMgr);
    return MapBattleController::MarchRenderMgr();
}

// A function-local static is built on first use, so render classes can install themselves at
// start-up whatever the initialisation order of the source files.
std::unordered_map<std::type_index, UnitRenderMgr::RenderFactory>& UnitRenderMgr::RenderClasses() {
    static std::unordered_map<std::type_index, RenderFactory> classes;
    return classes;
}

// Keyed by render class, not control class: a render class that shows several control classes has
// one entry and is cleared once.
std::unordered_map<std::type_index, void (*)()>& UnitRenderMgr::RenderPools() {
    static std::unordered_map<std::type_index, void (*)()> pools;
    return pools;
}

// This also forgets the pool clearers, so ClearRenderPools has to run before it if the pools are
// to be emptied.
void UnitRenderMgr::ClearRenderClasses() {
    RW_PATCH_STATIC(UnitRenderMgr, ClearRenderClasses);
    RenderClasses().clear();
    RenderPools().clear();
}

void UnitRenderMgr::ClearRenderPools() {
    RW_PATCH_STATIC(UnitRenderMgr, ClearRenderPools);
    for (const auto& [type, clear] : RenderPools())
        clear();
}

UnitRender* UnitRenderMgr::Item(std::int32_t index) const {
    RW_PATCH(UnitRenderMgr, Item, index);
    UnitRender* render = nullptr;
    return mRenders.TryGetValue(index, render) ? render : nullptr;
}

bool UnitRenderMgr::IsWaiting(std::int32_t index) const {
    RW_PATCH(UnitRenderMgr, IsWaiting, index);
    UnitControl* control = nullptr;
    return mWaitQueue.TryGetValue(index, control);
}

// In a room, a control that fails the IsCullControl test is not queued; the marches have no
// battleLogic and skip that test. An index already shown is left alone.
void UnitRenderMgr::AddRender(UnitControl& control) {
    RW_PATCH(UnitRenderMgr, AddRender, control);
    const std::int32_t index = control.index();
    if (battleLogic && !battleLogic->ControlMgr().IsCullControl(index)) return;
    if ((*this)[index]) return;
    control.isRender = true;
    mWaitQueue.Set(index, &control);
}

UnitRender* UnitRenderMgr::CreateRender(UnitControl* control) {
    RW_PATCH_STATIC(UnitRenderMgr, CreateRender, control);
    if (!control) return nullptr;
    auto& classes = RenderClasses();
    // typeid of the dereferenced control gives its run-time class. The match is exact, so a class
    // derived from an installed one finds nothing and gets null.
    const auto it = classes.find(typeid(*control));
    return it == classes.end() ? nullptr : it->second();
}

void UnitRenderMgr::ForeachAddRender(UnitControl& control) {
    RW_PATCH(UnitRenderMgr, ForeachAddRender, control);
    const std::int32_t index = control.index();
    if ((*this)[index]) return;
    UnitRender* render = CreateRender(&control);
    if (!render) return;
    render->SetRender(control);
    mRenders.Add(index, render);
    if (static_cast<std::size_t>(mRenders.Count()) > PeakCount)
        PeakCount = static_cast<std::size_t>(mRenders.Count());
}

// The control is unbound first, because UnitRender::OnRelease clears the render's control pointer.
void UnitRenderMgr::ReleaseRender(UnitRender& render) {
    RW_PATCH_STATIC(UnitRenderMgr, ReleaseRender, render);
    if (UnitControl* control = render.Control()) {
        control->isRender = false;
        // The control must not keep a render that serves another unit next.
        if (control->Render() == &render) control->SetRender(nullptr);
    }
    render.Release();
}

// Both the queue entry and the registry entry go before the release, so a later frame cannot step
// a pooled render or create one for the removed control.
void UnitRenderMgr::RemoveRender(UnitControl& control) {
    RW_PATCH(UnitRenderMgr, RemoveRender, control);
    control.isRender = false;
    const std::int32_t index = control.index();
    mWaitQueue.Remove(index);
    UnitRender* render = (*this)[index];
    if (!render) return;
    mRenders.Remove(index);
    ReleaseRender(*render);
}

// Takes the render out without releasing it: the caller must either list it elsewhere or give it
// back to its pool. Null means that the unit had no render here, though it may have been waiting.
UnitRender* UnitRenderMgr::BorrowRender(std::int32_t borrowIndex) {
    RW_PATCH(UnitRenderMgr, BorrowRender, borrowIndex);
    mWaitQueue.Remove(borrowIndex);
    UnitRender* render = (*this)[borrowIndex];
    if (render) mRenders.Remove(borrowIndex);
    return render;
}

bool UnitRenderMgr::StillRender(std::int32_t stillIndex, UnitRender& render) {
    RW_PATCH(UnitRenderMgr, StillRender, stillIndex, render);
    if ((*this)[stillIndex]) return false;
    mRenders.Add(stillIndex, &render);
    if (static_cast<std::size_t>(mRenders.Count()) > PeakCount)
        PeakCount = static_cast<std::size_t>(mRenders.Count());
    render.ResetRender();
    return true;
}

void UnitRenderMgr::SetRender(bool IsRender_) {
    RW_PATCH(UnitRenderMgr, SetRender, IsRender_);
    m_IsRender = IsRender_;
}

// A room follows its war display. The marches show while the camera's zoom type is below World,
// and without a camera nothing is shown.
bool UnitRenderMgr::IsShowRender() const {
    RW_PATCH(UnitRenderMgr, IsShowRender);
    if (battleLogic) return battleLogic->logicRender().IsShowWar();
    const MapCameraController* camera = MapCameraController::Instance();
    return camera && camera->CurZoomType() < MapConstant::World;
}

void UnitRenderMgr::FrameUpdate(float dt_) {
    RW_PATCH(UnitRenderMgr, FrameUpdate, dt_);
    dt = dt_;
    if (mWaitQueue.Count() > 0) {
        if (IsShowRender()) {
            CurCount = 0;
            mWaitQueue.Foreach([this](std::int32_t index, UnitControl* control) -> bool {
                // Removal waits until the pass is over, so the queue does not change under its own
                // iteration. Cancelled entries are noted too, but they use none of the frame's
                // allowance.
                delKeys.push_back(index);
                if (!control || !control->isRender) return false;
                ForeachAddRender(*control);
                ++CurCount;
                // The count is tested after it is raised: with RenderUnitMax at 5 the pass stops
                // when CurCount reaches 6, and the rest wait for the next frame.
                return CurCount > MBattleData::RenderUnitMax;
            });
            for (const std::int32_t key : delKeys)
                mWaitQueue.Remove(key);
            delKeys.clear();
        } else {
            // While nothing is shown, requests are dropped, not kept. Clearing the flag records
            // that these controls no longer have a request.
            mWaitQueue.Foreach([](std::int32_t, UnitControl* control) {
                if (control) control->isRender = false;
            });
            mWaitQueue.Clear();
        }
    }
    // Stepping comes after creation, so a render made in this frame also gets its first step in
    // it.
    mRenders.Foreach([this](std::int32_t, UnitRender* render) { render->FrameUpdate(dt); });
}

void UnitRenderMgr::LateUpdate(float dt_) {
    RW_PATCH(UnitRenderMgr, LateUpdate, dt_);
    dt = dt_;
    mRenders.Foreach([this](std::int32_t, UnitRender* render) { render->LateUpdate(dt); });
}

void UnitRenderMgr::OnRelease() {
    RW_PATCH(UnitRenderMgr, OnRelease);
    // The renders are copied out and the dictionary emptied before the first release, so releasing
    // cannot disturb the iteration or find a stale entry.
    std::vector<UnitRender*> renders;
    renders.reserve(static_cast<std::size_t>(mRenders.Count()));
    mRenders.Foreach([&renders](std::int32_t, UnitRender* render) { renders.push_back(render); });
    mRenders.Clear();
    for (UnitRender* render : renders)
        ReleaseRender(*render);
    // Waiting controls are no longer requested either: a later show asks for them again.
    mWaitQueue.Foreach([](std::int32_t, UnitControl* control) {
        if (control) control->isRender = false;
    });
    mWaitQueue.Clear();
    m_IsRender = false;
}

void UnitRenderMgr::NotifyAddObject(UnitControl& control) {
    RW_PATCH(UnitRenderMgr, NotifyAddObject, control);
    if (m_IsRender) AddRender(control);
}

void UnitRenderMgr::NotifyRemoveObject(UnitControl& control) {
    RW_PATCH(UnitRenderMgr, NotifyRemoveObject, control);
    RemoveRender(control);
}

void UnitRenderMgr::NotifyChangedObject(std::int32_t index) {
    RW_PATCH(UnitRenderMgr, NotifyChangedObject, index);
}

void UnitRenderMgr::NotifyBorrowObject(BattleLogic* logic, std::int32_t index, UnitControl& control) {
    RW_PATCH(UnitRenderMgr, NotifyBorrowObject, logic, index, control);
    // A null logic means that the unit moves to the marches.
    UnitRenderMgr* target = logic ? logic->RenderMgr() : MarchRenderMgr();
    UnitRender* render = BorrowRender(index);
    if (!target) {
        // No registry takes the unit: its render goes back to its pool.
        if (render) ReleaseRender(*render);
        return;
    }
    // BorrowRender has dropped the wait entry here, so a unit without a render must ask again at
    // its new registry.
    if (!render) {
        target->AddRender(control);
        return;
    }
    // The receiving registry already shows this index: the borrowed render goes back to its pool
    // instead of being lost.
    if (!target->StillRender(index, *render)) {
        // The control is pointed at the render that the target already shows, before the borrowed
        // one is released.
        if (control.Render() == render) control.SetRender((*target)[index]);
        render->Release();
    }
}
