// The host keyboard against the host stand-in and a real Lua VM: the show and remove calls, the
// touch check, the return key, the height, and typed text kept out of every log.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/base/format_exception.h"
#include "net/host/tests/bridge_script_fixture.h"
#include "platform/base/debug_log.h"

namespace {

using bridgetest::K;
using bridgetest::R;
using KeyBoardType = SDKManager::KeyBoardType;

// Offers the keyboard's host methods and captures the log for the whole life of each test, so that
// lines written by any step can be counted or shown to be absent.
class SDKManagerKeyboardTest : public bridgetest::BridgeScriptTest {
protected:
    SDKManagerKeyboardTest() {
        host.Offer(Bridge(), "ShowClientKeyBoard", {K::Text}, R::None);
        host.Offer(Bridge(), "RemoveClientKeyBoard", {}, R::None);
        host.Offer(Bridge(), "SendSuccess", {}, R::None);
        host.Offer(Bridge(), "ChatRoomNotify", {K::Int32}, R::None);
        host.Offer(Bridge(), "testLog", {K::Text}, R::None);
    }
    // Counts since the last ClearCalls, so a test that reuses the host has to clear it before
    // expecting a fresh number.
    std::size_t Removes() const { return host.CallsOf(Bridge(), "RemoveClientKeyBoard").size(); }

    // A member rather than a local, so that capturing has begun before the test body runs its
    // first line.
    engine::LogCapture log;
};

// Showing sends a JSON record with the current text and the return key's name; removing sends no
// arguments. A call without a type must behave like KeyBoardType::line with empty text.
TEST_F(SDKManagerKeyboardTest, ShowAndRemoveTheKeyboard) {
    sdk->Keyboard_Active(true);
    EXPECT_EQ(OnlyTextArg(Bridge(), "ShowClientKeyBoard"), R"({"currentText":"","returnType":"line"})");
    sdk->Keyboard_Active(false);
    EXPECT_EQ(Removes(), 1u);

    // The host receives the member's name and not its number, so renaming a member without keeping
    // its text would change what the host reads.
    const std::vector<std::pair<KeyBoardType, std::string>> names = {
        {KeyBoardType::line, "line"}, {KeyBoardType::send, "send"}, {KeyBoardType::search, "search"},
        {KeyBoardType::next, "next"}, {KeyBoardType::join, "join"}, {KeyBoardType::done, "done"},
    };
    for (const auto& [type, name] : names) {
        host.ClearCalls();
        sdk->Keyboard_Active(true, type);
        // The first raw piece ends with the quote that opens the value and the last begins with
        // the quote that closes it, so the name lands between them.
        EXPECT_EQ(OnlyTextArg(Bridge(), "ShowClientKeyBoard"),
                  R"({"currentText":"","returnType":")" + name + R"("})");
    }
    host.ClearCalls();
    sdk->Keyboard_ShowInputFiled(true, KeyBoardType::send, "say \"hi\"");
    EXPECT_EQ(OnlyTextArg(Bridge(), "ShowClientKeyBoard"),
              R"({"currentText":"say \"hi\"","returnType":"send"})");
    // With false, the type and the text play no part: one removal is recorded, and the show count
    // stays at the one made just above.
    sdk->Keyboard_ShowInputFiled(false, KeyBoardType::send, "ignored");
    EXPECT_EQ(Removes(), 1u);
    EXPECT_EQ(host.CallsOf(Bridge(), "ShowClientKeyBoard").size(), 1u);
    // A value that names no member is refused before anything goes to the host.
    EXPECT_THROW(sdk->Keyboard_Active(true, static_cast<KeyBoardType>(9)), std::invalid_argument);
    EXPECT_EQ(host.CallsOf(Bridge(), "ShowClientKeyBoard").size(), 1u);
}

// The three calls are recorded in the order they were made, so the indexes below follow the lines
// above.
TEST_F(SDKManagerKeyboardTest, OtherHostCallsHaveTheirKinds) {
    sdk->SendSuccess();
    sdk->ChatRoomNotify(3);
    sdk->ClientRemoveClientKeyBoard();
    const auto calls = host.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "SendSuccess");
    EXPECT_TRUE(calls[0].argKinds.empty());
    EXPECT_EQ(calls[1].method, "ChatRoomNotify");
    EXPECT_EQ(calls[1].argKinds, std::vector<K>{K::Int32});
    EXPECT_EQ(std::get<std::int32_t>(calls[1].args[0]), 3);
    EXPECT_EQ(calls[2].method, "RemoveClientKeyBoard");
    // The room number is appended to the text, and the line is written at Error level although
    // nothing failed.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "===>>>>进入聊天室：3"), 1u);
}

// A touch opens with TouchCoordinate, and then reports arrive, each saying whether the touch hit.
// The keyboard is removed at the second report, and only if both were misses. In the last row the
// reports are hit, miss, miss: the second report closes the decision with one hit in it, so the
// third cannot form a new pair with the second.
TEST_F(SDKManagerKeyboardTest, TwoMissesOfOneTouchRemoveTheKeyboard) {
    // Each report is the result flag followed by the type. The type varies between rows to show
    // that it has no influence.
    struct Case {
        std::vector<std::pair<bool, std::int32_t>> reports;
        std::size_t removes;
    };
    const std::vector<Case> cases = {
        {{{false, 1}, {false, 2}}, 1},
        {{{true, 1}, {false, 2}}, 0},
        {{{false, 1}, {true, 2}}, 0},
        {{{false, 1}, {false, 1}}, 1},  // only the count and the two flags decide
        {{{false, 3}, {false, 7}}, 1},
        {{{false, 1}}, 0},
        {{{false, 1}, {false, 2}, {false, 2}}, 1},  // a third report never removes
        {{{true, 1}, {false, 2}, {false, 1}}, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        host.ClearCalls();
        // Starts a new touch and so resets the count. Without that reset the second row's reports
        // would already be the third and fourth, and later rows that expect a removal would get
        // none.
        sdk->TouchCoordinate(R"({"x":1,"y":2})");
        for (const auto& [result, type] : cases[i].reports)
            sdk->TouchCoordinateContrastResult(result, type);
        EXPECT_EQ(Removes(), cases[i].removes);
    }
    // Each touch reached the scripts unchanged.
    EXPECT_EQ(FiredCount(), static_cast<int>(cases.size()));
    // Lua tables start at 1, so this is the event from the first row. Its JSON must arrive as
    // sent, without being parsed and written again.
    EXPECT_EQ(Env().DoString("return MessageManager.fired[1]", "f")[0].As<std::string>(),
              R"(TouchCoordinate_Keyboard,{"x":1,"y":2})");
}

// For the send key three things happen: a fixed line goes to the log and to the host's testLog,
// and the scripts get the message. The handler looks at the fired events while testLog runs, which
// proves that the message comes after it.
TEST_F(SDKManagerKeyboardTest, TheReturnKeyReachesTheScriptsAfterTheEnterLine) {
    // Starts at -1 so that a handler that never ran cannot be mistaken for one that ran before any
    // event was fired.
    int firedAtEnter = -1;
    std::string enterLine;
    host.SetHandler(Bridge(), "testLog", [&](const engine::HostCall& call) -> engine::HostResult {
        firedAtEnter = FiredCount();
        enterLine = std::get<std::string>(call.args[0]);
        return {};
    });
    // "send" is turned into its member value, 1, and that number is what the scripts see before
    // the typed text.
    sdk->ClientKeyBoardReturnCallBack(R"({"returnType":"send","returnText":"my secret words"})");
    EXPECT_EQ(firedAtEnter, 0);
    EXPECT_EQ(enterLine, "===>>>>App端键盘Enter事件：Android");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "===>>>>App端键盘Enter事件：Android"), 1u);
    EXPECT_EQ(Fired(), "AppInputReturnCallBack,1,my secret words");

    // "done", or a member's value as decimal text: only the message.
    sdk->ClientKeyBoardReturnCallBack(R"({"returnType":"done","returnText":"a"})");
    sdk->ClientKeyBoardReturnCallBack(R"({"returnType":"2","returnText":"b"})");
    // An unquoted number is accepted too. This one is again the send member, so it writes the
    // enter line a second time: the four returns are 1, 5, 2 and 1, which gives two testLog calls.
    sdk->ClientKeyBoardReturnCallBack(R"({"returnType":1,"returnText":"c"})");
    EXPECT_EQ(Fired(),
              "AppInputReturnCallBack,1,my secret words|AppInputReturnCallBack,5,a|"
              "AppInputReturnCallBack,2,b|AppInputReturnCallBack,1,c");
    EXPECT_EQ(host.CallsOf(Bridge(), "testLog").size(), 2u);
    EXPECT_FALSE(log.Contains("my secret words"));
}

// Separates two kinds of bad input. Text that is no JSON object, including valid JSON such as an
// array or a bare string, is dropped quietly. An object whose returnType names no member raises
// invalid_argument instead.
TEST_F(SDKManagerKeyboardTest, AReturnThatDoesNotParseOrNamesNoMemberFiresNothing) {
    for (const char* text : {"", "not json", "[1,2]", "\"send\""}) {
        SCOPED_TRACE(text);
        EXPECT_NO_THROW(sdk->ClientKeyBoardReturnCallBack(text));
    }
    // Names are case-sensitive, so "Send" fails. Numbers must match a member, so "6", "-1" and 1.5
    // fail, and a missing or null returnType does not fall back to a default.
    for (const char* text : {R"({"returnType":"Send"})", R"({"returnType":"6"})", R"({"returnType":"-1"})",
                             R"({"returnText":"x"})", R"({"returnType":null})", R"({"returnType":1.5})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(sdk->ClientKeyBoardReturnCallBack(text), std::invalid_argument);
    }
    EXPECT_EQ(Fired(), "");
    // Not even the enter line was sent, so the type has to be settled before any side effect.
    EXPECT_TRUE(host.Calls().empty());
}

// The text is parsed first, then the height is stored, logged and fired as UpdateKeyBoard.
TEST_F(SDKManagerKeyboardTest, TheKeyboardHeightIsKeptAndSent) {
    sdk->GetKeyboardSize("812.5");
    EXPECT_FLOAT_EQ(sdk->Hight(), 812.5f);
    EXPECT_EQ(Fired(), "UpdateKeyBoard,812.5");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "===>>>>App 推送当前平台：Android高度： 812.5"),
              1u);

    // A unit suffix such as in "80px" is refused as a whole rather than read as 80. Since parsing
    // comes before storing, the old height and the single event survive all three failures.
    for (const char* bad : {"", "tall", "80px"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(sdk->GetKeyboardSize(bad), Rw::FormatException);
    }
    EXPECT_FLOAT_EQ(sdk->Hight(), 812.5f);  // nothing changed
    EXPECT_EQ(FiredCount(), 1);
}

// Changed text and deletions are fired to the scripts, while the enter, done, join, search and
// next callbacks fire nothing. What reaches the log and testLog are fixed lines that must never
// include the argument.
TEST_F(SDKManagerKeyboardTest, TypedTextGoesToTheScriptsButNeverToALog) {
    sdk->ClientKeyBoardTextCallBack("my password 123");
    sdk->ClientKeyBoardEnterCallBack("my password 123");
    sdk->Keyboard_Del("3");
    sdk->ClientKeyBoardDoneCallBack("x");
    sdk->ClientKeyBoardJoinCallBack("x");
    sdk->ClientKeyBoardSearchCallBack("x");
    sdk->ClientKeyBoardNextCallBack("x");
    EXPECT_EQ(Fired(), "AppInputValueChanged,my password 123|AppInputdel,3");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "===>>>>App键盘输入内容变化：Android"), 1u);
    EXPECT_FALSE(log.Contains("my password"));
    // testLog is a logging route of its own on the host side, so it is checked apart from the
    // captured log. It gets the enter line without the text.
    EXPECT_EQ(OnlyTextArg(Bridge(), "testLog"), "===>>>>App端键盘Enter事件：Android");
}

// The handlers are found by the names in the messages and run in sending order. "300" reaches the
// scripts as 300.0 because the height is passed on as a float.
TEST_F(SDKManagerKeyboardTest, TheHostsKeyboardMessagesReachTheirOperations) {
    host.SendMessage("SDKManager", "GetKeyboardSize", "300");
    host.SendMessage("SDKManager", "Keyboard_Del", "d");
    host.SendMessage("SDKManager", "TouchCoordinate", "t");
    player.RunFrame();
    EXPECT_FLOAT_EQ(sdk->Hight(), 300.0f);
    EXPECT_EQ(Fired(), "UpdateKeyBoard,300.0|AppInputdel,d|TouchCoordinate_Keyboard,t");
}

}  // namespace
