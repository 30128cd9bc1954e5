// Run-time listeners against the template's: which survive RemoveAllListeners and a copy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/event.h"

namespace engine {
namespace {

TEST(EventTest, TemplateListenersRunFirstAndSurviveRemoveAllAndCopies) {
    std::vector<std::string> heard;
    // Held by pointer so that it can be destroyed while its copy lives on.
    auto original = std::make_unique<Event<int>>();
    // Added first but heard second: the template's listeners go ahead whatever the order of
    // registration.
    original->AddListener(engine::Unowned([&heard](int v) { heard.push_back("run" + std::to_string(v)); }));
    original->AddPersistentListener(
        engine::Unowned([&heard](int v) { heard.push_back("template" + std::to_string(v)); }));
    original->Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"template1", "run1"}));

    Event<int> copy(*original);
    EXPECT_EQ(copy.ListenerCount(), 0) << "run-time listeners stay with their object";
    EXPECT_EQ(copy.PersistentListenerCount(), 1);
    // Destroyed before the copy is invoked, to show that the copy holds its listener itself.
    original.reset();
    heard.clear();
    copy.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"template2"})) << "the original's end does not reach the copy";

    copy.AddListener(engine::Unowned([&heard](int) { heard.push_back("late"); }));
    // Takes away "late" but not the template's listener, so Invoke(3) leaves just "template3".
    copy.RemoveAllListeners();
    heard.clear();
    copy.Invoke(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"template3"}));
}

}  // namespace
}  // namespace engine
