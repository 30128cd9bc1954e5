#pragma once
// The fog-of-war engine of the world map: two layers (fog, vision) over a world of fog cells. A
// worker thread rasterises the valid revealers, at most once every updateFrequency seconds, into
// two world bit matrices and soft-edged byte buffers per crossed grid area and under city stamps;
// the main thread schedules the passes, uploads textures, calls the fog tiles back and hands the
// matrices to the vision controller.
//
// Threading: the worker touches no engine object and no script. It starts a pass by copying,
// under RevealerLock() (which the main-thread setters take too), every active revealer's
// rectangle, layers and validity and the disabled masks, and works on the copy. The areas,
// containers, matrices and active table are the worker's while mState is NeedUpdate and the main
// thread's otherwise; mState is the hand-over (release/acquire). Registrations made during a pass
// wait for the hand-over; revealers the pass drops go back to their pool on the main thread; a
// throwing pass is reported on the main thread through engine::MainThread::Post.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"
#include "worldmap/elements/fog/binary_matrix.h"
#include "worldmap/elements/fog/fow_grid_area.h"
#include "worldmap/elements/fog/fow_types.h"

class IFOWRevealer;
class FOWGridContainer;
class FOWStampContainer;

// One revealer as a pass sees it, copied under the revealer lock.
struct FOWRevealerShot {
    std::int32_t id = 0;
    std::int32_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    engine::Vector2Int position{};
    std::int32_t width = 0, height = 0;
    eFOWLayer fogLevel = eFOWLayer::None;
    bool valid = false;
};

// A disabled area as a pass sees it: centre in fog cells and size.
struct FOWDisableShot {
    engine::Vector3 fogPosition{};
    float width = 0, height = 0;
};

class FOWSystem : public AbsComMono {
public:
    enum class State : std::int32_t { Blending = 0, NeedUpdate = 1, UpdateTexture = 2 };

    FOWSystem();
    ~FOWSystem() override;

    static FOWSystem* instance() { return m_instance; }

    // Shared settings.
    static inline bool IsAlphaVision = true;
    static inline std::int32_t worldWidthSize = 256;
    static inline std::int32_t worldHeightSize = 256;
    static inline std::int32_t LogicScale = 1;
    static inline std::int32_t CellMaxSize = 128;
    static inline std::int32_t BlurMaxSize = 8;
    static constexpr std::int32_t kMaxAreasPerSide = 1000;  // area keys are x * 1000 + z
    // Fog cells of the largest world: its two bit matrices and the vision controller's copies
    // take 64 MB (the world map has 6.5 million cells). The map rows come from the config tables.
    static constexpr std::int64_t kMaxCells = std::int64_t{1} << 27;

    // Sizes the system (world units) and starts the worker, stopping a running one first. Refuses
    // (false, logged) a world of 1000 or more areas on a side, or of more than kMaxCells cells.
    bool Init(std::int32_t worldWidth, std::int32_t worldHeight);
    void OnCreateGridContainer();
    // Stops and joins the worker, destroys the containers, releases the dropped ones.
    void Dispose();

    // Queue operations, any thread. A second entry of an id replaces the first, which goes back
    // to its pool. Null is ignored.
    static void AddRevealer(IFOWRevealer* rev);
    static void RemoveRevealer(IFOWRevealer* rev);
    // True when an addition was cancelled: the pass will never take that revealer.
    static bool CancelAddRevealer(std::int32_t id);
    // Answers the revealer whose removal was cancelled (none when there was none).
    static IFOWRevealer* CancelRemoveRevealer(std::int32_t id);
    // The tables asked under their locks.
    static bool IsAddQueued(std::int32_t id);
    static bool IsRemoveQueued(std::int32_t id);
    static IFOWRevealer* GetActiveRevealer(std::int32_t id);
    static std::size_t ActiveCount();
    // Empties the three tables (worker stopped); what they hold apart from `kept` goes back to
    // its pool.
    static void ForgetRevealers(const std::vector<IFOWRevealer*>& kept);
    // Taken by every main-thread write a pass reads (revealer fields, disabled masks).
    static std::mutex& RevealerLock();
    // Sets IsChanged of the system, when there is one.
    static void MarkChanged();
    // The vision controller's disabled areas as the next pass takes them (under RevealerLock).
    static void SetDisabledAreas(std::vector<FOWDisableShot> areas);
    // Where the main thread hands the matrices on after a pass (the vision controller's copy).
    using MatrixSink = std::function<void(const BinaryMatrix&, const BinaryMatrix&)>;
    static void SetMatrixSink(MatrixSink sink);

    float blendFactor() const { return mBlendFactor; }
    void RenderImmediately();

    // Made during a pass, a registration waits for the hand-over; one that a later call for its
    // key replaced or withdrew in the meantime is dropped then, so a callback of an element hidden
    // (and perhaps freed) during the pass is never called. Withdrawals always apply.
    // Answers the number of the registration (0 when the key is refused).
    std::uint64_t AddGridChanged(std::int32_t key, FOWGridChanged action);
    void RemoveGridChanged(std::int32_t key);
    // Withdraws the key's callback only while registration `call` is its last one: a tile that goes
    // never takes away the callback of another tile of its area.
    void RemoveGridChanged(std::int32_t key, std::uint64_t call);
    // The system shares the stamp's container: a stamp freed during a pass leaves it to the pass,
    // and the withdrawal frees it on the main thread.
    void AddStampChanged(std::int32_t key, std::shared_ptr<FOWStampContainer> container2,
                         std::function<void()> action);
    void RemoveStampChanged(std::int32_t key);

    static std::int32_t GetKey(std::int32_t x, std::int32_t z) { return x * 1000 + z; }
    FOWGridContainer* GetGridContainer(std::int32_t x, std::int32_t z, std::uint8_t& gridVal) const;
    FOWGridContainer* GetContainers(std::int32_t x, std::int32_t z);
    bool IsGridUpdate(std::int32_t x, std::int32_t z) const;
    const FOWGridArea* GridArea(std::int32_t x, std::int32_t z) const;

    void RevealUsingRectangle(const FOWRevealerShot& r, bool islast);
    void Eliminate(const FOWRevealerShot& r, bool islast);
    void DisableRevealUsingRectangle(engine::Vector3 pos, float width, float height, bool islast);

    // The buffer pass (the worker's; RenderImmediately runs it on the caller).
    void UpdateBuffer();
    // The texture pass (main thread).
    void UpdateTexture();

    State GetState() const { return mState.load(std::memory_order_acquire); }
    // Wakes the worker and waits until the state leaves NeedUpdate or `cap` passes: the flush
    // point of tests and tools. False on the cap.
    bool WaitForPass(std::chrono::milliseconds cap = std::chrono::seconds(30));
    bool WorkerRunning() const { return mThread.joinable(); }
    std::int32_t PassCount() const { return m_passCount.load(std::memory_order_acquire); }
    std::int32_t GridWidthCount() const { return mGridWidthCount; }
    std::int32_t GridHeightCount() const { return mGridHeightCount; }
    std::size_t ContainerCount() const { return containers ? containers->size() : 0; }
    const std::unordered_map<std::int32_t, FOWGridContainer*>* Containers() const { return containers.get(); }

    std::unique_ptr<BinaryMatrix> gridFogMatrix;
    std::unique_ptr<BinaryMatrix> gridVisionMatrix;
    std::atomic<bool> isChangedMatrix{false};
    float mNextUpdate = 0;
    std::int32_t cellSize = 128;
    std::int32_t blurSize = 5;
    std::vector<FOWGridContainer*> delContainers;
    float updateFrequency = 0.3f;
    float textureBlendTime = 0.5f;
    bool enableSystem = true;
    bool enableRender = true;
    std::atomic<bool> IsChanged{false};
    std::vector<FOWGridArea> gridAreas;  // [x * mGridHeightCount + z]
    std::map<std::int32_t, std::shared_ptr<FOWStampContainer>> stampContainers;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ThreadUpdate();
    void StopWorker();
    void ClearDelContainer();
    void ReleaseDropped();
    void ApplyDeferred();
    // Runs now when the main thread owns the areas, else after the hand-over.
    void OnMainThreadOwned(std::function<void()> step);
    void TakePending();
    void TakeShots();

    static inline FOWSystem* m_instance = nullptr;

    float mBlendFactor = 0;
    std::atomic<State> mState{State::Blending};
    std::thread mThread;
    std::atomic<bool> mThreadWork{false};
    std::mutex m_wakeMutex;
    std::condition_variable m_wakeCv;
    bool m_wake = false;
    std::mutex m_doneMutex;
    std::condition_variable m_doneCv;
    std::atomic<std::int32_t> m_passCount{0};

    std::unique_ptr<std::unordered_map<std::int32_t, FOWGridContainer*>> containers;
    std::int32_t mGridWidthCount = 0, mGridHeightCount = 0;

    // What the running pass works on, and what it hands back to the main thread.
    std::vector<FOWRevealerShot> m_shots;
    std::vector<FOWDisableShot> m_disabled;
    std::vector<IFOWRevealer*> m_dropped;  // released by the main thread
    std::vector<std::function<void()>> m_deferred;
    // The number of the last registration call per key (grid areas, stamps), for the deferred ones.
    std::uint64_t m_registrations = 0;
    std::unordered_map<std::int32_t, std::uint64_t> m_lastGridCall;
    std::unordered_map<std::int32_t, std::uint64_t> m_lastStampCall;
};
