#pragma once
// The Android host application, stood in for on this machine. Game code reaches it through the
// engine's Android interface (namespace android below): synchronous static calls by class and
// method name, instance calls on the current activity, runtime permissions and the crash-report
// hook. The host's owner (a test, the headless client) declares what the host offers, scripts its
// answers, reads the record of served calls, and sends callbacks: a message to a named scene
// object, run on the main thread in a frame, or a proxy call from the host's own thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/host/host_value.h"
#include "platform/host/java_proxy.h"
#include "platform/host/voice_sdk.h"

namespace engine {

// The Android activity that hosts the engine.
class HostActivity {
public:
    explicit HostActivity(std::string className) : m_className(std::move(className)) {}
    const std::string& ClassName() const { return m_className; }

private:
    std::string m_className;
};

// A component takes host messages sent to its scene object by also deriving from this.
class IHostMessageReceiver {
public:
    virtual ~IHostMessageReceiver() = default;
    // Returns whether it has an operation of that name.
    virtual bool OnHostMessage(const std::string& method, const std::string& text) = 0;
};

class AndroidHost {
public:
    static constexpr std::string_view kActivityClass = "HostActivity";
    static constexpr std::string_view kRecordAudio = "android.permission.RECORD_AUDIO";

    using Handler = std::function<HostResult(const HostCall& call)>;
    using CallObserver = std::function<void(const HostCall& call)>;

    // Throws std::logic_error while another host lives.
    AndroidHost();
    // Stops the host thread after the proxy calls queued so far.
    ~AndroidHost();
    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    static AndroidHost* Current();

    // --- what the host offers
    // A static method with exactly these kinds (overloads differ by kinds, the result included).
    void Offer(const std::string& className, const std::string& method, std::vector<HostArgKind> args,
               HostResultKind result);
    // An instance method of the current activity.
    void OfferOnActivity(const std::string& method, std::vector<HostArgKind> args, HostResultKind result);
    // The answer of every overload of className.method whose result kind is the answer's; the
    // default is the empty text, false or 0.
    void SetAnswer(const std::string& className, const std::string& method, HostResult answer);
    // Answers every call of className.method; its result must have the call's kind. A HostError it
    // throws reaches the caller as the host's exception.
    void SetHandler(const std::string& className, const std::string& method, Handler handler);

    // --- what was asked of it
    // Told of each served call before it is answered (the headless client logs them).
    void SetCallObserver(CallObserver observer);
    std::vector<HostCall> Calls() const;
    // The calls of className.method (any overload), in order.
    std::vector<HostCall> CallsOf(const std::string& className, const std::string& method) const;
    void ClearCalls();
    int ActivityReads() const;
    std::vector<std::string> PermissionRequests() const;
    int CrashHandlerEnables() const;
    // Proxies the host was handed in served calls, in the order first handed; it keeps them alive.
    std::vector<std::shared_ptr<JavaProxy>> Proxies() const;
    // A Java object of an offered class, made with the constructor's arguments and recorded
    // (HostError for a class not offered); every one made, in order.
    std::shared_ptr<JavaObject> NewObject(const std::string& className, std::vector<HostArg> args);
    std::vector<std::shared_ptr<JavaObject>> Objects() const;

    // --- the device's state
    void SetPermission(const std::string& permission, bool granted);
    // What the user answers when asked for a permission; unset, the dialog stays open (no change).
    void SetPermissionAnswer(const std::string& permission, bool grant);

    // --- callbacks
    // Thread-safe. Delivered on the main thread during the next frame to the receivers on the
    // first active scene object of that name; an unknown object or operation is logged.
    void SendMessage(std::string objectName, std::string method, std::string text);
    // Thread-safe. The host thread calls proxy->Invoke(method, args), in the order sent.
    void SendToProxy(std::shared_ptr<JavaProxy> proxy, std::string method, std::vector<HostValue> args);
    // Blocks until the host thread ran every proxy call sent so far.
    void WaitProxyIdle();
    std::thread::id HostThreadId() const { return m_thread.get_id(); }

    // The voice SDK's side of the device; main thread only.
    VoiceSdkRecord& Voice() { return m_voice; }

    // --- served to the engine's Android interface
    HostResult Call(const std::string& className, const std::string& method, std::vector<HostArg> args,
                    HostResultKind result, bool onActivity);
    const HostActivity* ReadCurrentActivity();
    bool HasPermission(const std::string& permission) const;
    void RequestPermission(const std::string& permission);
    void EnableCrashHandler();

private:
    struct Method {
        std::string name;
        std::vector<HostArgKind> args;
        HostResultKind result;
    };
    struct ProxyCall {
        std::shared_ptr<JavaProxy> proxy;
        std::string method;
        std::vector<HostValue> args;
    };

    HostResult Answer(const HostCall& call);
    void RunHostThread();

    HostActivity m_activity{std::string(kActivityClass)};
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<Method>, std::less<>> m_classes;  // by class name
    CallObserver m_observer;
    std::map<std::string, Handler> m_handlers;                 // by "class.method"
    std::map<std::string, std::vector<HostResult>> m_answers;  // by "class.method"
    std::vector<HostCall> m_calls;
    std::vector<std::shared_ptr<JavaProxy>> m_proxies;
    std::vector<std::shared_ptr<JavaObject>> m_objects;
    std::set<std::string> m_granted;
    std::map<std::string, bool> m_permissionAnswers;
    std::vector<std::string> m_permissionRequests;
    int m_activityReads = 0;
    int m_crashEnables = 0;
    VoiceSdkRecord m_voice;

    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<ProxyCall> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

// The engine's Android interface. Each throws HostError when no host runs or the host cannot
// serve the call.
namespace android {

namespace detail {
template <class T>
HostArg ToArg(T&& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>)
        return HostArg(std::in_place_index<2>, value);
    else if constexpr (std::is_same_v<V, std::int32_t>)
        return HostArg(std::in_place_index<1>, value);
    else if constexpr (std::is_convertible_v<T, const HostActivity*>)
        return HostArg(std::in_place_index<3>, static_cast<const HostActivity*>(value));
    else if constexpr (std::is_convertible_v<T, std::string_view>)
        return HostArg(std::in_place_index<0>, std::string(std::string_view(value)));
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
        return HostArg(std::in_place_index<6>,
                       std::optional<std::vector<std::string>>(std::forward<T>(value)));
    else
        return HostArg(std::forward<T>(value));
}

template <class R>
constexpr HostResultKind ResultKindOf() {
    if constexpr (std::is_void_v<R>)
        return HostResultKind::None;
    else if constexpr (std::is_same_v<R, std::string>)
        return HostResultKind::Text;
    else if constexpr (std::is_same_v<R, bool>)
        return HostResultKind::Bool;
    else {
        static_assert(std::is_same_v<R, std::int32_t>, "host results are none, text, bool or int32");
        return HostResultKind::Int32;
    }
}

AndroidHost& Host();

template <class R>
R Invoke(const std::string& className, const std::string& method, std::vector<HostArg> args,
         bool onActivity) {
    HostResult result = Host().Call(className, method, std::move(args), ResultKindOf<R>(), onActivity);
    if constexpr (!std::is_void_v<R>) return std::get<R>(std::move(result));
}
}  // namespace detail

// A static method of className with the kinds of R and args (std::string, std::int32_t, bool,
// const HostActivity*, std::shared_ptr<JavaProxy>, std::shared_ptr<JavaObject>, a text array as
// std::vector<std::string> or std::optional of one).
template <class R = void, class... Args>
R CallStatic(const std::string& className, const std::string& method, Args&&... args) {
    std::vector<HostArg> list;
    (list.push_back(detail::ToArg(std::forward<Args>(args))), ...);
    return detail::Invoke<R>(className, method, std::move(list), false);
}

// An instance method of the current activity.
template <class R = void, class... Args>
R CallActivity(const std::string& method, Args&&... args) {
    std::vector<HostArg> list;
    (list.push_back(detail::ToArg(std::forward<Args>(args))), ...);
    return detail::Invoke<R>(std::string(AndroidHost::kActivityClass), method, std::move(list), true);
}

// A Java object of className made with these arguments (the kinds of CallStatic).
template <class... Args>
std::shared_ptr<JavaObject> NewObject(const std::string& className, Args&&... args) {
    std::vector<HostArg> list;
    (list.push_back(detail::ToArg(std::forward<Args>(args))), ...);
    return detail::Host().NewObject(className, std::move(list));
}

// The static field of the engine's player class that holds the activity.
const HostActivity* CurrentActivity();
bool HasUserAuthorizedPermission(const std::string& permission);
// Asks the user and returns at once.
void RequestUserPermission(const std::string& permission);
// The crash-report SDK's handler of uncaught exceptions.
void EnableCrashReportHandler();

}  // namespace android
}  // namespace engine
