/*
 * Runs the boot loading screen until play may begin. Progress calls, made directly or through the
 * seam, only set a target and the text line; Update then brings the bar up to that target and
 * changes the tip. Awake claims the shared instance and starts loading a downloaded background,
 * and Start hooks up the buttons. Close stops further progress and hides the screen, or leaves
 * that to Update while play is not yet allowed. Open resets the bar and its target for another
 * round.
 */
#include "boot/screens/res_loading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/flow/game_ctrl.h"
#include "boot/procedures/boot_services.h"
#include "boot/screens/loading_tips.h"
#include "boot/screens/main_bg_image.h"
#include "boot/screens/privacy_windows.h"
#include "foundation/patch/patch_hook.h"
#include "lua.hpp"
#include "net/host/sdk_manager.h"
#include "platform/core/time.h"
#include "platform/io/player_prefs.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/controls/input/event_trigger_listener.h"
#include "ui/framework/windows/window_manager.h"
#include "util/app_const.h"
#include "util/game_utility.h"

namespace {

engine::Ref<ResLoading>& LoadingInstance() {
    static engine::Ref<ResLoading> instance;
    return instance;
}

// The product's publication notice (approval and book numbers, then rights holder and publisher).
constexpr const char* kLoadingPublicationNotice =
    "审批文号：待定 出版物号：待定\n著作权人：本游戏开发者 出版单位：本游戏出版单位";

engine::RawImage* LoadingBgImage(const engine::Ref<engine::GameObject>& bg) {
    engine::GameObject* go = bg.Get();
    return go ? go->GetComponent<engine::RawImage>() : nullptr;
}

// The window's argument 1, made in the scripts' state; none before they start.
WindowArgs LoadingAgeArgs() {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) return {};
    lua_State* L = env->L();
    lua_pushinteger(L, 1);
    // The reference must be made while the 1 is still on the stack; the pop after it leaves the
    // stack as high as it was.
    lua::LuaRef one(L, -1);
    lua_pop(L, 1);
    return {one};
}

// The game allows play: no game controller yet counts as allowed for hiding on Close.
bool LoadingAllowsPlay() {
    // With no controller this is false, so Update does not hide the screen then; Close tests for a
    // missing controller itself.
    GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->isAllowPlayGame();
}

// Holds no pointer to the screen but looks it up at every call, so a seam handed out early works
// once the screen wakes and does nothing after it is gone.
class LoadingSeam : public ILoadingBar {
public:
    void fSetLoadPro(float progress, std::string_view tip, bool isAdd) override {
        if (ResLoading* screen = ResLoading::instance()) screen->fSetLoadPro(progress, tip, isAdd);
    }
};

}  // namespace

ResLoading* ResLoading::instance() {
    return LoadingInstance().Get();
}

std::shared_ptr<ILoadingBar> ResLoading::Seam() {
    return std::make_shared<LoadingSeam>();
}

void ResLoading::Awake() {
    RW_PATCH(ResLoading, Awake);
    // A second screen does not take over while the first is alive.
    if (!LoadingInstance()) LoadingInstance() = this;
    if (engine::Text* notice = noticeText.Get()) notice->SetText(kLoadingPublicationNotice);
    engine::RawImage* image = LoadingBgImage(bg);
    if (!image) return;
    // Taken before SetBgImage, because Close compares against it to tell a downloaded texture from
    // the built-in one.
    loadingBg = image->Texture();
    engine::Ref<ResLoading> self(this);
    MainBgImage::Instance().SetBgImage(image, [self](engine::RawImage*) {
        // A false from Delay runs the step at once, so the host still hears of the background.
        if (!Vornis::BootServices::Delay(0.1f, [self] {
                if (ResLoading* screen = self.Get()) screen->OnBgLoaded();
            }))
            if (ResLoading* screen = self.Get()) screen->OnBgLoaded();
    });
}

void ResLoading::OnBgLoaded() {
    RW_PATCH(ResLoading, OnBgLoaded);
    if (SDKManager* host = SDKManager::instance()) host->ShowGameLoading();
}

void ResLoading::Start() {
    RW_PATCH(ResLoading, Start);
    GetVersionHeightPx();
    // At 0, the first Update with any elapsed time goes below zero and fetches a tip right away.
    tipTime = 0.0f;
    RestLoadSlider();
    fSetLoadPro(0.01f, "开始启动...", false);
    if (GameUtility::isPad()) {
        if (engine::Transform* logo = gameLogo.Get()) logo->SetLocalPosition({0.0f, -55.0f, 0.0f});
    }
    if (GameUtility::HasNotch()) {
        // The shift is relative to the present position, so running it twice would move the edges
        // down 120 instead of 60.
        for (engine::Transform* edge : {top.Get(), topLeft.Get()}) {
            if (!edge) continue;
            engine::Vector3 at = edge->LocalPosition();
            at.y -= 60.0f;
            edge->SetLocalPosition(at);
        }
    }
    Vornis::BootServices::Dot("250001", "show", "1");
    if (engine::Button* age = ageBtn.Get()) {
        age->onClick.AddListener([] {
            Vornis::BootServices::Dot("250001", "click", "1");
            WindowManager::OpenWindow("AgeTipsWindow", LoadingAgeArgs());
        });
    }
    engine::Ref<ResLoading> self(this);
    if (engine::Transform* logo = gameLogo.Get()) {
        // Holding the logo 20 s or more switches the log on (the release names where it ended).
        EventTriggerListener* listener = EventTriggerListener::Get(logo->GetGameObject());
        using PointerHandler = Delegate<void(engine::GameObject*, engine::PointerEventData&)>;
        listener->onDown.Add(
            PointerHandler::FromCallable([self](engine::GameObject*, engine::PointerEventData&) {
                if (ResLoading* screen = self.Get())
                    screen->OnLogoPress(static_cast<float>(engine::Time::RealtimeSinceStartup()));
            }));
        listener->onUp.Add(
            PointerHandler::FromCallable([self](engine::GameObject*, engine::PointerEventData& e) {
                ResLoading* screen = self.Get();
                if (!screen) return;
                engine::GameObject* on = e.pointerCurrentRaycast.gameObject.Get();
                screen->OnLogoRelease(on ? on->Name() : std::string(),
                                      static_cast<float>(engine::Time::RealtimeSinceStartup()));
            }));
    }
    if (engine::Button* wait = btnDownloadWait.Get()) {
        wait->onClick.AddListener(engine::Unowned([self] {
            if (ResLoading* screen = self.Get()) screen->CheckNetworkIsWIFI();
        }));
    }
    if (engine::Button* go = btnDownloadContinue.Get()) {
        go->onClick.AddListener(engine::Unowned([self] {
            ResLoading* screen = self.Get();
            if (!screen) return;
            if (engine::GameObject* notice = screen->downloadNotifyTrans.Get()) notice->SetActive(false);
            screen->m_continueDownload = true;
        }));
    }
    Vornis::BootServices::Dot("68001", "show", MainBgImage::Instance().GetCurrentUsedImageUrl());
    ShwoEnterLoadingAnim();
}

// Leaves the bar's value to Update. With isComp, a target of 0.25 and a pro of 0.5 give 0.75 and a
// line ending in 75%. A lower target shows at once in the text, while the bar keeps its height.
void ResLoading::fSetLoadPro(float pro, std::string_view tip, bool isComp) {
    RW_PATCH(ResLoading, fSetLoadPro, pro, tip, isComp);
    if (isClose) return;
    if (engine::Slider* slider = vSliLoadPro.Get()) {
        if (engine::GameObject* go = slider->GetGameObject(); go && !go->ActiveSelf()) go->SetActive(true);
    }
    if (isComp) pro = SliderTargectValue + pro;
    SliderTargectValue = pro;
    // Clamped before the cast: the scripts may hand any float, and a NaN or one past the int range
    // has no int.
    const float whole = std::trunc(pro * 100.0f);
    // 100 stands for every value from 100 up, infinity included. So 1.5 reads 100%, 0.256 gives
    // 25.6 and reads 25%, and -0.5 reads -50%, as negatives are cut off only at the smallest int.
    int percent = 100;
    if (std::isnan(whole))
        percent = 0;
    else if (whole < 100.0f)
        percent = whole > -2147483648.0f ? static_cast<int>(whole) : std::numeric_limits<int>::min();
    const std::string line = std::string(tip) + std::to_string(percent) + "%";
    if (engine::Text* text = loadingText.Get()) text->SetText(line);
    if (onLoadingText) onLoadingText(line);
}

void ResLoading::RestLoadSlider() {
    RW_PATCH(ResLoading, RestLoadSlider);
    if (engine::Slider* slider = vSliLoadPro.Get()) slider->SetValue(0.0f);
    // The target must go with the bar: left at 0.8, it would pull the bar back up to 0.8 in the
    // next Update.
    SliderTargectValue = 0.0f;
    if (engine::Text* text = loadingText.Get()) text->SetText("");
}

void ResLoading::Open() {
    RW_PATCH(ResLoading, Open);
    isEnd = false;
    isClose = false;
    RestLoadSlider();
    if (engine::GameObject* go = GetGameObject()) go->SetActive(true);
}

void ResLoading::Close() {
    RW_PATCH(ResLoading, Close);
    isClose = true;
    // With a controller that does not allow play yet, the screen stays up and Update hides it
    // later, once the bar is full. fSetLoadPro no longer acts by then, so the target has to be
    // above 0.99 before Close is called.
    if (!GameCtrl::Instance() || LoadingAllowsPlay())
        if (engine::GameObject* go = GetGameObject()) go->SetActive(false);
    if (engine::RawImage* image = LoadingBgImage(bg); image && image->Texture()) {
        // A downloaded background goes; the built-in one comes back.
        if (image->Texture() != loadingBg) image->SetTexture(loadingBg);
    }
    ShowVisitorBindBtn(false, 0);
    if (!m_isPostBootStatistic) PostBootStatistic();
}

void ResLoading::PostBootStatistic() {
    RW_PATCH(ResLoading, PostBootStatistic);
    const MainBgImage& chooser = MainBgImage::Instance();
    const std::string batchNo = chooser.GetStatisticBatchNo();
    const std::string uniqueId = chooser.GetStatisticUniqueId();
    if (batchNo.empty() || uniqueId.empty()) return;  // tried again at the next Close
    SDKManager* host = SDKManager::instance();
    if (!host) return;
    // Set before the request and not taken back here, so a post that fails is not repeated.
    // Missing ids or a missing host return earlier and leave the next Close to try again.
    m_isPostBootStatistic = true;
    const std::string body = BootScreenBody(engine::PlayerPrefs::GetString("ACCID", ""),
                                            GameUtility::GetInternalResourceVersion(), batchNo, uniqueId);
    host->requestHttpServer("", AppConst::gameUrl + "system/boot-screen/show", body, "bpsign", "post");
}

void ResLoading::Update() {
    RW_PATCH(ResLoading, Update);
    tipTime -= engine::Time::DeltaTime();
    if (tipTime < 0.0f) {
        const std::string next = LoadingTips::Instance().Tip();
        if (engine::Text* line = tip.Get()) line->SetText(next);
        // An empty tip leaves no wait, so the next frame asks again; a found one stays for about 3
        // s.
        tipTime = next.empty() ? 0.0f : 3.0f;
    }
    engine::Slider* slider = vSliLoadPro.Get();
    if (!slider) return;
    float value = slider->value();
    if (value < 1.0f) {
        // The target is the lower bound, so the bar jumps up to it in one frame and is not pulled
        // down: 0.4 with target 0.7 becomes 0.7, with target 0.2 it stays 0.4.
        value = std::clamp(value, SliderTargectValue, 1.0f);
        // Snaps the last hundredth, so a target such as 0.995 still counts as full for the test
        // below.
        if (value > 0.99f) value = 1.0f;
        slider->SetValue(value);
    }
    // Once closed and the game allows play, a full bar hides the screen.
    if (slider->value() >= 1.0f && isClose && LoadingAllowsPlay()) {
        if (engine::GameObject* go = GetGameObject()) go->SetActive(false);
        slider->SetValue(0.0f);
    }
}

void ResLoading::ShowPrivacyPolicyWindow() {
    RW_PATCH_STATIC(ResLoading, ShowPrivacyPolicyWindow);
    ResLoading* screen = instance();
    if (!screen) return;
    if (PrivacyPolicyWindow* window = screen->m_privacyWindow.Get()) {
        engine::GameObject* go = window->GetGameObject();
        if (!go->ActiveSelf()) go->SetActive(true);
    }
}

void ResLoading::ShowAgreement(std::int32_t type) {
    RW_PATCH_STATIC(ResLoading, ShowAgreement, type);
    ResLoading* screen = instance();
    if (!screen) return;
    if (PrivacyAgreementWindow* window = screen->m_privacyAgreementWindow.Get()) {
        window->GetGameObject()->SetActive(false);
        window->GetGameObject()->SetActive(true);
        // Comes after the viewer is made active, because a type it rejects closes it again; the
        // other way round it would be left open.
        window->ShowAgreement(type);
    }
}

void ResLoading::ShowPrivacyAuthorizeWindow() {
    RW_PATCH_STATIC(ResLoading, ShowPrivacyAuthorizeWindow);
    ResLoading* screen = instance();
    if (!screen) return;
    if (PrivacyAuthorizeWindow* window = screen->m_privacyAuthorizeWindow.Get()) {
        engine::GameObject* go = window->GetGameObject();
        // Leaving early when the dialog is already open keeps the statistics point to one per
        // showing.
        if (go->ActiveSelf()) return;
        Vornis::BootServices::Dot("1500005", "show");
        go->SetActive(true);
    }
}
