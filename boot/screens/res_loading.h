#pragma once
// The boot loading screen (ResLoading): the progress bar and its text line that every start-up
// procedure moves, and the privacy windows it shows for the consent. It answers the utilities'
// loading-bar seam and the boot's. The bar moves only in the frame step, so it never goes back;
// once it is full and the game allows play the screen hides itself. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "script/lua/lua_ref.h"
#include "util/abs_com_mono.h"
#include "util/loading_bar.h"

class PrivacyAgreementWindow;
class PrivacyAuthorizeWindow;
class PrivacyPolicyWindow;
class ScriptBinder;

class ResLoading : public AbsComMono {
public:
    // The first screen that woke; null before and once it is destroyed.
    static ResLoading* instance();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Ignored once closed. isComp raises the target by pro; otherwise pro is the target. The text
    // line becomes tip + the whole percent of the target (at most 100; a target that is not a
    // number reads 0) + "%".
    void fSetLoadPro(float pro, std::string_view tip, bool isComp);
    void RestLoadSlider();
    void Open();
    void Close();
    // 0.1 s after a downloaded background was loaded: the host shows its loading.
    void OnBgLoaded();

    static void ShowPrivacyPolicyWindow();
    // Hides and shows the agreement viewer again, then shows agreement `type`.
    static void ShowAgreement(std::int32_t type);
    // When hidden: statistics point "1500005" "show", then shows it.
    static void ShowPrivacyAuthorizeWindow();

    // "Ver:" followed by the app version.
    void SetVersion();
    // The host's screen description: notch height and width / height; both stay 0 without one.
    void GetVersionHeightPx();
    // Reads a screen description ("height_notch", "screen_width_px", "screen_height_px", numbers
    // or decimal texts); false, leaving both, when it is not a JSON object.
    static bool ReadScreenConfig(const std::string& text, float& heightOffset, float& screenSacle);
    void ShowOrHideSlider(bool show);
    // Shows the account binding or not; its award text becomes "x" + diamondNum.
    void ShowVisitorBindBtn(bool isShow, std::int32_t diamondNum);
    // The script click handler (replacing an earlier one) of the element `type` names: "enter",
    // "select", "bind", "change", "reservation", "ButtonService", "loginagain"; any other text
    // does nothing.
    void AddSelectAreaClick(const std::string& type, const lua::LuaRef& func);
    void ShowActivityNotice(const std::string& title, const std::string& content);
    void HideActivityNotice();
    void ShowDownNotify(const std::string& content);
    // On Wi-Fi hides the notice and agrees to continue; otherwise does not agree.
    void CheckNetworkIsWIFI();
    void RemoveAgeBtnListener();
    // Calls "MainWindow"."CloseUI" when GameUtility.isCanCloseUI is set.
    void OnClickIsShow();
    // After 2 s the enter image fades out in 0.5 s (in-quint), then its window hides.
    void ShwoEnterLoadingAnim();
    // No effect of its own.
    void ShowSelectArea(bool show);
    // The logo's press and release (seconds of real time): a release on "ImgLogo" 20 s or more
    // after the press switches the engine's log output on.
    void OnLogoPress(float realTime);
    void OnLogoRelease(const std::string& releasedOn, float realTime);
    // The body of the boot-screen statistic: "param" (the JSON text of apptypeid, accid, resver,
    // batchNo, uniqueId, in that order) and "apptypeid".
    static std::string BootScreenBody(const std::string& accid, std::int32_t resver,
                                      const std::string& batchNo, const std::string& uniqueId);

    bool IsContinueDownload() const { return m_continueDownload; }
    void SetIsContinueDownload(bool value) { m_continueDownload = value; }

    // The seam the loaders and procedures move: this screen's instance, nothing without one.
    static std::shared_ptr<ILoadingBar> Seam();
    static void BindScript(ScriptBinder& b);

    engine::Ref<engine::Text> textVersion;
    engine::Ref<engine::Slider> vSliLoadPro;
    engine::Ref<engine::Text> loadingText;
    // The rotating tip line.
    engine::Ref<engine::Text> tip;
    engine::Ref<engine::Transform> gameLogo;
    engine::Ref<engine::Button> ageBtn;
    engine::Ref<engine::Transform> top;
    engine::Ref<engine::Transform> topLeft;
    engine::Ref<engine::GameObject> sliderContainer;
    engine::Ref<engine::GameObject> accountBind;
    engine::Ref<engine::Text> textAccountBindAwardDiamondNum;
    engine::Ref<engine::GameObject> btnEnterGame;
    engine::Ref<engine::GameObject> selectAreaPanel;
    engine::Ref<engine::GameObject> btnChangeAccount;
    engine::Ref<engine::GameObject> reservationImg;
    engine::Ref<engine::GameObject> ButtonService;
    engine::Ref<engine::GameObject> btnLoginAgain;
    engine::Ref<engine::GameObject> activityNoticePanel;
    engine::Ref<engine::Text> textActivityNotitleTitle;
    engine::Ref<engine::Text> textActivityNoticeContent;
    // Carries the background's raw image.
    engine::Ref<engine::GameObject> bg;
    // The product's publication notice.
    engine::Ref<engine::Text> noticeText;
    engine::Ref<engine::GameObject> downloadNotifyTrans;
    engine::Ref<engine::Button> btnDownloadWait;
    engine::Ref<engine::Button> btnDownloadContinue;
    engine::Ref<engine::Text> textDownloadNotify;
    engine::Ref<engine::Image> enterLoadingImage;
    engine::Ref<engine::GameObject> EnterLoadingWindow;
    engine::Ref<PrivacyPolicyWindow> m_privacyWindow;
    engine::Ref<PrivacyAgreementWindow> m_privacyAgreementWindow;
    engine::Ref<PrivacyAuthorizeWindow> m_privacyAuthorizeWindow;
    // Kept for the scripts only.
    std::vector<engine::Ref<engine::GameObject>> bgs;
    engine::Ref<engine::Button> annBtn;
    engine::Ref<engine::Text> isbn;
    engine::Ref<engine::Text> textSelectedArea;
    engine::Ref<engine::Button> btnSelectArea;
    engine::Ref<engine::GameObject> enterGamePanel;
    engine::Ref<engine::Text> textColdDown;
    engine::Ref<engine::GameObject> changeAccountPanel;
    engine::Ref<engine::GameObject> loginAgainPanel;
    std::vector<engine::Ref<engine::Image>> otherLogoImages;
    engine::Ref<engine::GameObject> backgroundVideo;
    engine::Ref<engine::GameObject> reservationTipPanel;
    engine::Ref<engine::Image> reservationTipBgImg;
    engine::Ref<engine::Text> reservationTitle;

    bool isClose = false;
    bool isEnd = false;
    bool reLoading = false;
    float SliderTargectValue = 0.0f;
    // Seconds until the next tip.
    float tipTime = 0.0f;
    std::string getScreenConfig;
    float heightOffset = 0.0f;
    float screenSacle = 0.0f;
    // The texture the screen was built with; put back on Close.
    std::shared_ptr<engine::Texture2D> loadingBg;
    bool m_isPostBootStatistic = false;
    float m_pressTimes = 0.0f;
    // Hears every new text line (the client prints them).
    std::function<void(const std::string&)> onLoadingText;

private:
    void PostBootStatistic();

    bool m_continueDownload = false;
    lua::LuaRef mScriptEnv;  // "MainWindow"."CloseUI", once found
};
