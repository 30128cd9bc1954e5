#pragma once
// The running application as the engine reports it: its folders, the platform it runs on, its
// version and identity, and the focus and pause state the player delivers. Thread-safe.
//
// Folders default to "./run/persistent", "./run/streaming", "./run/data" and "./run/cache" of the
// current directory (made absolute when first read) and are created when first read after being set.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/deferred.h"

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    WebGLPlayer,
    LinuxEditor,
    WindowsEditor,
    OSXEditor,
};

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Application {
public:
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string_view path);
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string_view path);
    static std::string DataPath();
    static void SetDataPath(std::string_view path);
    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(std::string_view path);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsMobilePlatform();  // Android, IPhonePlayer
    static bool IsEditor();          // the *Editor platforms

    static std::string Version();     // setting "app.version", default "1.0.0"
    static std::string Identifier();  // setting "app.identifier", default "com.example.gamecore"

    // -1 (the default) means the platform's own rate.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // State only; the player calls the setters and delivers the notices to the behaviours.
    static bool IsFocused();
    static void SetFocusState(bool focused);
    static bool IsPaused();
    static void SetPauseState(bool paused);

    // The engine's low-memory notice. Listeners run in the order added, on the thread that calls
    // NotifyLowMemory (the main thread); one that throws is logged and the others still run. The
    // id (never 0) removes the listener; an empty listener is not added.
    static std::uint64_t AddLowMemoryListener(Deferred<void()> listener);
    static void RemoveLowMemoryListener(std::uint64_t id);
    // The platform reports that memory runs low (a test or the host does).
    static void NotifyLowMemory();

    // Back to every default (tests). Low-memory listeners stay: their owners remove them.
    static void Reset();
};

std::string_view RuntimePlatformName(RuntimePlatform platform);

}  // namespace engine
