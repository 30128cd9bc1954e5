/*
 * Plays a recorded fight back by real time. StartReplay reads and prepares the data and enters the
 * scene; OnSceneLoaded sets up the view and calls DoReplay, which registers Update. Each Update
 * settles the open waits, then plays held events, due allocation tasks and due frames, sending
 * every event to a handler of a table or to the object with its index. The functions share one
 * State, reached through S(). A handler may restart or reset the playback, so Update and
 * PlayAllocTask check for that after running one.
 */
#include "replay/replay_manager.h"

#include <exception>
#include <map>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/world_canvas.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "battle/units/unit_messages.h"
#include "foundation/base/debug.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/update_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "replay/replay_data.h"
#include "replay/replay_file.h"
#include "replay/replay_manager_detail.h"
#include "replay/replay_manager_state.h"
#include "replay/replay_object.h"
#include "replay/replay_object_recyle.h"
#include "replay/replay_text.h"
#include "util/p.h"

namespace {

using replay_detail::Trace;

// Made in one place so that Regist and Unregist are given the same function.
Rw::Mono::UpdateManager::Action UpdateAction() {
    return Rw::Mono::UpdateManager::Action(&ReplayManager::Update);
}

void CloseLoadingScreen() {
    BattleLinks::UIControls().SceneLoadWindowCloseView({});
}

// The refusal of a start: trace, the scripts told, the loading screen closed.
bool Refuse(const char* text) {
    // The reason stays in counts until another refusal replaces it or the counts are cleared by an
    // accepted start or by Reset. The result is always false, so that StartReplay can return it
    // directly.
    replay_state::S().counts.refusal = text;
    Trace(text);
    UnitMessages::Fire(ReplayManager::kFailMessage);
    CloseLoadingScreen();
    return false;
}

// The entry used when no SceneEntry was set. Without a battle controller `loaded` is not called,
// so this path does not reach DoReplay.
void EnterByGameCtrl(const std::string& scene, std::function<void()> loaded) {
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) {
        P::LogError("replay: no battle controller to enter " + scene);
        CloseLoadingScreen();
        return;
    }
    ctrl->EnterReplay(scene, std::move(loaded));
}

// Null when the table or the index is missing. The returned pointer aims at one list but owns the
// whole table, so an object may go on using its keys after StartReplay has put new tables in
// place.
template <class K, class Table>
ReplayObject::KeyList<K> KeysOf(const std::shared_ptr<Table>& table, std::uint16_t index) {
    if (!table) return nullptr;
    const auto it = table->find(index);
    if (it == table->end()) return nullptr;
    return ReplayObject::KeyList<K>(table, &it->second);  // shares the table's life
}

}  // namespace

namespace replay_state {

IReplayObject* Entry::Get() const {
    if (recyle) return recyle.get();
    return object.Get();
}

State& S() {
    static NoDestructor<State> state;
    return state.get();
}

}  // namespace replay_state

using replay_state::S;

// A wait for index 7 ends once SetIndex has registered an object under 7. An entry whose object is
// gone answers null and does not end it.
bool ReplayManager::Waitable::End() const {
    return GetReplayObject(index) != nullptr;
}

ReplayManager::HandlerTable& ReplayManager::strategy() {
    // Runs before every access, so a caller need not fill the table first, even after Reset has
    // emptied it.
    RegistHandlers();
    return S().strategy;
}

ReplayManager::HandlerTable& ReplayManager::strategy_alloc() {
    RegistHandlers();
    return S().strategy_alloc;
}

bool ReplayManager::StartReplay(std::span<const std::uint8_t> bytes) {
    RW_PATCH_STATIC(ReplayManager, StartReplay, bytes);
    Rw::Tool::Debug::SetTag(0, true);
    auto& s = S();
    std::shared_ptr<ReplayData> read;
    // Damaged or oversized input surfaces as an exception and becomes a refusal. The result stays
    // in a local until it is accepted, so a refused start leaves a running playback's data alone.
    try {
        read = std::make_shared<ReplayData>(ReplayFile::ReadGzip(bytes, ReplayFile::MaxBytes()));
    } catch (const std::exception& e) {
        P::Log(std::string("replay: ") + e.what());
        return Refuse(kUnreadable);
    }
    // A replay without frames has nothing to start from: refused as unreadable.
    if (read->frames.empty()) return Refuse(kUnreadable);
    // The version must match exactly; a newer recording is refused just like an older one.
    if (read->version != ReplayVersion) return Refuse(kTooOld);
    // A playback still running points into the replay being replaced: it stops first.
    Rw::Mono::UpdateManager::Unregist(UpdateAction());
    s.playing = false;
    // This is a raw pointer into the old data's frames, so it is cleared before the next line lets
    // that data go.
    s.next_frame = nullptr;
    s.data = std::move(read);
    s.is_inited = false;
    s.task_alloc.clear();
    // New tables are made instead of clearing the old ones, because objects of the previous
    // playback may still share those through KeysOf.
    s.dic_postions = std::make_shared<ReplayPostionTable>();
    s.dic_rotations = std::make_shared<ReplayRotationTable>();
    s.dic_scales = std::make_shared<ReplayScaleTable>();
    // Keys and allocation tasks are gathered from all frames up front: SetIndex can then hand an
    // object its whole key list at once, and PlayAllocTask can go by time without looking at
    // frames.
    for (ReplayFrame& frame : s.data->frames) {
        frame.CombineEvent(0);
        frame.ProcesPostions(*s.dic_postions);
        frame.ProcesRotation(*s.dic_rotations);
        frame.ProcesScale(*s.dic_scales);
        frame.ProcesAlloc(s.task_alloc);
    }
    s.counts = {};
    // Tells a PlayAllocTask loop whose handler led here that its task list has been replaced.
    ++s.generation;
    ClearSlotHero();
    if (FightTeam* team = FightTeam::Instance()) team->ClearAllHero();
    // A local copy, so that the function being run survives if s.entry is replaced or cleared
    // meanwhile.
    const SceneEntry entry = s.entry ? s.entry : SceneEntry(&EnterByGameCtrl);
    entry(kReplayScene, [] { OnSceneLoaded(); });
    return true;
}

void ReplayManager::OnSceneLoaded() {
    RW_PATCH_STATIC(ReplayManager, OnSceneLoaded);
    BattleLinks::UIControls().BattleArrayWindowIsShowArrayView(false);
    if (WorldCanvas* canvas = WorldCanvas::Instance()) canvas->IsShowTextView(false);
    if (FightTeam* team = FightTeam::Instance()) team->ShowSlotSpeedUpEffect(false);
    IPresentationLinks& camera = BattleLinks::Presentation();
    camera.ClearCameraTarget();
    camera.InitCameraPos();
    camera.SwitchToFightView();
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->DelBoxAward();
    camera.AddWeatherEffect(true, true);
    UnitMessages::Fire("UpdateHeroSkillIcon");
    // Comes last, so that the view is set up before the clock starts and the first frame can play.
    DoReplay();
}

void ReplayManager::DoReplay() {
    RW_PATCH_STATIC(ReplayManager, DoReplay);
    auto& s = S();
    // The data can be gone by now if Reset ran between the start and the end of the scene load.
    if (!s.data || s.data->frames.empty()) return;
    Rw::Mono::UpdateManager::Regist(UpdateAction(), 0);
    s.playing = true;
    s.index_frame = 0;
    // -1 means that no frame has been played yet.
    s.playing_frame = -1;
    s.time = 0;
    s.wait_list.clear();
    s.wait_clock = 0;
    s.wait_events.clear();
    // Indexes are only meaningful within one replay, so entries of an earlier playback must not
    // receive the new one's events.
    s.dic_objects.clear();
    s.next_frame = &s.data->frames[0];
    // An earlier playback may have ended paused or with another time scale; this undoes both.
    Resume();
}

void ReplayManager::Update() {
    RW_PATCH_STATIC(ReplayManager, Update);
    auto& s = S();
    if (s.is_pause) return;
    // Waits time out on the playback's clock of real time, which stands while paused.
    s.wait_clock += engine::Time::UnscaledDeltaTime();
    // While an object is awaited only wait_clock moves. Three ticks of 0.02 s add 0.06 to it and
    // nothing to s.time, so no frame falls due in the meantime.
    if (IsWait()) return;
    // Events held back during the wait come from frames already taken, so they play before the
    // clock moves on to later ones.
    PlayWaitEvents();
    s.time += engine::Time::UnscaledDeltaTime();
    PlayAllocTask();
    // This clock follows the time scale, unlike s.time: at scale 2 a real tick of 0.02 s adds 0.04
    // here, while the frames keep to real time.
    s.update_time += engine::Time::DeltaTime();
    const std::shared_ptr<ReplayData> data = s.data;  // kept while the frames play
    if (!data) return;
    Rw::Tool::Debug::Log(
        [&s, &data] {
            return "Update Time=" + ReplayText::Num(s.time) + "," +
                   (s.next_frame ? ReplayText::Num(s.next_frame->time) : std::string()) + "," +
                   ReplayText::Num(data->time);
        },
        0);
    // One update may play several frames, and the comparison is strict: at time 1.0, frames at
    // 0.90 and 0.95 play, and one at exactly 1.0 waits for a later tick. IsWait is asked again
    // each round because a frame just played may have opened a wait.
    while (s.playing && s.next_frame && s.time > s.next_frame->time && !IsWait()) {
        // The next frame is worked out before this one plays, so a handler that calls HasNextFrame
        // gets the answer for what follows; during the last frame it is false.
        const ReplayFrame& taken = *s.next_frame;
        ++s.index_frame;
        if (s.index_frame < static_cast<std::int32_t>(data->frames.size())) {
            s.next_frame = &data->frames[static_cast<std::size_t>(s.index_frame)];
        } else {
            s.next_frame = nullptr;
            s.playing = false;
            Rw::Mono::UpdateManager::Unregist(UpdateAction());
        }
        ++s.counts.frames_played;
        s.playing_frame = taken.index;
        PlayFrame(taken);
        if (s.data != data) return;  // a new start or a reset from inside a handler
    }
    // Hidden objects, and those the frames showed during this pass, run no steps of their own this
    // frame: they keep to their keys all the same, so that an object is at its key when the clock
    // reaches it, whether it is shown then or later.
    for (auto& [index, entry] : s.dic_objects) {
        ReplayObject* o = entry.object.Get();
        engine::GameObject* go = o ? o->GetGameObject() : nullptr;
        if (go && (!go->ActiveInHierarchy() || o->ShownThisFrame())) o->CatchUp();
    }
}

// More than a query: it also removes waits that have ended or run out of time. A wait opened at
// 3.0 with a limit of 10 expires once the clock reaches 13.0. True as long as at least one wait
// remains.
bool ReplayManager::IsWait() {
    RW_PATCH_STATIC(ReplayManager, IsWait);
    auto& list = S().wait_list;
    const double now = S().wait_clock;
    const double limit = WaitTimeout();
    // Walking backwards lets an entry be erased without shifting those still to be visited. The
    // bound is tested again each round in case FileFailed changed the list.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        if (list[i].End()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (now - list[i].opened >= limit) {
            // Copied out first, because the entry is erased before the failure is reported.
            const std::uint16_t index = list[i].index;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            ++S().counts.waits_timed_out;
            FileFailed(index, {}, "wait timed out");
        }
    }
    return !list.empty();
}

void ReplayManager::PlayWaitEvents() {
    RW_PATCH_STATIC(ReplayManager, PlayWaitEvents);
    std::vector<std::shared_ptr<ReplayDataBase>> held;
    // The list is emptied before anything plays, so an event held back during the loop lands in a
    // fresh list instead of the one being walked.
    held.swap(S().wait_events);
    for (const auto& e : held) {
        // The cast also matches ReplayEvent, which is passed on under this base type; what is left
        // are object events.
        if (auto global = std::dynamic_pointer_cast<ReplayEventSingle>(e))
            PlayEvent(global, strategy());
        else if (const auto* object = dynamic_cast<const ReplayObjectEventBase*>(e.get()))
            PlayObjectEvent(*object);
    }
}

void ReplayManager::PlayAllocTask() {
    RW_PATCH_STATIC(ReplayManager, PlayAllocTask);
    auto& s = S();
    const std::uint64_t generation = s.generation;
    std::size_t i = 0;
    while (i < s.task_alloc.size()) {
        // Stops at the first task that is not due, which relies on the tasks being in order of
        // time.
        if (s.task_alloc[i].time > s.time) break;
        // Until is_inited is set only Init tasks run; other due tasks are stepped over and stay
        // listed. At time 5 with [other at 1, Init at 2, other at 9], the first is skipped, Init
        // is erased and played, and the loop stops at 9. The skipped task gets its chance in a
        // later update.
        if (s.task_alloc[i].type == AllocTask::Type::Init || s.is_inited) {
            // The event is copied and its task erased before it plays, so the handler may change
            // the list and the task cannot run twice.
            const std::shared_ptr<ReplayEvent> evt = s.task_alloc[i].evt;
            s.task_alloc.erase(s.task_alloc.begin() + static_cast<std::ptrdiff_t>(i));
            PlayEvent(evt, strategy_alloc());
            // After a restart or a reset the list belongs to another playback, so the loop must
            // not go on with it.
            if (s.generation != generation) return;
        } else {
            ++i;
        }
    }
}

void ReplayManager::PlayFrame(const ReplayFrame& frame) {
    RW_PATCH_STATIC(ReplayManager, PlayFrame, frame);
    auto& s = S();
    for (const auto& e : frame.combine_events) {
        if (!e) continue;
        if (auto global = std::dynamic_pointer_cast<ReplayEventSingle>(e)) {
            // These two kinds play even during a wait, since holding them back could hold back the
            // very object that is awaited. The wait is checked for each event, so one opened by
            // the first event of a frame already holds the rest.
            const bool load =
                global->evt == ReplayEventKind::AllocObject || global->evt == ReplayEventKind::LoadObject;
            if (load || !IsWait())
                PlayEvent(global, strategy());
            else
                s.wait_events.push_back(e);
        } else if (const auto* object = dynamic_cast<const ReplayObjectEventBase*>(e.get())) {
            if (!IsWait())
                PlayObjectEvent(*object);
            else
                s.wait_events.push_back(e);
        }
    }
}

void ReplayManager::PlayEvent(const std::shared_ptr<ReplayEventSingle>& evt, const HandlerTable& table) {
    RW_PATCH_STATIC(ReplayManager, PlayEvent, evt, table);
    if (!evt) return;
    const auto it = table.find(evt->evt);
    // A kind without a handler is skipped silently.
    if (it == table.end() || !it->second) return;
    // A handler that throws is logged and costs only its own event; the rest of the frame still
    // plays.
    try {
        it->second(evt);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

void ReplayManager::PlayObjectEvent(const ReplayObjectEventBase& evt) {
    RW_PATCH_STATIC(ReplayManager, PlayObjectEvent, evt);
    auto& s = S();
    const auto it = s.dic_objects.find(evt.index);
    // An event for an index that was never registered is dropped with a log line, not held for
    // later.
    if (it == s.dic_objects.end()) {
        Rw::Tool::Debug::Log(
            [&s, &evt] {
                return "ReplayManager PlayObjectEvent Fail=" + std::to_string(s.index_frame) + "," +
                       evt.ToString();
            },
            0);
        return;
    }
    if (IReplayObject* object = it->second.Get()) {
        try {
            object->Excute(evt);
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    }
}

ReplayManager::Waitable& ReplayManager::CreateWaitable(std::shared_ptr<ReplayDataBase> data) {
    RW_PATCH_STATIC(ReplayManager, CreateWaitable, data);
    auto& list = S().wait_list;
    // The index starts at 0 and is for the caller to fill in through the returned reference. That
    // reference points into a vector, so it must be used before the list changes again. The
    // opening time comes from wait_clock, so a pause does not use up the timeout.
    list.push_back(Waitable{0, std::move(data), S().wait_clock});
    return list.back();
}

void ReplayManager::Pause() {
    RW_PATCH_STATIC(ReplayManager, Pause);
    // Both steps are needed: the scale stops what runs on scaled time, while the flag stops
    // Update, whose main clocks use unscaled time and would run on.
    engine::Time::SetTimeScale(0.0f);
    S().is_pause = true;
}

void ReplayManager::Resume() {
    RW_PATCH_STATIC(ReplayManager, Resume);
    engine::Time::SetTimeScale(1.0f);
    S().is_pause = false;
}

void ReplayManager::Exit() {
    RW_PATCH_STATIC(ReplayManager, Exit);
    auto& s = S();
    std::vector<engine::Ref<ReplayObject>> objects;
    for (const auto& [index, entry] : s.dic_objects)
        if (!entry.recyle && entry.object) objects.push_back(entry.object);
    // Each reference is resolved only at its turn, since ending one object may have destroyed
    // another.
    for (const auto& object : objects)
        if (ReplayObject* o = object.Get()) o->CallDestroyEnd();
    s.dic_objects.clear();
    s.playing = false;
    Rw::Mono::UpdateManager::Unregist(UpdateAction());
}

void ReplayManager::ClearSlotHero() {
    RW_PATCH_STATIC(ReplayManager, ClearSlotHero);
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    // The smaller size keeps i valid for both lists.
    const std::size_t n = std::min(team->slotPos.size(), team->slotTemplate.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<GridTemplate>& grid = team->slotTemplate[i];
        if (!grid) continue;
        if (engine::GameObject* go = grid->gameObject.Get()) go->SetActive(false);
        engine::Transform* model = grid->modelTran.Get();
        if (!model) continue;
        // Goes backwards because each removal shrinks the list. If handling child 2 of 3 takes two
        // children away, one is left, so c = 1 is skipped and c = 0 is still handled.
        for (int c = model->ChildCount() - 1; c >= 0; --c) {
            if (c >= model->ChildCount()) continue;
            engine::GameObject* child = model->GetChild(c)->GetGameObject();
            // Heroes go through Recycle instead of being destroyed; other children are destroyed
            // at once, so the count falls while the loop runs.
            if (Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(child))
                hero->Recycle();
            else
                engine::Object::DestroyImmediate(child);
        }
    }
}

IReplayObject* ReplayManager::GetReplayObject(std::uint16_t index) {
    RW_PATCH_STATIC(ReplayManager, GetReplayObject, index);
    const auto& table = S().dic_objects;
    const auto it = table.find(index);
    return it == table.end() ? nullptr : it->second.Get();
}

void ReplayManager::SetIndex(ReplayObject& object, std::uint16_t index, const std::string& asset) {
    RW_PATCH_STATIC(ReplayManager, SetIndex, object, index, asset);
    auto& s = S();
    // Read before the next line overwrites it, because the check below compares the old index with
    // the new one.
    const std::uint16_t old = object.GetIndex();
    object.SetIndex(index, asset);
    auto& entry = s.dic_objects[index];
    entry.recyle.reset();
    entry.object = &object;
    ++s.counts.objects;
    const std::string values =
        std::to_string(index) + "," + std::to_string(object.GetIndex()) + "," + std::to_string(old);
    Trace("ReplayManager SetIndex=" + values);
    // Moving an object from index 5 to 8 is traced, but the new index stands. Coming from 0, or
    // getting the same index again, leaves no trace.
    if (old != 0 && old != index) Trace("ReplayManager OldIndexError=" + values);
    // Keys are set only when the replay has some for this index; otherwise the object's setter is
    // not called.
    if (auto keys = KeysOf<ReplayPostion>(s.dic_postions, index)) object.SetPostions(std::move(keys));
    if (auto keys = KeysOf<ReplayRotation>(s.dic_rotations, index)) object.SetRotations(std::move(keys));
    if (auto keys = KeysOf<ReplayScale>(s.dic_scales, index)) object.SetScales(std::move(keys));
}

void ReplayManager::RecyleObject(const ReplayObject& object) {
    RW_PATCH_STATIC(ReplayManager, RecyleObject, object);
    // The index is the key, so this must run while the object still carries it.
    auto& entry = S().dic_objects[object.GetIndex()];
    entry.object = nullptr;
    entry.recyle =
        std::make_unique<ReplayObjectRecyle>(object.GetIndex(), object.GetAsset(), object.GetLifeTime());
}

float ReplayManager::time() {
    return S().time;
}

float ReplayManager::update_time() {
    return S().update_time;
}

const ReplayData* ReplayManager::data() {
    // Null before the first accepted start. The raw pointer does not keep the data alive, so it
    // must not be held across a new start or a Reset.
    return S().data.get();
}

bool ReplayManager::is_inited() {
    return S().is_inited;
}

bool ReplayManager::is_pause() {
    return S().is_pause;
}

std::int32_t ReplayManager::index_frame() {
    return S().index_frame;
}

std::int32_t ReplayManager::PlayingFrame() {
    return S().playing_frame;
}

bool ReplayManager::HasNextFrame() {
    return S().next_frame != nullptr;
}

std::size_t ReplayManager::WaitCount() {
    return S().wait_list.size();
}

std::size_t ReplayManager::HeldEvents() {
    return S().wait_events.size();
}

const std::vector<ReplayManager::AllocTask>& ReplayManager::task_alloc() {
    return S().task_alloc;
}

const ReplayManager::Counts& ReplayManager::counts() {
    return S().counts;
}

double ReplayManager::WaitTimeout() {
    RW_PATCH_STATIC(ReplayManager, WaitTimeout);
    // Looked up on each IsWait call, so the limit is not fixed when a wait opens.
    return engine::PositiveNumberSetting<double>(kWaitTimeoutSetting, kDefaultWaitTimeout);
}

void ReplayManager::SetSceneEntry(SceneEntry entry) {
    RW_PATCH_STATIC(ReplayManager, SetSceneEntry, entry);
    S().entry = std::move(entry);
}

void ReplayManager::SetCameraTargetSink(CameraTargetSink sink) {
    RW_PATCH_STATIC(ReplayManager, SetCameraTargetSink, sink);
    S().camera_sink = std::move(sink);
}

void ReplayManager::AddCameraTarget(std::shared_ptr<ICameraTarget> target) {
    RW_PATCH_STATIC(ReplayManager, AddCameraTarget, target);
    if (!target) return;
    auto& s = S();
    // Every target is kept, with or without a sink. A sink set later is not told about targets
    // already listed.
    s.camera_targets.push_back(target);
    if (s.camera_sink) s.camera_sink(*target);
}

const std::vector<std::shared_ptr<ICameraTarget>>& ReplayManager::camera_targets() {
    return S().camera_targets;
}

void ReplayManager::Reset() {
    RW_PATCH_STATIC(ReplayManager, Reset);
    // Taken off the update list before the state is cleared, so that no tick runs on the emptied
    // state.
    Rw::Mono::UpdateManager::Unregist(UpdateAction());
    auto& s = S();
    s.wait_list.clear();
    s.wait_clock = 0;
    s.wait_events.clear();
    // Unlike Exit, this drops the entries without calling CallDestroyEnd on their objects.
    s.dic_objects.clear();
    s.data.reset();
    s.next_frame = nullptr;
    s.index_frame = 0;
    s.playing_frame = -1;
    s.time = 0;
    s.update_time = 0;
    s.is_inited = false;
    s.is_pause = false;
    s.dic_postions.reset();
    s.dic_rotations.reset();
    s.dic_scales.reset();
    s.task_alloc.clear();
    s.counts = {};
    s.playing = false;
    s.entry = {};
    s.camera_sink = {};
    s.camera_targets.clear();
    s.handlers = false;  // tests may have replaced handlers
    s.strategy.clear();
    s.strategy_alloc.clear();
    // Increased instead of set back to zero, so that a running PlayAllocTask cannot find the
    // number it remembered.
    ++s.generation;
}
