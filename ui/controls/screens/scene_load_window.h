#pragma once
// The screen that covers a scene change, kept on the top UI layer and switched between its views:
// the picture (jpg) view with a tip and a progress bar that fills in two timed steps and is
// completed by CloseView; the cloud view under the boot's cloud transition; the battle-loading
// view after the fire transition; and the newer transition, only started and cleared. Its input
// mask blocks touches and switches off the script windows' back key while shown. Every delay is
// a game-wide timer in scaled time; the timers of the progress refresh and of the auto close are
// keyed by the screen and re-armed by a second show.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "util/abs_com_mono.h"

class IResCache;
class ScriptBinder;

class SceneLoadWindow : public AbsComMono {
public:
    using Callback = std::function<void()>;

    // The first screen created; never replaced while it lives.
    static SceneLoadWindow* Instance() { return instance.Get(); }
    static inline engine::Ref<SceneLoadWindow> instance;
    static void BindScript(ScriptBinder& b);

    // Takes the default picture, moves under the canvas's "AlwaysTop", becomes the instance.
    void Awake() override;
    void OnDestroy() override;

    // The jpg view; callBack 1.2 s later; CloseView(none) after closeTime when above 0.
    void ShowJpgView(Callback callBack, float closeTime, bool IsDelAllHp);
    // parent is not used; no auto close.
    void ShowJpgViewByParent(Callback callBack, engine::Transform* parent, bool IsDelAllHp);
    void ShowBackView(Callback callBack);
    void ShowBackView(Callback callBack, engine::Transform* parent);
    void ShowBackView(Callback callBack, engine::Transform* parent, bool IsDelAllHp);
    // The fire transition, then the battle-loading view; callBack 1.2 s after it shows.
    void ShowFightLoadView(Callback callBack);
    void ShowFireOpenView(Callback callBack);
    void CloseFightLoadView();
    // Completes the bar, opens the cloud; the views and the mask go 0.7 s later, callBack 1.7 s.
    void CloseView(Callback callBack);
    void ShowCloudOpenView(Callback callBack, bool isAutoClose);
    void ShowCloudOpenView(Callback callBack, float delayTime, bool isAutoClose);
    void ClearCloudOpenView();
    // The back key of the script windows works exactly while the mask is hidden.
    void SetMask(bool b);

    // Internal steps, open to the scripts as the original's were not.
    void HideAll();
    // Cover fit of the picture over the canvas with 5 % to spare.
    void autoBg();
    void ShowJpgLogic(Callback callBack, bool IsDelAllHp);
    void OnLoadComplete(IResCache* handle);
    // The marker at the end of the bar and "场景加载完成..." + percentage (rounded down) + "%".
    void handleUpdate();
    void ShowCloudView(Callback callBack);
    void ShowCloudView(Callback callBack, engine::Transform* parent, bool IsDelAllHp);
    void nowShowFightLoadView(Callback callBack);

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Transform> pFightLoad;
    engine::Ref<engine::Transform> pBottom;
    engine::Ref<engine::GameObject> bg1;
    engine::Ref<engine::GameObject> bg2;
    engine::Ref<engine::GameObject> obj3;
    engine::Ref<engine::Image> bg3;
    std::shared_ptr<engine::Sprite> bg3Sprite;
    engine::Ref<engine::GameObject> grp_new;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::Image> img_pro;
    engine::Ref<engine::Image> proHandle;
    engine::Ref<engine::Text> txt_tip;
    engine::Ref<engine::Text> txt_pro;
    IResCache* resCache = nullptr;

private:
    // The keyed timers' targets.
    void AutoClose();
    void RecycleRes();
};
