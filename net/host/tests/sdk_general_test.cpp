// The bridge's outgoing host calls, its general callbacks, accounts and login answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/host/host_texts.h"
#include "net/host/tests/bridge_fixture.h"
#include "platform/base/settings.h"
#include "platform/io/player_prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "util/account_store.h"
#include "util/base64.h"
#include "util/cryptographic_exception.h"

namespace hosttest {
namespace {

using K = engine::HostArgKind;
using R = engine::HostResultKind;
using engine::HostArg;

struct CallCase {
    const char* name;
    std::function<void(SDKManager&)> op;
    std::string className;  // empty: the bridge class
    std::string method;
    std::vector<HostArg> args;
    R result;
};

TEST_F(BridgeTest, EachOperationMakesItsHostCall) {
    const std::string login = LoginClass();
    const std::string helper = HostPackages::Utility("SDKHelper");
    const std::string apk = HostPackages::Utility("updateApk.ApkUpdateHelper");
    const std::string pay = HostPackages::Bridge("PayManager");
    const std::string activity(engine::AndroidHost::kActivityClass);
    const std::vector<CallCase> cases = {
        {"HideSplash", [](SDKManager&) { SDKManager::HideSplash(); }, activity, "HideSplash", {}, R::None},
        {"ShowGameLoading",
         [](SDKManager& s) { s.ShowGameLoading(); },
         activity,
         "ShowGameLoading",
         {},
         R::None},
        {"DoVipPageParams",
         [](SDKManager& s) { s.DoVipPageParams("{}"); },
         "",
         "vipPageParams",
         {"{}"},
         R::None},
        {"OpenURL",
         [](SDKManager& s) { s.OpenURL("http://a/\"b"); },
         "",
         "openH5Page",
         {"{\"url\":\"http://a/\\\"b\"}"},
         R::None},
        {"OpenURL2",
         [](SDKManager& s) { s.OpenURL2("{\"x\":1}"); },
         "",
         "openH5Page",
         {"{\"x\":1}"},
         R::None},
        {"CopyToClipBoard",
         [](SDKManager& s) { s.CopyToClipBoard("c"); },
         "",
         "setClipBoard",
         {"c"},
         R::None},
        {"getClipBoardContex",
         [](SDKManager& s) { s.getClipBoardContex(); },
         "",
         "getClipBoard",
         {},
         R::Text},
        {"appTestLog",
         [](SDKManager& s) { EXPECT_EQ(s.appTestLog("t"), ""); },
         "",
         "testLog",
         {"t"},
         R::None},
        {"gameAgreeNoticeByCS",
         [](SDKManager& s) { s.gameAgreeNoticeByCS(); },
         "",
         "agreePolicy",
         {},
         R::None},
        {"gameDisagreeNoticeByCS",
         [](SDKManager& s) { s.gameDisagreeNoticeByCS(); },
         "",
         "disagreePolicy",
         {},
         R::None},
        {"gameRefusePermission",
         [](SDKManager& s) { s.gameRefusePermission(); },
         "",
         "PermissionDeny",
         {},
         R::None},
        {"gamePermissionGrant",
         [](SDKManager& s) { s.gamePermissionGrant(); },
         "",
         "PermissionGrant",
         {},
         R::None},
        {"AuthorityAuthorization",
         [](SDKManager& s) { s.AuthorityAuthorization("j"); },
         "",
         "requestPermission",
         {"j"},
         R::None},
        {"OpenPPA", [](SDKManager& s) { s.OpenPPA(); }, "", "OpenPPA", {}, R::None},
        {"ClosePPA", [](SDKManager& s) { s.ClosePPA(); }, "", "ClosePPA", {}, R::None},
        {"showPolicy", [](SDKManager& s) { s.showPolicy(); }, "", "showPolicy", {}, R::None},
        {"openSettingPageCallback",
         [](SDKManager& s) { s.openSettingPageCallback(); },
         "",
         "openSettingPage",
         {},
         R::None},
        {"gameScreenConfig", [](SDKManager& s) { s.gameScreenConfig(); }, "", "getScreenConfig", {}, R::Text},
        {"GetPowerInfo", [](SDKManager& s) { s.GetPowerInfo(); }, "", "getPowerInfo", {}, R::Text},
        {"GotoPowerSetting",
         [](SDKManager& s) { s.GotoPowerSetting(); },
         "",
         "goToPowerSetting",
         {},
         R::None},
        {"NativeRestartApp", [](SDKManager& s) { s.NativeRestartApp(); }, "", "RestartApp", {}, R::None},
        {"KillApp", [](SDKManager& s) { s.KillApp(); }, "", "KillAppProcess", {}, R::None},
        {"SaveToNative", [](SDKManager& s) { s.SaveToNative("k", "v"); }, "", "Encode", {"k", "v"}, R::None},
        {"GetFromNative", [](SDKManager& s) { s.GetFromNative("k"); }, "", "Decode", {"k"}, R::Text},
        {"IsAndriodQ", [](SDKManager& s) { s.IsAndriodQ(); }, helper, "isAndroidQ", {}, R::Bool},
        {"ShowVibrator",
         [](SDKManager& s) { s.ShowVibrator(100, 2, 0); },
         "",
         "ShowVibrator",
         {std::int32_t{0}},
         R::None},
        {"ShowVibrator default",
         [](SDKManager& s) { s.ShowVibrator(100, 2); },
         "",
         "ShowVibrator",
         {std::int32_t{1}},
         R::None},
        {"OnVibratorOneShot",
         [](SDKManager& s) { s.OnVibratorOneShot(7); },
         "",
         "VibratorOneShot",
         {std::int32_t{7}},
         R::None},
        {"checkPermission",
         [](SDKManager& s) { s.checkPermission("m"); },
         "",
         "CheckPermissionNotification",
         {"{\"isCheckNoti\":2,\"message\":\"m\"}"},
         R::Bool},
        {"FinishOpenVexaPage",
         [](SDKManager& s) { s.FinishOpenVexaPage("a"); },
         "",
         "FinishPageCallback",
         {"{source:\"a\"}"},
         R::None},
        {"UpdateDownApk",
         [](SDKManager& s) { s.UpdateDownApk("u", nullptr, nullptr, nullptr, "1.2"); },
         apk,
         "downloadApk",
         {"u", "1.2"},
         R::None},
        {"Login", [](SDKManager& s) { s.Login("j"); }, login, "Openlogin", {"j"}, R::None},
        {"OpenDeviceLogin",
         [](SDKManager& s) { s.OpenDeviceLogin("j"); },
         login,
         "DeviceLogin",
         {"j"},
         R::Text},
        {"accountLoginSendToNative",
         [](SDKManager& s) { s.accountLoginSendToNative("j"); },
         login,
         "accountLogin",
         {"j"},
         R::None},
        {"RefreshNativeUserInfo",
         [](SDKManager& s) { s.RefreshNativeUserInfo("j"); },
         login,
         "RefreshUserInfo",
         {"j"},
         R::None},
        {"GetLoginedUserInfoFromNative",
         [](SDKManager& s) { s.GetLoginedUserInfoFromNative(); },
         "",
         "GetUserInfo",
         {},
         R::Text},
        {"NativeAccidLogin",
         [](SDKManager& s) { s.NativeAccidLogin("a", "b", "{}"); },
         login,
         "AccidLogin",
         {"b", "a", "{}"},
         R::None},
        {"NativeSwitchAccount",
         [](SDKManager& s) { s.NativeSwitchAccount("j"); },
         login,
         "SwitchAccount",
         {"j"},
         R::None},
        {"NativeDeleteAccount",
         [](SDKManager& s) { s.NativeDeleteAccount(); },
         login,
         "DeleteAccount",
         {},
         R::None},
        {"CheckCanOneLogin", [](SDKManager& s) { s.CheckCanOneLogin(); }, "", "IsOneLogin", {}, R::None},
        {"QyVerified",
         [](SDKManager& s) { s.QyVerified("n", "1"); },
         "",
         "AndroidQyVerifiedCallBack",
         {"n", "1"},
         R::None},
        {"QyLoginNotice",
         [](SDKManager& s) { s.QyLoginNotice("i"); },
         "",
         "androidQyLoginNotice",
         {"i"},
         R::Bool},
        {"JoinQQGrOrFrPage group",
         [](SDKManager& s) { s.JoinQQGrOrFrPage("i", "ios", "and"); },
         login,
         "joinQQGroup",
         {"and"},
         R::Bool},
        {"JoinQQGrOrFrPage friend",
         [](SDKManager& s) { s.JoinQQGrOrFrPage("i", "ios", ""); },
         login,
         "joinQQFriend",
         {"i"},
         R::Bool},
        {"StartDownNotifyNative",
         [](SDKManager& s) { s.StartDownNotifyNative("d"); },
         login,
         "gameStartdownload",
         {"d"},
         R::None},
        {"GetNativeIsFinishThatFlow",
         [](SDKManager& s) { s.GetNativeIsFinishThatFlow(); },
         login,
         "localComplete",
         {},
         R::Int32},
        {"StopNativeBGM", [](SDKManager& s) { s.StopNativeBGM(); }, login, "stopBGM", {}, R::None},
        {"pay", [](SDKManager& s) { s.pay("o"); }, pay, "order", {"o"}, R::None},
        {"orderPayNotice",
         [](SDKManager& s) { s.orderPayNotice("o"); },
         "",
         "OrderPayNotice",
         {"o"},
         R::None},
        {"SetBaseUrlToNative",
         [](SDKManager& s) { s.SetBaseUrlToNative("u"); },
         "",
         "PXKDPayDomain",
         {"u"},
         R::Text},
        {"GetNativeCommonParams",
         [](SDKManager& s) { s.GetNativeCommonParams(); },
         "",
         "GetCommonParams",
         {},
         R::Text},
        {"QyDecryptParamsByCS",
         [](SDKManager& s) { s.QyDecryptParamsByCS("m", "d"); },
         "",
         "QyDecodeParams",
         {"m", "d"},
         R::Text},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.ClearCalls();
        c.op(*bridge);
        const auto calls = host.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, c.className.empty() ? BridgeClass() : c.className);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].args, c.args);
        EXPECT_EQ(calls[0].resultKind, c.result);
    }
}

TEST_F(BridgeTest, OperationsWithoutHostCallsMakeNone) {
    bridge->OnAudioSession(1);
    bridge->SetPushTagsToNative("{}");
    bridge->reqProducts("p");
    EXPECT_TRUE(bridge->isFormal());
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(BridgeTest, AMissingHostMethodIsAnErrorToTheCaller) {
    host.SetHandler(BridgeClass(), "getClipBoard",
                    [](const engine::HostCall&) -> engine::HostResult { throw engine::HostError("java"); });
    EXPECT_THROW(bridge->getClipBoardContex(), engine::HostError);
}

TEST_F(BridgeTest, DeviceTokenIsAskedOnceWhileTheAnswerIsNotEmpty) {
    bridge->getDeviceToken();  // empty answer: asked again next time
    host.SetAnswer(BridgeClass(), "GetDeviceToken", std::string("tok"));
    EXPECT_EQ(bridge->getDeviceToken(), "tok");
    EXPECT_EQ(bridge->getDeviceToken(), "tok");
    EXPECT_EQ(host.CallsOf(BridgeClass(), "GetDeviceToken").size(), 2u);
}

TEST_F(BridgeTest, NotchFollowsTheHostMessage) {
    host.SendMessage("SDKManager", "SetNotch", "1");
    RunFrames(1);
    EXPECT_TRUE(bridge->hasNotch);
    for (const char* other : {"0", "", "true", "11"}) {
        bridge->hasNotch = true;
        bridge->SetNotch(other);
        EXPECT_FALSE(bridge->hasNotch) << other;
    }
}

TEST_F(BridgeTest, MicrophonePermissionIsTwoOrZero) {
    EXPECT_EQ(bridge->IsMicrophonePermission(), 0);
    host.SetPermission(std::string(engine::AndroidHost::kRecordAudio), true);
    EXPECT_EQ(bridge->IsMicrophonePermission(), 2);
    bridge->AskMicrophoneAuthorizationCallback();
    EXPECT_EQ(host.PermissionRequests(),
              std::vector<std::string>{std::string(engine::AndroidHost::kRecordAudio)});
    for (const char* bad : {"", "nope", "{}", "{\"AuthorizedResult\":null}", "{\"AuthorizedResult\":[1]}"})
        bridge->MicrophoneAuthorizationCallBack(bad);
    bridge->MicrophoneAuthorizationCallBack("{\"AuthorizedResult\":1}");
    EXPECT_EQ(Log(), "msg MicrophoneAuthorizationCallBack(1)");
}

TEST_F(BridgeTest, PageJumpsKeepTheHostsFormAndEscapeTheText) {
    bridge->OpenVexaPage("{\"page\":3}");
    EXPECT_EQ(bridge->PushContent(), "{\"page\":3}");
    EXPECT_EQ(Log(), "msg JumpToModule({\"page\":3})");
    EXPECT_EQ(HostTexts::PageJumpAnswer("a"), "{source:\"a\"}");
    EXPECT_EQ(HostTexts::PageJumpAnswer("x\"}\\\n\x01é"), "{source:\"x\\\"}\\\\\\n\\u0001é\"}");
}

TEST_F(BridgeTest, H5PagesAndHostMessagesReachTheScripts) {
    host.SendMessage("SDKManager", "OpenH5PageCallback", "ignored");
    host.SendMessage("SDKManager", "CloseH5PageCallback", "");
    host.SendMessage("SDKManager", "AntiAddictionListener", "{\"a\":1}");
    host.SendMessage("SDKManager", "paySuccessCallBack", "p");
    host.SendMessage("SDKManager", "OnLoginSuccessBack", "s");
    host.SendMessage("SDKManager", "getGetuiClientIDCallBack", "cid");
    RunFrames(1);
    EXPECT_EQ(Log(),
              "msg H5Finished(1)|msg H5Finished(0)|msg ReqLoginXuYanZenHealthSystem({\"a\":1})|"
              "PayMgr.OnPaySuccessed(p)|Network.LoginSuccess(s)");
    EXPECT_EQ(bridge->clientJson, "cid");
    EXPECT_FALSE(bridge->OnHostMessage("gamelogout", ""));
}

TEST_F(BridgeTest, AppDataSelectsTheScriptFunctionByType) {
    bridge->ReceiveAppData("{\"type\":\"1\",\"data\":{\"gold\":5}}");
    bridge->ReceiveAppData("{\"type\":\"2\",\"data\":\"eq\"}");
    bridge->ReceiveAppData("{\"type\":\"3\"}");
    bridge->ReceiveAppData("{\"type\":\"4\",\"data\":1}");
    bridge->ReceiveAppData("not json");
    EXPECT_EQ(
        Log(),
        "AwardMgr.OnGetAward({\"gold\":5},false)|EquipManager.OnGetEquipStr(eq)|Network.ReqArmyBookInfo()");
    EXPECT_THROW(bridge->ReceiveAppData("{\"data\":1}"), std::invalid_argument);
    EXPECT_THROW(bridge->ReceiveAppData("{\"type\":1}"), std::invalid_argument);
}

TEST_F(BridgeTest, ConfigRequestsWithoutATableSendNothing) {
    for (const char* request : {"", "{", "{\"id\":\"5\"}", "{\"table\":\"\",\"id\":\"5\"}"})
        bridge->GetGameConfigData(request);
    EXPECT_TRUE(host.CallsOf(BridgeClass(), "TransferGameConfigData").empty());
    EXPECT_EQ(host.CallsOf(BridgeClass(), "testLog").size(), 4u);
}

TEST_F(BridgeTest, VerificationCodeFourCallsTheScriptsThenFiresTheMessage) {
    bridge->QyVerifiedCallBack("{\"code\":\"4\",\"msg\":\"ok\"}");
    bridge->QyVerifiedCallBack("{\"code\":\"1\"}");
    bridge->QyVerifiedCallBack("not json");
    EXPECT_EQ(Log(), "Network.VerifyIDSuccess(4)|msg SDKVerifyIDCard(4,ok)|msg SDKVerifyIDCard(1,)");
    EXPECT_THROW(bridge->QyVerifiedCallBack("{\"msg\":\"x\"}"), std::invalid_argument);
    EXPECT_THROW(bridge->QyVerifiedCallBack("{\"code\":4}"), std::invalid_argument);
}

TEST_F(BridgeTest, AccountIsSealedUnderTheKeyAndRemovedLocally) {
    const std::string key = Base64::Encode(std::string(32, 'k'));
    engine::Settings::Set("crypto.accountKey", key);
    const std::string account = "{\"accid\":\"player-42\",\"token\":\"secret\"}";
    bridge->SaveAccountJson(account);
    const std::string stored = engine::PlayerPrefs::GetString("USERINFO");
    EXPECT_EQ(stored.find("player-42"), std::string::npos);
    const auto raw = Base64::Decode(stored);
    EXPECT_EQ(std::string(raw.begin(), raw.end()).find("player-42"), std::string::npos);
    EXPECT_EQ(AccountStore::Load(), account);

    engine::Settings::Set("crypto.accountKey", Base64::Encode(std::string(32, 'x')));
    EXPECT_THROW(AccountStore::Load(), Rw::CryptographicException);  // another key does not open it
    engine::PlayerPrefs::SetString("USERINFO", stored.substr(0, 10) + "AAAA" + stored.substr(14));
    engine::Settings::Set("crypto.accountKey", key);
    EXPECT_THROW(AccountStore::Load(), Rw::CryptographicException);  // tampered

    host.ClearCalls();
    bridge->NativeDeleteLocalAccount();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("USERINFO"));
    EXPECT_EQ(AccountStore::Load(), std::nullopt);
    EXPECT_TRUE(host.Calls().empty());
    engine::Settings::Unset("crypto.accountKey");
}

TEST_F(BridgeTest, AMissingAccountKeyStoresNothing) {
    engine::Settings::Unset("crypto.accountKey");
    for (const char* bad : {"", "not base64!", "c2hvcnQ="}) {
        if (*bad) engine::Settings::Set("crypto.accountKey", bad);
        EXPECT_THROW(bridge->SaveAccountJson("{\"accid\":\"a\"}"), Rw::CryptographicException) << bad;
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("USERINFO"));
    }
    engine::Settings::Unset("crypto.accountKey");
}

TEST(HostTexts, ApkProgressTexts) {
    const auto p = HostTexts::ParseApkProgress(
        "{\"progress\":15,\"currentSize\":13107200,\"totalSize\":83886080,\"timeleft\":\"5分\"}");
    EXPECT_EQ(HostTexts::ApkSizeText(p), "12.50M/80.00M  15%");
    EXPECT_EQ(HostTexts::ApkTimeText(p), "预计还需要:5分");
    const std::vector<std::pair<std::int64_t, std::string>> speeds = {
        {2097152, "2.00M/s"}, {1572864, "1536.00K/s"},
        {1500, "1500B/s"},    {2048, "2.00K/s"},
        {0, "0B/s"},          {-1, ""},
    };
    for (const auto& [speed, text] : speeds)
        EXPECT_EQ(HostTexts::ApkSpeedText(speed), text) << speed;
    auto withSpeed = p;
    withSpeed.speed = 2048;
    EXPECT_EQ(HostTexts::ApkTimeText(withSpeed), "预计还需要:5分(2.00K/s)");
    withSpeed.speed = -5;
    EXPECT_EQ(HostTexts::ApkTimeText(withSpeed), "预计还需要:5分");
    for (const char* bad : {"[]", "{\"progress\":1}",
                            "{\"progress\":\"1\",\"currentSize\":1,\"totalSize\":1,\"timeleft\":\"\"}",
                            "{\"progress\":1,\"currentSize\":1,\"totalSize\":1,\"timeleft\":2}"})
        EXPECT_THROW(HostTexts::ParseApkProgress(bad), std::invalid_argument) << bad;
}

TEST_F(BridgeTest, ApkProgressShowsOnlyAfterTheDownloadStarted) {
    const std::string report =
        "{\"progress\":15,\"currentSize\":13107200,\"totalSize\":83886080,\"timeleft\":\"1分\",\"speed\":"
        "1500}";
    auto* go = engine::GameObject::Create("apk");
    auto* slider = go->AddComponent<engine::Slider>();
    auto* size = engine::GameObject::Create("size")->AddComponent<engine::Text>();
    auto* left = engine::GameObject::Create("left")->AddComponent<engine::Text>();
    bridge->DownloadAppProgress(report);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(size->text(), "");
    bridge->UpdateDownApk("u", slider, size, left, "2.0");
    bridge->DownloadAppProgress(report);
    EXPECT_FLOAT_EQ(slider->value(), 0.15f);
    EXPECT_EQ(size->text(), "12.50M/80.00M  15%");
    EXPECT_EQ(left->text(), "预计还需要:1分(1500B/s)");
}

}  // namespace
}  // namespace hosttest
