/*
 * Turns clicks in the loading screen's consent dialogs into host calls, statistics points, stored
 * preferences and flags in LoginManager. A policy link goes through ResLoading::ShowAgreement to
 * the viewer, which downloads the text. Refusing the policy only swaps the main panel for a
 * notice, where the player agrees after all or quits. Agreeing hides the window at once, while the
 * host call and the stored preference follow half a second later.
 */
#include "boot/screens/privacy_windows.h"

#include "audio/audio_center.h"
#include "boot/procedures/boot_services.h"
#include "boot/procedures/login_manager.h"
#include "boot/screens/res_loading.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/base/settings.h"
#include "platform/io/player_prefs.h"
#include "util/app_const.h"
#include "util/game_utility.h"

namespace {

void PrivacyHost(void (SDKManager::*call)()) {
    if (SDKManager* host = SDKManager::instance()) (host->*call)();
}

void PrivacyClickSound() {
    if (AudioCenter* audio = AudioCenter::instance()) audio->Play(500001, 0.65f);
}

void PrivacyHide(engine::Component* window) {
    if (engine::GameObject* go = window->GetGameObject()) go->SetActive(false);
}

}  // namespace

void PrivacyPolicyWindow::Awake() {
    RW_PATCH(PrivacyPolicyWindow, Awake);
    // The record is pushed even when the button is missing, with id 0, so positions in m_clicks
    // stay fixed. Unregister counts on the first five being the main panel's.
    const auto add = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        Click click{button, 0};
        if (engine::Button* b = button.Get())
            click.id = b->onClick.AddListener(engine::Owned(this, std::move(action)));
        m_clicks.push_back(click);
    };
    add(userP, [] { ResLoading::ShowAgreement(1); });
    add(privacyP, [] { ResLoading::ShowAgreement(2); });
    add(payP, [] { ResLoading::ShowAgreement(3); });
    add(btnRefuse, [this] { Refuse(); });
    add(btnAgree, [this] { Agree(); });
    add(btnNotifyAgree, [this] { NotifyAgree(); });
    add(btnNotifyRefuse, [this] { NotifyRefuse(); });
}

void PrivacyPolicyWindow::Unregister() {
    // The five of the main panel.
    for (std::size_t i = 0; i < 5 && i < m_clicks.size(); ++i) {
        if (engine::Button* b = m_clicks[i].button.Get()) b->onClick.RemoveListener(m_clicks[i].id);
        m_clicks[i].id = 0;
    }
}

// Not final: nothing is stored here, and the notice still offers NotifyAgree or NotifyRefuse.
void PrivacyPolicyWindow::Refuse() {
    RW_PATCH(PrivacyPolicyWindow, Refuse);
    PrivacyHost(&SDKManager::gameDisagreeNoticeByCS);
    Vornis::BootServices::Dot("1500004", "show");
    if (engine::GameObject* centre = Centre.Get()) centre->SetActive(false);
    if (engine::GameObject* notice = NotifyWindow.Get()) notice->SetActive(true);
}

// Serves btnAgree and, through NotifyAgree, the notice. The flag in LoginManager is set at once,
// but the preference waits for AgreeLater, so quitting within that half second leaves the answer
// unsaved.
void PrivacyPolicyWindow::Agree() {
    RW_PATCH(PrivacyPolicyWindow, Agree);
    Unregister();
    PrivacyHide(this);
    LoginManager::Instance().IsPrivacyPolicyAccept = true;
    TimerManager::StartTimer(TimerCallBack(this, &PrivacyPolicyWindow::AgreeLater), 0.5f);
}

void PrivacyPolicyWindow::AgreeLater() {
    PrivacyHost(&SDKManager::gameAgreeNoticeByCS);
    engine::PlayerPrefs::SetInt("PrivacyPolicyWindow", 1);
}

void PrivacyPolicyWindow::NotifyAgree() {
    RW_PATCH(PrivacyPolicyWindow, NotifyAgree);
    Agree();
    Vornis::BootServices::Dot("1500004", "click", "2");
}

void PrivacyPolicyWindow::NotifyRefuse() {
    RW_PATCH(PrivacyPolicyWindow, NotifyRefuse);
    Vornis::BootServices::Dot("1500004", "click", "1");
    GameUtility::ExitGame();
}

std::string PrivacyAgreementWindow::AgreementFile(std::int32_t type) {
    switch (type) {
        case 1:
            return "yunying/serviceAnd.txt";
        case 2:
            return "yunying/policyAnd.txt";
        case 3:
            return "yunying/topupAnd.txt";
        default:
            return {};
    }
}

void PrivacyAgreementWindow::ShowAgreement(std::int32_t type) {
    RW_PATCH(PrivacyAgreementWindow, ShowAgreement, type);
    // The test for below 1 is needed for 0, which passes both size checks and would then index
    // titles with -1. Type 4 fails on titles, which holds three.
    if (type < 1 || static_cast<std::size_t>(type) > textContents.size() ||
        static_cast<std::size_t>(type) > titles.size()) {
        Close();
        return;
    }
    // A nonzero id means the listener is already there, so opening type 1 and then type 2 without
    // closing registers one Close per button, not two.
    if (engine::Button* b = btnClose.Get(); b && !m_close)
        m_close = b->onClick.AddListener(engine::Owned(this, [this] { Close(); }));
    if (engine::Button* b = maskClose.Get(); b && !m_mask)
        m_mask = b->onClick.AddListener(engine::Owned(this, [this] { Close(); }));
    if (engine::Text* t = title.Get()) t->SetText(titles[static_cast<std::size_t>(type - 1)]);
    engine::Ref<PrivacyAgreementWindow> self(this);
    GameUtility::GetRemoteStaticFileContent(
        AppConst::yunyingStaticUrl + AgreementFile(type), [self, type](std::string text) {
            PrivacyAgreementWindow* window = self.Get();
            if (!window) return;
            for (auto& control : window->textContents)
                if (engine::Text* t = control.Get()) t->GetGameObject()->SetActive(false);
            // Checked again because textContents is public and may have shrunk since the request.
            // Type 2 fills textContents[1]; the others stay hidden.
            if (static_cast<std::size_t>(type) > window->textContents.size()) return;
            if (engine::Text* t = window->textContents[type - 1].Get()) {
                t->SetText(text);
                t->GetGameObject()->SetActive(true);
            }
        });
}

void PrivacyAgreementWindow::Close() {
    RW_PATCH(PrivacyAgreementWindow, Close);
    if (engine::Button* b = btnClose.Get()) b->onClick.RemoveListener(m_close);
    if (engine::Button* b = maskClose.Get()) b->onClick.RemoveListener(m_mask);
    // Zeroed ids let the next ShowAgreement register both clicks again; left set, the buttons
    // would stay dead.
    m_close = m_mask = 0;
    PrivacyHide(this);
}

void PrivacyAuthorizeWindow::Awake() {
    RW_PATCH(PrivacyAuthorizeWindow, Awake);
    Vornis::BootServices::Dot("240028", "show");
    if (!btnRefuse || !btnAgree) return;
    if (GameUtility::IsMaJia()) {
        if (engine::Text* notice = textNotice.Get()) {
            const std::string product = engine::Settings::Get("boot.productTitle");
            std::string text = notice->text();
            // An empty search text matches at every position, so the loop would insert the
            // replacement without end.
            if (!product.empty()) {
                // The replacement takes 6 bytes in UTF-8, two characters of 3, so the search
                // resumes right behind it. A match at offset 10 fills bytes 10 to 15 and the
                // search goes on from 16.
                for (auto at = text.find(product); at != std::string::npos; at = text.find(product, at + 6))
                    text.replace(at, product.size(), "游戏");
            }
            notice->SetText(text);
        }
    }
    btnRefuse->onClick.AddListener(engine::Owned(this, [this] { Refuse(); }));
    btnAgree->onClick.AddListener(engine::Owned(this, [this] { Agree(); }));
}

// Stores the same preference and raises the same flag as Agree: they tell that the dialog was
// answered, not that permission was given. The answer itself shows only in the host calls and the
// statistics value, 1 here and 2 there.
void PrivacyAuthorizeWindow::Refuse() {
    RW_PATCH(PrivacyAuthorizeWindow, Refuse);
    PrivacyHide(this);
    PrivacyClickSound();
    PrivacyHost(&SDKManager::gameDisagreeNoticeByCS);
    Vornis::BootServices::Dot("240028", "click", "1");
    PrivacyHost(&SDKManager::gameRefusePermission);
    Vornis::BootServices::Dot("240028", "close");
    engine::PlayerPrefs::SetInt("PrivacyAuthorizeWindow", 1);
    LoginManager::Instance().IsPrivacyPolicyAuthorizeAccept = true;
}

void PrivacyAuthorizeWindow::Agree() {
    RW_PATCH(PrivacyAuthorizeWindow, Agree);
    PrivacyHide(this);
    PrivacyClickSound();
    Vornis::BootServices::Dot("240028", "click", "2");
    PrivacyHost(&SDKManager::gamePermissionGrant);
    // No result is awaited: the preference and the flag below are set whatever the player then
    // decides about the permission.
    if (SDKManager* host = SDKManager::instance())
        host->AuthorityAuthorization(R"({"permission":"android.permission.READ_PHONE_STATE"})");
    engine::PlayerPrefs::SetInt("PrivacyAuthorizeWindow", 1);
    Vornis::BootServices::Dot("240028", "close");
    LoginManager::Instance().IsPrivacyPolicyAuthorizeAccept = true;
}

// Unlike the two answers, which only hide the dialog, this leaves the preference and the flag as
// they were.
void PrivacyAuthorizeWindow::ClickClose() {
    RW_PATCH(PrivacyAuthorizeWindow, ClickClose);
    engine::Object::Destroy(GetGameObject());
}

void Gw_PrivacyPolicyWindow::Awake() {
    RW_PATCH(Gw_PrivacyPolicyWindow, Awake);
    if (engine::Button* b = userP.Get())
        m_user = b->onClick.AddListener([] {
            if (SDKManager* host = SDKManager::instance())
                host->OpenURL(engine::Settings::Get("boot.gwUserAgreementUrl"));
        });
    if (engine::Button* b = privacyP.Get())
        m_privacy = b->onClick.AddListener([] {
            if (SDKManager* host = SDKManager::instance())
                host->OpenURL(engine::Settings::Get("boot.gwPrivacyUrl"));
        });
    if (engine::Toggle* toggle = consentToggle.Get()) {
        toggle->onValueChanged.AddListener(
            [](bool on) { engine::PlayerPrefs::SetInt("Gw_PrivacyPolicy", on ? 1 : 0); });
        // With nothing stored the toggle starts off. Should SetIsOn raise the change event, the
        // listener merely writes the restored state back.
        toggle->SetIsOn(engine::PlayerPrefs::GetInt("Gw_PrivacyPolicy", 0) > 0);
    }
}

void Gw_PrivacyPolicyWindow::RefreshActvie(bool active) {
    RW_PATCH(Gw_PrivacyPolicyWindow, RefreshActvie, active);
    if (engine::GameObject* go = GetGameObject()) go->SetActive(active);
}

// Records no consent: the toggle's listener stores that at each change. Hiding the window is left
// to RefreshActvie.
void Gw_PrivacyPolicyWindow::Agree() {
    RW_PATCH(Gw_PrivacyPolicyWindow, Agree);
    if (engine::Button* b = userP.Get()) b->onClick.RemoveListener(m_user);
    if (engine::Button* b = privacyP.Get()) b->onClick.RemoveListener(m_privacy);
}
