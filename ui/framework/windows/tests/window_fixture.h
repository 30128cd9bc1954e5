#pragma once
// A player in 0.05 s frames, a resource component over a scratch asset root, the UI root with its
// four layers, the canvas and the model camera, and a window manager; window templates written
// per test under names of their own (the handle manager and the template cache are one per
// process). RecordingWindow writes each lifecycle call as "<name>.<call>" into one log.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assets/res_cache_manager.h"
#include "assets/res_cache_policy_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "platform/types/component_types.h"
#include "platform/ui/canvas.h"
#include "ui/framework/ui_links.h"
#include "ui/framework/windows/window_manager.h"
#include "ui/framework/windows/window_template_fields.h"
#include "util/game_entry.h"
#include "util/printer.h"

namespace window_test {

using Log = std::vector<std::string>;

inline std::shared_ptr<Log>& SharedLog() {
    static std::shared_ptr<Log> log = std::make_shared<Log>();
    return log;
}

class RecordingWindow : public WindowBase {
public:
    void OnOpen(const WindowArgs& args) override {
        Write("OnOpen");
        WindowBase::OnOpen(args);
    }
    void OnClose() override {
        Write("OnClose");
        WindowBase::OnClose();
    }
    void OnActive() override {
        Write("OnActive");
        WindowBase::OnActive();
    }
    void OnDeactive() override {
        Write("OnDeactive");
        WindowBase::OnDeactive();
    }
    void OnOpenAnimationEnd() override { Write("OnOpenAnimationEnd"); }
    void CheckAwake() override { Write("CheckAwake"); }
    std::optional<std::vector<std::string>> PreLoadSubWindowID() override { return preloadSubs; }

    std::vector<std::string> Calls() const { return calls; }
    std::optional<std::vector<std::string>> preloadSubs;
    // Runs after each recorded call with its name: a window's own code reacting to its lifecycle.
    std::function<void(const std::string&)> onCall;

private:
    void Write(const char* call) {
        calls.emplace_back(call);
        SharedLog()->push_back(windowRealName + "." + call);
        if (onCall) onCall(call);
    }
    std::vector<std::string> calls;
};

// Records what the busy indicator was told.
class RecordingIndicator : public IBusyIndicator {
public:
    void Show() override {
        showing = true;
        ++shows;
    }
    void Hide() override {
        showing = false;
        ++hides;
    }
    bool IsShowing() const override { return showing; }
    bool showing = false;
    int shows = 0;
    int hides = 0;
};

inline engine::Player::Settings FrameSettings(double step) {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = step;
    settings.maximumDeltaTime = step;
    return settings;
}

class WindowFixture : public ::testing::Test {
protected:
    explicit WindowFixture(double step = 0.05) : player(FrameSettings(step)) {
        static int serial = 0;
        suffix = "_" + std::to_string(++serial);
        static const bool registered = [] {
            engine::ComponentTypes::Register<RecordingWindow>("RecordingWindow");
            engine::ComponentTypes::Register<WindowBase>("WindowBase");
            RegisterWindowTemplateFields("RecordingWindow");
            RegisterWindowTemplateFields("WindowBase");
            return true;
        }();
        (void)registered;
        SharedLog() = log;
        ResCachePolicyMgr::Instance();
        GameEntry::EnsureUpdateRunner();
        UseResource();
        UILinks::SetBusyIndicator(indicator);
        printed = std::make_shared<Log>();
        auto* slot = Rw::Patch::Registry::Instance().Find("Printer", "PrintBlue", 0);
        slot->Set<void(Printer*, std::span<const LogValue>)>(
            [out = printed](Printer*, std::span<const LogValue> args) {
                std::string line;
                for (const LogValue& v : args)
                    line += v.Text();
                out->push_back(line);
            });
    }

    ~WindowFixture() override {
        for (auto& [path, handle] : WindowManager::WindowResCaches)
            if (handle) ResCacheManager::Recycle(handle, true);
        WindowManager::WindowResCaches.clear();
        WindowManager::loadingResUrls.clear();
        WindowManager::parentDic.clear();
        WindowManager::mDestroyWindows.clear();
        WindowManager::mHangUpMaping.clear();
        WindowManager::mShowBattleArrayWindowMaping.clear();
        WindowManager::m_UIPathValueDicInfo.clear();
        WindowManager::m_UIPathKeyDicInfo.clear();
        WindowManager::IsUICheckParentWindow = true;
        WindowManager::mIsFirstClearHistoryWindow = true;
        UILinks::SetBusyIndicator(nullptr);
        Rw::Patch::Registry::Instance().ClearAll();
        player.RunFrame();
        GameEntry::SetResource(nullptr);
    }

    void UseResource() {
        resource =
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
    }

    // The UI root, its layers, the canvas, the model camera, then the manager (set up at once).
    // Call after writing the templates (the resource component is opened again over them).
    WindowManager* MakeScene(bool withManager = true) {
        UseResource();
        uiRoot = engine::GameObject::Create("UIRoot");
        uiRoot->SetTag("UIRoot");
        engine::GameObject* canvas = engine::GameObject::Create("UICanvas");
        canvas->GetTransform()->SetParent(uiRoot->GetTransform(), false);
        canvas->AddComponent<engine::Canvas>();
        for (const char* layer : {"Normal", "Fly", "AlwaysTop", "AlwaysBottom"}) {
            engine::GameObject* go = engine::GameObject::Create(layer);
            go->GetTransform()->SetParent(canvas->GetTransform(), false);
        }
        engine::GameObject::Create("ModelCamera")->AddComponent<engine::Camera>();
        if (!withManager) return nullptr;
        manager = engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>();
        return manager;
    }

    // The window's name in this test.
    std::string N(const std::string& name) const { return name + suffix; }

    // Writes the template of window N(name): a rect, the window component with `fields`, and a
    // child "Top" with a button-like grandchild.
    void Template(const std::string& name, nlohmann::json fields = nlohmann::json::object(),
                  const std::string& type = "RecordingWindow") {
        fields["type"] = type;
        nlohmann::json t = {{"name", N(name)},
                            {"components", {{{"type", "RectTransform"}}, fields}},
                            {"children", {{{"name", "Top"}, {"children", {{{"name", "Button"}}}}}}}};
        dir.Write(WindowManager::WindowTemplatePath(N(name)), t.dump());
    }

    // Opens N(name) and runs frames until it is answered (at most 5); the answer.
    WindowBase* Open(const std::string& name, const WindowArgs& args = {}) {
        bool answered = false;
        WindowBase* result = nullptr;
        WindowManager::OpenWindowAsync(
            N(name),
            [&answered, &result](WindowBase* w) {
                answered = true;
                result = w;
            },
            args);
        for (int i = 0; i < 5 && !answered; ++i)
            player.RunFrame();
        EXPECT_TRUE(answered) << name;
        return result;
    }
    WindowBase* OpenSub(const std::string& name, WindowBase* parent) {
        bool answered = false;
        WindowBase* result = nullptr;
        WindowManager::OpenSubWindowAsync(N(name), parent, [&answered, &result](WindowBase* w) {
            answered = true;
            result = w;
        });
        for (int i = 0; i < 5 && !answered; ++i)
            player.RunFrame();
        EXPECT_TRUE(answered) << name;
        return result;
    }
    static RecordingWindow* Rec(WindowBase* w) { return dynamic_cast<RecordingWindow*>(w); }
    // The ids of a list of windows.
    std::vector<std::string> Ids(const WindowManager::WindowList& list) const {
        std::vector<std::string> ids;
        for (const auto& w : list)
            ids.push_back(w ? w->WindowID.substr(0, w->WindowID.size() - suffix.size()) : "<null>");
        return ids;
    }
    // The log's lines that name N(name), without the suffix.
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (std::string line : *log) {
            const auto at = line.find(suffix + ".");
            if (at != std::string::npos) line.erase(at, suffix.size());
            out.push_back(line);
        }
        return out;
    }

    engine::test::ScratchDir dir;
    engine::Player player;
    std::shared_ptr<engine::ResourceComponent> resource;
    engine::LogCapture capture;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<Log> printed;
    std::shared_ptr<RecordingIndicator> indicator = std::make_shared<RecordingIndicator>();
    std::string suffix;
    engine::GameObject* uiRoot = nullptr;
    WindowManager* manager = nullptr;
};

}  // namespace window_test
