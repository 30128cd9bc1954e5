/*
 * Fills a ReplayTrace from either side of a comparison. Messages travel from a Lua listener
 * through a global delegate into the trace, while poses come from the saved keys on the live side
 * and from transforms on the playback side. Both sides write the same packed integers, so equal
 * poses give equal text. On the live side, KeepRecordedMessages has to run after the battle's
 * messages were heard, because it filters only what the trace already holds. On the playback side,
 * PoseProbe carries its progress from one Sample call to the next.
 */
#include "replay/replay_trace_capture.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/i_character.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "replay/record_byte.h"
#include "replay/record_object.h"
#include "replay/replay_data.h"
#include "replay/replay_event.h"
#include "replay/replay_global_events.h"
#include "replay/replay_manager.h"
#include "replay/replay_object.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace ReplayTraceCapture {

namespace {

// These globals are shared by the C++ side and the Lua chunks: Start sets the sink and the model
// helper, the chunk sets the listeners, and Stop clears all three.
constexpr const char* kSinkGlobal = "ReplayTraceSink";
constexpr const char* kListenersGlobal = "ReplayTraceListeners";
constexpr const char* kModelOfGlobal = "ReplayTraceModelOf";

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The input must be finite and fit
// 32 bits.
std::int32_t Round(float v) {
    return static_cast<std::int32_t>(std::lround(v));
}

// Looks only at direct children of each spawn root and skips inactive ones; the predicate decides
// which component marks a unit. A missing singleton or root counts as 0.
template <class Recorded>
Shown CountUnder(const Recorded& recorded) {
    Shown shown;
    const auto count = [&recorded](engine::Transform* root) {
        std::int32_t n = 0;
        if (!root) return n;
        for (int i = 0; i < root->ChildCount(); ++i) {
            engine::GameObject* child = root->GetChild(i)->GetGameObject();
            if (child && child->ActiveInHierarchy() && recorded(*child)) ++n;
        }
        return n;
    };
    const FightTeam* team = FightTeam::Instance();
    const GameCtrl* ctrl = GameCtrl::Instance();
    shown.own = count(team ? team->playerSpawn.Get() : nullptr);
    shown.enemy = count(ctrl ? ctrl->enemySpawn.Get() : nullptr);
    return shown;
}

// Gives null for a missing or disposed environment, so callers need a single test before running
// script code.
lua::LuaEnv* Env() {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    return env && !env->IsDisposed() ? env : nullptr;
}

}  // namespace

const std::vector<std::string>& MessageNames() {
    // The team skill's note reaches the live scripts as a call of their battle window, not as a
    // message: only its playback sends one, so the two sides cannot compare it.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = ReplayGlobalEvents::MessageNames();
        std::erase(all, std::string("UpdateTeamSkillRelaseCount"));
        return all;
    }();
    return names;
}

// The tap holds the one lasting strong reference and the Lua-held callback a weak one, so the
// callback may outlive the tap. The trace is not owned and must live until Stop.
struct MessageTap::Sink {
    ReplayTrace* trace = nullptr;
    FrameOf frameOf;
};

MessageTap::~MessageTap() {
    Stop();
}

bool MessageTap::Start(ReplayTrace& trace, FrameOf frameOf) {
    // Removes the listeners of an earlier Start first; otherwise each message would be heard
    // twice.
    Stop();
    lua::LuaEnv* env = Env();
    if (!env) return false;
    m_sink = std::make_shared<Sink>(Sink{&trace, std::move(frameOf)});
    // Once Stop has reset m_sink, a late call from the scripts fails to lock and does nothing.
    std::weak_ptr<Sink> weak = m_sink;
    env->SetGlobal(kSinkGlobal, Delegate<void(std::string, std::string)>::FromCallable(
                                    [weak](std::string id, std::string args) {
                                        auto sink = weak.lock();
                                        if (!sink || !sink->trace) return;
                                        // Without a frame function everything lands on frame 0; a
                                        // negative answer drops the message.
                                        const std::int32_t frame = sink->frameOf ? sink->frameOf() : 0;
                                        if (frame >= 0) sink->trace->AddMessage(frame, id, args);
                                    }));
    // A unit reaches the scripts as the battle's unit interface, whose members they do not see.
    env->SetGlobal(kModelOfGlobal, Delegate<std::int32_t(ICharacter*)>::FromCallable([](ICharacter* unit) {
                       return unit ? unit->ModelId() : std::int32_t{0};
                   }));
    // The list ends in a comma, which a Lua table constructor accepts.
    std::string names;
    for (const std::string& n : MessageNames())
        names += "\"" + n + "\",";
    // Each argument as the scripts see it: its math.type or type, and its text for plain values.
    // A unit stands as its model id, the value a recording keeps of it. "RefreshGodHeroActive"
    // compares its first three: the HP, maximum HP and morale after them are optional in its
    // recording and stand-ins in its playback.
    const std::string chunk = std::string(R"(
if not (MessageManager and MessageManager.AddListener) then return false end
local sink = )") + kSinkGlobal +
                              R"(
local model_of_unit = )" + kModelOfGlobal +
                              R"(
local counted = { RefreshGodHeroActive = 3 }
local function model_of(a)
  local ok, m = pcall(function() return a.modelId end)
  if ok and math.type(m) == "integer" then return m end
  ok, m = pcall(model_of_unit, a)
  if ok and math.type(m) == "integer" then return m end
end
local listeners = {}
for _, id in ipairs({)" + names +
                              R"(}) do
  local fn = function(args)
    local parts = {}
    local n = #(args or {})
    if counted[id] and counted[id] < n then n = counted[id] end
    for i = 1, n do
      local a = args[i]
      local t = math.type(a) or type(a)
      local m = t == "userdata" and model_of(a) or nil
      if m then parts[i] = "integer:" .. m
      elseif t == "table" or t == "userdata" or t == "function" then parts[i] = t
      else parts[i] = t .. ":" .. tostring(a) end
    end
    sink(id, table.concat(parts, ","))
  end
  MessageManager.AddListener(id, fn)
  listeners[#listeners + 1] = { id, fn }
end
)" + kListenersGlobal + R"( = listeners
return true
)";
    try {
        const auto result = env->DoString(chunk, "replay trace");
        m_listening = !result.empty() && result[0].As<bool>();
    } catch (const std::exception& e) {
        P::LogException(e);
        m_listening = false;
    }
    return m_listening;
}

// Can be called repeatedly or without a Start. The environment is fetched again because it may
// have been disposed since; then only the C++ side is dropped. Script errors are caught and logged
// because the destructor also runs this, and an exception leaving it would end the program.
void MessageTap::Stop() {
    if (m_sink) {
        if (lua::LuaEnv* env = Env()) {
            try {
                // The "or {}" covers a Start whose chunk returned before it set the listeners
                // global.
                env->DoString(std::string("for _, l in ipairs(") + kListenersGlobal +
                                  " or {}) do MessageManager.RemoveListener(l[1], l[2]) end " +
                                  kListenersGlobal + " = nil " + kSinkGlobal + " = nil " + kModelOfGlobal +
                                  " = nil",
                              "replay trace stop");
            } catch (const std::exception& e) {
                P::LogException(e);
            }
        }
    }
    m_listening = false;
    m_sink.reset();
}

Shown ShownRecorded() {
    return CountUnder([](engine::GameObject& go) { return go.GetComponent<RecordObject>() != nullptr; });
}

Shown ShownReplayed() {
    return CountUnder([](engine::GameObject& go) {
        const ReplayObject* o = go.GetComponent<ReplayObject>();
        return o && !o->is_destroy();
    });
}

// For example 1.5, -2.0, 3.25 packs to 300, -20, 650.
std::vector<std::int32_t> PackPostion(float x, float y, float z) {
    return {Round(x * RecordByte::Short_Mul), Round(y * RecordByte::Byte_Mul),
            Round(z * RecordByte::Short_Mul)};
}

std::vector<std::int32_t> PackRotation(float x, float y, float z, float w) {
    return {Round(x * 125.0f), Round(y * 125.0f), Round(z * 125.0f), Round(w * 125.0f)};
}

std::vector<std::int32_t> PackScale(float x, float y, float z) {
    return {Round(x * 25.0f), Round(y * 25.0f), Round(z * 25.0f)};
}

// Position and scale keys are already in trace units and are copied as they are. Rotations are
// rebuilt first: a key of 0, 62, 0, 131 has a length of about 145, not the 125 of a unit rotation,
// so its raw numbers would not match those packed from a transform.
void AddKeptKeys(ReplayTrace& trace, const ReplayData& data) {
    for (const ReplayFrame& f : data.frames) {
        for (const RecordPostion& k : f.postions)
            trace.AddPose(f.index, k.index, 'p', {k.x, k.y, k.z});
        for (const RecordRotation& k : f.rotations) {
            // The rotation the playback holds at the key: the unit rotation of what it reads back.
            const engine::Quaternion q = ReplayObject::HeldRotation(k.rotation());
            trace.AddPose(f.index, k.index, 'r', PackRotation(q.x, q.y, q.z, q.w));
        }
        for (const RecordScale& k : f.scales)
            trace.AddPose(f.index, k.index, 's', {k.x, k.y, k.z});
    }
}

// Works as a budget per frame and message name: with two events recorded in a frame and three
// messages heard, the first two stay and the third goes.
void KeepRecordedMessages(ReplayTrace& trace, const ReplayData& data) {
    // Per frame, per message: how many of its events the recording holds.
    std::map<std::pair<std::int32_t, std::string>, std::int32_t> recorded;
    const auto count = [&recorded](std::int32_t frame, const std::shared_ptr<ReplayEventSingle>& e) {
        // Null events and kinds without a message are skipped; kinds that share a message add to
        // one count.
        if (const char* message = e ? ReplayGlobalEvents::MessageOf(e->evt) : nullptr)
            ++recorded[{frame, message}];
    };
    for (const ReplayFrame& f : data.frames) {
        for (const auto& e : f.events)
            count(f.index, e);
        for (const auto& e : f.events_single)
            count(f.index, e);
    }
    trace.KeepMessages([&recorded](const ReplayTrace::Entry& e) {
        // "message <name>(...)"
        const std::size_t open = e.text.find('(');
        // 8 is the length of "message ". In "message Foo(integer:1)" the parenthesis is at 11, so
        // 3 characters are taken: "Foo".
        const std::string name = e.text.substr(8, open == std::string::npos ? std::string::npos : open - 8);
        const auto it = recorded.find({e.frame, name});
        if (it == recorded.end() || it->second == 0) return false;
        // Spending the count here relies on KeepMessages asking in comparison order, so the
        // earliest messages are the ones kept.
        --it->second;
        return true;
    });
}

PoseProbe::PoseProbe(const ReplayData& data) {
    for (std::size_t p = 0; p < data.frames.size(); ++p) {
        const ReplayFrame& f = data.frames[p];
        // The place in the file is kept beside the frame's own index: the place is compared with
        // the number of frames played, the index labels the trace entry.
        const auto position = static_cast<std::int32_t>(p);
        for (const RecordPostion& k : f.postions)
            m_keys.push_back({f.time, f.index, position, k.index, 'p'});
        for (const RecordRotation& k : f.rotations)
            m_keys.push_back({f.time, f.index, position, k.index, 'r'});
        for (const RecordScale& k : f.scales)
            m_keys.push_back({f.time, f.index, position, k.index, 's'});
        // Only the first frame with an End event sets the end.
        if (m_endPosition < 0)
            for (const auto& e : f.events_single)
                if (e && e->evt == ReplayEventKind::End) {
                    m_endFrame = f.index;
                    m_endPosition = position;
                }
    }
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    m_done.assign(m_keys.size(), false);
}

// Walks the keys that are due at the current clock and writes one entry for each, now or in a
// later call if its object is still awaited.
void PoseProbe::Sample(ReplayTrace& trace) {
    const float now = ReplayManager::time();
    const std::int32_t played = ReplayManager::counts().frames_played;
    for (std::size_t i = m_first; i < m_keys.size() && m_keys[i].time <= now; ++i) {
        if (m_done[i]) continue;
        const Key& k = m_keys[i];
        // An object of another type becomes null here and is treated like an absent one.
        auto* object = dynamic_cast<ReplayObject*>(ReplayManager::GetReplayObject(k.index));
        engine::Transform* t = object && !object->is_destroy() ? object->transform() : nullptr;
        // With 3 frames played, places 0 to 2 are done, so a key at place 3 waits; at 4 played it
        // is settled as missing.
        if (!t && played <= k.position) continue;  // its frame may still bring the object
        m_done[i] = true;
        if (!t) {
            // Entries carry the key's frame, not the current one, so a late sample still lines up
            // with the live side.
            trace.AddMissingPose(k.frame, k.index, k.part);
        } else if (k.part == 'p') {
            const engine::Vector3 v = t->Position();
            trace.AddPose(k.frame, k.index, k.part, PackPostion(v.x, v.y, v.z));
        } else if (k.part == 'r') {
            const engine::Quaternion q = t->Rotation();
            trace.AddPose(k.frame, k.index, k.part, PackRotation(q.x, q.y, q.z, q.w));
        } else {
            const engine::Vector3 v = t->LocalScale();
            trace.AddPose(k.frame, k.index, k.part, PackScale(v.x, v.y, v.z));
        }
    }
    // Only the finished run at the front is skipped. A waiting key holds m_first back while later
    // keys may be done, which is why the loop above tests m_done.
    while (m_first < m_keys.size() && m_done[m_first])
        ++m_first;
    // Without an End event m_endPosition stays -1 and no end entry is written.
    if (!m_endCounted && m_endPosition >= 0 && played > m_endPosition) {
        m_endCounted = true;
        const Shown shown = ShownReplayed();
        trace.AddEnd(m_endFrame, shown.own, shown.enemy);
    }
}

}  // namespace ReplayTraceCapture
