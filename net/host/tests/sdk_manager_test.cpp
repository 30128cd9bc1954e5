/*
 * Wakes two SDK managers in one player and checks that the static instance stays with the first
 * while each registers a proxy of its own. The host and its offered registration method have to
 * exist before AddComponent, because waking the component already makes that call.
 */
#include "net/host/sdk_manager.h"

#include <gtest/gtest.h>

#include "net/host/android_client_proxy.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/host/android_host.h"

namespace {

using K = engine::HostArgKind;
using R = engine::HostResultKind;

TEST(SDKManagerWake, FirstWokenIsTheInstanceAndRegistersItsProxy) {
    engine::Player player;
    engine::AndroidHost host;
    host.Offer(HostPackages::Bridge("VexaBridgingJava"), "registVexaJavaProxy", {K::Proxy}, R::None);
    auto* first = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    auto* second = engine::GameObject::Create("SDKManager2")->AddComponent<SDKManager>();
    EXPECT_EQ(SDKManager::instance(), first);
    ASSERT_TRUE(second->m_androidClientProxy);
    ASSERT_EQ(host.Proxies().size(), 2u);
    EXPECT_EQ(host.Proxies()[0], std::static_pointer_cast<engine::JavaProxy>(first->m_androidClientProxy));
    EXPECT_EQ(host.Proxies()[0]->InterfaceName(), "com.vexa.bridge.VexaJavaProxy");
    // The crash handler is enabled once per woken manager, so two wakes give 2.
    EXPECT_EQ(host.CrashHandlerEnables(), 2);
}

}  // namespace
