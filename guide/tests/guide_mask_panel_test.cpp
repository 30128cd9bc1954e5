// The guide window panel's taps with a real window manager: one tap while "GuideWindow" is the last
// sub-window is reported once (with the panel and the pointer), a second one only after the scripts
// let clicks pass again, and a tap while another sub-window is above it is not reported.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "guide/guide_mask_panel.h"
#include "platform/input/input.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/tests/window_fixture.h"

namespace {

class GuidePanelTapTest : public window_test::WindowFixture {
protected:
    GuidePanelTapTest() : m_slot(Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg")) {
        ZluaMgr::Instance().Init();
        if (m_slot)
            m_slot->Set<void(ZluaMgr*, std::string_view, std::span<const lua::LuaRef>)>(
                [this](ZluaMgr*, std::string_view id, std::span<const lua::LuaRef> args) {
                    messages.push_back(std::string(id) + " " + std::to_string(args.size()));
                });
    }
    ~GuidePanelTapTest() override {
        if (m_slot) m_slot->Clear();
        engine::Input::Reset();
    }
    // A sub window of the exact id (the fixture's names carry a suffix).
    void SubTemplate(const std::string& id) {
        nlohmann::json window = {{"type", "RecordingWindow"}, {"IsFullWindow", false}};
        nlohmann::json rect = {{"type", "RectTransform"}};
        nlohmann::json t = {{"name", id}, {"components", nlohmann::json::array({rect, window})}};
        dir.Write(WindowManager::WindowTemplatePath(id), t.dump());
    }
    WindowBase* OpenSubId(const std::string& id, WindowBase* parent) {
        WindowBase* result = nullptr;
        bool answered = false;
        WindowManager::OpenSubWindowAsync(id, parent, [&](WindowBase* w) {
            answered = true;
            result = w;
        });
        for (int i = 0; i < 5 && !answered; ++i)
            player.RunFrame();
        return result;
    }
    void Tap() {
        engine::Input::QueueTouches({{0, {10.0f, 10.0f}, {}, engine::TouchPhase::Began}});
        player.RunFrame();
        engine::Input::QueueTouches({{0, {10.0f, 10.0f}, {}, engine::TouchPhase::Ended}});
        player.RunFrame();
        player.RunFrames(2);
    }

    std::vector<std::string> messages;

private:
    Rw::Patch::SlotBase* m_slot;
};

TEST_F(GuidePanelTapTest, OneTapIsReportedOnceUntilClicksMayPassAgain) {
    Template("Home");
    SubTemplate("GuideWindow");
    SubTemplate("OtherTab");
    MakeScene();
    WindowBase* home = Open("Home");
    player.RunFrame();
    ASSERT_NE(OpenSubId("GuideWindow", home), nullptr);
    ASSERT_TRUE(WindowManager::IsLastSubWindow("GuideWindow"));
    auto* panel = engine::GameObject::Create("GuidePanel")->AddComponent<GuideMaskPanel>();
    panel->SetCanPassClick(true);

    Tap();
    EXPECT_EQ(messages, (std::vector<std::string>{"OnGuideMaskClick 2"}));
    EXPECT_FALSE(panel->canPassClick);
    Tap();
    EXPECT_EQ(messages.size(), 1u) << "the second tap waits for the scripts";
    panel->SetCanPassClick(true);
    Tap();
    EXPECT_EQ(messages.size(), 2u);

    ASSERT_NE(OpenSubId("OtherTab", home), nullptr);
    panel->SetCanPassClick(true);
    Tap();
    EXPECT_EQ(messages.size(), 2u) << "another sub-window is above the guide window";
    EXPECT_FALSE(panel->isClickDown);
    EXPECT_TRUE(panel->canPassClick);
}

}  // namespace
