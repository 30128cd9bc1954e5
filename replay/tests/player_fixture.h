/*
 * Runs the replay player in a test without a real battle or scene. A test describes frames as
 * times with events, Start serializes them and hands the bytes to ReplayManager, and Frames
 * advances the engine. Results are read back from the Lua message log, the UI calls, the requested
 * scenes and the captured log lines. SetUp and TearDown install and clear state shared by the
 * process, so their order matters.
 */
#pragma once
// The replay player over a fixed-step engine (0.2 s frames), the scripts' message handler
// recording every message, a UI seam whose base records its calls, and a scene entry that the
// test controls. Replays are built in code as frames of events.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/i_ui_controls_links.h"
#include "foundation/base/debug.h"
#include "foundation/serialize/value.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "replay/record_key.h"
#include "replay/replay_data.h"
#include "replay/replay_event.h"
#include "replay/replay_file.h"
#include "replay/replay_manager.h"
#include "replay/replay_object.h"
#include "replay/replay_object_event.h"
#include "replay/replay_startup.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"

namespace replay_test {

// Stands in for the scripts' message manager and logs each message twice. Firing "A" with 3 and
// "x" adds "A,3" to fired and "A,integer:3,string:x" to typed; Fired and Typed join the messages
// with "|". The args must be a table, as its length is taken. There is no AddListener here, so
// MessageTap::Start answers false against this table.
inline constexpr const char* kMessageEntry = R"(
MessageManager = { fired = {}, typed = {} }
function MessageManager.FireMessage(id, args)
  local parts, typed = { id }, { id }
  for i = 1, #args do
    local a = args[i]
    parts[#parts + 1] = tostring(a)
    local t = math.type(a) or type(a)
    if t == "userdata" or t == "table" then typed[#typed + 1] = t
    else typed[#typed + 1] = t .. ":" .. tostring(a) end
  end
  MessageManager.fired[#MessageManager.fired + 1] = table.concat(parts, ",")
  MessageManager.typed[#MessageManager.typed + 1] = table.concat(typed, ",")
end
function MessageManager.CRegisterMessage(id, func) end
function MessageManager.CUnRegisterMessage(id, func) end
function Fired() return table.concat(MessageManager.fired, "|") end
function Typed() return table.concat(MessageManager.typed, "|") end
function ClearFired() MessageManager.fired = {}; MessageManager.typed = {} end
)";

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;
using Kind = ReplayEventKind;
using ObjectKind = ReplayObjectEventKind;

// Every line of the tagged debug log and the engine's errors while it lives.
class LineCapture {
public:
    // The listener captures this object's address, so a LineCapture must stay in place until its
    // destructor removes the listener.
    LineCapture() {
        m_id = engine::LogSink::AddListener(
            engine::Unowned([this](const engine::LogMessage& m) { lines.emplace_back(m.text); }));
    }
    ~LineCapture() { engine::LogSink::RemoveListener(m_id); }
    // Counts lines that contain the part, not occurrences: a line holding it twice counts once.
    std::size_t Count(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;

private:
    std::uint64_t m_id = 0;
};

struct PlayerTest : ::testing::Test {
    static constexpr double kDt = 0.2;
    engine::test::ScratchDir dir;
    std::optional<engine::Player> player;
    std::shared_ptr<IUIControlsLinks> ui = std::make_shared<IUIControlsLinks>();
    std::vector<std::string> scenes;
    // When set, the scene entry stores its completion callback in loaded instead of calling it,
    // and the test calls loaded to finish the scene load when it chooses.
    bool deferLoad = false;
    std::function<void()> loaded;
    std::optional<LineCapture> lines;

    void SetUp() override {
        engine::Application::SetDataPath((dir / "data").string());
        engine::Application::SetPersistentDataPath((dir / "persistent").string());
        engine::Player::Settings settings;
        settings.fixedDeltaTime = kDt;
        settings.maximumDeltaTime = 1.0;
        player.emplace(settings);
        // Environment setups are registered for the process, so the static makes this happen once
        // however many tests run. The chunk goes into package.preload, where require looks before
        // it searches for files, and it must be registered before ZluaMgr's Init below.
        static const bool entry = [] {
            ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                env.DoString(
                    std::string("package.preload['Common/entry'] = function() ") + kMessageEntry + " end",
                    "replay test entry");
            });
            return true;
        }();
        (void)entry;
        GameEntry::EnsureUpdateRunner();
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
        ReplayStartup::Startup();
        ZluaMgr::Instance().Init();
        RecordKey::LoadKeysText("");
        BattleLinks::SetUIControls(ui);
        ReplayManager::Reset();
        // Records each requested scene and, unless deferred, reports it as loaded at once, inside
        // the call.
        ReplayManager::SetSceneEntry([this](const std::string& scene, std::function<void()> done) {
            scenes.push_back(scene);
            if (deferLoad)
                loaded = std::move(done);
            else
                done();
        });
        // Started last, so lines logged during the setup are not counted by the tests.
        lines.emplace();
    }
    // The capture ends first, keeping teardown output out of it. The engine player goes last,
    // after the replay state, the UI links and the resource have been cleared.
    void TearDown() override {
        lines.reset();
        ReplayObject::strategy().clear();
        ReplayManager::Reset();
        ReplayStartup::Reset();
        BattleLinks::SetUIControls(nullptr);
        GameEntry::SetResource(nullptr);
        player.reset();
    }

    std::string Fired() {
        // DoString returns a list of results; the script returns one string, which is empty when
        // nothing was fired.
        return ZluaMgr::Instance().LuaEnv()->DoString("return Fired()", "fired")[0].As<std::string>();
    }
    // The messages since the last clear with the type of each argument ("integer:3", "float:1.0",
    // "boolean:true", "string:x"; tables and userdata by their type alone).
    std::string Typed() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return Typed()", "typed")[0].As<std::string>();
    }
    void ClearFired() { ZluaMgr::Instance().LuaEnv()->DoString("ClearFired()", "clear"); }
    // Needs the whole recorded call to match, not just a part of it.
    bool HasUi(const std::string& call) const {
        for (const auto& c : ui->Calls())
            if (c == call) return true;
        return false;
    }
    void Frames(int n) { player->RunFrames(n); }

    // A replay of the frames (time, events in recorded order).
    struct FrameSpec {
        float time;
        std::vector<std::shared_ptr<ReplayDataBase>> events;
    };
    // Numbers the frames from 0 in the order given and stores the total: frames at 0.0 and 0.4 get
    // indices 0 and 1, and count becomes 2. The index is 16 bits wide, so a list must stay below
    // 65536 frames. Times are taken as given and not sorted.
    static ReplayData Replay(const std::vector<FrameSpec>& frames, const std::string& version = "v3") {
        ReplayData d(version, "0", "g", 1, "2026-12-28 10:00:00", "Map11");
        std::uint16_t i = 0;
        for (const FrameSpec& f : frames) {
            ReplayFrame frame(i++, f.time);
            for (const auto& e : f.events)
                frame.AddEvent(e);
            d.frames.push_back(std::move(frame));
        }
        d.count = i;
        return d;
    }
    // Passes through the gzip file form, so the tests using it exercise reading as well as
    // playing. The result is StartReplay's own answer.
    bool Start(const std::vector<FrameSpec>& frames) {
        return ReplayManager::StartReplay(ReplayFile::WriteGzip(Replay(frames)));
    }

    static std::shared_ptr<ReplayDataBase> Event(Kind kind, ValueList ps) {
        return ReplayEvent::Create(kind, std::move(ps));
    }
    static std::shared_ptr<ReplayDataBase> Single(Kind kind) { return ReplayEventSingle::Create(kind); }
    // The index given here is the one later object events must use to reach this object.
    static std::shared_ptr<ReplayDataBase> NewObject(std::uint16_t index) {
        return Event(Kind::NewGameObject, {Value::From(index), Value::From(RecordKey::GetValue("stay"))});
    }
    static std::shared_ptr<ReplayDataBase> ObjectEvent(std::uint16_t index, ObjectKind kind) {
        return ReplayObjectEventSingle::Create(index, kind);
    }
};

}  // namespace replay_test
