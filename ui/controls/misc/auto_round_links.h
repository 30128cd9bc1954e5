#pragma once
// What the UI answers of the icon wheel's seam (AutoRoundLinks): an icon name n is the sprite at
// the UI image path of "BattlingSample/{0}" filled with n, from the shared asset cache (reference
// policy, 60 s expiry), shown on the slot's image once it has arrived with a sprite; a spin is the
// UI tools' unscaled rotation about z with the wheel's own settings.

#include <string>

#include "battle/units/i_auto_round_links.h"

class ScriptBinder;

class AutoRoundControlLinks : public IAutoRoundLinks {
public:
    static constexpr float kIconExpiry = 60.0f;

    IResCache* LoadIcon(engine::Ref<engine::Image> slot, const std::string& name) override;
    void ReleaseIcon(IResCache* handle) override;
    void Spin(AutoRoundControl& wheel, float endAngle) override;

    // The asset path of icon `name`.
    static std::string IconPath(const std::string& name);
    // The wheel's component type, its template fields and its script surface.
    static void RegisterTypes();
    static void BindScript(ScriptBinder& b);
};
