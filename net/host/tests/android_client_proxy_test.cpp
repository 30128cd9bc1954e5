// The host's Java proxy against the host stand-in: messages sent from the host's own thread run on
// the main thread in the order sent; the eleven names reach SDKManager exactly as spelled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "net/host/android_client_proxy.h"
#include "net/host/sdk_manager.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/host/host.h"
#include "util/host_packages.h"

namespace {

using K = engine::HostArgKind;
using R = engine::HostResultKind;

class AndroidClientProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::Drain();
        host.Offer(HostPackages::Bridge("VexaBridgingJava"), "registVexaJavaProxy", {K::Proxy}, R::None);
        host.Offer(HostPackages::Bridge("LoginManager"), "DeleteAccount", {}, R::None);
        bridge = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
        ASSERT_EQ(SDKManager::instance(), bridge);
        proxy = host.Proxies().at(0);
        host.ClearCalls();
    }

    // What the host does: a call of the proxy's interface method on the host's thread.
    void Send(std::string name, std::string params) {
        host.SendToProxy(proxy, "sendVexaMessage", {std::move(name), std::move(params)});
    }
    // The host thread has handed everything over; the next frame runs it.
    void Deliver() {
        host.WaitProxyIdle();
        player.RunFrame();
    }

    engine::Player player;
    engine::AndroidHost host;
    SDKManager* bridge = nullptr;
    std::shared_ptr<engine::JavaProxy> proxy;
};

TEST_F(AndroidClientProxyTest, MessagesFromTheHostThreadRunOnTheMainThreadInOrder) {
    auto* slot = Rw::Patch::Registry::Instance().Find("AndroidClientProxy", "sendVexaMessage");
    ASSERT_NE(slot, nullptr);
    std::vector<std::string> seen;
    bool allOnMain = true;
    slot->Set<void(AndroidClientProxy*, const std::string&, const std::string&)>(
        [&](AndroidClientProxy*, const std::string& name, const std::string& params) {
            allOnMain = allOnMain && engine::MainThread::IsMainThread();
            seen.push_back(name + ":" + params);
        });
    std::vector<std::string> sent;
    for (int i = 0; i < 200; ++i) {
        sent.push_back("OnSetTagaCallback:" + std::to_string(i));
        Send("OnSetTagaCallback", std::to_string(i));
    }
    host.WaitProxyIdle();
    EXPECT_TRUE(seen.empty());  // nothing ran on the host's thread
    player.RunFrame();
    slot->Clear();
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(seen, sent);
}

TEST_F(AndroidClientProxyTest, TheClientIdIsSetOnTheMainThread) {
    Send("getGetuiClientIDCallBack", R"({"cid":"a1"})");
    host.WaitProxyIdle();
    EXPECT_EQ(bridge->clientJson, "");
    player.RunFrame();
    EXPECT_EQ(bridge->clientJson, R"({"cid":"a1"})");
}

TEST_F(AndroidClientProxyTest, DeleteAccountEndsInOneHostDeleteAccount) {
    Send("DeleteAccount", R"({"anything":1})");
    Deliver();
    const auto calls = host.CallsOf(HostPackages::Bridge("LoginManager"), "DeleteAccount");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].args.empty());
}

TEST_F(AndroidClientProxyTest, NamesAreCaseSensitiveAndUnknownOnesAreDropped) {
    Send("gamelogout", "{}");
    Send("getgetuiclientidcallback", "x");
    Send("NoSuchCallback", "x");
    Send("", "x");
    host.SendToProxy(proxy, "sendVexaMessage", {std::monostate{}, std::string("x")});  // a null name
    Deliver();
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_EQ(bridge->clientJson, "");
}

TEST_F(AndroidClientProxyTest, AMessageBeforeTheBridgeIsSetIsDropped) {
    engine::Destroy(bridge->GetGameObject());
    player.RunFrame();
    ASSERT_EQ(SDKManager::instance(), nullptr);
    Send("DeleteAccount", "");
    Deliver();
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(AndroidClientProxyTest, OtherInterfaceMethodsAreTheHostsError) {
    EXPECT_THROW(static_cast<AndroidClientProxy&>(*proxy).Invoke("otherMethod", {}), engine::HostError);
    EXPECT_EQ(engine::MainThread::Pending(), 0u);
}

}  // namespace
