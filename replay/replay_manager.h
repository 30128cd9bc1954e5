#pragma once
// The replay player: reads a replay file, builds the timed key lists and the pre-load tasks,
// enters the replay scene and plays the recorded frames on its own real-time clock. Objects the
// recording made are loaded or taken from the pool ahead of their frame; playback holds while one
// it needs has not arrived. Every wait ends: when its object arrives, at once when its load
// fails, or after replay.waitTimeoutSeconds of real time of playback (a pause does not count); a
// wait that ends without its object files a placeholder under the index, so later events of that
// index are logged and dropped.
// All static; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class ICameraTarget;
class IReplayObject;
class RecordObjectPath;
class ReplayData;
class ReplayDataBase;
class ReplayEvent;
class ReplayEventSingle;
class ReplayFrame;
class ReplayObject;
class ReplayObjectEventBase;
enum class ReplayEventKind : std::int32_t;
namespace engine {
class Transform;
}

class ReplayManager {
public:
    // One pre-load task: an AllocObject or LoadObject event played ahead of its frame.
    struct AllocTask {
        enum class Type : std::int32_t { Init = 0, Running = 1 };
        float time = 0;                    // frame time - 1.0
        std::shared_ptr<ReplayEvent> evt;  // shared with the frame that holds it
        Type type = Type::Init;
    };
    // One open wait for an object index.
    struct Waitable {
        std::uint16_t index = 0;
        std::shared_ptr<ReplayDataBase> data;
        double opened = 0;  // the playback's wait clock when the wait was opened
        void SetWaitforIndex(std::uint16_t i) { index = i; }
        // The table holds an entry for the index.
        bool End() const;
    };
    using Handler = std::function<void(const std::shared_ptr<ReplayEventSingle>&)>;
    using HandlerTable = std::unordered_map<ReplayEventKind, Handler>;
    using Progress = std::function<void(float progress, bool isFail)>;
    // Enters the replay scene and calls `loaded` once it is there (GameCtrl.EnterReplay unless
    // replaced).
    using SceneEntry = std::function<void(const std::string& scene, std::function<void()> loaded)>;
    // What one playback did, for the headless player's summary.
    struct Counts {
        std::int32_t frames_played = 0;
        std::int32_t objects = 0;
        std::int32_t waits_timed_out = 0;
        std::int32_t game_over = 0;
        std::string refusal;  // the trace text of the last refused start
    };

    // The only replay version the player accepts; written into new recordings.
    static constexpr const char* ReplayVersion = "v3";
    static constexpr const char* kResourceVersionFile = "resource_version";
    static constexpr const char* kReplayScene = "Map11";
    static constexpr const char* kCacheObject = "CacheObject";
    static constexpr float kPreLoadLead = 1.0f;
    static constexpr float kEndDelay = 3.0f;
    static constexpr const char* kWaitTimeoutSetting = "replay.waitTimeoutSeconds";
    static constexpr double kDefaultWaitTimeout = 10.0;
    static constexpr const char* kUnreadable = "录像文件无法读取";
    static constexpr const char* kTooOld = "录像文件版本过低";
    static constexpr const char* kFailMessage = "OnRePlayFailByVersion";

    // The resource version written into new recordings: the text of the packaged file
    // "resource_version" in the read-only resource folder, read once (a local read); "0" while
    // there is no resource component or the file is missing.
    static const std::string& ReplayVersion2();
    // Forgets the version read (tests, or a new resource component).
    static void ResetReplayVersion2();

    // --- the replay folder (replay_manager_files.cpp)
    static void DeleteReplayDirectory();
    static bool IsReplayExsit(const std::string& url);
    // The persistent data folder + "/Replay/" + the last segment of the url's path (no query or
    // fragment); empty when that name is empty, "." or "..".
    static std::string UrlToLocal(const std::string& url);
    static void DownloadRequest(const std::string& url, const Progress& progress);
    // Shows the loading screen and starts the local file, or closes the screen when there is none.
    static void Request(const std::string& url);

    // --- playback
    // Refused (trace, "OnRePlayFailByVersion", loading screen closed, false): bytes that do not
    // read as a replay, a replay without frames, a version other than "v3".
    static bool StartReplay(std::span<const std::uint8_t> bytes);
    static void Pause();
    static void Resume();
    // Ends every played-back object and stops the per-frame update; the time scale stays.
    static void Exit();
    // Files the placeholder of an ended object under its index.
    static void RecyleObject(const ReplayObject& object);
    static IReplayObject* GetReplayObject(std::uint16_t index);
    static float time();
    static float update_time();

    // --- the steps, in the order playback uses them
    static void OnSceneLoaded();
    static void DoReplay();
    static void Update();
    static bool IsWait();
    static void PlayWaitEvents();
    static void PlayAllocTask();
    static void PlayFrame(const ReplayFrame& frame);
    static void PlayEvent(const std::shared_ptr<ReplayEventSingle>& evt, const HandlerTable& table);
    static void PlayObjectEvent(const ReplayObjectEventBase& evt);
    static Waitable& CreateWaitable(std::shared_ptr<ReplayDataBase> data);
    static void SetIndex(ReplayObject& object, std::uint16_t index, const std::string& asset);
    static engine::Transform* FindChild(const RecordObjectPath& path, engine::Transform* from);
    static bool TryRecyle(const ReplayEventSingle& evt);
    static void ClearSlotHero();

    static HandlerTable& strategy();
    static HandlerTable& strategy_alloc();

    // --- read-outs
    static const ReplayData* data();
    static bool is_inited();
    static bool is_pause();
    static std::int32_t index_frame();
    // The stored index of the frame played last (-1 before the first).
    static std::int32_t PlayingFrame();
    static bool HasNextFrame();
    static std::size_t WaitCount();
    static std::size_t HeldEvents();
    static const std::vector<AllocTask>& task_alloc();
    static const Counts& counts();
    // The real-time limit of a wait (the setting, else 10 s).
    static double WaitTimeout();

    static void SetSceneEntry(SceneEntry entry);
    // MainCamera.AddTarget of the battle camera for a played-back object (set by the client that
    // owns the camera; none: the target is only kept). The player keeps every target it made
    // until the next start or reset, so the camera never follows a freed one.
    using CameraTargetSink = std::function<void(ICameraTarget& target)>;
    static void SetCameraTargetSink(CameraTargetSink sink);
    static void AddCameraTarget(std::shared_ptr<ICameraTarget> target);
    static const std::vector<std::shared_ptr<ICameraTarget>>& camera_targets();
    // Everything back to its start (tests): unregistered, tables empty, the default scene entry.
    static void Reset();

private:
    static void FileFailed(std::uint16_t index, const std::string& asset, const char* why);
    static void RegistHandlers();
};
