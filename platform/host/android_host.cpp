/*
 * Plays the Java side of an Android app in process: callers offer classes and methods, script
 * answers and permissions, then read back what was called. Call checks a call against the offered
 * signatures, records it and answers it from a handler, a scripted answer or a default. Proxy
 * calls run on the host's own thread, one at a time in the order sent; SendMessage posts to the
 * main thread instead. m_mutex guards the offers, scripts and records, m_queueMutex the proxy
 * queue with m_busy and m_stopping; no function here holds both.
 */
#include "platform/host/android_host.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <stdexcept>

#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/receivers.h"

namespace engine {
namespace {

// Read by the host thread's proxies too.
std::atomic<AndroidHost*> s_current{nullptr};

// One key form for answers and handlers; it leaves out argument kinds, so overloads of a method
// share them.
std::string Key(const std::string& className, const std::string& method) {
    return className + "." + method;
}

// Used when nothing is scripted, so an offered method can be called without further set-up: a Text
// method gives an empty string, an Int32 one 0.
HostResult DefaultResult(HostResultKind kind) {
    switch (kind) {
        case HostResultKind::Text:
            return std::string();
        case HostResultKind::Bool:
            return false;
        case HostResultKind::Int32:
            return std::int32_t{0};
        case HostResultKind::None:
            break;
    }
    return std::monostate{};
}

}  // namespace

std::string HostSignature(const std::vector<HostArgKind>& args, HostResultKind result) {
    // Both tables are indexed by enum value, so their order must follow HostArgKind and
    // HostResultKind. Argument values 0 and 1 with result value 0 give "(Ljava/lang/String;I)V".
    static constexpr const char* kArgs[] = {
        "Ljava/lang/String;", "I", "Z", "Landroid/app/Activity;", "Ljava/lang/Object;", "Ljava/lang/Object;",
        "[Ljava/lang/String;"};
    static constexpr const char* kResults[] = {"V", "Ljava/lang/String;", "Z", "I"};
    std::string out = "(";
    for (HostArgKind kind : args)
        out += kArgs[static_cast<int>(kind)];
    return out + ")" + kResults[static_cast<int>(result)];
}

AndroidHost::AndroidHost() {
    // Checked before the thread starts: a constructor that throws with m_thread running would
    // destroy a joinable std::thread, which ends the program.
    if (s_current) throw std::logic_error("engine::AndroidHost: another host is running");
    // Creates the activity class with no methods, so a call on it before any offer fails as a
    // missing method, not a missing class.
    m_classes[std::string(kActivityClass)];
    m_thread = std::thread([this] { RunHostThread(); });
    s_current = this;
}

AndroidHost::~AndroidHost() {
    {
        std::lock_guard lock(m_queueMutex);
        m_stopping = true;
    }
    m_queueChanged.notify_all();
    // Waits until the queued proxy calls have run; s_current is cleared after, as those calls may
    // still ask for the current host.
    m_thread.join();
    s_current = nullptr;
}

AndroidHost* AndroidHost::Current() {
    return s_current;
}

void AndroidHost::Offer(const std::string& className, const std::string& method,
                        std::vector<HostArgKind> args, HostResultKind result) {
    std::lock_guard lock(m_mutex);
    std::vector<Method>& methods = m_classes[className];
    // Only an identical signature is dropped; another argument list or result kind is kept as an
    // overload.
    for (const Method& m : methods)
        if (m.name == method && m.args == args && m.result == result) return;
    methods.push_back(Method{method, std::move(args), result});
}

void AndroidHost::OfferOnActivity(const std::string& method, std::vector<HostArgKind> args,
                                  HostResultKind result) {
    Offer(std::string(kActivityClass), method, std::move(args), result);
}

void AndroidHost::SetAnswer(const std::string& className, const std::string& method, HostResult answer) {
    if (KindOf(answer) == HostResultKind::None)
        throw std::invalid_argument("engine::AndroidHost: an answer needs a value");
    std::lock_guard lock(m_mutex);
    std::vector<HostResult>& answers = m_answers[Key(className, method)];
    // One answer is kept per result type: a new Bool answer replaces the earlier Bool and leaves a
    // Text one for the same key.
    std::erase_if(answers, [&](const HostResult& a) { return a.index() == answer.index(); });
    answers.push_back(std::move(answer));
}

void AndroidHost::SetHandler(const std::string& className, const std::string& method, Handler handler) {
    std::lock_guard lock(m_mutex);
    // An empty handler removes the entry, and calls go back to the scripted answer or the default.
    if (handler)
        m_handlers[Key(className, method)] = std::move(handler);
    else
        m_handlers.erase(Key(className, method));
}

void AndroidHost::SetCallObserver(CallObserver observer) {
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

std::vector<HostCall> AndroidHost::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<HostCall> AndroidHost::CallsOf(const std::string& className, const std::string& method) const {
    std::lock_guard lock(m_mutex);
    std::vector<HostCall> out;
    for (const HostCall& call : m_calls)
        if (call.className == className && call.method == method) out.push_back(call);
    return out;
}

void AndroidHost::ClearCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

int AndroidHost::ActivityReads() const {
    std::lock_guard lock(m_mutex);
    return m_activityReads;
}

std::vector<std::string> AndroidHost::PermissionRequests() const {
    std::lock_guard lock(m_mutex);
    return m_permissionRequests;
}

int AndroidHost::CrashHandlerEnables() const {
    std::lock_guard lock(m_mutex);
    return m_crashEnables;
}

std::shared_ptr<JavaObject> AndroidHost::NewObject(const std::string& className, std::vector<HostArg> args) {
    std::lock_guard lock(m_mutex);
    if (m_classes.find(className) == m_classes.end())
        throw HostError("java.lang.ClassNotFoundException: " + className);
    auto made = std::make_shared<JavaObject>(className, std::move(args));
    // The host keeps a share, so Objects still lists it after the caller lets go.
    m_objects.push_back(made);
    return made;
}

std::vector<std::shared_ptr<JavaObject>> AndroidHost::Objects() const {
    std::lock_guard lock(m_mutex);
    return m_objects;
}

std::vector<std::shared_ptr<JavaProxy>> AndroidHost::Proxies() const {
    std::lock_guard lock(m_mutex);
    return m_proxies;
}

void AndroidHost::SetPermission(const std::string& permission, bool granted) {
    std::lock_guard lock(m_mutex);
    if (granted)
        m_granted.insert(permission);
    else
        m_granted.erase(permission);
}

// Decides what a later RequestPermission does; the current grant stays as it is until then.
void AndroidHost::SetPermissionAnswer(const std::string& permission, bool grant) {
    std::lock_guard lock(m_mutex);
    m_permissionAnswers[permission] = grant;
}

void AndroidHost::SendMessage(std::string objectName, std::string method, std::string text) {
    // The object is looked up when the posted call runs, so what counts is the scene at that time.
    MainThread::Post(engine::Unowned(
        [objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
            GameObject* target = GameObject::Find(objectName);
            if (!target) {
                Debug::LogWarning("host message " + method + ": no scene object named " + objectName);
                return;
            }
            bool taken = false;
            detail::SendToReceivers<IHostMessageReceiver>(target, [&](IHostMessageReceiver& receiver) {
                // The receiver is called first: with taken on the left, || would skip the
                // receivers after the first that accepts.
                taken = receiver.OnHostMessage(method, text) || taken;
            });
            if (!taken) Debug::LogWarning("host message " + method + ": " + objectName + " has no receiver");
        }));
}

void AndroidHost::SendToProxy(std::shared_ptr<JavaProxy> proxy, std::string method,
                              std::vector<HostValue> args) {
    if (!proxy) throw std::invalid_argument("engine::AndroidHost::SendToProxy: no proxy");
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.push_back(ProxyCall{std::move(proxy), std::move(method), std::move(args)});
    }
    // All are woken because the host thread and WaitProxyIdle wait on the same condition; a single
    // wake could reach the wrong one.
    m_queueChanged.notify_all();
}

void AndroidHost::WaitProxyIdle() {
    std::unique_lock lock(m_queueMutex);
    // m_busy covers the last call, which has left the queue but is still running. From within a
    // proxy call this would wait for itself.
    m_queueChanged.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void AndroidHost::RunHostThread() {
    std::unique_lock lock(m_queueMutex);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping, and every call sent ran
        ProxyCall call = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        // Unlocked while the proxy runs, so it can queue further calls with SendToProxy.
        lock.unlock();
        try {
            call.proxy->Invoke(call.method, call.args);
        } catch (...) {
            // A Java exception thrown back into the host: the host logs it and goes on.
            Debug::LogException(std::current_exception());
        }
        lock.lock();
        m_busy = false;
        m_queueChanged.notify_all();
    }
}

HostResult AndroidHost::Call(const std::string& className, const std::string& method,
                             std::vector<HostArg> args, HostResultKind result, bool onActivity) {
    HostCall call{className, method, {}, result, std::move(args), onActivity};
    for (const HostArg& arg : call.args)
        call.argKinds.push_back(KindOf(arg));
    Handler handler;
    CallObserver observer;
    std::optional<HostResult> answer;
    {
        std::lock_guard lock(m_mutex);
        auto cls = m_classes.find(className);
        if (cls == m_classes.end()) throw HostError("java.lang.ClassNotFoundException: " + className);
        bool found = false;
        for (const Method& m : cls->second)
            found = found || (m.name == method && m.args == call.argKinds && m.result == result);
        if (!found)
            throw HostError("java.lang.NoSuchMethodError: " + className + "." + method +
                            HostSignature(call.argKinds, result));
        // Recorded after the checks and before the handler, so refused calls are absent and a call
        // whose handler throws is present.
        m_calls.push_back(call);
        // A proxy is listed once by identity, however many calls pass it; null ones are skipped.
        for (const HostArg& arg : call.args)
            if (const auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&arg))
                if (*proxy && std::find(m_proxies.begin(), m_proxies.end(), *proxy) == m_proxies.end())
                    m_proxies.push_back(*proxy);
        observer = m_observer;
        if (auto h = m_handlers.find(Key(className, method)); h != m_handlers.end()) handler = h->second;
        if (!handler) {
            // A scripted answer counts only when its kind fits: with just a Bool answer set, an
            // Int32 call still gives 0.
            answer = DefaultResult(result);
            if (auto a = m_answers.find(Key(className, method)); a != m_answers.end())
                for (const HostResult& scripted : a->second)
                    if (KindOf(scripted) == result) answer = scripted;
        }
    }
    // Outside the lock: an observer or handler may call back into the host.
    if (observer) observer(call);
    // Set exactly when there is no handler, so the handler called below is never empty.
    if (answer) return *std::move(answer);
    HostResult handled = handler(call);
    if (KindOf(handled) != result)
        throw HostError("host answer of " + className + "." + method + " has the wrong kind");
    return handled;
}

const HostActivity* AndroidHost::ReadCurrentActivity() {
    std::lock_guard lock(m_mutex);
    ++m_activityReads;
    // Points at a member, so it holds for the host's life.
    return &m_activity;
}

bool AndroidHost::HasPermission(const std::string& permission) const {
    std::lock_guard lock(m_mutex);
    return m_granted.contains(permission);
}

void AndroidHost::RequestPermission(const std::string& permission) {
    std::lock_guard lock(m_mutex);
    m_permissionRequests.push_back(permission);
    auto answer = m_permissionAnswers.find(permission);
    // With no answer set, the request is recorded and the grant is unchanged.
    if (answer == m_permissionAnswers.end()) return;
    if (answer->second)
        m_granted.insert(permission);
    else
        m_granted.erase(permission);
}

void AndroidHost::EnableCrashHandler() {
    std::lock_guard lock(m_mutex);
    ++m_crashEnables;
}

namespace android {

AndroidHost& detail::Host() {
    AndroidHost* host = AndroidHost::Current();
    if (!host) throw HostError("no Android host is running");
    return *host;
}

const HostActivity* CurrentActivity() {
    return detail::Host().ReadCurrentActivity();
}
bool HasUserAuthorizedPermission(const std::string& permission) {
    return detail::Host().HasPermission(permission);
}
void RequestUserPermission(const std::string& permission) {
    detail::Host().RequestPermission(permission);
}
void EnableCrashReportHandler() {
    detail::Host().EnableCrashHandler();
}

}  // namespace android
}  // namespace engine
