#pragma once
// The frame-rate monitor: counts frames and, once per second of real time, measures the rate.
// showAttachment() holds when the rate is at most half the target: the pool manager then adds no
// projectile attachments, and adds them only while it is false. Each frame it also tells the boot entry's
// resource component whether a battle runs (the battle controller's status is anything but Menu).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "util/abs_com_mono.h"

// What the monitor reaches in the layers above the utilities. Installed at start-up; without it
// neither the resource component nor the battle controller exists.
class IFpsBattleLinks {
public:
    virtual ~IFpsBattleLinks() = default;
    // The boot entry's resource component exists.
    virtual bool HasResource() const = 0;
    // Sets the resource component's fighting flag.
    virtual void SetIsFighting(bool isFighting) = 0;
    // The battle controller's curGameStatus (Menu is 0); nothing while there is no controller.
    virtual std::optional<std::int32_t> CurGameStatus() const = 0;
};

class FPSMgr : public AbsComMono {
public:
    // A text style for an on-screen readout; nothing draws with it.
    struct TextStyle {
        int fontSize = 0;
        bool bold = false;
        engine::Color textColor = engine::Color::White();
    };

    FPSMgr();

    // The monitor; the first use makes an object "FPS" holding it, kept across scene loads.
    // Needs a running player.
    static FPSMgr* instance();
    // The frame rate is at most half the target.
    bool showAttachment() const;
    // The frame rate is at most a tenth of the target.
    bool showTrailRender() const;

    // Null removes the links.
    static void SetBattleLinks(std::shared_ptr<IFpsBattleLinks> links);

    void OnEnable() override;
    void Start() override;
    void Update() override;

    static inline engine::Ref<FPSMgr> mInstance;
    float fps = 0.0f;
    std::int32_t mLowerHalfFPS = 0;
    std::int32_t mLowerOneThirdFPS = 0;  // a tenth of the target, despite the name
    float m_UpdateShowDeltaTime = 1.0f;  // seconds of real time between measurements
    double m_LastUpdateShowTime = 0.0;   // real time of the last measurement (a clock: double)
    std::int32_t m_FrameUpdate = 0;      // frames since the last measurement
    std::optional<TextStyle> uIStyle;    // made when enabled
    std::string sdkMsg;
    std::string inputFieldMsg;
    std::string mGUIMsg;

    RW_PATCH_BASE(FPSMgr, AbsComMono, Start, void());
    RW_PATCH_BASE(FPSMgr, AbsComMono, Update, void());

private:
    static inline std::shared_ptr<IFpsBattleLinks> s_links;
};
