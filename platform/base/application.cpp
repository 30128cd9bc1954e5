/*
 * Keeps the process-wide application state behind static accessors. The four folders share one
 * mutex and go through Read and Write: Write just stores a path, and the next Read resolves it,
 * creates the folder and remembers the result. The platform, frame rate, network, focus and pause
 * values are separate atomics that need no lock. Low-memory listeners live in an event of their
 * own, which Reset leaves alone.
 */
#include "platform/base/application.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/base/event.h"
#include "platform/base/settings.h"

namespace engine {
namespace {

// One of the application's folders: set or defaulted, made absolute and created on first read.
struct Folder {
    // Used while path is empty. Reset clears path but not this, so the default can be worked out
    // again.
    const char* defaultRelative;
    std::string path;  // empty until first read or set
    // True once path holds the absolute form and creating the folder has been tried. Write sets it
    // back to false.
    bool ready = false;
};

// The mutex guards path and ready of the four folders. The atomics are independent of it and of
// each other, so two of them read in a row need not belong to the same moment.
struct AppState {
    std::mutex mutex;
    Folder persistent{"run/persistent"};
    Folder streaming{"run/streaming"};
    Folder data{"run/data"};
    Folder cache{"run/cache"};
    std::atomic<RuntimePlatform> platform{RuntimePlatform::LinuxPlayer};
    std::atomic<int> targetFrameRate{-1};
    std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    std::atomic<bool> focused{true};
    std::atomic<bool> paused{false};
};

// Built on first use, which C++ makes thread-safe, so the state is also ready for calls made while
// other statics are being initialised.
AppState& App() {
    static AppState state;
    return state;
}

Event<>& LowMemory() {
    static Event<> event;
    return event;
}

// Returns the folder's absolute path, doing the work on the first read after a set or reset. The
// resolved text replaces path, so a later change of the current directory does not move a folder
// already read. The lock is held throughout, so two threads reading at once do not both resolve
// it.
std::string Read(Folder& folder) {
    auto& state = App();
    std::lock_guard lock(state.mutex);
    if (!folder.ready) {
        std::error_code ec;
        std::filesystem::path path = folder.path.empty()
                                         ? std::filesystem::current_path(ec) / folder.defaultRelative
                                         : std::filesystem::path(folder.path);
        // With the current directory at /srv, a path of "run/../save/" becomes "/srv/save/" here,
        // and the loop below cuts it to "/srv/save".
        path = std::filesystem::absolute(path, ec).lexically_normal();
        std::string text = path.generic_string();
        // The size check keeps a root path of "/" from becoming empty.
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();  // no trailing slash
        folder.path = std::move(text);
        std::filesystem::create_directories(folder.path, ec);
        if (ec) {
            LogSink::Write(LogLevel::Error, "Application",
                           "cannot create folder " + folder.path + ": " + ec.message());
        }
        // Set even when the folder could not be created: the error is logged once rather than on
        // each read, and callers still get the path. Setting the path again leads to a new try.
        folder.ready = true;
    }
    // The return value is copied before the lock is released, so a Write on another thread cannot
    // change it under the caller.
    return folder.path;
}

// Touches no disk. A relative path is therefore resolved against the current directory of the next
// Read, not of this call, and an empty path brings back the default.
void Write(Folder& folder, std::string_view path) {
    auto& state = App();
    std::lock_guard lock(state.mutex);
    folder.path = std::string(path);
    folder.ready = false;
}

}  // namespace

std::string Application::PersistentDataPath() {
    return Read(App().persistent);
}
void Application::SetPersistentDataPath(std::string_view path) {
    Write(App().persistent, path);
}
std::string Application::StreamingAssetsPath() {
    return Read(App().streaming);
}
void Application::SetStreamingAssetsPath(std::string_view path) {
    Write(App().streaming, path);
}
std::string Application::DataPath() {
    return Read(App().data);
}
void Application::SetDataPath(std::string_view path) {
    Write(App().data, path);
}
std::string Application::TemporaryCachePath() {
    return Read(App().cache);
}
void Application::SetTemporaryCachePath(std::string_view path) {
    Write(App().cache, path);
}

RuntimePlatform Application::Platform() {
    return App().platform.load();
}
void Application::SetPlatform(RuntimePlatform platform) {
    App().platform = platform;
}

bool Application::IsMobilePlatform() {
    const auto p = Platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::IsEditor() {
    const auto p = Platform();
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor ||
           p == RuntimePlatform::OSXEditor;
}

// Nothing is cached here: each call asks Settings again, as Identifier does.
std::string Application::Version() {
    return Settings::Get("app.version", "1.0.0");
}
std::string Application::Identifier() {
    return Settings::Get("app.identifier", "com.example.gamecore");
}

int Application::TargetFrameRate() {
    return App().targetFrameRate.load();
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    App().targetFrameRate = framesPerSecond;
}

NetworkReachability Application::InternetReachability() {
    return App().reachability.load();
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    App().reachability = reachability;
}

bool Application::IsFocused() {
    return App().focused.load();
}
void Application::SetFocusState(bool focused) {
    App().focused = focused;
}
bool Application::IsPaused() {
    return App().paused.load();
}
void Application::SetPauseState(bool paused) {
    App().paused = paused;
}

std::uint64_t Application::AddLowMemoryListener(Deferred<void()> listener) {
    return LowMemory().AddListener(std::move(listener));
}

void Application::RemoveLowMemoryListener(std::uint64_t id) {
    LowMemory().RemoveListener(id);
}

void Application::NotifyLowMemory() {
    LowMemory().Invoke();
}

void Application::Reset() {
    auto& state = App();
    {
        // The lock covers the folders alone; the atomics below are stored one by one after it is
        // released. Folders already on disk are not removed.
        std::lock_guard lock(state.mutex);
        for (Folder* folder : {&state.persistent, &state.streaming, &state.data, &state.cache}) {
            folder->path.clear();
            folder->ready = false;
        }
    }
    state.platform = RuntimePlatform::LinuxPlayer;
    state.targetFrameRate = -1;
    state.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    state.focused = true;
    state.paused = false;
}

// The names are string literals, so the returned view stays valid for the whole run.
std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
    }
    // Reached for a value outside the enumerators, such as one cast from an integer.
    return "LinuxPlayer";
}

}  // namespace engine
