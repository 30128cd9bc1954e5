// Ads and statistics points against the host stand-in and a real Lua VM: every host call with its
// kinds, the JSON the host reads, the reward callbacks called at most once, and the ad-move hook.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/base/format_exception.h"
#include "net/host/tests/bridge_script_fixture.h"
#include "platform/base/screen.h"

namespace {

using bridgetest::K;
using bridgetest::R;

// The lambda is moved into the callback, but whatever it captures by reference still belongs to
// the test body. Those variables must outlive every report the test sends to the manager.
template <class F>
SDKManager::TextCallback Text(F f) {
    return SDKManager::TextCallback::FromCallable(std::move(f));
}
// The counterpart of Text for callbacks that take a number, such as the load-success callbacks,
// which receive the kind.
template <class F>
SDKManager::IntCallback Int(F f) {
    return SDKManager::IntCallback::FromCallable(std::move(f));
}

class SDKManagerAdsTest : public bridgetest::BridgeScriptTest {
protected:
    // An offer names the class, the method, the argument kinds and the result kind, so a signature
    // changed in the manager has to be changed here too. Ad display, closing and preloading live
    // on the Ads class, while AdInit and the statistics and game notices live on the bridge class.
    // gameLogPassReport is the one offer here that answers with text.
    SDKManagerAdsTest() {
        for (const char* method : {"GetNativeAds", "CloseAds", "PreloadAds"})
            host.Offer(Ads(), method, {K::Text}, R::None);
        for (const char* method : {"GDTActionUpdate", "QyEventStatistics", "QyPageTimeStatistics", "InGame",
                                   "PassGame", "CreateRole"})
            host.Offer(Bridge(), method, {K::Text}, R::None);
        host.Offer(Bridge(), "AdInit", {K::Bool}, R::None);
        host.Offer(Bridge(), "gameLogPassReport", {K::Text}, R::Text);
        host.Offer(Bridge(), "EnterGame", {}, R::None);
    }
};

// Checks the target and the signature of the calls, one table row per operation. Two rows can
// share a host method: ShowJuheRewardAd and ShowFeedAD both end in GetNativeAds, and Dotstatistics
// and CVDotstatistics both end in QyEventStatistics. Their differing JSON is checked in the next
// test.
TEST_F(SDKManagerAdsTest, EachOperationMakesItsHostCall) {
    // The operation takes the manager as a parameter rather than capturing it, so the table holds
    // no fixture state and each row runs against the same sdk.
    struct Case {
        std::function<void(SDKManager&)> op;
        std::string className, method;
        std::vector<K> args;
        R result;
    };
    const std::vector<Case> cases = {
        {[](SDKManager& s) { s.ShowJuheRewardAd("p", "g"); }, Ads(), "GetNativeAds", {K::Text}, R::None},
        {[](SDKManager& s) { s.ShowFeedAD("p", "g", 1.5f); }, Ads(), "GetNativeAds", {K::Text}, R::None},
        {[](SDKManager& s) { s.CloseAD("{}"); }, Ads(), "CloseAds", {K::Text}, R::None},
        {[](SDKManager& s) { s.PreloadAppAds("{}"); }, Ads(), "PreloadAds", {K::Text}, R::None},
        {[](SDKManager& s) { s.InitNativeAd(true); }, Bridge(), "AdInit", {K::Bool}, R::None},
        {[](SDKManager& s) { s.GDTActionFuc("a"); }, Bridge(), "GDTActionUpdate", {K::Text}, R::None},
        {[](SDKManager& s) { s.Dotstatistics("{}"); }, Bridge(), "QyEventStatistics", {K::Text}, R::None},
        {[](SDKManager& s) { s.CVDotstatistics("1", "", "", "show"); },
         Bridge(),
         "QyEventStatistics",
         {K::Text},
         R::None},
        {[](SDKManager& s) { s.PageTimeStatistics("{}"); },
         Bridge(),
         "QyPageTimeStatistics",
         {K::Text},
         R::None},
        {[](SDKManager& s) { s.gameLogPassReportByCS("{}"); },
         Bridge(),
         "gameLogPassReport",
         {K::Text},
         R::Text},
        {[](SDKManager& s) { s.thirdInGameNotify("{}"); }, Bridge(), "InGame", {K::Text}, R::None},
        {[](SDKManager& s) { s.thirdPassGameNotify("{}"); }, Bridge(), "PassGame", {K::Text}, R::None},
        {[](SDKManager& s) { s.thirdCreateRoleNotify("{}"); }, Bridge(), "CreateRole", {K::Text}, R::None},
        {[](SDKManager& s) { s.EnterGameNoticeToNative(); }, Bridge(), "EnterGame", {}, R::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // Forgets the previous row's call, so that a count of one and index 0 below refer to this
        // row alone.
        host.ClearCalls();
        c.op(*sdk);
        const auto calls = host.Calls();
        // Stops the test when the count is wrong, since with no call recorded the reads of
        // calls[0] below would go past the end of the vector.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, c.className);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].argKinds, c.args);
        EXPECT_EQ(calls[0].resultKind, c.result);
    }
    // The table compares kinds, and true and false are both K::Bool, so the value itself is
    // checked separately here.
    host.ClearCalls();
    sdk->InitNativeAd(false);
    EXPECT_FALSE(std::get<bool>(host.CallsOf(Bridge(), "AdInit").at(0).args.at(0)));
    // The table also proves only that a text result is asked for. With an answer set, the host's
    // "ok" must come back to the caller unchanged.
    host.SetAnswer(Bridge(), "gameLogPassReport", std::string("ok"));
    EXPECT_EQ(sdk->gameLogPassReportByCS("{}"), "ok");
}

// Compares whole strings instead of parsed JSON, which pins the key order and the number format as
// well as the values. A reordering that a JSON parser would accept still fails here.
TEST_F(SDKManagerAdsTest, TheHostReadsItsJsonWithTheKeysInOrder) {
    sdk->CVDotstatistics("600008", "", "", "show");
    EXPECT_EQ(OnlyTextArg(Bridge(), "QyEventStatistics"),
              R"({"actentryid":"600008","subactid":"","materialid":"","type":"show"})");

    sdk->ShowJuheRewardAd("page", "game");
    EXPECT_EQ(OnlyTextArg(Ads(), "GetNativeAds"),
              R"({"ads_type":"video_reward","gameType":"game","pgtype":"page"})");

    // GetNativeAds was already called for the reward ad above, so the record is emptied before the
    // feed ad's argument is read.
    host.ClearCalls();
    // The screen size is static state. The height, 1280, is what must appear as screen_height,
    // while the width of 720 is not sent. Reset follows directly after the call, so the size does
    // not carry over into later tests.
    engine::Screen::SetResolution(720, 1280);
    // 0.1f is really about 0.100000001 when widened to double, yet the JSON must say 0.1. The
    // position therefore has to be written with float precision.
    sdk->ShowFeedAD("page", "game", 0.1f);
    engine::Screen::Reset();
    EXPECT_EQ(OnlyTextArg(Ads(), "GetNativeAds"),
              R"({"ads_type":"feed","gameType":"game","pgtype":"page","position":0.1,"screen_height":1280})");

    // Texts from the scripts stay inside their strings.
    host.ClearCalls();
    // The C++ literal stands for five characters, a"b\c. In the JSON the quote and the backslash
    // each gain a backslash, giving seven characters, and the keys after subactid stay intact.
    sdk->CVDotstatistics("68001", "a\"b\\c", "", "show");
    EXPECT_EQ(OnlyTextArg(Bridge(), "QyEventStatistics"),
              R"({"actentryid":"68001","subactid":"a\"b\\c","materialid":"","type":"show"})");
}

// Callbacks are used up by their first report. Six reports go in, two for each of finished, play
// error and load error, and three entries come out. Using up one callback leaves the others set,
// as "fail:c" still arrives after "done:a".
TEST_F(SDKManagerAdsTest, EachRewardReportCallsItsCallbackOnce) {
    std::vector<std::string> heard;
    // The prefixes show which callback ran, because the reports carry no kind of their own.
    sdk->ShowJuheRewardAd("p", "g", Text([&](std::string parm) { heard.push_back("done:" + parm); }),
                          Int([&](std::int32_t) { heard.push_back("click"); }),
                          Text([&](std::string parm) { heard.push_back("fail:" + parm); }),
                          Text([&](std::string parm) { heard.push_back("load:" + parm); }));
    sdk->fPlayADFinished("a");
    sdk->fPlayADFinished("b");
    sdk->fPlayADError("c");
    sdk->fPlayADError("d");
    sdk->fLoadAdError("e");
    sdk->fLoadAdError("f");
    EXPECT_EQ(heard, (std::vector<std::string>{"done:a", "fail:c", "load:e"}));
    EXPECT_TRUE(sdk->rewardClickedCB);  // kept, never called

    // A new request replaces the four callbacks; left out, they are empty.
    heard.clear();
    // Two requests without a report between them. The second passes no callbacks, so it must also
    // empty the slot the first one filled; if the old callback stayed, "x" would put "first" into
    // the list.
    sdk->ShowJuheRewardAd("p", "g", Text([&](std::string) { heard.push_back("first"); }));
    sdk->ShowJuheRewardAd("p", "g");
    sdk->fPlayADFinished("x");
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(sdk->rewardClickedCB);
}

// Guards the order inside the report: the stored callback has to be taken out before it is called.
// If the slot were emptied after the call, the callback stored by the nested request would be
// wiped and second would stay 0. Here "1" runs the outer callback, which stores the inner one, and
// "2" runs the inner one.
TEST_F(SDKManagerAdsTest, ARewardCallbackThatAsksForANewAdKeepsTheNewCallback) {
    int second = 0;
    sdk->ShowJuheRewardAd("p", "g", Text([&](std::string) {
                              sdk->ShowJuheRewardAd("p", "g", Text([&](std::string) { ++second; }));
                          }));
    sdk->fPlayADFinished("1");
    sdk->fPlayADFinished("2");
    EXPECT_EQ(second, 1);
}

// The reported text selects the callback: "1" goes to rewadGDTLoadSuccessCB and "0" to
// rewadLoadSuccessCB, and the callback receives that number. A report whose callback is empty is
// dropped without an error.
TEST_F(SDKManagerAdsTest, LoadSuccessCallsTheCallbackOfItsKind) {
    std::vector<std::int32_t> gdt, plain;
    sdk->rewadGDTLoadSuccessCB = Int([&](std::int32_t kind) { gdt.push_back(kind); });
    sdk->fLoadAdSuccess("0");  // only the kind-1 callback is set
    EXPECT_TRUE(gdt.empty());
    sdk->fLoadAdSuccess("1");
    // The first "1" used the callback up, so this repeat finds an empty slot and the list keeps a
    // single entry.
    sdk->fLoadAdSuccess("1");
    EXPECT_EQ(gdt, std::vector<std::int32_t>{1});

    // Both callbacks are set again, so a report sent to the wrong one would show. "2" belongs to
    // neither and uses up neither: "0" still reaches the plain callback afterwards.
    sdk->rewadLoadSuccessCB = Int([&](std::int32_t kind) { plain.push_back(kind); });
    sdk->rewadGDTLoadSuccessCB = Int([&](std::int32_t kind) { gdt.push_back(kind); });
    sdk->fLoadAdSuccess("2");
    sdk->fLoadAdSuccess("0");
    EXPECT_EQ(plain, std::vector<std::int32_t>{0});
    EXPECT_EQ(gdt, std::vector<std::int32_t>{1});  // "0" left the kind-1 callback alone
    EXPECT_TRUE(sdk->rewadGDTLoadSuccessCB);
}

// The text is parsed to a number and handed to Game.BaseToVexaAdMove in Lua. The lookup has to be
// tried again after a miss, because the first call comes before the table exists and the later
// ones must still find the hook.
TEST_F(SDKManagerAdsTest, AdMoveCallsTheScriptsHookOnceItExists) {
    EXPECT_NO_THROW(sdk->BaseToVexaMove("3"));  // no Game table yet: nothing, looked up again next time
    // The hook appends to a global table, so the received values and their count can be read back
    // from Lua later.
    Env().DoString("moves = {} Game = { BaseToVexaAdMove = function(y) moves[#moves + 1] = y end }", "game");
    sdk->BaseToVexaMove("12.5");
    sdk->BaseToVexaMove("-4");
    // "-4" comes back as -4.0 because the hook receives a Lua float, and Lua writes a whole float
    // with a trailing .0.
    EXPECT_EQ(Env().DoString("return table.concat(moves, ',')", "moves")[0].As<std::string>(), "12.5,-4.0");

    // The whole text must be a number with a point as the decimal mark: trailing letters and a
    // decimal comma are refused like empty text. The exception comes before the hook runs, so the
    // count below is still the 2 from the good calls.
    for (const char* bad : {"", "abc", "1.5x", "1,5"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(sdk->BaseToVexaMove(bad), Rw::FormatException);
    }
    EXPECT_EQ(Env().DoString("return #moves", "moves")[0].As<int>(), 2);
}

// Covers the route by name: the host addresses the SDKManager object and a method name, and the
// frame delivers the messages. Renaming the method or the object would break this route even where
// direct C++ calls still compile. The second message finds the callback already used up.
TEST_F(SDKManagerAdsTest, TheHostsCallbacksArriveAsMessages) {
    std::vector<std::string> heard;
    sdk->ShowJuheRewardAd("p", "g", Text([&](std::string parm) { heard.push_back(parm); }));
    host.SendMessage("SDKManager", "fPlayADFinished", "played");
    host.SendMessage("SDKManager", "fPlayADFinished", "again");
    player.RunFrame();
    EXPECT_EQ(heard, std::vector<std::string>{"played"});
}

// These methods must stay callable with their full argument lists but have no effect. Empty braces
// stand for empty callbacks.
TEST_F(SDKManagerAdsTest, TheOperationsKeptOnlyForTheScriptsDoNothing) {
    EXPECT_FALSE(sdk->isJuheAd());
    sdk->fLoadAndShowRewardAd(1, "c", {}, {}, {});
    sdk->fShowPreVidedAd(1, "c");
    sdk->LoadExpressRewardAd("c", true);
    sdk->ShowRewardAd("c");
    sdk->LoadGDTRewardAd("c", false);
    sdk->ShowGRewardAd("c");
    sdk->fPreLoadTextImgAd(1, "c", 1, 2, {}, {});
    sdk->fShowPreTextImgAd(1, 2, "c", 1, 2, 3, 4, {}, {}, true);
    sdk->fPreLoadInterstitialAd(1, "c", 1, 2);
    sdk->fShowInterstitialAd(1, 2, "c", 1, 2, 3, 4, {}, {}, {});
    sdk->fLoadInfoSuccess("x");
    sdk->fLoadInfoError("x");
    sdk->fRewardAdshowCanClose(true);
    sdk->fLoadBannerAd(1, "c", 1, 2, {}, {});
    sdk->fShowBannerAd(1, "c", 1, 2, 3, 4);
    sdk->fRemoveBannerAd(1, "c");
    sdk->fAdMove(1, 2, 3, "c");
    sdk->fCloseImgTextAd();
    sdk->QyEvent("e");
    // Nothing clears the record between the calls above, so this one check covers the whole list;
    // the next line does the same for events fired to the scripts.
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_EQ(Fired(), "");
}

}  // namespace
