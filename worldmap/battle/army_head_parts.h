#pragma once
// The parts of an army head's panel: the panel's entries (ArmyDetailedHead: HP fill and number,
// morale fill, fighting strength, the main portrait and the row of the other heroes), one hero
// portrait with its camp frame (ArmyHeroIcon), the row of portraits (ArmyHeroIconContainer) and
// a strip of buff icons (ArmyBuffsContainer with its pooled ArmyBuffRender).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/pooled_class_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "worldmap/battle/unit_info.h"
#include "worldmap/battle/unit_model.h"

class UIWidget;
class ImageCache;
class DynamicAtlasText;
class ArmyHeroIcon;
class ArmyHeroIconContainer;

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

class ArmyDetailedHead {
public:
    // Over the panel's inner widget: entries 1 HP text, 2 HP fill, 3 bar group, 4 morale fill,
    // 5 main portrait, 6 portrait row, 7 strength text; 8 and 9 get their fixed images.
    explicit ArmyDetailedHead(UIWidget* widget_);
    void SetInfo(std::int32_t camp_Type, const std::vector<FormationInfo>& formations_,
                 const std::string& arms_Url, const std::string& attr_Url, std::int64_t fight);
    void ShowHp(bool isShowHp, bool isShowIcon);
    // Fill hp / maxHp (full when maxHp is 0) and the number.
    void SetHp(std::int64_t hp, std::int64_t maxHp);
    void SetMoraleImageFillAmount(float curVal);
    void SetPower(std::int32_t Power);
    void OnChangedBuff(const ArmyBuffInfo& info);
    void ClearBuff();
    void Clear();
    void Dispose();

    engine::Ref<UIWidget> widget;
    engine::Ref<DynamicAtlasText> Txt_HpText;
    engine::Ref<DynamicAtlasText> Txt_FightText;
    engine::Ref<ImageCache> Img_HpFill;
    engine::Ref<engine::Image> HPMorale_Image;
    engine::Ref<ArmyHeroIcon> HeroIcon;
    engine::Ref<engine::CanvasGroup> HeroIconCanvasGroup;
    engine::Ref<ArmyHeroIconContainer> Mc_HeroIcons;
    bool IsShow = false;
    engine::Ref<engine::CanvasGroup> Mc_Name;
    std::vector<FormationInfo> formations;
    std::int32_t campType = 0;
};

class ArmyHeroIcon : public engine::MonoBehaviour {
public:
    struct UI_KEY {
        static constexpr int Icon_Image = 0;
        static constexpr int HeroTypeImg_Image = 1;
    };

    ArmyHeroIcon() = default;
    ArmyHeroIcon(const ArmyHeroIcon& other) : engine::MonoBehaviour(other) {}

    // Takes its widget, group and images.
    void Awake() override;
    void SetIcon(std::int32_t campType_, const FormationInfo& formation);
    void SetActive(bool isActive);

    // Icon name to sprite name, shared by every portrait.
    static std::unordered_map<std::string, std::string>& HeroUrls();

    engine::Ref<UIWidget> widget;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rectTrans;
    std::int32_t campType = 3;
    std::int32_t heroId = 0;
    std::string headIcon;
    engine::Ref<ImageCache> Mc_Icon;
    engine::Ref<ImageCache> Mc_HeroType;
};

class ArmyHeroIconContainer : public engine::MonoBehaviour {
public:
    ArmyHeroIconContainer() = default;
    ArmyHeroIconContainer(const ArmyHeroIconContainer& other)
        : engine::MonoBehaviour(other), LayoutSize(other.LayoutSize), HeroIcon(other.HeroIcon) {}

    // The heroes after the first, LayoutSize a row, 38 apart, rows going down.
    void SetHeroIcon(std::int32_t campType, const std::vector<FormationInfo>& formations);
    void Release();

    std::int32_t LayoutSize = 5;
    engine::Ref<ArmyHeroIcon> HeroIcon;
    std::vector<engine::Ref<ArmyHeroIcon>> heroIcons;
};

class ArmyBuffRender : public Pool::PooledClassObject {
public:
    void OnRelease() override;
    void OnInit() override;
    ArmyBuffInfo info;
    engine::Ref<ImageCache> image;
};

class ArmyBuffsContainer : public engine::MonoBehaviour {
public:
    ArmyBuffsContainer() = default;
    ArmyBuffsContainer(const ArmyBuffsContainer& other)
        : engine::MonoBehaviour(other), buff_Template(other.buff_Template) {}

    void Awake() override;
    void OnBuffChanged(const ArmyBuffInfo& info);
    ImageCache* GetImage(const std::string& icon);
    void RemoveBuff(ArmyBuffRender* render);
    void Release();

    engine::Ref<ImageCache> buff_Template;
    // In the order buffs were first shown.
    std::vector<std::pair<std::int32_t, ArmyBuffRender*>> buffs;
    std::vector<engine::Ref<ImageCache>> images;
};
