// GameUtility's device calls against the host stand-in: each call's host class, method, argument
// and result kinds; the activity read once; getIosIdfa without the host; package prefixes as set.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "platform/host/host.h"
#include "util/game_utility.h"
#include "util/host_packages.h"

namespace {

using K = engine::HostArgKind;
using R = engine::HostResultKind;

class GameUtilityDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { GameUtility::activity = nullptr; }
    void TearDown() override { GameUtility::activity = nullptr; }

    engine::AndroidHost host;
};

TEST_F(GameUtilityDeviceTest, EachCallReachesItsHostMethodWithItsKinds) {
    const std::string unionApp = HostPackages::Union("UnionApplication");
    const std::string devices = HostPackages::Utility("idUtils.DevicesUtil");
    const std::string bridge = HostPackages::Bridge("VexaBridgingJava");
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string className, method;
        std::vector<K> args;
        R result;
    };
    const std::vector<Case> cases = {
        {"SetVibrate", [] { GameUtility::SetVibrate(3); }, unionApp, "setVibrate", {}, R::None},
        {"AddLocalPushTitle",
         [] { GameUtility::AddLocalPushTitle("1", "t", "s", "b", 60); },
         unionApp,
         "showNotifictionIcon",
         {K::Activity},
         R::None},
        {"UpdateVersion(url)",
         [] { GameUtility::UpdateVersion("https://example.invalid/apk"); },
         unionApp,
         "showUpdateDialog",
         {K::Text, K::Activity},
         R::None},
        {"getUpid",
         [] { EXPECT_EQ(GameUtility::getUpid(), "upid"); },
         unionApp,
         "getUpid",
         {K::Activity},
         R::Text},
        {"getPhoneOAID",
         [] { EXPECT_EQ(GameUtility::getPhoneOAID(), "oaid"); },
         devices,
         "GetOAID",
         {K::Activity},
         R::Text},
        {"getPhoneIMEI",
         [] { EXPECT_EQ(GameUtility::getPhoneIMEI(), "imei"); },
         devices,
         "GetIMEI",
         {K::Activity},
         R::Text},
        {"getANDROID_ID",
         [] { EXPECT_EQ(GameUtility::getANDROID_ID(), "aid"); },
         devices,
         "getAndroidId",
         {K::Activity},
         R::Text},
        {"testLog", [] { GameUtility::testLog("line"); }, bridge, "testLog", {K::Text}, R::Text},
    };
    host.SetAnswer(unionApp, "getUpid", std::string("upid"));
    host.SetAnswer(devices, "GetOAID", std::string("oaid"));
    host.SetAnswer(devices, "GetIMEI", std::string("imei"));
    host.SetAnswer(devices, "getAndroidId", std::string("aid"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.Offer(c.className, c.method, c.args, c.result);
        host.ClearCalls();
        c.call();
        const std::vector<engine::HostCall> calls = host.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, c.className);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].argKinds, c.args);
        EXPECT_EQ(calls[0].resultKind, c.result);
        EXPECT_FALSE(calls[0].onActivity);
    }
    host.ClearCalls();
    GameUtility::UpdateVersion("https://example.invalid/apk");
    const auto dialog = host.Calls().at(0);
    EXPECT_EQ(std::get<std::string>(dialog.args.at(0)), "https://example.invalid/apk");
    EXPECT_EQ(std::get<const engine::HostActivity*>(dialog.args.at(1)), GameUtility::activity);
}

TEST_F(GameUtilityDeviceTest, TheActivityIsReadOnceAndTheEmptyOnesAskNobody) {
    const engine::HostActivity* first = GameUtility::GetActivity();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameUtility::GetActivity(), first);
    EXPECT_EQ(host.ActivityReads(), 1);

    // Nothing is offered: any host call would throw.
    EXPECT_EQ(GameUtility::getIosIdfa(), "");
    GameUtility::RemoveAllNotification();
    GameUtility::UpdateVersion();
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(GameUtilityDeviceTest, AMissingHostMethodIsTheCallersError) {
    EXPECT_THROW(GameUtility::getPhoneIMEI(), engine::HostError);
    // testLog is offered only without a result (SDKManager's form): this caller's kinds differ.
    host.Offer(HostPackages::Bridge("VexaBridgingJava"), "testLog", {K::Text}, R::None);
    EXPECT_THROW(GameUtility::testLog("x"), engine::HostError);
}

TEST_F(GameUtilityDeviceTest, PackagesAreSettings) {
    EXPECT_EQ(HostPackages::Union("UnionApplication"),
              std::string(HostPackages::kUnionDefault) + ".UnionApplication");
    engine::ScopedSetting unionPackage(HostPackages::kUnionSetting, "org.example.union");
    engine::ScopedSetting utilityPackage(HostPackages::kUtilitySetting, "");
    EXPECT_EQ(HostPackages::Union("UnionApplication"), "org.example.union.UnionApplication");
    EXPECT_EQ(HostPackages::Utility("SDKHelper"), std::string(HostPackages::kUtilityDefault) + ".SDKHelper");
    host.Offer("org.example.union.UnionApplication", "setVibrate", {}, R::None);
    GameUtility::SetVibrate(0);
    EXPECT_EQ(host.CallsOf("org.example.union.UnionApplication", "setVibrate").size(), 1u);
}

}  // namespace
