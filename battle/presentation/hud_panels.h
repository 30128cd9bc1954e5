#pragma once
// The battle HUD's floating panels: a crit number, a double-crit number, the coin of a death and
// the icon of a passive skill. Once shown, a panel flies in every physics step from its start to
// its end point along three curves (scale, height, alpha) and then goes back to the pool (the
// death coin only hides).

#include <memory>
#include <string>

#include "assets/abs_ui_hud.h"
#include "platform/anim/animation_curve.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

class IResCache;
namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

// The three curves of a panel's flight, evaluated at the flight fraction 0..1. Each is a straight
// line from (0, 0) to (1, 0) until the template sets it.
class Hud_Effect_AnimationCurver : public AbsComMono {
public:
    engine::AnimationCurve animCurve_Scale = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    engine::AnimationCurve animCurve_W = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    engine::AnimationCurve animCurve_Color_a = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
};

// What the four panels share: the flight's clock, path and curves.
// Not a scene component: the base of the flying panels.
class HudFlyPanel : public AbsUIHud {
public:
    // The panel over the unit at its position now (the end point does not follow the unit).
    virtual void SetTag(engine::Transform* tag);

    float m_Time = 0.0f;
    float m_NowCurveRange = 10.0f;
    float m_FlyTime = 1.0f;
    engine::Ref<engine::Transform> mWorldTarget;
    engine::Ref<Hud_Effect_AnimationCurver> curver;
    engine::Vector3 m_WorldTargetFinishPos{};
    engine::Vector3 m_StartPos{};

protected:
    void FixedUpdate() override;
    void OnShow() override;
    // The start and end offsets from the unit's position.
    virtual engine::Vector3 StartOffset() = 0;
    virtual engine::Vector3 EndOffset() { return {0.0f, 3.0f, 0.0f}; }
    // One step of the flight at fraction t with the clamped curve values.
    virtual void Fly(float t, float w, float s, float a);
    // At the end of the flight: back to the pool.
    virtual void Finish();
    // Facing the HUD camera.
    virtual void Face();
};

// A number panel: its text (child "Text") and the flight of the number panels.
class HudNumberPanel : public HudFlyPanel {
public:
    void SetHudText(const std::string& text);

    engine::Ref<engine::Text> m_HudText;

protected:
    void OnAwake() override;
    engine::Vector3 StartOffset() override;
    void Fly(float t, float w, float s, float a) override;
    // The text's colour at alpha a.
    virtual engine::Color TextColor(float a);
    // The scale at curve value s (1 + s x range).
    virtual float ScaleAt(float s);
};

class Hud_Crit : public HudNumberPanel {
public:
    std::int32_t panelType() const override { return static_cast<std::int32_t>(enHudPanelType::Normal_Crit); }
    using HudNumberPanel::SetHudText;
    // The number in the HTML colour (white when it does not parse).
    void SetHudText(std::int32_t data, const std::string& color);

    engine::Color mColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    engine::Color TextColor(float a) override;
};

class Hud_Double_Crit : public HudNumberPanel {
public:
    std::int32_t panelType() const override { return static_cast<std::int32_t>(enHudPanelType::Double_Crit); }
};

class Hud_Death_Coin : public HudNumberPanel {
public:
    Hud_Death_Coin();
    std::int32_t panelType() const override { return static_cast<std::int32_t>(enHudPanelType::Detah_Coin); }

protected:
    engine::Vector3 StartOffset() override { return {5.0f, 1.0f, 0.0f}; }
    float ScaleAt(float s) override;
    // Hidden, not given back to the pool.
    void Finish() override;
};

class Hud_Passive_Skill : public HudFlyPanel {
public:
    Hud_Passive_Skill();
    std::int32_t panelType() const override {
        return static_cast<std::int32_t>(enHudPanelType::Passive_Skill);
    }
    // Loads and shows the icon "PassiveSkill/{imgName}"; the held sprite again for the same name.
    void SetHudImage(const std::string& imgName);

    engine::Ref<engine::Image> m_HudImage;
    std::shared_ptr<engine::Sprite> m_spriteBg;
    std::string m_image;
    IResCache* imgCache = nullptr;
    engine::Color mColor{1.0f, 1.0f, 1.0f, 1.0f};

    static constexpr float kIconExpiry = 60.0f;

protected:
    void OnAwake() override;
    void OnDisable() override;
    void OnDestroy() override;
    engine::Vector3 StartOffset() override { return {0.0f, 4.5f, 0.0f}; }
    engine::Vector3 EndOffset() override { return {0.0f, 5.5f, 0.0f}; }
    void Fly(float t, float w, float s, float a) override;
    void Face() override;

private:
    void OnIconLoaded(IResCache* cache);
    void ReleaseIcon();
};
