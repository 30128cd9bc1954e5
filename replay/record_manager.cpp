/*
 * Records a battle as a series of frames. NewRecord resets the shared RecorderState, opens the
 * first frame and registers Update, which on each tick advances the clock, stores the finished
 * frame and opens the next. Between ticks, calls from the game add events and transform keys to
 * the selected frame. EndRecord adds the closing event, saves, ends the bound components and
 * checks the result. Recording calls do nothing unless is_record is set, and NewRecord expects it
 * to be set already.
 */
#include "replay/record_manager.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <unordered_map>
#include <vector>

#include "foundation/base/debug.h"
#include "foundation/mono/update_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "replay/record_byte.h"
#include "replay/record_key.h"
#include "replay/record_object.h"
#include "replay/record_report.h"
#include "replay/replay_manager.h"
#include "util/p.h"

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;

namespace {

// last_frame owns the open frame. curr_frame owns nothing: it points at the open frame, at a
// stored one inside data.frames, or nowhere, and it decides where new events and keys go.
struct RecorderState {
    ReplayData data;
    std::unique_ptr<ReplayFrame> last_frame;
    ReplayFrame* curr_frame = nullptr;
    // Object index -> bound component; an empty Ref is an unbound index.
    std::vector<engine::Ref<RecordObject>> dic_objects =
        std::vector<engine::Ref<RecordObject>>(RecordObject::kAllocLast + 1);
    // Component instance id -> last recorded bar value.
    std::unordered_map<int, float> dic_cache_value;
    // Holds the first reason why the recording is incomplete, until the next NewRecord; EndRecord
    // returns false while it is set.
    std::string overflow;
    // What LastProblem returns: written when EndRecord finds the finished recording faulty,
    // cleared by NewRecord.
    std::string lastProblem;
};

RecorderState& Recorder() {
    static NoDestructor<RecorderState> state;
    return state.get();
}

// Registration and removal both build the action here, so they name the same callback.
Rw::Mono::UpdateManager::Action TickAction() {
    return Rw::Mono::UpdateManager::Action(&RecordManager::Update);
}

std::string UtcNowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the local struct rather than a buffer shared between threads.
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return std::string(text, n);
}

// The object's component: with alloc through Cache (added when missing), else only an active one.
RecordObject* Component(engine::GameObject* object, bool alloc) {
    return alloc ? RecordObject::Cache(object) : RecordObject::GetActiveRecord(object);
}

// Reserves an index and records the event that introduces it. Index 0 means none was available,
// and then no event is written. The index is returned even when no frame is selected and the event
// is dropped.
std::uint16_t RecordLoad(ReplayEventKind kind, const std::string& assetPath) {
    const std::uint16_t index = RecordObject::AllocIndex();
    if (index == 0) return 0;
    // Capturing the path by reference works because RecordEvent calls the factory before it
    // returns.
    RecordManager::RecordEvent([kind, index, &assetPath]() -> std::shared_ptr<ReplayDataBase> {
        const std::uint16_t id = RecordKey::GetValueLoad(assetPath);
        // A path listed in the config goes in as its 16-bit id, any other as the full string, so
        // an unlisted asset still reaches the recording.
        ValueList ps{Value::From(index), id != 0 ? Value::From(id) : Value::From(assetPath)};
        return ReplayEvent::Create(kind, std::move(ps));
    });
    return index;
}

// Ends every bound component and clears the recording switch, on every way out of EndRecord.
class EndGuard {
public:
    EndGuard() = default;
    EndGuard(const EndGuard&) = delete;
    EndGuard& operator=(const EndGuard&) = delete;
    ~EndGuard() {
        // The switch goes off before the components are ended, so events or keys they try to
        // record from CallDestroyEnd are ignored.
        RecordManager::is_record = false;
        for (engine::Ref<RecordObject>& entry : Recorder().dic_objects)
            if (RecordObject* record = entry.Get()) record->CallDestroyEnd();
    }
};

}  // namespace

// The base class doubles as the report that does nothing, used until Set provides another.
void IRecordReport::RequestReport(const std::string&) {}

namespace {
std::shared_ptr<IRecordReport>& ReportSlot() {
    static NoDestructor<std::shared_ptr<IRecordReport>> slot(std::make_shared<IRecordReport>());
    return slot.get();
}
}  // namespace

void IRecordReport::Set(std::shared_ptr<IRecordReport> report) {
    // Null brings back the report that does nothing, so the slot is never empty and Get can
    // dereference it unchecked.
    ReportSlot() = report ? std::move(report) : std::make_shared<IRecordReport>();
}

// The reference may dangle after the next Set, which drops the slot's hold on the old report.
IRecordReport& IRecordReport::Get() {
    return *ReportSlot();
}

ReplayData& RecordManager::data() {
    return Recorder().data;
}

ReplayFrame* RecordManager::last_frame() {
    return Recorder().last_frame.get();
}

// Differs from last_frame after SetCurrentFrame has selected a stored frame; null when there is no
// frame to write to.
ReplayFrame* RecordManager::curr_frame() {
    return Recorder().curr_frame;
}

void RecordManager::NewRecord(std::int32_t gameType, const std::string& game_id, std::int32_t round,
                              const std::string& scene) {
    RW_PATCH_STATIC(RecordManager, NewRecord, gameType, game_id, round, scene);
    // With recording off, a tick left registered by an earlier recording is removed and nothing
    // else changes.
    if (!is_record) {
        Rw::Mono::UpdateManager::Unregist(TickAction());
        return;
    }
    RecorderState& s = Recorder();
    engine::Application::SetTargetFrameRate(60);
    // Bindings of the previous recording are dropped without a call to their components, so its
    // indices can't resolve in the new one.
    for (engine::Ref<RecordObject>& entry : s.dic_objects)
        entry.Reset();
    s.dic_cache_value.clear();
    s.overflow.clear();
    s.lastProblem.clear();
    RecordByte::Rearm();
    s.data = ReplayData(ReplayManager::ReplayVersion, ReplayManager::ReplayVersion2(), game_id, round,
                        UtcNowText(), scene);
    Rw::Tool::Debug::SetTag(0, true);
    // Dropped before NewFrame, which would otherwise append the old recording's open frame to the
    // new data.
    s.last_frame.reset();
    s.curr_frame = nullptr;
    // Opened here rather than at the first tick, so that events raised right after NewRecord
    // already have a frame.
    NewFrame();
    Rw::Mono::UpdateManager::Regist(TickAction(), 0);
}

void RecordManager::Update() {
    RW_PATCH_STATIC(RecordManager, Update);
    // Unscaled time keeps the recording's clock independent of the game's time scale. It also goes
    // on after the frame limit is reached.
    Recorder().data.time += engine::Time::UnscaledDeltaTime();
    NewFrame();
}

void RecordManager::NewFrame() {
    RW_PATCH_STATIC(RecordManager, NewFrame);
    if (!is_record) return;
    AppendFrame();
    RecorderState& s = Recorder();
    if (s.data.count >= kMaxFrames) {
        // The index of a stored frame is 16 bits: the rest of the battle goes unrecorded.
        ReportOverflow("the recording reached 65535 ticks");
        // With both pointers cleared, later events and keys find no frame and are dropped, while
        // the frames stored so far remain for EndRecord to save.
        s.last_frame.reset();
        s.curr_frame = nullptr;
        return;
    }
    // The open frame has its own allocation, so curr_frame stays valid however the list of stored
    // frames changes. An empty previous frame is discarded by this assignment.
    s.last_frame = std::make_unique<ReplayFrame>(s.data.NewFrame());
    s.curr_frame = s.last_frame.get();
}

void RecordManager::AppendFrame() {
    RW_PATCH_STATIC(RecordManager, AppendFrame);
    RecorderState& s = Recorder();
    // Empty frames are not stored, which is why the indices of stored frames can have gaps.
    if (!s.last_frame || s.last_frame->IsEmpty()) return;
    // push_back may move the stored frames, so a curr_frame selected by SetCurrentFrame could
    // point to freed memory; it is cleared below and set again by NewFrame.
    s.data.frames.push_back(std::move(*s.last_frame));
    s.last_frame.reset();
    s.curr_frame = nullptr;
}

bool RecordManager::EndRecord(const ResultCallback& callback) {
    RW_PATCH_STATIC(RecordManager, EndRecord, callback);
    if (!is_record) return false;
    RecorderState& s = Recorder();
    // Removed first, so that no further tick opens a frame while the recording is being closed.
    Rw::Mono::UpdateManager::Unregist(TickAction());
    {
        // The inner block makes the guard run straight after Save, or when something in it throws;
        // the checks below thus run with recording already off.
        EndGuard guard;
        // Must come before AppendFrame: with the open frame selected, this event makes it
        // non-empty, so the last tick is stored even if nothing else happened in it.
        RecordEvent([] {
            return std::static_pointer_cast<ReplayDataBase>(ReplayEventSingle::Create(ReplayEventKind::End));
        });
        AppendFrame();
        // Saving precedes the checks, so a false result from here on doesn't mean that Save wasn't
        // called; LastProblem gives the reason.
        s.data.Save(callback);
    }
    if (!s.overflow.empty()) {
        s.lastProblem = s.overflow;
        return false;
    }
    const std::vector<ReplayFrame>& frames = s.data.frames;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const ReplayFrame& f = frames[i - 1];
        const ReplayFrame& g = frames[i];
        // Divided by the index distance because dropped empty frames leave gaps. Indices 10 and 14
        // at 1.0 s and 2.0 s give 0.25 s per tick and pass; at 1.0 s and 15.0 s they give 3.5 and
        // fail. Indices rise strictly, so the divisor isn't zero, and fewer than two frames pass
        // unchecked.
        const float perIndex = (g.time - f.time) / static_cast<float>(g.index - f.index);
        if (perIndex > kMaxSecondsPerIndex) {
            s.lastProblem = "frames " + std::to_string(f.index) + " and " + std::to_string(g.index) +
                            " are more than 3 s per tick apart";
            return false;
        }
    }
    for (engine::Ref<RecordObject>& entry : s.dic_objects)
        entry.Reset();
    return true;
}

void RecordManager::OnRecordLog(const std::string& condition, const std::string& stackTrace,
                                std::int32_t type) {
    RW_PATCH_STATIC(RecordManager, OnRecordLog, condition, stackTrace, type);
    // Only exceptions are passed on. The recording switch isn't consulted, so they are reported
    // outside a recording too.
    if (type != Rw::Tool::Debug::kException) return;
    IRecordReport::Get().RequestReport(condition + "\n" + stackTrace);
}

// The index of the open frame, even while a stored one is selected. A caller can keep it and hand
// it to SetCurrentFrame later to add something to that moment; 0 comes back when not recording or
// past the frame limit.
std::uint16_t RecordManager::GetFrameIndex() {
    RW_PATCH_STATIC(RecordManager, GetFrameIndex);
    if (!is_record) return 0;
    const ReplayFrame* last = Recorder().last_frame.get();
    return last ? last->index : 0;
}

// Sends later events and keys to a stored frame until SetLastFrame or the next tick selects the
// open one again.
void RecordManager::SetCurrentFrame(std::uint16_t frameIndex) {
    RW_PATCH_STATIC(RecordManager, SetCurrentFrame, frameIndex);
    if (!is_record) return;
    // Stored frames are in rising index order.
    std::vector<ReplayFrame>& frames = Recorder().data.frames;
    const auto at = std::lower_bound(frames.begin(), frames.end(), frameIndex,
                                     [](const ReplayFrame& f, std::uint16_t i) { return f.index < i; });
    // An index without a stored frame leaves the selection as it is. With 3, 5 and 8 stored, 5 is
    // selected, while 6 finds 8 and changes nothing. The pointer holds only until the list grows,
    // and AppendFrame clears it then.
    if (at != frames.end() && at->index == frameIndex) Recorder().curr_frame = &*at;
}

void RecordManager::SetLastFrame() {
    RW_PATCH_STATIC(RecordManager, SetLastFrame);
    if (!is_record) return;
    Recorder().curr_frame = Recorder().last_frame.get();
}

// Also true when both pointers are null, as after the frame limit, so true doesn't prove that a
// frame is open.
bool RecordManager::IsCurrFrame() {
    RW_PATCH_STATIC(RecordManager, IsCurrFrame);
    return Recorder().curr_frame == Recorder().last_frame.get();
}

// The factory is called only when there is a frame to take the event, so callers pay nothing for
// building values while not recording.
void RecordManager::RecordEvent(const EventFactory& factory) {
    RW_PATCH_STATIC(RecordManager, RecordEvent, factory);
    if (!is_record) return;
    ReplayFrame* frame = Recorder().curr_frame;
    if (!frame) return;
    frame->AddEvent(factory());
}

void RecordManager::RecordObjectEvent(const ObjectEventFactory& factory) {
    RW_PATCH_STATIC(RecordManager, RecordObjectEvent, factory);
    if (!is_record) return;
    // Unlike in RecordEvent, the factory runs before the frame is looked at, so whatever it does
    // to the object happens even when the event is then dropped.
    std::shared_ptr<ReplayObjectEventBase> evt = factory();
    ReplayFrame* frame = Recorder().curr_frame;
    // Index 0 stands for an object without a recording index, and an event for it would name
    // nothing.
    if (!evt || evt->index == 0 || !frame) return;
    frame->AddEvent(std::move(evt));
}

// Takes values already packed to the stored widths, as RecordByte::Postion3ToBytes delivers them.
// Rotation and scale below work the same way, each dropped when no frame is selected.
void RecordManager::RecordPostion(std::uint16_t index, std::int16_t x, std::int16_t y, std::int16_t z) {
    RW_PATCH_STATIC(RecordManager, RecordPostion, index, x, y, z);
    if (!is_record) return;
    if (ReplayFrame* frame = Recorder().curr_frame) frame->AddPostion(index, x, y, z);
}

void RecordManager::RecordRotation(std::uint16_t index, std::uint8_t x, std::uint8_t y, std::uint8_t z,
                                   std::uint8_t w) {
    RW_PATCH_STATIC(RecordManager, RecordRotation, index, x, y, z, w);
    if (!is_record) return;
    if (ReplayFrame* frame = Recorder().curr_frame) frame->AddRotation(index, x, y, z, w);
}

void RecordManager::RecordScale(std::uint16_t index, std::int16_t x, std::int16_t y, std::int16_t z) {
    RW_PATCH_STATIC(RecordManager, RecordScale, index, x, y, z);
    if (!is_record) return;
    if (ReplayFrame* frame = Recorder().curr_frame) frame->AddScale(index, x, y, z);
}

std::uint16_t RecordManager::AllocLoadIndex(const std::string& assetPath) {
    RW_PATCH_STATIC(RecordManager, AllocLoadIndex, assetPath);
    if (!is_record) return 0;
    return RecordLoad(ReplayEventKind::LoadObject, assetPath);
}

std::uint16_t RecordManager::AllocIndex(const std::string& assetPath) {
    RW_PATCH_STATIC(RecordManager, AllocIndex, assetPath);
    if (!is_record) return 0;
    // Paths containing kNoRecordPath anywhere stay out of the recording; the caller gets 0, the
    // same answer as when no index is available.
    if (assetPath.find(kNoRecordPath) != std::string::npos) return 0;
    return RecordLoad(ReplayEventKind::AllocObject, assetPath);
}

std::uint16_t RecordManager::AllocTempPrefabIndex(engine::GameObject* object, engine::GameObject* prefab,
                                                  engine::Transform* parent) {
    RW_PATCH_STATIC(RecordManager, AllocTempPrefabIndex, object, prefab, parent);
    if (!is_record) return 0;
    const std::uint16_t index = RecordObject::AllocIndex();
    // Checked before the object is touched, so with no index left it gets no component here.
    if (index == 0) return 0;
    const std::uint16_t prefabIndex = RecordObject::GetIndex(prefab);
    RecordObject::Alloc(object, index);
    const std::uint16_t parentIndex = RecordObject::GetIndex(parent);
    // The event lists the new object, the prefab and the parent in that order. It carries indices
    // only, captured by value.
    RecordEvent([index, prefabIndex, parentIndex]() -> std::shared_ptr<ReplayDataBase> {
        return ReplayEvent::Create(
            ReplayEventKind::TempPrefab,
            ValueList{Value::From(index), Value::From(prefabIndex), Value::From(parentIndex)});
    });
    return index;
}

// Binds an object to an index handed out earlier, for instance by AllocIndex, which has already
// recorded the event for it.
void RecordManager::AllocOver(engine::GameObject* object, std::uint16_t index) {
    RW_PATCH_STATIC(RecordManager, AllocOver, object, index);
    if (!is_record) return;
    RecordObject::Alloc(object, index);
}

void RecordManager::NewGameObject(engine::GameObject* object) {
    RW_PATCH_STATIC(RecordManager, NewGameObject, object);
    if (!is_record || !object) return;
    const std::uint16_t index = RecordObject::AllocIndex();
    if (index == 0) return;
    RecordObject* record = RecordObject::Alloc(object, index);
    // The event uses the index the component reports after Alloc instead of the one requested, so
    // it names what the component is really bound to.
    const std::uint16_t bound = record->GetIndex();
    // Recorded before UpdateObject, so that the creation precedes the object's first state. The
    // name is reduced to its byte id; one outside the fixed list is logged and stored as 0.
    RecordEvent([bound, object]() -> std::shared_ptr<ReplayDataBase> {
        return ReplayEvent::Create(
            ReplayEventKind::NewGameObject,
            ValueList{Value::From(bound), Value::From(RecordKey::GetValue(object->Name()))});
    });
    record->UpdateObject();
}

void RecordManager::BindObject(std::uint16_t index, RecordObject* component) {
    RW_PATCH_STATIC(RecordManager, BindObject, index, component);
    // The table has kAllocLast + 1 entries, so an index addresses its slot directly and slot 0
    // stays unused. A null component frees the slot.
    if (index == 0 || index > RecordObject::kAllocLast) return;
    Recorder().dic_objects[index] = engine::Ref<RecordObject>(component);
}

void RecordManager::RecordCache(engine::GameObject* object) {
    RW_PATCH_STATIC(RecordManager, RecordCache, object);
    if (!is_record) return;
    RecordObject::Cache(object);
}

void RecordManager::UpdateObject(engine::GameObject* object, bool alloc) {
    RW_PATCH_STATIC(RecordManager, UpdateObject, object, alloc);
    if (!is_record) return;
    // Without alloc, an object that has no active component is left alone, so callers can pass
    // objects that may not be recorded.
    if (RecordObject* record = Component(object, alloc)) record->UpdateObject();
}

void RecordManager::UpdateRotation(engine::GameObject* object, bool alloc) {
    RW_PATCH_STATIC(RecordManager, UpdateRotation, object, alloc);
    if (!is_record) return;
    if (RecordObject* record = Component(object, alloc)) record->UpdateRotation();
}

void RecordManager::UpdateScale(engine::GameObject* object, bool alloc) {
    RW_PATCH_STATIC(RecordManager, UpdateScale, object, alloc);
    if (!is_record) return;
    if (RecordObject* record = Component(object, alloc)) record->UpdateScale();
}

void RecordManager::UpdateParent(engine::GameObject* object) {
    RW_PATCH_STATIC(RecordManager, UpdateParent, object);
    if (!is_record) return;
    // Goes through Cache whatever the object's state, so the call can add a component to an object
    // that had none, unlike UpdateObject without alloc.
    if (RecordObject* record = RecordObject::Cache(object)) record->UpdateParent();
}

void RecordManager::SetRecord(engine::GameObject* object, bool on) {
    RW_PATCH_STATIC(RecordManager, SetRecord, object, on);
    if (!is_record) return;
    if (RecordObject* record = RecordObject::Cache(object)) record->SetRecord(on);
}

void RecordManager::RecordFollow(engine::GameObject* object) {
    RW_PATCH_STATIC(RecordManager, RecordFollow, object);
    if (!is_record || !object) return;
    // Done before the event is built, so the component exists and has been switched off by the
    // time Create looks at the object.
    SetRecord(object, false);
    RecordObjectEvent([object]() -> std::shared_ptr<ReplayObjectEventBase> {
        return ReplayObjectEventSingle::Create(object, ReplayObjectEventKind::Follow);
    });
}

void RecordManager::RecordActive(engine::GameObject* object) {
    RW_PATCH_STATIC(RecordManager, RecordActive, object);
    if (!is_record || !object) return;
    // Reads the state at the time of the call, so it must be called after the object has been
    // switched on or off.
    const ReplayObjectEventKind kind =
        object->ActiveSelf() ? ReplayObjectEventKind::Enable : ReplayObjectEventKind::Disable;
    RecordObjectEvent([object, kind]() -> std::shared_ptr<ReplayObjectEventBase> {
        return ReplayObjectEventSingle::Create(object, kind);
    });
}

void RecordManager::RecordSlider(engine::Slider* slider) {
    RW_PATCH_STATIC(RecordManager, RecordSlider, slider);
    if (!is_record || !slider) return;
    const float v = slider->value();
    auto& cache = Recorder().dic_cache_value;
    const auto it = cache.find(slider->InstanceId());
    // Compared with the last recorded value, not the last one seen, so slow changes add up: after
    // 0.50, 0.52 is skipped and 0.54 is recorded. The first value of a component always passes.
    if (it != cache.end() && std::fabs(v - it->second) < 0.03f) return;
    cache[slider->InstanceId()] = v;
    RecordObjectEvent([slider]() -> std::shared_ptr<ReplayObjectEventBase> {
        // Maps 0..1 to a byte, dropping the fraction: 0.5 becomes 127 and 1.0 becomes 255.
        const auto value = static_cast<std::uint8_t>(slider->value() * 255.0f);
        return ReplayObjectEventSliderValue::Create(static_cast<engine::Component*>(slider), value);
    });
}

void RecordManager::RecordFillAmount(engine::Image* image) {
    RW_PATCH_STATIC(RecordManager, RecordFillAmount, image);
    if (!is_record || !image) return;
    const float v = image->FillAmount();
    auto& cache = Recorder().dic_cache_value;
    // Images and sliders share one cache keyed by component instance id, with the same 0.03 step.
    const auto it = cache.find(image->InstanceId());
    if (it != cache.end() && std::fabs(v - it->second) < 0.03f) return;
    cache[image->InstanceId()] = v;
    RecordObjectEvent([image]() -> std::shared_ptr<ReplayObjectEventBase> {
        const auto value = static_cast<std::uint8_t>(image->FillAmount() * 255.0f);
        return ReplayObjectEventFillAmount::Create(static_cast<engine::Component*>(image), value);
    });
}

void RecordManager::Destroy(engine::GameObject* object) {
    RW_PATCH_STATIC(RecordManager, Destroy, object);
    if (!is_record) return;
    RecordObject* record = RecordObject::GetActiveRecord(object);
    if (!record) return;
    // Taken before the component is ended. The event is built from this number alone, so it needs
    // nothing from the object; if it is 0, both RecordObjectEvent and BindObject ignore it.
    const std::uint16_t index = record->GetIndex();
    RecordObjectEvent([index]() -> std::shared_ptr<ReplayObjectEventBase> {
        return ReplayObjectEventSingle::Create(index, ReplayObjectEventKind::Destroy);
    });
    BindObject(index, nullptr);
    record->CallDestroy();
}

void RecordManager::Recyle(engine::GameObject* object) {
    RW_PATCH_STATIC(RecordManager, Recyle, object);
    if (!is_record || !object) return;
    RecordObject* record = RecordObject::GetActiveRecord(object);
    // Index 0 must be turned away here, because RecordEvent, unlike RecordObjectEvent, doesn't
    // filter it.
    if (!record || record->GetIndex() == 0) return;
    const std::uint16_t index = record->GetIndex();
    BindObject(index, nullptr);
    // Lets the component record its last state ahead of the recycle event, after which the index
    // no longer stands for this object.
    record->UpdateObject();
    RecordEvent([index]() -> std::shared_ptr<ReplayDataBase> {
        return ReplayEvent::Create(ReplayEventKind::RecyleObject, ValueList{Value::From(index)});
    });
    record->CallDestroy();
}

RecordObject* RecordManager::BoundObject(std::uint16_t index) {
    RW_PATCH_STATIC(RecordManager, BoundObject, index);
    if (index == 0 || index > RecordObject::kAllocLast) return nullptr;
    RecordObject* record = Recorder().dic_objects[index].Get();
    // A component already marked is_destroy counts as unbound, even if its slot has not been
    // cleared yet.
    return record && !record->is_destroy ? record : nullptr;
}

// Walks the whole table and doesn't look at is_destroy, so the number can exceed what BoundObject
// would return.
std::size_t RecordManager::BoundCount() {
    RW_PATCH_STATIC(RecordManager, BoundCount);
    std::size_t n = 0;
    for (const engine::Ref<RecordObject>& entry : Recorder().dic_objects)
        if (entry) ++n;
    return n;
}

// Refers to the recorder's own string, which the next NewRecord empties; copy it to keep it.
const std::string& RecordManager::LastProblem() {
    RW_PATCH_STATIC(RecordManager, LastProblem);
    return Recorder().lastProblem;
}

void RecordManager::ReportOverflow(const std::string& reason) {
    RW_PATCH_STATIC(RecordManager, ReportOverflow, reason);
    RecorderState& s = Recorder();
    // Only the first reason is kept and logged, so a limit hit on every tick gives one message per
    // recording.
    if (!s.overflow.empty()) return;
    s.overflow = reason;
    P::LogError("replay recording: " + reason + "; the replay is incomplete");
}

// Lets callers learn during a battle that the replay will be incomplete; the recording itself is
// not stopped by it.
bool RecordManager::Overflowed() {
    RW_PATCH_STATIC(RecordManager, Overflowed);
    return !Recorder().overflow.empty();
}
