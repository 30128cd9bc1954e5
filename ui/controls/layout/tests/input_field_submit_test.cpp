// The submit field against the host stand-in: the focus callback once a focus, the submit
// callback, the two fixed lines in the host's test log, and no typed text anywhere in it.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "net/host/sdk_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/host/android_host.h"
#include "platform/ui/pointer_event_data.h"
#include "ui/controls/layout/input_field_submit.h"
#include "util/host_packages.h"

namespace {

using K = engine::HostArgKind;
using R = engine::HostResultKind;

// Offers the two bridge methods to the host before SDKManager is created, then creates the field.
// The calls recorded during this setup are cleared at the end, so a test sees just those it causes
// itself.
class InputFieldSubmitTest : public ::testing::Test {
protected:
    InputFieldSubmitTest() {
        host.Offer(Bridge(), "registVexaJavaProxy", {K::Proxy}, R::None);
        host.Offer(Bridge(), "testLog", {K::Text}, R::None);
        engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
        field = engine::GameObject::Create("Input")->AddComponent<InputFieldSubmit>();
        host.ClearCalls();
    }
    static std::string Bridge() { return HostPackages::Bridge("VexaBridgingJava"); }
    // Returns the text of the testLog calls in call order. A call with no argument, or with a
    // first argument that is not text, throws and so fails the test.
    std::vector<std::string> TestLogLines() const {
        std::vector<std::string> lines;
        for (const auto& call : host.CallsOf(Bridge(), "testLog"))
            lines.push_back(std::get<std::string>(call.args.at(0)));
        return lines;
    }

    engine::Player player;
    engine::AndroidHost host;
    InputFieldSubmit* field = nullptr;
};

TEST_F(InputFieldSubmitTest, TypedTextPassesUnchangedAndNeverReachesTheHostLog) {
    ASSERT_TRUE(field->onValidateInput);
    const std::u32string typed = U"pa$s密码7";
    std::string text;
    // Feeds the validator one code point at a time. The u32string makes each of the two Chinese
    // characters a single element, and text grows by one character a turn, so its length matches
    // the index passed.
    for (std::size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(field->onValidateInput(text, static_cast<int>(i), typed[i]), typed[i]);
        text += "x";
    }
    field->SetText("pa$s密码7");
    int submits = 0;
    field->SubmitAddListener(InputFieldSubmit::Callback::FromCallable([&] { ++submits; }));
    engine::BaseEventData data;
    field->OnSubmit(data);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(TestLogLines(), (std::vector<std::string>{"===>>> AddListen==>> SubmitAddListener",
                                                        "===>>>Send===>>>  SubmitAddListener"}));
    // Looks through the arguments of every recorded host call, not just testLog, so typed text
    // leaving by another method would be found too.
    for (const auto& call : host.Calls()) {
        for (const auto& arg : call.args) {
            const auto* s = std::get_if<std::string>(&arg);
            EXPECT_TRUE(!s || s->find("pa$s") == std::string::npos) << *s;
        }
    }
}

TEST_F(InputFieldSubmitTest, TheFocusCallbackRunsOnceEachTimeTheFieldStartsTakingInput) {
    int focused = 0;
    engine::BaseEventData data;
    field->OnSelect(data);
    player.RunFrame();
    EXPECT_TRUE(field->m_IsFocus) << "no callback yet: marked all the same";
    field->SetIsFocusedFun(InputFieldSubmit::Callback::FromCallable([&] { ++focused; }));
    // The field has to lose focus for a frame before the next select counts as a new focus. The
    // three frames that follow show that a field staying focused does not run the callback again.
    field->OnDeselect(data);
    player.RunFrame();
    EXPECT_FALSE(field->m_IsFocus);
    field->OnSelect(data);
    player.RunFrames(3);
    EXPECT_EQ(focused, 1);
    field->OnDeselect(data);
    player.RunFrame();
    field->OnSelect(data);
    player.RunFrame();
    EXPECT_EQ(focused, 2);
    // A field that does not take input is not focused.
    field->SetInteractable(false);
    player.RunFrame();
    EXPECT_FALSE(field->m_IsFocus);
    // A submit without a listener logs its line only.
    field->OnSubmit(data);
    EXPECT_EQ(TestLogLines(), std::vector<std::string>{"===>>>Send===>>>  SubmitAddListener"});
}

}  // namespace
