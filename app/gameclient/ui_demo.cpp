#include "app/gameclient/ui_demo.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gameclient/run_summary.h"
#include "app/gameclient/ui_demo_model_view.h"
#include "app/gameclient/ui_demo_scroll.h"
#include "app/gameclient/ui_demo_taps.h"
#include "app/gameclient/ui_demo_text.h"
#include "assets/i_res_cache.h"
#include "assets/res_cache_manager.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "script/lua/lua_env.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "ui/controls/lists/lua_quix_list_view.h"
#include "ui/framework/windows/ui_framework_links.h"
#include "ui/framework/windows/window_manager.h"
#include "util/game_utility_ui_links.h"
#include "util/ui_widget.h"

namespace gameclient {
namespace {

constexpr const char* kUIRootTemplate = "Assets/Art/Prefab/UI/UIRoot.prefab";
constexpr int kPreloadFrames = 600;
constexpr int kDemoStepFrames = 3;

// Until the boot builds the game entry, the demo UI root is its UI: its camera. Its canvas is
// not handed out: the battle's HUDs hang under the game entry's canvas, and the replay playback
// does not bring them back there (the recorded run and its playback would differ).
class DemoGameEntryUI : public IGameEntryUI {
public:
    explicit DemoGameEntryUI(engine::GameObject* root) : m_root(root) {}
    engine::Camera* UICamera() const override {
        if (!m_root) return nullptr;
        engine::Transform* camera = m_root->GetTransform()->Find("ModelCamera");
        return camera ? camera->GetComponent<engine::Camera>() : nullptr;
    }

private:
    engine::Ref<engine::GameObject> m_root;
};

std::string JoinIds(const WindowManager::WindowList& list) {
    std::string out;
    for (const auto& w : list) {
        if (!w) continue;
        if (!out.empty()) out += ",";
        out += w->WindowID;
    }
    return out;
}

std::string WindowsLine(const WindowManager& m) {
    const WindowBase* current = m.CurrentWindow();
    return fmt::format("windows: open=[{}] sub=[{}] current={} back=[{}] kept=[{}]", JoinIds(m.OpenList()),
                       JoinIds(m.SubWindowList()), current ? current->WindowID : "none",
                       JoinIds(m.BackStack()), JoinIds(m.KeptList()));
}

// "ui: <window> shows [<label>|...]": the labels of the current window's widget, in key order; empty
// when the window has no widget or no label.
std::string ShownLine(const WindowManager& m) {
    const WindowBase* current = m.CurrentWindow();
    const UIWidget* widget = current ? current->GetGameObject()->GetComponent<UIWidget>() : nullptr;
    if (!widget) return {};
    std::string texts;
    bool any = false;
    for (int key = 0; key < widget->Size(); ++key)
        if (const auto* label = dynamic_cast<const engine::Text*>(widget->Get(key))) {
            if (any) texts += "|";
            texts += label->text();
            any = true;
        }
    return any ? fmt::format("ui: {} shows [{}]", current->WindowID, texts) : std::string();
}

// The button a demo step asked for ("<window>/<path below it>"), clicked as a user would.
void ClickDemoButton() {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) return;
    const lua::LuaRef asked = env->Global("DemoWindows.click");
    if (asked.Type() != LUA_TSTRING) return;
    ZluaMgr::Instance().LoadString("DemoWindows.click = nil");
    const std::string where = asked.As<std::string>();
    const std::size_t slash = where.find('/');
    WindowBase* window =
        slash == std::string::npos ? nullptr : WindowManager::GetWindow(where.substr(0, slash));
    engine::Transform* node = window ? window->GetTransform()->Find(where.substr(slash + 1)) : nullptr;
    engine::Button* button = node ? node->GetGameObject()->GetComponent<engine::Button>() : nullptr;
    engine::Debug::Log("ui: click " + where);
    if (!button || !button->Press())
        engine::Debug::LogError("ui: " + where + " is no button that takes a click");
}

// The tap sequence a demo step asked for (DemoWindows.taps names the window), queued as the
// touches of the coming frames; the number of frames it takes (0 when none was asked for or the
// window lacks a control).
int QueueDemoTaps(const engine::Player& player) {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) return 0;
    const lua::LuaRef asked = env->Global("DemoWindows.taps");
    if (asked.Type() != LUA_TSTRING) return 0;
    ZluaMgr::Instance().LoadString("DemoWindows.taps = nil");
    const std::string name = asked.As<std::string>();
    WindowBase* window = WindowManager::GetWindow(name);
    const std::optional<DemoTapTargets> targets =
        FindDemoTapTargets(window ? window->GetTransform() : nullptr);
    if (!targets) {
        engine::Debug::LogError("ui: " + name + " has no controls to tap");
        return 0;
    }
    const auto frames = DemoTapFrames(*targets, DemoHoldFrames(player.GetSettings().fixedDeltaTime));
    for (const auto& touches : frames)
        engine::Input::QueueTouches(touches);
    engine::Debug::Log(fmt::format("ui: taps on {} for {} frames", name, frames.size()));
    return static_cast<int>(frames.size());
}

// The list of the list window, while that window is current.
LuaQuixListView* CurrentDemoList(const WindowManager& m) {
    const WindowBase* current = m.CurrentWindow();
    if (!current || current->WindowID != "DemoListWindow") return nullptr;
    return current->GetGameObject()->GetComponentInChildren<LuaQuixListView>();
}

// A finger on the list, through the event system, one phase a frame: down, the drag starts, 200
// pixels up, up (the list has no glide: it rests where the finger leaves it). Finger 0.
constexpr int kDemoListTouchFrames = 4;
engine::Touch DemoListTouch(LuaQuixListView* list, int frame) {
    const auto corners = list->RectTrans()->GetWorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(nullptr, centre);
    const float rise[kDemoListTouchFrames] = {0.0f, 20.0f, 220.0f, 220.0f};
    const engine::TouchPhase phase[kDemoListTouchFrames] = {
        engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Moved,
        engine::TouchPhase::Ended};
    return {0, engine::Vector2{at.x, at.y + rise[frame]}, {}, phase[frame]};
}

// "[ui] list shown <first>..<last> of <count>".
void ReportDemoList(const LuaQuixListView* list) {
    const auto& shown = list->ShowItems();
    if (shown.empty() || !shown.front() || !shown.back()) return;
    engine::Debug::Log(fmt::format("[ui] list shown {}..{} of {}", shown.front()->Index(),
                                   shown.back()->Index(), list->DataCount()));
}

}  // namespace

bool RunDemoUI(engine::Player& player, int backKeyFrame) {
    PrefabResCache* root = ResCacheManager::LoadPrefab(
        kUIRootTemplate, [](IResCache*) {}, nullptr, eResCachePolicy::PermanentCache, 0.0f);
    for (int i = 0; i < 10 && root && !root->IsUsable(); ++i)
        player.RunFrame();
    if (!root || !root->IsUsable() || !root->Instanc()) {
        engine::Debug::LogError(std::string("ui: the UI root ") + kUIRootTemplate + " could not be made");
        return false;
    }
    engine::GameObject* uiRoot = root->Instanc();
    uiRoot->GetTransform()->SetParent(nullptr, false);
    uiRoot->SetActive(true);
    GameUtilityUILinks::SetGameEntry(std::make_shared<DemoGameEntryUI>(uiRoot));
    WindowManager* manager = engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>();
    manager->StartLoad();
    for (int i = 0; i < kPreloadFrames && !manager->IsReady(); ++i)
        player.RunFrame();
    if (!manager->IsReady()) {
        engine::Debug::LogError("ui preload: not ready");
        return false;
    }
    engine::Debug::Log(fmt::format("ui preload: ready after {} reports", manager->PreloadReports()));
    DemoModelViewPool modelViewPool;
    ZluaMgr::Instance().LoadString("require 'UI/DemoWindows'");
    if (backKeyFrame >= 0) ZluaMgr::Instance().LoadString("DemoWindows.backKey = true");
    std::string last;
    std::string lastShown;
    int changes = 0;
    auto report = [&last, &lastShown, &changes, manager] {
        const std::string line = WindowsLine(*manager);
        if (line != last) {
            last = line;
            ++changes;
            engine::Debug::Log(line);
        }
        const std::string shown = ShownLine(*manager);
        if (shown != lastShown) {
            lastShown = shown;
            if (!shown.empty()) engine::Debug::Log(shown);
        }
    };
    int frame = 0;
    int listTouch = 0;
    DemoTextPanel textPanel;
    DemoCarouselDrag carousel;
    for (int step = 1;; ++step) {
        if (!ScriptCall::Has("DemoWindows", "Step") || !ScriptCall::Call<bool>("DemoWindows", "Step", step))
            break;
        ClickDemoButton();
        // A step with taps lasts until the last of its touches is taken.
        const int stepFrames = std::max(kDemoStepFrames, QueueDemoTaps(player));
        for (int f = 0; f < stepFrames; ++f) {
            // Once the list window is current a finger scrolls its list and a second one drags its
            // carousel, within the steps' frames.
            std::vector<engine::Touch> touches;
            LuaQuixListView* list = listTouch < kDemoListTouchFrames ? CurrentDemoList(*manager) : nullptr;
            if (list) touches.push_back(DemoListTouch(list, listTouch++));
            carousel.BeforeFrame(*manager, touches);
            if (!touches.empty()) engine::Input::QueueTouches(touches);
            if (frame++ == backKeyFrame) {
                engine::Debug::Log(fmt::format("ui: back key in frame {}", backKeyFrame));
                engine::Input::QueueKeys({engine::KeyCode::Escape});
            }
            player.RunFrame();
            report();
            if (list && listTouch == kDemoListTouchFrames) ReportDemoList(list);
            carousel.AfterFrame();
        }
        textPanel.Step();
        RunSummary::Note("windows", fmt::format("{} steps, {} window changes", step, changes));
    }
    modelViewPool.Close();
    return true;
}

}  // namespace gameclient
