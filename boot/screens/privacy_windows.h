#pragma once
// The consent windows of the loading view: the privacy policy dialog, the agreement text viewer,
// the permission dialog and the channel variant of the policy dialog. Their controls are set in
// the view's template; the clicks are registered when each wakes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class PrivacyPolicyWindow : public AbsComMono {
public:
    void Awake() override;
    // The four windows' surfaces: their controls and operations.
    static void BindScript(ScriptBinder& b);

    void Refuse();
    void Agree();
    void NotifyAgree();
    // Quits the app.
    void NotifyRefuse();

    engine::Ref<engine::Button> userP, privacyP, payP, btnRefuse, btnAgree;
    engine::Ref<engine::GameObject> Centre, NotifyWindow;
    engine::Ref<engine::Button> btnNotifyRefuse, btnNotifyAgree;

private:
    // 0.5 s after agreeing: tells the host and stores the answer.
    void AgreeLater();
    void Unregister();
    struct Click {
        engine::Ref<engine::Button> button;
        engine::ListenerId id = 0;
    };
    std::vector<Click> m_clicks;  // userP, privacyP, payP, btnRefuse, btnAgree, then the notice's two
};

class PrivacyAgreementWindow : public AbsComMono {
public:
    static inline const std::array<std::string, 3> titles{"用户协议", "隐私协议", "充值协议"};

    // Type 1 user agreement, 2 privacy policy, 3 top-up agreement; a type beyond the controls or
    // the titles (or below 1) closes the viewer.
    void ShowAgreement(std::int32_t type);
    void Close();

    std::vector<engine::Ref<engine::Text>> textContents;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> btnClose, maskClose;

    // The file of each type below yunyingStaticUrl.
    static std::string AgreementFile(std::int32_t type);

private:
    engine::ListenerId m_close = 0, m_mask = 0;
};

class PrivacyAuthorizeWindow : public AbsComMono {
public:
    void Awake() override;
    void Refuse();
    void Agree();
    // Destroys the window object.
    void ClickClose();

    engine::Ref<engine::Button> btnRefuse, btnAgree;
    engine::Ref<engine::Text> textNotice;
};

class Gw_PrivacyPolicyWindow : public AbsComMono {
public:
    void Awake() override;
    void RefreshActvie(bool active);
    // Only unregisters the two link clicks.
    void Agree();

    engine::Ref<engine::Button> userP, privacyP;
    engine::Ref<engine::Toggle> consentToggle;

private:
    engine::ListenerId m_user = 0, m_privacy = 0;
};
