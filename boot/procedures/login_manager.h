#pragma once
// The start-up's login-side preload step and the holder of the login and consent flags that the
// scripts and the privacy consent set. Its preload asks the window manager for the three login
// windows; it is ready once they are loaded. The flags are never cleared by the system.

#include <cstdint>
#include <string>

#include "config/preload_inter_face.h"
#include "foundation/mono/singleton_cs.h"

class LoginManager : public SingletonCS<LoginManager>, public PreloadInterFace {
public:
    bool IsReady() const override { return isReady; }
    void StartLoad() override;
    // Does nothing.
    void Init() override;
    // Copies isResReady into the ready flag.
    void Ready();
    // Preloads "PromptWindow", "UILoadingWindow" and "NetworkPromptWindow"; without a window
    // manager the windows count as loaded.
    void LoadWindow();
    // IMEI, OAID, Android id, iOS advertising id, the device model and the graphics device id,
    // joined without separators. An identifier: never logged.
    std::string GetDeviceId();

    // Installs the host's privacy acceptance (SDKManager.AppAgreePolicy) on this manager.
    static void InstallPrivacyAcceptor();

    bool isReady = false;
    bool IsFinish = false;
    bool IsPrivacyPolicyAccept = false;
    bool IsPrivacyPolicyAuthorizeAccept = false;
    bool IsLogoutStatusFinished = false;
    std::int32_t AuthCloudDataStatus = 0;
    bool isResReady = false;

    // Tests: every flag back to its start value.
    void ResetForTests();
};
