/*
 * Runs the loading screen's views as chains of tweens, timers and boot animations. A picture show
 * resets the parts, starts the bar and requests the tip's picture; the bar's fill amount is then
 * the shared state from which the repeating refresh derives marker and percentage. resCache holds
 * the current picture request and is given back before a new one, on close and on destruction, so
 * a late load can be told from the current one. Lambdas that touch the screen later capture a Ref
 * and check it, because the screen may be destroyed before they run.
 */
#include "ui/controls/screens/scene_load_window.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "assets/res_cache_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/i_boot_links.h"
#include "config/data_manager.h"
#include "config/generated/records/progressTips.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/math/color.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/windows/lua_window_base.h"
#include "util/game_utility.h"
#include "util/game_utility_ui_links.h"

namespace {

// Counted from the call that arms the timer, not from the arrival of the picture, so a slow or
// failed load does not hold the caller up.
constexpr float kShowCallbackSeconds = 1.2f;

// A part that is unset or already destroyed is skipped, so the views also work with parts left
// out.
void LoadShow(const engine::Ref<engine::GameObject>& go, bool show) {
    if (engine::GameObject* o = go.Get()) o->SetActive(show);
}

// Switches the whole object that carries the component, children included, rather than the
// component alone.
template <class C>
void LoadShowComponent(const engine::Ref<C>& c, bool show) {
    if (C* component = c.Get()) component->GetGameObject()->SetActive(show);
}

// A one-shot timer of its own (every call its own entry).
void LoadOnce(float seconds, std::function<void()> action) {
    // Nothing keeps a handle to this timer, so OnDestroy does not stop it; an action that uses the
    // screen has to check a Ref itself.
    TimerManager::StartTimer(TimerCallBack::FromCallable(std::move(action)), seconds);
}

void LoadDelAllHp() {
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->DelAllHpPanel();
}

}  // namespace

void SceneLoadWindow::Awake() {
    RW_PATCH(SceneLoadWindow, Awake);
    // Taken before a show can replace it; ShowJpgLogic puts it back at the start of each show, so
    // the last tip's picture does not linger.
    if (engine::Image* picture = bg3.Get()) bg3Sprite = picture->Sprite();
    if (engine::Canvas* canvas = GameUtilityUILinks::GameEntry()->Canvas()) {
        if (engine::Transform* top = canvas->GetTransform()->Find("AlwaysTop")) {
            engine::Transform* t = GetTransform();
            t->SetParent(top, false);
            t->SetLocalPosition(engine::Vector3::Zero());
            t->SetLocalScale(engine::Vector3::One());
            if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({});
        }
    }
    // A second screen created while the first lives is set up in the same way but stays
    // unregistered.
    if (!instance) instance = this;
    // Hidden directly and not through SetMask, so the global back-key flag keeps the value it had.
    LoadShow(mask, false);
}

void SceneLoadWindow::OnDestroy() {
    RW_PATCH(SceneLoadWindow, OnDestroy);
    // Both timers call methods of this object and must end with it. The temporary callbacks name
    // the same object and method as the ones that were started, which is how the timers are found.
    TimerManager::StopTimer(TimerCallBack(this, &SceneLoadWindow::handleUpdate));
    TimerManager::StopTimer(TimerCallBack(this, &SceneLoadWindow::AutoClose));
    RecycleRes();
    // Destroying an unregistered second screen must leave the first one reachable.
    if (instance.Get() == this) instance = nullptr;
}

// Common first step of the views that replace each other. The mask is not touched, so switching
// views neither sets nor lifts the input block.
void SceneLoadWindow::HideAll() {
    RW_PATCH(SceneLoadWindow, HideAll);
    LoadShowComponent(bg, false);
    LoadShow(bg1, false);
    LoadShow(bg2, false);
    LoadShowComponent(pFightLoad, false);
    LoadShowComponent(pBottom, false);
    LoadShow(grp_new, false);
}

void SceneLoadWindow::autoBg() {
    RW_PATCH(SceneLoadWindow, autoBg);
    engine::Image* picture = bg3.Get();
    engine::Canvas* canvas = GameUtilityUILinks::GameEntry()->Canvas();
    if (!picture || !canvas) return;
    engine::CanvasScaler* scaler = canvas->GetGameObject()->GetComponent<engine::CanvasScaler>();
    engine::GameObject* host = scaler ? scaler->GetGameObject() : canvas->GetGameObject();
    auto* area = host->GetComponent<engine::RectTransform>();
    auto* rect = picture->GetGameObject()->GetComponent<engine::RectTransform>();
    if (!area || !rect) return;
    const float W = area->GetRect().width;
    const float H = area->GetRect().height;
    // Scale goes back to one so that the size set below is the size seen on the canvas.
    picture->GetTransform()->SetLocalScale(engine::Vector3::One());
    const float w = rect->GetRect().width;
    const float h = rect->GetRect().height;
    // An empty picture has nothing to fit.
    if (w <= 0.0f || h <= 0.0f) return;
    // The larger ratio covers both directions, and the margin is added to the factor. A 1000 x 500
    // picture on a 1280 x 720 canvas has ratios 1.44 and 1.28, so k is 1.49 and the result 1490 x
    // 745.
    const float k = std::max(H / h, W / w) + 0.05f;
    rect->SetSizeDelta({k * w, k * h});
}

// Does nothing when no handle is held, so it can be called repeatedly. Clearing the field is also
// what makes OnLoadComplete turn away a load that was given back while still running.
void SceneLoadWindow::RecycleRes() {
    if (resCache) ResCacheManager::Recycle(resCache, false);
    resCache = nullptr;
}

// Both delays run from this call: with closeTime 5.5 the callback comes at 1.2 s, the close begins
// at 5.5 s and the views hide at 6.2 s.
void SceneLoadWindow::ShowJpgView(Callback callBack, float closeTime, bool IsDelAllHp) {
    RW_PATCH(SceneLoadWindow, ShowJpgView, callBack, closeTime, IsDelAllHp);
    ShowJpgLogic(std::move(callBack), IsDelAllHp);
    if (closeTime > 0.0f)
        TimerManager::StartTimer(TimerCallBack(this, &SceneLoadWindow::AutoClose), closeTime);
}

// A method and not a lambda, so that OnDestroy can name the same timer again.
void SceneLoadWindow::AutoClose() {
    CloseView(nullptr);
}

void SceneLoadWindow::ShowJpgViewByParent(Callback callBack, engine::Transform* parent, bool IsDelAllHp) {
    RW_PATCH(SceneLoadWindow, ShowJpgViewByParent, callBack, parent, IsDelAllHp);
    if (IsDelAllHp) LoadDelAllHp();
    ShowJpgLogic(std::move(callBack), IsDelAllHp);
}

// The bar reaches about 0.3 after 0.3 s; the end of the scale tween then starts the second step,
// which reaches about 0.9 at 1.5 s. The callback at 1.2 s therefore comes while the bar is still
// moving.
void SceneLoadWindow::ShowJpgLogic(Callback callBack, bool IsDelAllHp) {
    RW_PATCH(SceneLoadWindow, ShowJpgLogic, callBack, IsDelAllHp);
    HideAll();
    autoBg();
    LoadShowComponent(proHandle, false);
    if (engine::GameObject* holder = obj3.Get()) holder->GetTransform()->SetLocalScale({1.3f, 1.3f, 1.3f});
    LoadShow(grp_new, true);
    // Clears the previous show's tip; the new one appears when the opening tween ends.
    if (engine::Text* tip = txt_tip.Get()) tip->SetText("");
    // Without the formation manager the stage is 0.
    const FightTeam* team = FightTeam::Instance();
    const ::progressTips* tip = DataManager::Instance().GetProgressTipByGuan(team ? team->curGuan : 0);
    // Repeats until the 0.7 s step of CloseView or OnDestroy stops it.
    TimerManager::StartTimer(TimerCallBack(this, &SceneLoadWindow::handleUpdate), 0.01f, true);
    if (engine::GameObject* holder = obj3.Get()) {
        if (auto* graphic = holder->GetComponent<engine::Graphic>()) {
            graphic->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            engine::DOColor(graphic, {1.0f, 1.0f, 1.0f, 1.0f}, 0.2f);
        }
    }
    if (engine::Image* bar = img_pro.Get()) {
        bar->SetFillAmount(0.0f);
        // Ends between 0.25 and 0.35. The draw comes from UiRandom, so the state of engine::Random
        // stays as it was.
        GameUtility::ValueTo(bar, 0.3f, 0.3f + engine::UiRandom::Range(-0.05f, 0.05f));
    }
    // The tip text, the marker and the second bar step all hang on this tween: without obj3 the
    // bar rests near 0.3 until CloseView fills it.
    if (engine::GameObject* holder = obj3.Get()) {
        const std::string desc = tip ? tip->desc : std::string();
        engine::Ref<SceneLoadWindow> self(this);
        engine::DOScale(holder->GetTransform(), 1.0f, 0.3f)->OnComplete(engine::Unowned([self, desc] {
            SceneLoadWindow* me = self.Get();
            if (!me) return;
            if (engine::Text* text = me->txt_tip.Get()) text->SetText(desc);
            LoadShowComponent(me->proHandle, true);
            if (engine::Image* bar = me->img_pro.Get())
                GameUtility::ValueTo(bar, 1.2f, 0.9f + engine::UiRandom::Range(-0.05f, 0.05f));
        }));
    }
    // The old handle must go back before the field is overwritten below, or nothing would recycle
    // it.
    RecycleRes();
    if (engine::Image* picture = bg3.Get()) picture->SetSprite(bg3Sprite);
    // Without a tip the default picture stays and nothing is loaded.
    if (tip) {
        engine::Ref<SceneLoadWindow> self(this);
        // The field has to hold the new handle by the time OnLoadComplete runs, since that method
        // ignores a handle that differs from it.
        resCache = ResCacheManager::LoadAsset(
            "Assets/Art/Texture/" + tip->bg + ".jpg", engine::AssetKind::Sprite,
            [self](IResCache* handle) {
                if (SceneLoadWindow* me = self.Get()) me->OnLoadComplete(handle);
            },
            nullptr, eResCachePolicy::ReferenceCache, 60.0f);
    }
    if (IsDelAllHp) LoadDelAllHp();
    // Not tied to the screen: the callback runs even if the screen is destroyed meanwhile, and two
    // quick shows run both callbacks.
    LoadOnce(kShowCallbackSeconds, [callBack = std::move(callBack)] {
        if (callBack) callBack();
    });
}

void SceneLoadWindow::OnLoadComplete(IResCache* handle) {
    RW_PATCH(SceneLoadWindow, OnLoadComplete, handle);
    // A handle given back by a later show is no longer ours.
    if (handle != resCache) return;
    // After a failed load the default picture set by ShowJpgLogic stays on display.
    if (!handle || !handle->IsUsable()) {
        RecycleRes();
        return;
    }
    engine::Image* picture = bg3.Get();
    if (!picture) return;
    auto* sprite = dynamic_cast<engine::Sprite*>(handle->CacheAsset());
    picture->SetSprite(sprite ? sprite->shared_from_this() : nullptr);
    // autoBg scales from the current rect, so the rect must first take the new picture's own
    // proportions.
    picture->SetNativeSize();
    autoBg();
}

void SceneLoadWindow::handleUpdate() {
    RW_PATCH(SceneLoadWindow, handleUpdate);
    const engine::Image* bar = img_pro.Get();
    if (!bar) return;
    const float f = bar->FillAmount();
    // The marker travels the track's width less 180: on a track 1180 wide, a fill of 0.5 puts it
    // at x = 500. Its y is kept.
    if (engine::Image* marker = proHandle.Get()) {
        auto* rect = marker->GetGameObject()->GetComponent<engine::RectTransform>();
        const engine::Image* track = bg.Get();
        const auto* trackRect =
            track ? track->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (rect && trackRect)
            rect->SetAnchoredPosition(
                {f * (trackRect->GetRect().width - 180.0f), rect->AnchoredPosition().y});
    }
    // A fill of 0.456 shows 45%, and 100% does not appear before the bar is full.
    if (engine::Text* text = txt_pro.Get())
        text->SetText("场景加载完成..." + std::to_string(static_cast<int>(std::floor(f * 100.0f))) + "%");
}

void SceneLoadWindow::CloseView(Callback callBack) {
    RW_PATCH(SceneLoadWindow, CloseView, callBack);
    // Also turns away a picture that is still loading, which would otherwise appear during the
    // close.
    RecycleRes();
    if (engine::Image* bar = img_pro.Get()) GameUtility::ValueTo(bar, 0.5f, 1.0f);
    BattleLinks::Boot().ShowCloudOpenAni();
    engine::Ref<SceneLoadWindow> self(this);
    // The wait outlasts the 0.5 s fill, so the refresh can still show 100% before it is stopped.
    // If the screen is gone by then, callBack is dropped too.
    LoadOnce(0.7f, [self, callBack = std::move(callBack)] {
        SceneLoadWindow* me = self.Get();
        if (!me) return;
        TimerManager::StopTimer(TimerCallBack(me, &SceneLoadWindow::handleUpdate));
        LoadShowComponent(me->bg, false);
        LoadShow(me->grp_new, false);
        me->SetMask(false);
        LoadOnce(1.0f, [callBack] {
            if (callBack) callBack();
        });
    });
    BattleLinks::Boot().stopShowTimeTcik();
}

void SceneLoadWindow::ShowBackView(Callback callBack) {
    RW_PATCH_OVERLOAD(SceneLoadWindow, ShowBackView, 0, callBack);
    ShowCloudView(std::move(callBack));
}

// Removes the hit-point panels, as the form without a parent does; the three-argument form leaves
// that to the caller.
void SceneLoadWindow::ShowBackView(Callback callBack, engine::Transform* parent) {
    RW_PATCH_OVERLOAD(SceneLoadWindow, ShowBackView, 1, callBack, parent);
    ShowCloudView(std::move(callBack), parent, true);
}

void SceneLoadWindow::ShowBackView(Callback callBack, engine::Transform* parent, bool IsDelAllHp) {
    RW_PATCH_OVERLOAD(SceneLoadWindow, ShowBackView, 2, callBack, parent, IsDelAllHp);
    ShowCloudView(std::move(callBack), parent, IsDelAllHp);
}

// Leaves the mask as it is, unlike the overload with a parent, which shows it.
void SceneLoadWindow::ShowCloudView(Callback callBack) {
    RW_PATCH_OVERLOAD(SceneLoadWindow, ShowCloudView, 0, callBack);
    HideAll();
    if (engine::Image* backdrop = bg.Get()) {
        // Black at alpha 1/255 is practically invisible, while the object itself stays active.
        backdrop->SetColor({0.0f, 0.0f, 0.0f, 1.0f / 255.0f});
        backdrop->GetGameObject()->SetActive(true);
    }
    LoadDelAllHp();
    BattleLinks::Boot().ShowCloudCloseAni(std::move(callBack), nullptr);
}

void SceneLoadWindow::ShowCloudView(Callback callBack, engine::Transform* parent, bool IsDelAllHp) {
    RW_PATCH_OVERLOAD(SceneLoadWindow, ShowCloudView, 1, callBack, parent, IsDelAllHp);
    HideAll();
    LoadShowComponent(bg, true);
    SetMask(true);
    if (engine::Image* backdrop = bg.Get()) backdrop->SetColor({0.0f, 0.0f, 0.0f, 1.0f / 255.0f});
    if (IsDelAllHp) LoadDelAllHp();
    BattleLinks::Boot().ShowCloudCloseAni(std::move(callBack), parent);
}

void SceneLoadWindow::ShowFightLoadView(Callback callBack) {
    RW_PATCH(SceneLoadWindow, ShowFightLoadView, callBack);
    engine::Ref<SceneLoadWindow> self(this);
    ShowFireOpenView([self, callBack = std::move(callBack)] {
        // If the screen is destroyed during the fire transition, the view is not shown and
        // callBack does not run.
        if (SceneLoadWindow* me = self.Get()) me->nowShowFightLoadView(callBack);
    });
}

// The mask stays on afterwards until CloseView or SetMask(false) lifts it.
void SceneLoadWindow::ShowFireOpenView(Callback callBack) {
    RW_PATCH(SceneLoadWindow, ShowFireOpenView, callBack);
    SetMask(true);
    BattleLinks::Boot().ShowFireOpenAni(std::move(callBack));
}

void SceneLoadWindow::nowShowFightLoadView(Callback callBack) {
    RW_PATCH(SceneLoadWindow, nowShowFightLoadView, callBack);
    HideAll();
    using GT = GameCtrl::GameType;
    const GameCtrl* ctrl = GameCtrl::Instance();
    // Stays null without a GameCtrl or for a type not listed; then no part is shown, yet the
    // callback timer below still runs.
    engine::GameObject* picture = nullptr;
    if (ctrl) {
        switch (ctrl->gameType()) {
            case GT::Boss:
                picture = bg1.Get();
                break;
            case GT::AtkCity:
            case GT::GridCity:
            case GT::SecretArea:
            case GT::TroopFlow:
            case GT::NeutralCity_PVE:
            case GT::NeutralCity_PVP:
                picture = bg2.Get();
                break;
            default:
                break;
        }
    }
    if (picture) {
        picture->SetActive(true);
        LoadShowComponent(pFightLoad, true);
        LoadShowComponent(pBottom, true);
    }
    LoadOnce(kShowCallbackSeconds, [callBack = std::move(callBack)] {
        if (callBack) callBack();
    });
}

// A callback still waiting from nowShowFightLoadView is not cancelled.
void SceneLoadWindow::CloseFightLoadView() {
    RW_PATCH(SceneLoadWindow, CloseFightLoadView);
    HideAll();
}

void SceneLoadWindow::ShowCloudOpenView(Callback callBack, bool isAutoClose) {
    RW_PATCH_OVERLOAD(SceneLoadWindow, ShowCloudOpenView, 0, callBack, isAutoClose);
    SetMask(true);
    // Passes no delay at all, which differs from handing over a delayTime of 0.
    BattleLinks::Boot().ShowNewLoadingOpenAni(std::move(callBack), isAutoClose, std::nullopt);
}

void SceneLoadWindow::ShowCloudOpenView(Callback callBack, float delayTime, bool isAutoClose) {
    RW_PATCH_OVERLOAD(SceneLoadWindow, ShowCloudOpenView, 1, callBack, delayTime, isAutoClose);
    SetMask(true);
    BattleLinks::Boot().ShowNewLoadingOpenAni(std::move(callBack), isAutoClose, delayTime);
}

void SceneLoadWindow::ClearCloudOpenView() {
    RW_PATCH(SceneLoadWindow, ClearCloudOpenView);
    BattleLinks::Boot().CloseAni();
}

void SceneLoadWindow::SetMask(bool b) {
    RW_PATCH(SceneLoadWindow, SetMask, b);
    LoadShow(mask, b);
    // Set even when the mask object is missing, and shared by all script windows: the last call
    // decides.
    LuaWindowBase::enableEscape = !b;
}
