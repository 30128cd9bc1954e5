#pragma once
// The heads that float over map units: the shared interface (BattleHeadHp, every operation empty
// here), the army and monster head (ArmyHeadHP: HP, morale, power, portraits; its panel loaded
// once per head object and kept across pooling, the values given before it arrives replayed on
// arrival; hidden in fog and moved away at x -9999 when hidden, (de)activated through the
// throttled activation queue) and the city head (CityHeadHP: an HP bar in its own panel under
// the battle's HP panel, shown and hidden by group alpha).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/pooled_class_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "worldmap/battle/unit_info.h"
#include "worldmap/battle/unit_model.h"

class UIWidget;
class ArmyDetailedHead;

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Image;
}  // namespace engine

class BattleHeadHp : public Pool::PooledClassObject {
public:
    void OnRelease() override;
    void OnInit() override;
    virtual void SetInfo(std::int32_t camp_Type, const std::vector<FormationInfo>& formations,
                         std::int64_t fight);
    virtual void SetMoraleImageFillAmount(std::int32_t curVal);
    virtual void UpdateHeadHpPos(engine::Vector3 worldPositon);
    virtual void UpdateHeadHp(std::int64_t hp, std::int64_t maxHp);
    virtual void ShowHeadHp(bool isShow, bool isShowIcon);
    virtual void SetHeadSize(float size);
    virtual void SetShowHeroId(bool state);
    virtual void SetParent();
    virtual void SetHeadPower(std::int32_t Power);
    virtual void ClearBuffs();
    virtual void SetMorale(std::int32_t Morale);
    virtual void OnChangedBuff(const ArmyBuffInfo& buffInfo);

    // The instantiated panel (null until it arrives).
    engine::Ref<UIWidget> widget;

    // Heads in use now and the most at once since the last ResetCounts (the mapbattle report).
    static inline std::int32_t LiveCount = 0;
    static inline std::int32_t PeakCount = 0;
    static void ResetCounts() { LiveCount = PeakCount = 0; }

protected:
    void CountIn();
    void CountOut();

private:
    bool m_counted = false;
};

class ArmyHeadHP : public BattleHeadHp {
public:
    ArmyHeadHP();
    ~ArmyHeadHP() override;

    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;
    void SetInfo(std::int32_t camp_Type, const std::vector<FormationInfo>& formations_,
                 std::int64_t fight_) override;
    void SetMoraleImageFillAmount(std::int32_t curVal) override;
    void UpdateHeadHpPos(engine::Vector3 worldPositon_) override;
    void UpdateHeadHp(std::int64_t hp_, std::int64_t maxHp_) override;
    void ShowHeadHp(bool isShow, bool isShowIcon_) override;
    void SetHeadSize(float size) override;
    void SetShowHeroId(bool state) override;
    void SetHeadPower(std::int32_t Power_) override;
    void ClearBuffs() override;
    void SetMorale(std::int32_t Morale_) override;
    void OnChangedBuff(const ArmyBuffInfo& buffInfo) override;
    void SetActive(bool IsShow, bool isRefresh);
    void SetParentAndBidling();

    // Whether a point is seen through the fog (the battle fog layer of the fog controller unless
    // a test puts another answer in).
    static inline std::function<bool(engine::Vector3)> FogTest;

    ArmyDetailedHead* Detailed() const { return detailed.get(); }
    bool IsShown() const { return _IsShow; }

    std::unique_ptr<ArmyDetailedHead> detailed;
    engine::Ref<engine::RectTransform> hpParentPanelRectTransform;
    engine::Ref<engine::RectTransform> hpPanelRectTransform;
    bool IsOpen = false;
    bool IsStartLoading = false;
    engine::Vector3 worldPositon{};
    std::int32_t Power = 0;
    std::int32_t Morale = 0;
    std::vector<FormationInfo> formations;
    std::int32_t campType = 0;
    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    std::int64_t fight = 0;
    std::string HpUrl;
    bool isShowHp = false;
    bool isShowIcon = true;
    float headSize = 1.0f;
    bool isShowHeroId = false;

private:
    void OnPanel(engine::GameObject* prefab);
    bool _IsShow = false;
    // Ends a pending load's callback once this object is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class CityHeadHP : public BattleHeadHp {
public:
    ~CityHeadHP() override;

    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;
    void SetInfo(std::int32_t campType_, const std::vector<FormationInfo>& formations_,
                 std::int64_t fight) override;
    void UpdateHeadHpPos(engine::Vector3 worldPositon_) override;
    void UpdateHeadHp(std::int64_t hp_, std::int64_t maxHp_) override;
    void ShowHeadHp(bool isShowHp_, bool isShowIcon) override;

    engine::Ref<engine::RectTransform> hpParentPanelRectTransform;
    engine::Ref<engine::RectTransform> hpPanelRectTransform;
    engine::Ref<engine::RectTransform> simpleRectTransform;
    bool IsOpen = false;
    bool IsStartLoading = false;
    engine::Vector3 worldPositon{};
    std::vector<FormationInfo> formations;
    std::int32_t campType = 0;
    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    bool isShowHp = false;
    std::string HpUrl = "WorldBattleCityHp";
    engine::Ref<engine::Text> Txt_HpText;
    engine::Ref<engine::Image> Img_HpFill;

private:
    void OnPanel(engine::GameObject* prefab);
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The HP fill sprite of a camp (MySelf, Friendly, any other).
const char* HeadHpFillSprite(std::int32_t campType);
