#pragma once
// The HP panel over a hero or an enemy: a UI object made from a template under GameCtrl.hpPannel
// that shows the unit's HP and shield (and, for generals, morale, a delayed HP bar and the head
// icon), appears for a moment whenever they change, follows the model on screen each frame and is
// recorded for replays. Boss and god units also report their HP to the scripts. HeroHpPanel and
// EnemyHpPanel are the two sides' forms; the unit owns its panel and forwards its panel operations
// to it. Main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/character_hp_type.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Slider;
}  // namespace engine
class Enemy;
class FakeCharacter;
class Hero;
class IResCache;

class UnitHpPanel {
public:
    // Bars move only by this much or more.
    static constexpr float kSliderAccuracy = 0.01f;
    // A soldier's panel hides this long (game time) after its last show.
    static constexpr float kHideDelay = 1.0f;
    // A general's delayed HP bar follows this long after a show.
    static constexpr float kHeroSliderDelay = 0.08f;
    // How long the head sprite stays cached after its handle is given back.
    static constexpr float kHeadIconExpiry = 60.0f;

    explicit UnitHpPanel(FakeCharacter& unit);
    // Drops the panel as DestroyHpPanel does, without recording.
    virtual ~UnitHpPanel();
    UnitHpPanel(const UnitHpPanel&) = delete;
    UnitHpPanel& operator=(const UnitHpPanel&) = delete;

    // The template name for the asked type; empty: the unit gets no panel.
    virtual std::string GetHpPanelStyle(CharacterHpType hpType) = 0;
    // Loads the template and, once it is there, binds, places, hides and records the panel. A
    // panel already there, or still loading, is destroyed first.
    void InitHpPanel(CharacterHpType type);
    // The unit's destroy hooks: the pending task is dropped, the head icon handle given back, a
    // load still under way forgotten and the panel destroyed with its recording.
    void DestroyHpPanel();
    // The start of the fight: a panel with its delayed HP bar is placed over the model, activated
    // and recorded (the unit checks the show switch and the hang-up mode).
    void ActivateHpPanel();
    // Keeps a shown panel over the model (each frame of a fight).
    virtual void UpdateHpPanelPos();
    // Places the panel once, shown or not.
    void UpdateHpPanelPosNoNeedActive();
    void RefershHpValue();
    void SetHpHeroSlider();
    void OnResetHpSlider();
    // Shows the panel for a moment, and reports boss and god HP to the scripts.
    virtual void ShowHpPanel();
    void HideHpPanel();
    void OnMoraleChange();
    // Clamps morale into [0, GlobalData::energyMax] through the unit and sets the morale bar.
    void SetMoraleSlider();
    void SetHeadIcon();
    void OnLoadComplete(IResCache* cache);

    engine::Ref<engine::GameObject> hpPanel;
    engine::Ref<engine::RectTransform> hpParentPanelRectTransform;
    engine::Ref<engine::RectTransform> hpPanelRectTransform;
    engine::Ref<engine::Slider> hpSlider;
    engine::Ref<engine::Slider> hpHeroSlider;
    engine::Ref<engine::Slider> shieldHeroSlider;
    engine::Ref<engine::Slider> moraleSlider;
    engine::Ref<engine::Image> heroHeadIcon;
    IResCache* headIconCache = nullptr;
    std::int32_t taskHideHpPanel = 0;
    // The type the template was chosen for, and whether it is a general's panel.
    CharacterHpType panelType = CharacterHpType::None;
    bool isGeneralPanel = false;

protected:
    // What differs between the sides.
    virtual bool IsGeneralStyle(const std::string& style) = 0;
    virtual float PanelOffset() = 0;
    virtual float ShowShieldRatio() = 0;
    // The icon's sprite asset for the icon name; empty without an icon.
    virtual std::string HeadIconAsset() = 0;
    // The placement's own tests before the common ones; false: hidden and not placed.
    virtual bool CanPlace() = 0;
    // The parent's rect, cached or looked up.
    virtual engine::RectTransform* ParentRect();
    virtual engine::RectTransform* PanelRect();
    virtual bool IsWallPanel() { return false; }
    // The script reports of a show; false stops the show there.
    virtual bool ReportHp() = 0;
    // A show makes a hidden panel visible (false: it stays hidden).
    virtual bool ShowsWhenAsked() { return true; }
    // The delayed bar follows a show (true) or the panel hides after a while (false).
    virtual bool KeepsShown() { return isGeneralPanel; }
    // Whether a show does anything at all beyond having a panel.
    virtual bool CanShow() { return true; }
    // A panel that is not a general's binds the soldier's HP and shield bars.
    virtual bool BindsSoldierBars() { return true; }

    // The icon name of the unit's hero row, by show type.
    std::string HeroIconName();
    // Places the panel: anchor over the model through the main and the panels' cameras.
    void Place();
    void Bind(engine::GameObject* panel, const std::string& style);
    void OnTemplate(engine::Object* asset, const std::string& style, std::uint16_t loadIndex,
                    std::uint16_t frame);
    void HideTask(std::vector<std::any>& args);
    void HeroSliderTask(std::vector<std::any>& args);
    void SetSlider(engine::Slider* slider, float value);
    // Lets the panel go: pending work, the icon handle and the object.
    void Release(bool record);

    FakeCharacter& m_unit;
    // Read by the load callbacks: they find the panel gone once it is destroyed.
    std::shared_ptr<UnitHpPanel*> m_alive;
};

class HeroHpPanel : public UnitHpPanel {
public:
    explicit HeroHpPanel(Hero& hero);

    std::string GetHpPanelStyle(CharacterHpType hpType) override;

protected:
    bool IsGeneralStyle(const std::string& style) override;
    float PanelOffset() override;
    float ShowShieldRatio() override;
    std::string HeadIconAsset() override;
    bool CanPlace() override;
    engine::RectTransform* ParentRect() override;
    engine::RectTransform* PanelRect() override;
    bool ReportHp() override;
    bool CanShow() override;
    bool BindsSoldierBars() override;

private:
    Hero& m_hero;
};

class EnemyHpPanel : public UnitHpPanel {
public:
    explicit EnemyHpPanel(Enemy& enemy);

    std::string GetHpPanelStyle(CharacterHpType hpType) override;
    void UpdateHpPanelPos() override;

protected:
    bool IsGeneralStyle(const std::string& style) override;
    float PanelOffset() override;
    float ShowShieldRatio() override;
    std::string HeadIconAsset() override;
    bool CanPlace() override;
    bool IsWallPanel() override;
    bool ReportHp() override;
    bool ShowsWhenAsked() override;
    bool KeepsShown() override;

private:
    Enemy& m_enemy;
};
