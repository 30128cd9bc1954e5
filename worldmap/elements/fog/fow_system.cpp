/*
 * Runs the fog passes on a worker thread and applies their results on the main thread. mState
 * passes ownership round: Blending becomes NeedUpdate when the next pass is due, the worker
 * answers with UpdateTexture, and the main thread uploads and returns to Blending. During
 * NeedUpdate the areas and containers belong to the worker, so registrations made then wait in
 * m_deferred. Revealers enter and leave through locked queues that TakePending merges, and those
 * it drops are released on the main thread. Init must come before OnCreateGridContainer, which
 * uses its counts.
 */
#include "worldmap/elements/fog/fow_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "net/socket/thread_const.h"
#include "platform/base/main_thread.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "util/p.h"
#include "worldmap/elements/fog/fow_grid_container.h"
#include "worldmap/elements/fog/fow_revealer.h"
#include "worldmap/elements/fog/fow_stamp_container.h"

namespace {

// The process-wide revealer tables (ordered by id, so every pass walks them alike).
struct FOWSystemTables {
    std::mutex activeLock;  // the worker's writes and the other threads' lookups of mRevealers
    std::map<std::int32_t, IFOWRevealer*> mRevealers;
    std::mutex addedLock;
    std::map<std::int32_t, IFOWRevealer*> mAdded;
    std::mutex removedLock;
    std::map<std::int32_t, IFOWRevealer*> mRemoved;
    std::mutex revealerLock;
    std::vector<FOWDisableShot> disabled;  // under revealerLock
    // Has no lock, so SetMatrixSink belongs on the thread that runs Update.
    FOWSystem::MatrixSink sink;
};

FOWSystemTables& FOWTables() {
    // Built on first use, so the static revealer functions work before a FOWSystem exists.
    static FOWSystemTables tables;
    return tables;
}

// Queues rev under its id; an entry of another revealer under that id goes back to its pool.
void FOWQueue(std::mutex& lock, std::map<std::int32_t, IFOWRevealer*>& table, IFOWRevealer* rev) {
    IFOWRevealer* replaced = nullptr;
    {
        std::lock_guard guard(lock);
        IFOWRevealer*& slot = table[rev->Id()];
        // Queuing the same object twice must not release it, since it stays in the slot.
        if (slot && slot != rev) replaced = slot;
        slot = rev;
    }
    // Release runs revealer and pool code, so it waits until the queue lock is free and nests no
    // other lock under it.
    if (replaced) replaced->Release();
}

}  // namespace

FOWSystem::FOWSystem() {
    RW_PATCH_CTOR(FOWSystem);
    m_instance = this;
}

FOWSystem::~FOWSystem() {
    // The worker runs on this object, and destroying a std::thread that is still joinable ends the
    // process.
    StopWorker();
    // A newer system may already have taken the place; it must not be cleared by an older one.
    if (m_instance == this) m_instance = nullptr;
}

void FOWSystem::OnDestroy() {
    RW_PATCH(FOWSystem, OnDestroy);
    StopWorker();
}

std::mutex& FOWSystem::RevealerLock() {
    return FOWTables().revealerLock;
}

void FOWSystem::MarkChanged() {
    // Takes no lock, because the revealer setters call it while they hold RevealerLock().
    if (m_instance) m_instance->IsChanged.store(true, std::memory_order_release);
}

void FOWSystem::SetDisabledAreas(std::vector<FOWDisableShot> areas) {
    std::lock_guard guard(RevealerLock());
    FOWTables().disabled = std::move(areas);
}

void FOWSystem::SetMatrixSink(MatrixSink sink) {
    FOWTables().sink = std::move(sink);
}

bool FOWSystem::Init(std::int32_t worldWidth, std::int32_t worldHeight) {
    RW_PATCH(FOWSystem, Init, worldWidth, worldHeight);
    // The worker uses the sizes and matrices replaced below, so it is joined first. A refused size
    // therefore also leaves the system without a worker.
    StopWorker();
    const std::int32_t width = worldWidth / LogicScale;
    const std::int32_t height = worldHeight / LogicScale;
    const std::int32_t cells = CellMaxSize / LogicScale;
    // Rounded up so a partial area at the edge still counts: 300 cells in areas of 128 make 3
    // columns.
    const auto columns = static_cast<std::int32_t>(std::ceil(static_cast<double>(width) / cells));
    const auto rows = static_cast<std::int32_t>(std::ceil(static_cast<double>(height) / cells));
    if (width <= 0 || height <= 0 || columns >= kMaxAreasPerSide || rows >= kMaxAreasPerSide) {
        P::LogErrorFormat(
            "FOWSystem.Init: a world of {0} x {1} cells makes {2} x {3} areas (keys need fewer than 1000 "
            "a side)",
            width, height, columns, rows);
        return false;
    }
    // The product is formed in 64 bits, since two valid int32 sides can overflow int32.
    if (static_cast<std::int64_t>(width) * height > kMaxCells) {
        P::LogErrorFormat("FOWSystem.Init: a world of {0} x {1} cells is larger than {2} cells", width,
                          height, kMaxCells);
        return false;
    }
    worldWidthSize = width;
    worldHeightSize = height;
    if (engine::GameObject* go = GetGameObject()) go->GetTransform()->SetLocalPosition({0, 0, 0});
    cellSize = cells;
    blurSize = BlurMaxSize / LogicScale;
    mGridWidthCount = columns;
    mGridHeightCount = rows;
    gridFogMatrix = std::make_unique<BinaryMatrix>(width, height);
    gridVisionMatrix = std::make_unique<BinaryMatrix>(width, height);
    // The tables only forget their pointers here; ForgetRevealers is the call that also releases
    // revealers.
    FOWSystemTables& t = FOWTables();
    {
        std::lock_guard guard(t.activeLock);
        t.mRevealers.clear();
    }
    {
        std::lock_guard guard(t.removedLock);
        t.mRemoved.clear();
    }
    {
        std::lock_guard guard(t.addedLock);
        t.mAdded.clear();
    }
    // Must be set before the thread starts, or ThreadUpdate could find it false and return at
    // once.
    mThreadWork.store(true, std::memory_order_seq_cst);
    mThread = std::thread([this] { ThreadUpdate(); });
    return true;
}

void FOWSystem::OnCreateGridContainer() {
    RW_PATCH(FOWSystem, OnCreateGridContainer);
    containers = std::make_unique<std::unordered_map<std::int32_t, FOWGridContainer*>>();
    // Areas are stored column by column, at x * mGridHeightCount + z; the other methods index them
    // the same way. Assigning fresh areas also drops the callbacks registered on the old ones.
    gridAreas.assign(static_cast<std::size_t>(mGridWidthCount) * mGridHeightCount, FOWGridArea{});
    const float cs = static_cast<float>(cellSize);
    for (std::int32_t i = 0; i < mGridWidthCount; ++i)
        for (std::int32_t j = 0; j < mGridHeightCount; ++j)
            gridAreas[static_cast<std::size_t>(i) * mGridHeightCount + j] =
                FOWGridArea((i + 0.5f) * cs, (j + 0.5f) * cs, cs, cs, static_cast<float>(blurSize));
}

void FOWSystem::StopWorker() {
    if (!mThread.joinable()) return;
    {
        // Both flags change under the mutex the worker waits with, so it cannot test them, miss
        // the notification and then sleep out its full interval.
        std::lock_guard guard(m_wakeMutex);
        mThreadWork.store(false, std::memory_order_seq_cst);
        m_wake = true;
    }
    m_wakeCv.notify_all();
    // A pass that is already running is finished first, so this can block for as long as that pass
    // takes.
    mThread.join();
    mThread = std::thread();
    // A pass the worker never ran hands the areas back.
    State expected = State::NeedUpdate;
    // Left at NeedUpdate, the state would have no worker to end it, and Update would never upload
    // again. If the worker did finish, the state is already different and the exchange does
    // nothing.
    mState.compare_exchange_strong(expected, State::UpdateTexture, std::memory_order_acq_rel);
    m_doneCv.notify_all();
}

void FOWSystem::Dispose() {
    RW_PATCH(FOWSystem, Dispose);
    // The worker must be gone before the containers it may be reading are destroyed.
    StopWorker();
    if (containers) {
        for (auto& [key, container] : *containers)
            container->Destroy();
        containers.reset();
    }
    ClearDelContainer();
    ReleaseDropped();
}

void FOWSystem::ThreadUpdate() {
    while (mThreadWork.load(std::memory_order_seq_cst)) {
        if (mState.load(std::memory_order_acquire) == State::NeedUpdate) {
            try {
                UpdateBuffer();
            } catch (...) {
                // The exception is logged on the main thread. The state still moves on below, so a
                // failed pass cannot leave the system stuck in NeedUpdate.
                engine::MainThread::Post(
                    engine::Unowned([error = std::current_exception()] { P::LogException(error); }));
            }
            {
                // Stored under m_doneMutex so a thread in WaitForPass cannot test the old state
                // and then miss the notification.
                std::lock_guard guard(m_doneMutex);
                mState.store(State::UpdateTexture, std::memory_order_release);
            }
            m_doneCv.notify_all();
        }
        std::unique_lock lock(m_wakeMutex);
        // Update requests a pass without a notification, so the worker finds it when this sleep
        // times out. WaitForPass and StopWorker set m_wake to cut the sleep short.
        m_wakeCv.wait_for(lock, std::chrono::milliseconds(Thread_Const::Fog_Sleep.load()),
                          [this] { return m_wake; });
        m_wake = false;
    }
}

// Wakes the worker and blocks until the state leaves NeedUpdate. Returns false if the cap runs out
// first, and true at once when no pass is due.
bool FOWSystem::WaitForPass(std::chrono::milliseconds cap) {
    {
        std::lock_guard guard(m_wakeMutex);
        m_wake = true;
    }
    m_wakeCv.notify_all();
    std::unique_lock lock(m_doneMutex);
    return m_doneCv.wait_for(lock, cap,
                             [this] { return mState.load(std::memory_order_acquire) != State::NeedUpdate; });
}

void FOWSystem::Update() {
    RW_PATCH(FOWSystem, Update);
    if (!enableSystem) return;
    // With a textureBlendTime of 0.5, a frame of 0.1 s adds 0.2. A time of zero jumps to 1 and
    // avoids the division.
    mBlendFactor = textureBlendTime > 0
                       ? std::clamp(mBlendFactor + engine::Time::DeltaTime() / textureBlendTime, 0.0f, 1.0f)
                       : 1.0f;
    const State state = mState.load(std::memory_order_acquire);
    // The worker fills m_dropped during a pass, and the deferred steps touch the areas, so both
    // wait until the main thread owns them.
    if (state != State::NeedUpdate) {
        ReleaseDropped();
        ApplyDeferred();
    }
    if (state == State::Blending) {
        if (engine::Time::GetTime() > mNextUpdate) {
            ClearDelContainer();
            mNextUpdate = engine::Time::GetTime() + updateFrequency;
            // This release store hands the areas over: the worker's acquire load sees what was
            // written before it, so no area or container may be touched after it in this branch.
            mState.store(State::NeedUpdate, std::memory_order_release);
        }
    } else if (state == State::UpdateTexture) {
        UpdateTexture();
    }
    // The state is read again because the branch above may just have started a pass, and the sink
    // must not read the matrices while the worker can write them.
    if (isChangedMatrix.load(std::memory_order_acquire) &&
        mState.load(std::memory_order_acquire) != State::NeedUpdate) {
        if (FOWTables().sink && gridFogMatrix && gridVisionMatrix)
            FOWTables().sink(*gridFogMatrix, *gridVisionMatrix);
        isChangedMatrix.store(false, std::memory_order_release);
    }
}

void FOWSystem::ClearDelContainer() {
    for (FOWGridContainer* c : delContainers)
        if (c) c->Release();
    delContainers.clear();
}

void FOWSystem::ReleaseDropped() {
    std::vector<IFOWRevealer*> dropped;
    // Swapped out first, so a Release that adds to the list cannot disturb the loop.
    dropped.swap(m_dropped);
    for (IFOWRevealer* r : dropped)
        r->Release();
}

void FOWSystem::ApplyDeferred() {
    std::vector<std::function<void()>> steps;
    // Steps run in the order they were queued. The swap lets a step queue another one without
    // invalidating this loop.
    steps.swap(m_deferred);
    for (auto& step : steps)
        step();
}

void FOWSystem::OnMainThreadOwned(std::function<void()> step) {
    // Waits only if a worker exists to end the pass; without one the step runs at once, as nothing
    // else uses the areas.
    if (mState.load(std::memory_order_acquire) == State::NeedUpdate && mThread.joinable())
        m_deferred.push_back(std::move(step));
    else
        step();
}

void FOWSystem::UpdateTexture() {
    RW_PATCH(FOWSystem, UpdateTexture);
    // The state stays at UpdateTexture while rendering is off, so no new pass starts until it is
    // on again and the result has been applied.
    if (!enableRender) return;
    // RenderImmediately comes here without passing through Update, so registrations deferred
    // during a pass are applied before the callbacks run.
    ApplyDeferred();
    for (std::int32_t i = 0; i < mGridWidthCount; ++i)
        for (std::int32_t j = 0; j < mGridHeightCount; ++j) {
            FOWGridArea& area = gridAreas[static_cast<std::size_t>(i) * mGridHeightCount + j];
            if (!area.IsChanged) continue;
            FOWGridContainer* container = nullptr;
            if (containers) {
                auto it = containers->find(GetKey(i, j));
                if (it != containers->end()) container = it->second;
            }
            // Raised before the upload loop below, so a changed container that is being rendered
            // gets its new texture in this same call.
            if (container) container->IsRenderUpdate = true;
            // The container may be null; the callback then has only the area's hitType to go by.
            if (area.OnGridChanged) area.OnGridChanged(area.hitType, container);
            area.IsChanged = false;
        }
    if (containers)
        for (auto& [key, container] : *containers)
            if (container->IsRender()) container->UpdateTexture();
    for (auto& [key, stamp] : stampContainers)
        if (stamp->IsRender()) stamp->UpdateTexture();
    // Restarts the blend towards the textures just uploaded; Update raises it to 1 again.
    mBlendFactor = 0;
    mState.store(State::Blending, std::memory_order_release);
}

void FOWSystem::RenderImmediately() {
    RW_PATCH(FOWSystem, RenderImmediately);
    // UpdateBuffer runs on this thread below, so a pass already handed to the worker is waited for
    // first.
    if (mState.load(std::memory_order_acquire) == State::NeedUpdate && mThread.joinable()) WaitForPass();
    UpdateBuffer();
    mState.store(State::UpdateTexture, std::memory_order_release);
    ReleaseDropped();
    UpdateTexture();
    // UpdateTexture has just set the factor to 0; 1 shows the new fog without a fade.
    mBlendFactor = 1;
}

const FOWGridArea* FOWSystem::GridArea(std::int32_t x, std::int32_t z) const {
    // Null for a position outside the grid or before OnCreateGridContainer. The pointer lasts
    // until the areas are assigned again.
    if (x < 0 || z < 0 || x >= mGridWidthCount || z >= mGridHeightCount || gridAreas.empty()) return nullptr;
    return &gridAreas[static_cast<std::size_t>(x) * mGridHeightCount + z];
}

// Registers the callback of one area, where key 2005 means column 2, row 5. Returns 0 if the key
// is outside the grid, otherwise a number that RemoveGridChanged(key, call) accepts to withdraw
// exactly this registration.
std::uint64_t FOWSystem::AddGridChanged(std::int32_t key, FOWGridChanged action) {
    RW_PATCH(FOWSystem, AddGridChanged, key, action);
    if (key < 0 || key / 1000 >= mGridWidthCount || key % 1000 >= mGridHeightCount || gridAreas.empty())
        return 0;
    // The latest number for a key wins. If calls 7 and 8 register the same key during a pass, the
    // step of call 7 later finds 8 stored and does nothing.
    const std::uint64_t call = m_lastGridCall[key] = ++m_registrations;
    OnMainThreadOwned([this, key, call, action = std::move(action)] {
        if (m_lastGridCall[key] != call) return;  // replaced or withdrawn during the pass
        const std::int32_t x = key / 1000, z = key % 1000;
        FOWGridArea& area = gridAreas[static_cast<std::size_t>(x) * mGridHeightCount + z];
        area.OnGridChanged = action;
        if (!action) return;
        FOWGridContainer* container = nullptr;
        if (containers) {
            auto it = containers->find(key);
            if (it != containers->end()) container = it->second;
        }
        if (container) {
            // The new listener is told the present state at once; otherwise it would hear nothing
            // until the area next changes.
            action(area.hitType, container);
            container->IsUpdate = true;
            container->UpdateTexture();
        } else {
            action(area.hitType, nullptr);
        }
    });
    return call;
}

void FOWSystem::RemoveGridChanged(std::int32_t key, std::uint64_t call) {
    RW_PATCH_OVERLOAD(FOWSystem, RemoveGridChanged, 1, key, call);
    const auto it = m_lastGridCall.find(key);
    // A late removal from a former owner is ignored: if call 7 was replaced by call 8, removing 7
    // leaves 8 in place.
    if (it != m_lastGridCall.end() && it->second == call) RemoveGridChanged(key);
}

void FOWSystem::RemoveGridChanged(std::int32_t key) {
    RW_PATCH_OVERLOAD(FOWSystem, RemoveGridChanged, 0, key);
    if (key < 0 || key / 1000 >= mGridWidthCount || key % 1000 >= mGridHeightCount || gridAreas.empty())
        return;
    // Taking a new number also cancels an add for this key that is still waiting in m_deferred.
    m_lastGridCall[key] = ++m_registrations;
    OnMainThreadOwned([this, key] {
        FOWGridArea& area = gridAreas[static_cast<std::size_t>(key / 1000) * mGridHeightCount + key % 1000];
        area.OnGridChanged = nullptr;
        if (!containers) return;
        auto it = containers->find(key);
        // The container stays in the map and only stops rendering, so a later registration can
        // find it again.
        if (it != containers->end()) it->second->SetRender(false);
    });
}

void FOWSystem::AddStampChanged(std::int32_t key, std::shared_ptr<FOWStampContainer> container2,
                                std::function<void()> action) {
    RW_PATCH(FOWSystem, AddStampChanged, key, container2, action);
    if (key < 0 || !action) return;
    const std::uint64_t call = m_lastStampCall[key] = ++m_registrations;
    OnMainThreadOwned([this, key, call, container2 = std::move(container2), action = std::move(action)] {
        if (m_lastStampCall[key] != call) return;  // replaced or withdrawn during the pass
        auto it = stampContainers.find(key);
        FOWStampContainer* used = nullptr;
        if (it != stampContainers.end()) {
            // A stamp already registered under the key is kept, and container2 is then not used.
            used = it->second.get();
        } else {
            if (!container2) return;
            container2->fowStystem = this;  // the areas it reads are this system's
            container2->CopyBuffer();
            used = stampContainers.emplace(key, container2).first->second.get();
        }
        action();
        // The flags are raised after the action, so a texture it creates through GetMaterial is
        // filled by the UpdateTexture call below.
        used->IsUpdate = true;
        used->IsRenderUpdate = true;
        used->UpdateTexture();
    });
}

void FOWSystem::RemoveStampChanged(std::int32_t key) {
    RW_PATCH(FOWSystem, RemoveStampChanged, key);
    if (key < 0) return;
    m_lastStampCall[key] = ++m_registrations;
    OnMainThreadOwned([this, key] {
        auto it = stampContainers.find(key);
        if (it == stampContainers.end()) return;
        it->second->SetRender(false);
        // Drops this system's reference only; the stamp lives on while another shared_ptr holds
        // it.
        stampContainers.erase(it);
    });
}

// Only queues the revealer under its current id; it becomes active when TakePending next merges
// the queue.
void FOWSystem::AddRevealer(IFOWRevealer* rev) {
    RW_PATCH_STATIC(FOWSystem, AddRevealer, rev);
    if (!rev) return;
    FOWSystemTables& t = FOWTables();
    FOWQueue(t.addedLock, t.mAdded, rev);
}

void FOWSystem::RemoveRevealer(IFOWRevealer* rev) {
    RW_PATCH_STATIC(FOWSystem, RemoveRevealer, rev);
    if (!rev) return;
    FOWSystemTables& t = FOWTables();
    // A removal names the active revealer; a second one of the id only repeats it.
    std::lock_guard guard(t.removedLock);
    // The revealer is not released here, because a pass may still be reading it; TakePending
    // passes it on through m_dropped.
    t.mRemoved[rev->Id()] = rev;
}

// True means the revealer was still queued and never became active through this entry. It is not
// released, so the caller has to keep or release it. False means nothing was queued under the id,
// perhaps because it was already merged.
bool FOWSystem::CancelAddRevealer(std::int32_t id) {
    RW_PATCH_STATIC(FOWSystem, CancelAddRevealer, id);
    FOWSystemTables& t = FOWTables();
    std::lock_guard guard(t.addedLock);
    return t.mAdded.erase(id) != 0;
}

IFOWRevealer* FOWSystem::CancelRemoveRevealer(std::int32_t id) {
    RW_PATCH_STATIC(FOWSystem, CancelRemoveRevealer, id);
    FOWSystemTables& t = FOWTables();
    std::lock_guard guard(t.removedLock);
    auto it = t.mRemoved.find(id);
    // Null means there is no removal left to cancel; if one was queued, the merge has already
    // taken it.
    if (it == t.mRemoved.end()) return nullptr;
    IFOWRevealer* rev = it->second;
    t.mRemoved.erase(it);
    return rev;
}

bool FOWSystem::IsAddQueued(std::int32_t id) {
    FOWSystemTables& t = FOWTables();
    std::lock_guard guard(t.addedLock);
    // True only for this moment: the worker may merge the queue as soon as the lock is free. To
    // act on the answer, use CancelAddRevealer, which tests and erases under one lock.
    return t.mAdded.count(id) != 0;
}

bool FOWSystem::IsRemoveQueued(std::int32_t id) {
    FOWSystemTables& t = FOWTables();
    std::lock_guard guard(t.removedLock);
    return t.mRemoved.count(id) != 0;
}

IFOWRevealer* FOWSystem::GetActiveRevealer(std::int32_t id) {
    FOWSystemTables& t = FOWTables();
    std::lock_guard guard(t.activeLock);
    auto it = t.mRevealers.find(id);
    return it == t.mRevealers.end() ? nullptr : it->second;
}

std::size_t FOWSystem::ActiveCount() {
    FOWSystemTables& t = FOWTables();
    std::lock_guard guard(t.activeLock);
    return t.mRevealers.size();
}

// Each queue is merged while its lock is held (then the active table's, always in that order),
// so a cancel either wins before the merge or finds the revealer active.
void FOWSystem::TakePending() {
    FOWSystemTables& t = FOWTables();
    {
        // Additions are merged before removals, so a revealer queued for both in one interval is
        // inserted and then taken out again.
        std::lock_guard added(t.addedLock);
        if (!t.mAdded.empty()) {
            std::lock_guard active(t.activeLock);
            for (auto& [id, rev] : t.mAdded) {
                auto [it, inserted] = t.mRevealers.emplace(id, rev);
                if (!inserted && it->second != rev) m_dropped.push_back(rev);  // the active one stays
            }
            t.mAdded.clear();
            // The set of active revealers may differ now even if no revealer's own fields were
            // changed.
            IsChanged.store(true, std::memory_order_release);
        }
    }
    std::lock_guard removed(t.removedLock);
    if (!t.mRemoved.empty()) {
        std::lock_guard active(t.activeLock);
        for (auto& [id, rev] : t.mRemoved) {
            auto it = t.mRevealers.find(id);
            // Erases only the very object named: another revealer active under the same id stays.
            if (it != t.mRevealers.end() && it->second == rev) t.mRevealers.erase(it);
            // Left for ReleaseDropped on the main thread, since this can run on the worker.
            m_dropped.push_back(rev);
        }
        t.mRemoved.clear();
        IsChanged.store(true, std::memory_order_release);
    }
}

// Empties the queues and the active table and releases what they held, except for the revealers in
// kept, which stay with the caller.
void FOWSystem::ForgetRevealers(const std::vector<IFOWRevealer*>& kept) {
    FOWSystemTables& t = FOWTables();
    std::vector<IFOWRevealer*> loose;
    const auto take = [&](std::mutex& lock, std::map<std::int32_t, IFOWRevealer*>& table) {
        std::lock_guard guard(lock);
        for (auto& [id, rev] : table)
            if (std::find(kept.begin(), kept.end(), rev) == kept.end() &&
                std::find(loose.begin(), loose.end(), rev) == loose.end())
                loose.push_back(rev);
        table.clear();
    };
    // Each table's lock is taken and freed in turn, and the releases come after the last one, so
    // no two of these locks are held together.
    take(t.addedLock, t.mAdded);
    take(t.removedLock, t.mRemoved);
    take(t.activeLock, t.mRevealers);
    for (IFOWRevealer* rev : loose)
        rev->Release();
}

void FOWSystem::TakeShots() {
    FOWSystemTables& t = FOWTables();
    m_shots.clear();
    // Held over the whole loop, so no setter can change a revealer halfway through its copy.
    std::lock_guard guard(RevealerLock());
    for (auto& [id, rev] : t.mRevealers) {  // only this thread changes the active table now
        FOWRevealerShot s;
        s.id = id;
        s.xmin = rev->xmin();
        s.ymin = rev->ymin();
        s.xmax = rev->xmax();
        s.ymax = rev->ymax();
        const engine::Vector3Int p = rev->GetPosition();
        // The fog grid is flat: world z becomes the second coordinate and y is left out.
        s.position = {p.x, p.z};
        s.width = rev->GetWidth();
        s.height = rev->GetHeight();
        s.fogLevel = rev->fogLevel();
        s.valid = rev->IsValid();
        m_shots.push_back(s);
        // Cleared under the same lock as the copy, so a setter that runs afterwards raises the
        // flag again and its change is not lost.
        rev->SetIsChanged(false);
    }
    // Copied under the same lock, so the pass works on its own list while SetDisabledAreas may
    // replace the shared one.
    m_disabled = t.disabled;
}
