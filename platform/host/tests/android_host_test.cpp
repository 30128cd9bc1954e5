// The host stand-in: calls looked up and recorded with their exact kinds, missing classes and
// methods, scripted answers, both callback paths, permissions and the voice SDK.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/host/host.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using K = HostArgKind;
using R = HostResultKind;

// The expected error text of the unknown-method case spells this name out again, so a change here
// has to be made there too.
const std::string kBridge = "bridge.VexaBridgingJava";

// GoogleTest builds a new fixture for each test, so no test sees another's offers, answers or
// recorded calls. The android functions find this host without being handed it, and its
// constructor throws while another host lives, so a test that needs no host uses plain TEST
// instead.
class AndroidHostTest : public ::testing::Test {
protected:
    AndroidHost host;
};

// Makes six calls whose kinds come from the C++ types of the arguments and the template result,
// then compares the host's record with a table in call order.
TEST_F(AndroidHostTest, CallsAreRecordedWithTheirExactKinds) {
    host.Offer(kBridge, "setClipBoard", {K::Text}, R::None);
    host.Offer("union.UnionApplication", "getUpid", {K::Activity}, R::Text);
    host.Offer(kBridge, "ShowVibrator", {K::Int32}, R::None);
    host.Offer(kBridge, "CheckPermissionNotification", {K::Text}, R::Bool);
    host.Offer(kBridge, "Mixed", {K::Text, K::Int32, K::Bool}, R::Int32);
    host.OfferOnActivity("HideSplash", {}, R::None);

    // The observer keeps a reference to this local and stays installed, while the host outlives
    // the test body, so no call may be served after the body ends.
    std::vector<std::string> observed;
    host.SetCallObserver(
        [&](const HostCall& call) { observed.push_back(call.className + "." + call.method); });

    const HostActivity* activity = android::CurrentActivity();
    // With no template argument the result is void and its kind None. A string literal converts to
    // std::string_view, so it is passed as Text.
    android::CallStatic(kBridge, "setClipBoard", "copied");
    EXPECT_EQ(android::CallStatic<std::string>("union.UnionApplication", "getUpid", activity), "");
    android::CallStatic(kBridge, "ShowVibrator", std::int32_t{3});
    EXPECT_FALSE(android::CallStatic<bool>(kBridge, "CheckPermissionNotification", std::string("{}")));
    // ToArg compares exact types, so true stays a Bool and 7 an Int32 although C++ converts freely
    // between them. The 0 is the default answer, as none was set.
    EXPECT_EQ(android::CallStatic<std::int32_t>(kBridge, "Mixed", "a", 7, true), 0);
    android::CallActivity("HideSplash");

    const std::vector<HostCall> calls = host.Calls();
    // Fatal on a mismatch because the loop runs to calls.size() and indexes the six-row table with
    // it; a seventh call would read past the table's end.
    ASSERT_EQ(calls.size(), 6u);
    struct Expected {
        std::string className, method;
        std::vector<K> args;
        R result;
        bool onActivity;
    };
    const Expected expected[] = {
        {kBridge, "setClipBoard", {K::Text}, R::None, false},
        {"union.UnionApplication", "getUpid", {K::Activity}, R::Text, false},
        {kBridge, "ShowVibrator", {K::Int32}, R::None, false},
        {kBridge, "CheckPermissionNotification", {K::Text}, R::Bool, false},
        {kBridge, "Mixed", {K::Text, K::Int32, K::Bool}, R::Int32, false},
        {std::string(AndroidHost::kActivityClass), "HideSplash", {}, R::None, true},
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i].method);
        EXPECT_EQ(calls[i].className, expected[i].className);
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].argKinds, expected[i].args);
        EXPECT_EQ(calls[i].resultKind, expected[i].result);
        EXPECT_EQ(calls[i].onActivity, expected[i].onActivity);
    }
    // std::get throws if the variant holds another alternative, so these lines check the stored
    // type as well as the value.
    EXPECT_EQ(std::get<std::string>(calls[0].args[0]), "copied");
    EXPECT_EQ(std::get<const HostActivity*>(calls[1].args[0]), activity);
    EXPECT_EQ(std::get<std::int32_t>(calls[2].args[0]), 3);
    EXPECT_EQ(std::get<bool>(calls[4].args[2]), true);
    // Only the explicit CurrentActivity call counts as a read; CallActivity, made later, leaves
    // the count at 1.
    EXPECT_EQ(host.ActivityReads(), 1);
    ASSERT_EQ(observed.size(), 6u);
    EXPECT_EQ(observed[0], kBridge + ".setClipBoard");
    EXPECT_EQ(observed[5], "HostActivity.HideSplash");
}

TEST_F(AndroidHostTest, MissingClassOrSignatureIsAnErrorAndNotRecorded) {
    host.Offer(kBridge, "testLog", {K::Text}, R::None);
    // The call is stored as a callable so that it runs inside the loop's try block, and message
    // need only be a part of the error text.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // The error names the signature that was asked for, not the one on offer. Passing 1 to testLog
    // asks for (I)V, while the host offers (Ljava/lang/String;)V; a different result kind alone is
    // enough to miss.
    const Case cases[] = {
        {"unknown class", [] { android::CallStatic("bridge.Nope", "testLog", "x"); },
         "ClassNotFoundException: bridge.Nope"},
        {"unknown method", [] { android::CallStatic(kBridge, "nope"); },
         "NoSuchMethodError: bridge.VexaBridgingJava.nope()V"},
        {"other argument kind", [] { android::CallStatic(kBridge, "testLog", 1); }, "testLog(I)V"},
        {"other result kind", [] { android::CallStatic<std::string>(kBridge, "testLog", "x"); },
         "testLog(Ljava/lang/String;)Ljava/lang/String;"},
        {"missing argument", [] { android::CallStatic(kBridge, "testLog"); }, "testLog()V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            // ADD_FAILURE does not throw or return, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const HostError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    // Has to come before the overload calls below, which are served and do enter the record.
    EXPECT_TRUE(host.Calls().empty());

    // Both overloads of one name are served, each with its own kinds.
    host.Offer(kBridge, "testLog", {K::Text}, R::Text);
    // The two calls take the same argument kinds, so only the result type picks the overload: void
    // finds None, std::string finds Text.
    android::CallStatic(kBridge, "testLog", "a");
    EXPECT_EQ(android::CallStatic<std::string>(kBridge, "testLog", "b"), "");
    const auto calls = host.CallsOf(kBridge, "testLog");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].resultKind, R::None);
    EXPECT_EQ(calls[1].resultKind, R::Text);
}

// Uses no fixture, so no host is alive here. Both a static call and an activity read must then
// raise HostError, not return a default or null.
TEST(AndroidHostNone, CallsWithoutAHostFail) {
    EXPECT_THROW(android::CallStatic("a.B", "c"), HostError);
    EXPECT_THROW(android::CurrentActivity(), HostError);
}

TEST_F(AndroidHostTest, OnlyOneHostAtATime) {
    // The fixture's host is already alive, so the constructor throws and the second host never
    // comes into being.
    EXPECT_THROW(AndroidHost second, std::logic_error);
}

TEST_F(AndroidHostTest, ScriptedAnswersAndHandlers) {
    host.Offer(kBridge, "GetDeviceToken", {}, R::Text);
    host.Offer(kBridge, "isAndroidQ", {}, R::Bool);
    host.Offer(kBridge, "Count", {}, R::Int32);
    host.Offer(kBridge, "Decode", {K::Text}, R::Text);
    host.Offer(kBridge, "Fails", {}, R::None);

    host.SetAnswer(kBridge, "GetDeviceToken", std::string("demo-device-token"));
    host.SetAnswer(kBridge, "isAndroidQ", true);
    host.SetAnswer(kBridge, "Count", std::int32_t{42});
    EXPECT_EQ(android::CallStatic<std::string>(kBridge, "GetDeviceToken"), "demo-device-token");
    EXPECT_TRUE(android::CallStatic<bool>(kBridge, "isAndroidQ"));
    EXPECT_EQ(android::CallStatic<std::int32_t>(kBridge, "Count"), 42);
    // A later answer of the same kind replaces the earlier one; answers do not queue up to be used
    // in turn.
    host.SetAnswer(kBridge, "GetDeviceToken", std::string("second"));
    EXPECT_EQ(android::CallStatic<std::string>(kBridge, "GetDeviceToken"), "second");

    // A handler sees the call and answers from it.
    host.SetHandler(kBridge, "Decode", [](const HostCall& call) -> HostResult {
        // The std::get is valid because Decode is offered only with a Text argument, so a call
        // with another kind fails at lookup. The argument "k" gives "value of k".
        return "value of " + std::get<std::string>(call.args.at(0));
    });
    EXPECT_EQ(android::CallStatic<std::string>(kBridge, "Decode", "k"), "value of k");

    // The host's exception and an answer of the wrong kind reach the caller.
    host.SetHandler(kBridge, "Fails", [](const HostCall&) -> HostResult {
        throw HostError("java.lang.IllegalStateException");
    });
    EXPECT_THROW(android::CallStatic(kBridge, "Fails"), HostError);
    // Replaces the earlier Decode handler with one that returns a Bool for a Text call. The host
    // has to notice this itself: the std::get in detail::Invoke would raise
    // std::bad_variant_access, which is not a HostError.
    host.SetHandler(kBridge, "Decode", [](const HostCall&) -> HostResult { return true; });
    EXPECT_THROW(android::CallStatic<std::string>(kBridge, "Decode", "k"), HostError);
    // Count returns Int32 and std::monostate is the None kind, so no overload fits. This is
    // refused when the answer is set, not at the next call.
    EXPECT_THROW(host.SetAnswer(kBridge, "Count", std::monostate{}), std::invalid_argument);
}

// Keeps the host messages it is sent, with the thread and frame they arrived in.
class Receiver : public MonoBehaviour, public IHostMessageReceiver {
public:
    // Returning false tells the host that the operation is unknown, and nothing is stored. The two
    // flags describe the latest accepted message only, while got keeps them all.
    bool OnHostMessage(const std::string& method, const std::string& text) override {
        if (method != "SetNotch") return false;
        got.push_back(method + "(" + text + ")");
        onMainThread = MainThread::IsMainThread();
        inFrame = Player::Current() && Player::Current()->InFrame();
        return true;
    }
    std::vector<std::string> got;
    bool onMainThread = false;
    bool inFrame = false;
};

TEST_F(AndroidHostTest, MessagesReachTheNamedObjectOnTheMainThreadInAFrame) {
    Player player{FixedSettings()};
    // Carries the same component under another name, to show that a message goes by object name
    // and not to every receiver in the scene.
    GameObject* other = GameObject::Create("Other");
    auto* otherReceiver = other->AddComponent<Receiver>();
    GameObject* go = GameObject::Create("SDKManager");
    auto* receiver = go->AddComponent<Receiver>();

    // Sends from a second thread so that the main-thread check means something. The last two
    // messages cannot be delivered: one names no existing object, the other an operation the
    // receiver refuses.
    std::thread sender([&] {
        host.SendMessage("SDKManager", "SetNotch", "1");
        host.SendMessage("SDKManager", "SetNotch", "0");
        host.SendMessage("Missing", "SetNotch", "1");
        host.SendMessage("SDKManager", "Unknown", "1");
    });
    // Once joined, all four messages have been sent, so the empty list below shows that delivery
    // waits for a frame and not that the sender was slow.
    sender.join();
    EXPECT_TRUE(receiver->got.empty());  // not before a frame runs
    player.RunFrame();
    EXPECT_THAT(receiver->got, ElementsAre("SetNotch(1)", "SetNotch(0)"));
    EXPECT_TRUE(receiver->onMainThread);
    EXPECT_TRUE(receiver->inFrame);
    EXPECT_TRUE(otherReceiver->got.empty());
}

// Records the thread and order of the host's calls.
class RecordingProxy : public JavaProxy {
public:
    RecordingProxy() : JavaProxy("bridge.VexaJavaProxy") {}
    void Invoke(const std::string& method, const std::vector<HostValue>& args) override {
        // The host thread writes these lists and the test thread reads them, so both take the
        // mutex.
        std::lock_guard lock(mutex);
        threads.push_back(std::this_thread::get_id());
        std::string line = method;
        // Any value that is not text is written as "null", so an int32 or bool argument would look
        // the same as a real null here.
        for (const HostValue& arg : args)
            line += "|" + (std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg)
                                                                    : std::string("null"));
        got.push_back(line);
        // Thrown after the line is stored, so the failing call still counts in got; the lock is
        // released as the exception leaves.
        if (method == "throws") throw std::runtime_error("handler failed");
    }
    std::mutex mutex;
    std::vector<std::string> got;
    std::vector<std::thread::id> threads;
};

TEST_F(AndroidHostTest, ProxyCallsComeFromTheHostThreadInOrder) {
    host.Offer(kBridge, "registVexaJavaProxy", {K::Proxy}, R::None);
    auto proxy = std::make_shared<RecordingProxy>();
    android::CallStatic(kBridge, "registVexaJavaProxy", std::shared_ptr<JavaProxy>(proxy));
    ASSERT_EQ(host.Proxies().size(), 1u);
    EXPECT_EQ(host.Proxies()[0], proxy);
    EXPECT_EQ(host.CallsOf(kBridge, "registVexaJavaProxy").at(0).argKinds, std::vector<K>{K::Proxy});

    // These calls fill entries 0 to 19, the throwing one is entry 20 and the last is entry 21,
    // hence the 22 expected below.
    for (int i = 0; i < 20; ++i)
        host.SendToProxy(proxy, "sendVexaMessage", {std::string("m"), std::to_string(i)});
    host.SendToProxy(proxy, "throws", {});
    host.SendToProxy(proxy, "sendVexaMessage", {std::monostate{}, std::string("after")});
    // Must come before the lock below. Invoke takes the same mutex on the host thread, so waiting
    // while holding it would never end.
    host.WaitProxyIdle();

    std::lock_guard lock(proxy->mutex);
    ASSERT_EQ(proxy->got.size(), 22u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(proxy->got[i], "sendVexaMessage|m|" + std::to_string(i));
    EXPECT_EQ(proxy->got[21], "sendVexaMessage|null|after");  // a throwing proxy call stops nothing
    for (std::thread::id id : proxy->threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, host.HostThreadId());
    }
}

TEST_F(AndroidHostTest, PermissionGrantAndDeny) {
    const std::string mic(AndroidHost::kRecordAudio);
    EXPECT_FALSE(android::HasUserAuthorizedPermission(mic));
    android::RequestUserPermission(mic);  // the dialog stays open: nothing changes
    EXPECT_FALSE(android::HasUserAuthorizedPermission(mic));

    host.SetPermissionAnswer(mic, true);
    android::RequestUserPermission(mic);
    EXPECT_TRUE(android::HasUserAuthorizedPermission(mic));

    // The answer applies to each later request until it is changed, and a denial takes away a
    // permission granted before.
    host.SetPermissionAnswer(mic, false);
    android::RequestUserPermission(mic);
    EXPECT_FALSE(android::HasUserAuthorizedPermission(mic));
    // The first request is listed too, although it had no answer and changed nothing.
    EXPECT_THAT(host.PermissionRequests(), ElementsAre(mic, mic, mic));

    // Grants directly, with no request, even though the scripted answer is still a denial.
    host.SetPermission(mic, true);
    EXPECT_TRUE(android::HasUserAuthorizedPermission(mic));
    EXPECT_FALSE(android::HasUserAuthorizedPermission("android.permission.CAMERA"));
}

TEST_F(AndroidHostTest, CrashHandlerEnablesAreCounted) {
    EXPECT_EQ(host.CrashHandlerEnables(), 0);
    android::EnableCrashReportHandler();
    EXPECT_EQ(host.CrashHandlerEnables(), 1);
}

TEST_F(AndroidHostTest, VoiceSdkRecordsItsEngines) {
    // A reference to the host's own record. The engines created below are not handed it, yet they
    // write their calls there and read scripted values such as mixingDuration from it.
    VoiceSdkRecord& voice = host.Voice();
    {
        // The inner block ends this engine's life, which is what brings destroyed to 1 before the
        // checks.
        auto engine = VoiceEngine::Create("app-1");
        engine->JoinChannel("tok", "room", "info", 42u);
        engine->SetClientRole(2, 1);
        engine->LeaveChannel();
        voice.mixingDuration = 90;
        EXPECT_EQ(engine->GetAudioMixingDuration(), 90);
    }
    EXPECT_THAT(voice.created, ElementsAre("app-1"));
    EXPECT_EQ(voice.destroyed, 1);
    EXPECT_THAT(voice.joins, ElementsAre(VoiceJoin{"tok", "room", "info", 42u}));
    EXPECT_THAT(voice.roles, ElementsAre(std::pair(2, 1)));
    EXPECT_EQ(voice.leaves, 1);

    // Makes the next Create throw and is used up by it, so the same call succeeds on the second
    // try.
    voice.createError = "no audio device";
    EXPECT_THROW(VoiceEngine::Create("app-2"), std::runtime_error);
    EXPECT_NE(VoiceEngine::Create("app-2"), nullptr);  // the refusal was for one attempt
    EXPECT_FALSE(VoiceEngine::GetSdkVersion().empty());
}

}  // namespace
}  // namespace engine::testing
