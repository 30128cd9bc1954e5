#include "boot/screens/res_loading.h"

#include <algorithm>
#include <cmath>

#include "boot/procedures/boot_services.h"
#include "boot/screens/loading_tips.h"
#include "boot/screens/privacy_windows.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"

namespace {

engine::Ref<ResLoading>& LoadingInstance() {
    static engine::Ref<ResLoading> instance;
    return instance;
}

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
    if (!LoadingInstance()) LoadingInstance() = this;
}

void ResLoading::Start() {
    RW_PATCH(ResLoading, Start);
    tipTime = 0.0f;
    RestLoadSlider();
    fSetLoadPro(0.01f, "开始启动...", false);
}

void ResLoading::fSetLoadPro(float pro, std::string_view tip, bool isComp) {
    RW_PATCH(ResLoading, fSetLoadPro, pro, tip, isComp);
    if (isClose) return;
    if (engine::Slider* slider = vSliLoadPro.Get()) {
        if (engine::GameObject* go = slider->GetGameObject(); go && !go->ActiveSelf()) go->SetActive(true);
    }
    if (isComp) pro = SliderTargectValue + pro;
    SliderTargectValue = pro;
    const int percent = std::min(static_cast<int>(std::trunc(pro * 100.0f)), 100);
    const std::string line = std::string(tip) + std::to_string(percent) + "%";
    if (engine::Text* text = loadingText.Get()) text->SetText(line);
    if (onLoadingText) onLoadingText(line);
}

void ResLoading::RestLoadSlider() {
    RW_PATCH(ResLoading, RestLoadSlider);
    if (engine::Slider* slider = vSliLoadPro.Get()) slider->SetValue(0.0f);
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
    if (engine::GameObject* go = GetGameObject()) go->SetActive(false);
}

void ResLoading::Update() {
    RW_PATCH(ResLoading, Update);
    tipTime -= engine::Time::DeltaTime();
    if (tipTime < 0.0f) {
        const std::string next = LoadingTips::Instance().Tip();
        if (engine::Text* line = tip.Get()) line->SetText(next);
        tipTime = next.empty() ? 0.0f : 3.0f;
    }
    engine::Slider* slider = vSliLoadPro.Get();
    if (!slider) return;
    float value = slider->value();
    if (value < 1.0f) {
        value = std::clamp(value, SliderTargectValue, 1.0f);
        if (value > 0.99f) value = 1.0f;
        slider->SetValue(value);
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
        window->ShowAgreement(type);
    }
}

void ResLoading::ShowPrivacyAuthorizeWindow() {
    RW_PATCH_STATIC(ResLoading, ShowPrivacyAuthorizeWindow);
    ResLoading* screen = instance();
    if (!screen) return;
    if (PrivacyAuthorizeWindow* window = screen->m_privacyAuthorizeWindow.Get()) {
        engine::GameObject* go = window->GetGameObject();
        if (go->ActiveSelf()) return;
        Vornis::BootServices::Dot("1500005", "show");
        go->SetActive(true);
    }
}
