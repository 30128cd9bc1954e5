#include "app/gameclient/guide_demo.h"

#include <fmt/format.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/gameclient/run_summary.h"
#include "assets/i_res_cache.h"
#include "assets/prefab_res_cache.h"
#include "assets/res_cache_manager.h"
#include "config/data_manager.h"
#include "guide/framework/guide_tag.h"
#include "guide/guide_startup.h"
#include "guide/lua_guide_perform.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "script/lua/lua_env.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "util/ui_widget.h"
#include "worldmap/core/map/scene_element_registry.h"

namespace gameclient {
namespace {

engine::RectTransform* GuideDemoRect(const char* name, engine::GameObject* parent, engine::Vector2 at,
                                     engine::Vector2 size, bool stretch = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
    if (stretch) {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
    }
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

engine::GameObject* GuideDemoCanvas(const char* name, engine::GameObject* parent, int order) {
    engine::GameObject* go = GuideDemoRect(name, parent, {}, {})->GetGameObject();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    return go;
}

constexpr const char* kGuideCanvasTemplate = "Assets/Art/Prefab/UI/GuideCanvas.prefab";

// The guide canvas from the game's art: the presenter, its full-screen mask with the highlight and
// the tip, placed at "UIRoot/GuideCanvas" where the presenter is looked up, hidden until a step begins.
void MakeGuideCanvas(engine::Player& player) {
    PrefabResCache* handle = ResCacheManager::LoadPrefab(
        kGuideCanvasTemplate, [](IResCache*) {}, nullptr, eResCachePolicy::PermanentCache, 0.0f);
    for (int i = 0; i < 10 && handle && !handle->IsUsable(); ++i)
        player.RunFrame();
    engine::GameObject* canvas = handle && handle->IsUsable() ? handle->Instanc() : nullptr;
    if (!canvas || !canvas->GetComponent<Game::Guide::LuaGuidePerform>())
        throw std::runtime_error(std::string(kGuideCanvasTemplate) + " could not be made");
    engine::GameObject* root = engine::GameObject::Find("UIRoot");
    if (!root) root = engine::GameObject::Create("UIRoot");
    canvas->SetName("GuideCanvas");
    canvas->GetTransform()->SetParent(root->GetTransform(), false);
    // What the template reader does not set on engine classes: the order above the game's panels,
    // an invisible mask, and a highlight that lets taps through to its target.
    canvas->GetComponent<engine::Canvas>()->SetSortingOrder(999);
    engine::Transform* mask = canvas->GetTransform()->Find("Mask");
    mask->GetGameObject()->GetComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    mask->Find("Clip")->GetGameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    canvas->SetActive(true);  // wakes with its references set
    canvas->SetActive(false);
}

// The demo panel: a full-screen background that takes stray clicks, the start button and an icon,
// each with its guide tag bound to the panel's widget (keys 0 and 1).
engine::GameObject* MakeGuidePanel(UIWidget*& widget) {
    engine::GameObject* panel = GuideDemoCanvas("GuideDemoPanel", nullptr, 998);
    GuideDemoRect("bg", panel, {}, {}, true)->GetGameObject()->AddComponent<engine::Image>();
    widget = panel->AddComponent<UIWidget>();
    for (auto [name, at, size] :
         {std::tuple{"btn_start", engine::Vector2{0.0f, -300.0f}, engine::Vector2{240.0f, 100.0f}},
          std::tuple{"icon", engine::Vector2{0.0f, 300.0f}, engine::Vector2{100.0f, 100.0f}}}) {
        engine::GameObject* go = GuideDemoRect(name, panel, at, size)->GetGameObject();
        auto* tag = go->AddComponent<VexaLib::Guide::GuideTag>();
        tag->m_component = go->AddComponent<engine::Image>();
        tag->m_normal = true;
        widget->Bind(tag);
    }
    return panel;
}

engine::Vector2 GuideDemoCentre(engine::GameObject* panel, const char* path) {
    engine::Transform* node = panel->GetTransform()->Find(path);
    const auto corners = node->GetGameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return engine::RectTransformUtility::WorldToScreenPoint(
        panel->GetComponent<engine::Canvas>()->EventCamera(), centre);
}

}  // namespace

void InstallGuide() {
    Game::Guide::GuideStartup::InstallCfgMaker(DataManager::Instance());
}

bool RunGuideDemo(engine::Player& player, const std::function<bool()>& checkFrame) {
    engine::GameObject* panel = nullptr;
    const auto frames = [&player, &checkFrame](int n) {
        for (int i = 0; i < n; ++i) {
            player.RunFrame();
            if (!checkFrame()) throw std::runtime_error("a frame failed");
        }
    };
    const auto tap = [&](engine::Vector2 at) {
        engine::Input::QueueTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
        frames(1);
        engine::Input::QueueTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
        frames(2);
    };
    const auto step = [&](int id) {
        if (!ScriptCall::Call<bool>("GuideDemo", "Trigger", id))
            throw std::runtime_error("step " + std::to_string(id) + " did not start");
        frames(1);  // the highlight moves over its target
    };
    bool ok = true;
    try {
        MakeGuideCanvas(player);
        UIWidget* widget = nullptr;
        panel = MakeGuidePanel(widget);
        frames(1);
        ZluaMgr::Instance().LoadString("require 'UI/GuideDemo'");
        ScriptCall::Call("GuideDemo", "Install", widget);
        std::fflush(stdout);
        // A forced step: the tap on the start button inside the hole.
        step(101);
        tap(GuideDemoCentre(panel, "btn_start"));
        // Any click: a tap on the background far from the hole.
        step(102);
        tap(GuideDemoCentre(panel, "icon") + engine::Vector2{300.0f, 200.0f});
        // A world step: a click of the world map's element registry.
        step(201);
        SceneElementRegistry::ClcikEntity(nullptr);
        frames(1);
        const int done = ScriptCall::Call<int>("GuideDemo", "Done");
        RunSummary::Note("guide", fmt::format("{} steps accomplished", done));
        if (done != 3) throw std::runtime_error("not every step was accomplished");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("guide demo: ") + e.what());
        ok = false;
    }
    if (panel) engine::DestroyImmediate(panel);
    std::fflush(stdout);
    return ok;
}

}  // namespace gameclient
