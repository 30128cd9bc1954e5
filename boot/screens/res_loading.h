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

#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "util/abs_com_mono.h"
#include "util/loading_bar.h"

class PrivacyAgreementWindow;
class PrivacyAuthorizeWindow;
class PrivacyPolicyWindow;

class ResLoading : public AbsComMono {
public:
    // The first screen that woke; null before and once it is destroyed.
    static ResLoading* instance();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Ignored once closed. isComp raises the target by pro; otherwise pro is the target. The text
    // line becomes tip + the whole percent of the target (at most 100) + "%".
    void fSetLoadPro(float pro, std::string_view tip, bool isComp);
    void RestLoadSlider();
    void Open();
    void Close();

    static void ShowPrivacyPolicyWindow();
    // Hides and shows the agreement viewer again, then shows agreement `type`.
    static void ShowAgreement(std::int32_t type);
    // When hidden: statistics point "1500005" "show", then shows it.
    static void ShowPrivacyAuthorizeWindow();

    bool IsContinueDownload() const { return m_continueDownload; }
    void SetIsContinueDownload(bool value) { m_continueDownload = value; }

    // The seam the loaders and procedures move: this screen's instance, nothing without one.
    static std::shared_ptr<ILoadingBar> Seam();

    engine::Ref<engine::Slider> vSliLoadPro;
    engine::Ref<engine::Text> loadingText;
    // The rotating tip line.
    engine::Ref<engine::Text> tip;
    engine::Ref<PrivacyPolicyWindow> m_privacyWindow;
    engine::Ref<PrivacyAgreementWindow> m_privacyAgreementWindow;
    engine::Ref<PrivacyAuthorizeWindow> m_privacyAuthorizeWindow;

    bool isClose = false;
    bool isEnd = false;
    bool reLoading = false;
    float SliderTargectValue = 0.0f;
    // Seconds until the next tip.
    float tipTime = 0.0f;
    // Hears every new text line (the client prints them).
    std::function<void(const std::string&)> onLoadingText;

private:
    bool m_continueDownload = false;
};
