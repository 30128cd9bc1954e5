/*
 * Checks which logging calls reach the engine log and how their arguments turn into text. P passes
 * on errors and exceptions only, Printer also needs a registered instance whose switch is on, and
 * DebugMgr follows a bool it is bound to. LogValue renders single arguments and FormatComposite
 * places them in a message. A LogCapture is created before the calls under test, which are then
 * judged by the lines it holds. Registrations, bindings and patches are shared by the whole
 * process, so tests reset what they depend on.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "util/debug_mgr.h"
#include "util/log_value.h"
#include "util/p.h"
#include "util/printer.h"

namespace {

using engine::LogLevel;

TEST(PTest, OnlyTheErrorLevelsReachTheLog) {
    engine::LogCapture log;
    P::Log("a");
    P::LogFormat("b {0}", 1);
    P::LogWarning("c");
    P::LogWarningFormat("d {0}", 1);
    // PrintError is silent in spite of its name, and so are the assertion calls. Only the three
    // calls further down produce lines.
    P::PrintError("missing row 7");
    P::LogAssertion("e");
    P::LogAssertionFormat("f {0}", 1);
    EXPECT_EQ(log.Count(), 0u);

    P::LogError("配置错误");
    P::LogErrorFormat("hero {0} has no skin {1}", 1001, "s2");
    P::LogException(std::runtime_error("boom"));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "配置错误");
    EXPECT_EQ(lines[1].text, "hero 1001 has no skin s2");
    EXPECT_EQ(lines[2].level, LogLevel::Exception);
    // The exception's line only has to contain the message, so other text around it is allowed.
    EXPECT_NE(lines[2].text.find("boom"), std::string::npos);
}

TEST(PTest, ErrorsMayComeFromAnyThread) {
    engine::LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value; by reference, the threads would read a loop
        // variable that is changing and then gone.
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                P::LogErrorFormat("socket {0} line {1}", t, i);
        });
    }
    // Joining comes before counting, so all 4 * 200 = 800 lines have been written by then.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(log.Count(LogLevel::Error), 800u);
    EXPECT_EQ(log.CountContaining("socket 3 line 199"), 1u);
}

TEST(PTest, APatchReplacesAnOperation) {
    engine::LogCapture log;
    // The slot is found by class and operation name as strings, so renaming either one breaks the
    // lookup at run time and not at compile time.
    auto* slot = Rw::Patch::Registry::Instance().Find("P", "LogWarning");
    ASSERT_NE(slot, nullptr);
    // The replacement takes a P* first even though the operation is called without an object. The
    // signature given to Set has to match the slot's.
    slot->Set<void(P*, const LogValue&)>(
        [](P*, const LogValue& m) { engine::Debug::LogWarning("traced " + m.Text()); });
    P::LogWarning("x");
    // The registry outlives this test, so a patch left in place would affect later ones. Once
    // cleared, LogWarning is silent again and "y" adds nothing.
    slot->Clear();
    P::LogWarning("y");
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("traced x"));
}

TEST(LogValueTest, TextsAsTheRuntimeWritesThem) {
    struct Case {
        LogValue value;
        const char* format;
        const char* expected;
    };
    const std::string owned = "text";
    // Floats show up to seven significant digits and negative zero loses its sign. D5 pads the
    // digits without counting the sign, so -42 becomes -00042, and P1 multiplies by 100 first, so
    // 0.125 becomes 12.5 %. The unknown format Z9 is ignored and the plain value is written.
    for (const Case& c : {
             Case{0.1f, "", "0.1"},
             Case{1.0f / 3.0f, "", "0.3333333"},
             Case{1.0e7f, "", "1E+07"},
             Case{-0.0f, "", "0"},
             Case{std::numeric_limits<float>::infinity(), "", "Infinity"},
             Case{0.1, "", "0.1"},
             Case{true, "", "True"},
             Case{owned, "", "text"},
             Case{nullptr, "", ""},
             Case{-42, "D5", "-00042"},
             Case{255, "X4", "00FF"},
             Case{1234567, "N0", "1,234,567"},
             Case{3.14159, "F2", "3.14"},
             Case{2.5f, "0.00", "2.50"},
             Case{1234.5, "#,##0.#", "1,234.5"},
             Case{0.125, "P1", "12.5 %"},
             Case{7, "Z9", "7"},
         }) {
        EXPECT_EQ(c.value.Text(c.format), c.expected) << c.expected;
    }
}

TEST(LogValueTest, CompositeFormats) {
    const std::array<LogValue, 3> args{LogValue(5), LogValue("ab"), LogValue(1.5)};
    struct Case {
        const char* format;
        const char* expected;
    };
    // A positive width aligns right and a negative one left, so 5 in width 3 gets two spaces
    // before it. Doubled braces stand for one, which makes {{{0}}} a literal brace, the value, and
    // another brace. Index 3 is past the three arguments.
    for (const Case& c : {
             Case{"{0}-{1}-{2}", "5-ab-1.5"},
             Case{"{1}{1}", "abab"},
             Case{"[{0,3}] [{1,-4}]", "[  5] [ab  ]"},
             Case{"{2:F3}", "1.500"},
             Case{"{{{0}}}", "{5}"},
             Case{"{3} {x} {0", "{3} {x} {0"},  // kept as written
             Case{"中文{1,3}", "中文 ab"},
         }) {
        EXPECT_EQ(FormatComposite(c.format, args), c.expected) << c.format;
    }
}

class PrinterTest : public ::testing::Test {
protected:
    engine::Player player;
};

TEST_F(PrinterTest, SilentUntilAPrinterIsRegisteredAndWhileItsSwitchIsOff) {
    engine::LogCapture log;
    // An earlier test may have left a registration behind. With none, setting the switch must be
    // harmless and must not be remembered as on.
    Printer::m_instance = nullptr;
    EXPECT_FALSE(Printer::AllowPrint());
    Printer::SetAllowPrint(true);
    EXPECT_FALSE(Printer::AllowPrint());
    Printer::LogError("dropped");
    Printer::LogWarning("dropped");
    EXPECT_EQ(log.Count(), 0u);

    engine::GameObject* go = engine::GameObject::Create("printer");
    go->AddComponent<Printer>()->Init();
    EXPECT_TRUE(Printer::AllowPrint());
    Printer::LogWarning("w1");
    Printer::LogErrorFormat("e{0}", 1);
    Printer::LogError("e2");
    Printer::Log("plain");
    const std::array<LogValue, 1> args{LogValue("c")};
    // PrintRed, Print and Log add no line even with the switch on, so the total of three is one
    // warning and two errors.
    Printer::PrintRed(args);
    Printer::Print(args);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(log.Count(), 3u);

    Printer::SetAllowPrint(false);
    Printer::LogWarning("off");
    EXPECT_EQ(log.Count(), 3u);
    Printer::SetAllowPrint(true);
    Printer::LogWarning("on");
    EXPECT_EQ(log.Count(), 4u);

    // Destroying the object has to undo the registration too, or the static pointer would refer to
    // a dead component.
    engine::Object::DestroyImmediate(go);
    EXPECT_FALSE(Printer::AllowPrint());
}

TEST_F(PrinterTest, ASecondInitMovesTheRegistration) {
    auto* first = engine::GameObject::Create("a")->AddComponent<Printer>();
    auto* second = engine::GameObject::Create("b")->AddComponent<Printer>();
    first->Init();
    // The switch belongs to each component. Turning it off on the first leaves the second on, so
    // the answer changes as soon as the second registers.
    first->m_allowPrint = false;
    EXPECT_FALSE(Printer::AllowPrint());
    second->Init();
    EXPECT_TRUE(Printer::AllowPrint());
}

TEST(DebugMgrTest, WarningsFollowTheBattleDebugSwitch) {
    engine::LogCapture log;
    DebugMgr::BindLogSwitch(nullptr);
    DebugMgr::LogWarning("start value: off");
    bool logDebug = false;
    // DebugMgr keeps the address and reads the bool at each call, so changing logDebug takes
    // effect without binding again.
    DebugMgr::BindLogSwitch(&logDebug);
    DebugMgr::LogWarning("still off");
    logDebug = true;
    DebugMgr::LogWarning("已经死亡");
    DebugMgr::Log("never");
    // The bool is a local of this test, so it has to be unbound before the function returns.
    DebugMgr::BindLogSwitch(nullptr);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "已经死亡");
}

}  // namespace
