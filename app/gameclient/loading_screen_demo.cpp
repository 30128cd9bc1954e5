/*
 * Plays one show and close of the loading screen by stepping the player's frames until each
 * callback sets its flag. The template is loaded and instanced first, then parented and activated
 * before the show starts. Each wait has a frame limit, so a callback that does not come ends in an
 * error line and false.
 */
#include "app/gameclient/loading_screen_demo.h"

#include <string>

#include "assets/i_res_cache.h"
#include "assets/res_cache_manager.h"
#include "config/data_manager.h"
#include "config/generated/records/progressTips.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "ui/controls/screens/scene_load_window.h"

namespace gameclient {
namespace {

constexpr const char* kLoadingTemplate = "Assets/Art/Prefab/UI/SceneLoadWindow.prefab";
// Far beyond the show's 1.2 s and the close's 1.7 s at any frame step the client takes.
constexpr int kLoadingMaxFrames = 20000;

// The row whose text the screen shows; "none" while it shows no tip.
std::string LoadingTipId(const SceneLoadWindow& w) {
    // Works back from the text on the screen to a row of the tip table: the first row with an
    // equal desc gives its Id. Text that matches no row, or a list that is not loaded, gives
    // "unknown".
    const engine::Text* tip = w.txt_tip.Get();
    if (!tip || tip->text().empty()) return "none";
    if (const auto& rows = DataManager::Instance().progressTipList)
        for (const auto& row : *rows)
            if (row && row->desc == tip->text()) return std::to_string(row->Id);
    return "unknown";
}

}  // namespace

bool RunDemoLoadingScreen(engine::Player& player) {
    PrefabResCache* handle = ResCacheManager::LoadPrefab(
        kLoadingTemplate, [](IResCache*) {}, nullptr, eResCachePolicy::PermanentCache, 0.0f);
    // The load may take frames: at most ten are run, fewer once the handle is usable, and none for
    // a null handle.
    for (int i = 0; i < 10 && handle && !handle->IsUsable(); ++i)
        player.RunFrame();
    engine::GameObject* screen = handle && handle->IsUsable() ? handle->Instanc() : nullptr;
    SceneLoadWindow* w = screen ? screen->GetComponent<SceneLoadWindow>() : nullptr;
    if (!w) {
        engine::Debug::LogError(std::string("loading screen: ") + kLoadingTemplate + " could not be made");
        return false;
    }
    // The demo UI root does not hand its canvas out, so the screen goes on top of it here.
    engine::GameObject* uiRoot = engine::GameObject::Find("UIRoot");
    engine::Transform* top = uiRoot ? uiRoot->GetTransform()->Find("UICanvas/AlwaysTop") : nullptr;
    screen->GetTransform()->SetParent(top, false);
    screen->SetActive(true);
    // A tracked reference, since the window may be destroyed while frames run; it is asked again
    // after the waits instead of using w.
    const engine::Ref<SceneLoadWindow> self(w);
    bool shown = false;
    bool closed = false;
    bool tipReported = false;
    w->ShowJpgView([&shown] { shown = true; }, 0.0f, false);
    for (int i = 0; i < kLoadingMaxFrames && !shown && self; ++i) {
        player.RunFrame();
        // Reported once: as soon as a tip has text, or in the frame the show calls back, where a
        // screen without a tip logs "none".
        if (const SceneLoadWindow* me = self.Get();
            me && !tipReported && (shown || LoadingTipId(*me) != "none")) {
            tipReported = true;
            engine::Debug::Log("loading screen: shown tip=" + LoadingTipId(*me));
        }
    }
    SceneLoadWindow* me = self.Get();
    if (!shown || !me) {
        engine::Debug::LogError("loading screen: the show never called back");
        return false;
    }
    const engine::Text* progress = me->txt_pro.Get();
    engine::Debug::Log("loading screen: " + (progress ? progress->text() : std::string()));
    me->CloseView([&closed] { closed = true; });
    for (int i = 0; i < kLoadingMaxFrames && !closed; ++i)
        player.RunFrame();
    if (!closed) {
        engine::Debug::LogError("loading screen: the close never called back");
        return false;
    }
    engine::Debug::Log("loading screen: closed");
    // The window may be gone already after its close, so its object is destroyed only if the
    // reference still holds.
    if (SceneLoadWindow* done = self.Get()) engine::Object::Destroy(done->GetGameObject());
    return true;
}

}  // namespace gameclient
