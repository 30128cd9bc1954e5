/*
 * Fills the head panel of an army and its small parts: HP and morale bars, hero portraits and buff
 * icons. ArmyDetailedHead looks up its widgets once in the constructor; SetInfo then stores camp
 * and formations, which ShowHp later hands to the portrait row, so SetInfo has to come before
 * ShowHp. The first formation goes to the main portrait and the rest to the row. Row portraits and
 * buff images are hidden and used again instead of being destroyed. Widgets are held through
 * references that may be empty, so they are tested before use.
 */
#include "worldmap/battle/army_head_parts.h"

#include <algorithm>

#include "assets/battling_sample_atlas_key.h"
#include "assets/class_obj_pool.h"
#include "assets/image_cache.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/text/number_fonts.h"
#include "util/ui_widget.h"
#include "worldmap/battle/battle_head_hp.h"

namespace {

template <class T>
T* HeadEntry(UIWidget* widget, int key) {
    // A null widget and an entry of another type both give null, so a panel without some part
    // still works as long as callers test the result.
    return widget ? dynamic_cast<T*>(widget->Get(key)) : nullptr;
}

const char* HeadFrameSprite(std::int32_t campType) {
    switch (campType) {
        case 0:
            return "img_jwz_ztxlan";
        case 1:
            return "img_jwz_ztxcheng";
        default:
            return "img_jwz_ztxhong";
    }
}

void HeadSetAtlasSprite(ImageCache* image, const std::string& sprite) {
    if (image) image->SetAtlasSprite(BattlingSampleAtlasKey::AtlasName, sprite, false);
}

}  // namespace

// Splits the camps as HeadFrameSprite does: 0 and 1 have their own sprite and any other value,
// even an unknown one, takes the third, so the bar and the portrait frame agree.
const char* HeadHpFillSprite(std::int32_t campType) {
    switch (campType) {
        case 0:
            return "img_jwz_xtlan";
        case 1:
            return "img_jwz_xtcheng";
        default:
            return "img_jwz_xthong";
    }
}

ArmyDetailedHead::ArmyDetailedHead(UIWidget* widget_) : widget(widget_) {
    RW_PATCH_CTOR(ArmyDetailedHead, widget_);
    Txt_HpText = HeadEntry<DynamicAtlasText>(widget_, 1);
    Txt_FightText = HeadEntry<DynamicAtlasText>(widget_, 7);
    Img_HpFill = HeadEntry<ImageCache>(widget_, 2);
    HPMorale_Image = HeadEntry<engine::Image>(widget_, 4);
    HeroIcon = HeadEntry<ArmyHeroIcon>(widget_, 5);
    if (ArmyHeroIcon* icon = HeroIcon.Get())
        HeroIconCanvasGroup = icon->GetGameObject()->GetComponent<engine::CanvasGroup>();
    Mc_HeroIcons = HeadEntry<ArmyHeroIconContainer>(widget_, 6);
    Mc_Name = HeadEntry<engine::CanvasGroup>(widget_, 3);
    HeadSetAtlasSprite(HeadEntry<ImageCache>(widget_, 8), "img_hczb_xrjz");
    HeadSetAtlasSprite(HeadEntry<ImageCache>(widget_, 9), "icon_dz");
    if (widget_) widget_->SetGroupAlpha(1.0f);
}

void ArmyDetailedHead::SetInfo(std::int32_t camp_Type, const std::vector<FormationInfo>& formations_,
                               const std::string& arms_Url, const std::string& attr_Url, std::int64_t fight) {
    RW_PATCH(ArmyDetailedHead, SetInfo, camp_Type, formations_, arms_Url, attr_Url, fight);
    campType = camp_Type;
    // A copy is kept because ShowHp builds the portrait row later, when the caller's vector may be
    // gone.
    formations = formations_;
    HeadSetAtlasSprite(Img_HpFill.Get(), HeadHpFillSprite(camp_Type));
    if (ArmyHeroIcon* icon = HeroIcon.Get(); icon && !formations.empty())
        icon->SetIcon(camp_Type, formations[0]);
    if (DynamicAtlasText* t = Txt_FightText.Get()) t->SetText(fight, 1, false);
}

void ArmyDetailedHead::ShowHp(bool isShowHp, bool isShowIcon) {
    RW_PATCH(ArmyDetailedHead, ShowHp, isShowHp, isShowIcon);
    if (engine::CanvasGroup* g = Mc_Name.Get()) g->SetAlpha(isShowHp ? 1.0f : 0.0f);
    if (ArmyHeroIconContainer* row = Mc_HeroIcons.Get()) {
        if (isShowHp)
            row->SetHeroIcon(campType, formations);
        else
            row->Release();
    }
    if (engine::CanvasGroup* g = HeroIconCanvasGroup.Get()) g->SetAlpha(isShowIcon ? 1.0f : 0.0f);
}

void ArmyDetailedHead::SetHp(std::int64_t hp, std::int64_t maxHp) {
    RW_PATCH(ArmyDetailedHead, SetHp, hp, maxHp);
    // Both values become float before the division: 50 of 200 gives 0.25, where an integer
    // division would give 0. A maxHp of 0 is caught first.
    if (ImageCache* fill = Img_HpFill.Get())
        fill->SetFillAmount(maxHp == 0 ? 1.0f : static_cast<float>(hp) / static_cast<float>(maxHp));
    if (DynamicAtlasText* t = Txt_HpText.Get()) t->SetText(hp, 1, false);
}

void ArmyDetailedHead::SetMoraleImageFillAmount(float curVal) {
    RW_PATCH(ArmyDetailedHead, SetMoraleImageFillAmount, curVal);
    if (engine::Image* m = HPMorale_Image.Get()) m->SetFillAmount(curVal);
}

void ArmyDetailedHead::SetPower(std::int32_t Power) {
    RW_PATCH(ArmyDetailedHead, SetPower, Power);
}
void ArmyDetailedHead::OnChangedBuff(const ArmyBuffInfo& info) {
    RW_PATCH(ArmyDetailedHead, OnChangedBuff, info);
}
void ArmyDetailedHead::ClearBuff() {
    RW_PATCH(ArmyDetailedHead, ClearBuff);
}

// Hides the row's portraits but keeps the widget references, so the head can be filled again;
// Dispose also drops the references, after which the setters find no widget to change.
void ArmyDetailedHead::Clear() {
    RW_PATCH(ArmyDetailedHead, Clear);
    if (ArmyHeroIconContainer* row = Mc_HeroIcons.Get()) row->Release();
}

void ArmyDetailedHead::Dispose() {
    RW_PATCH(ArmyDetailedHead, Dispose);
    if (ArmyHeroIconContainer* row = Mc_HeroIcons.Get()) row->Release();
    widget = nullptr;
    Txt_HpText = nullptr;
    Txt_FightText = nullptr;
    Img_HpFill = nullptr;
    HPMorale_Image = nullptr;
    HeroIcon = nullptr;
    HeroIconCanvasGroup = nullptr;
    Mc_HeroIcons = nullptr;
    Mc_Name = nullptr;
}

std::unordered_map<std::string, std::string>& ArmyHeroIcon::HeroUrls() {
    static std::unordered_map<std::string, std::string> urls;
    return urls;
}

void ArmyHeroIcon::Awake() {
    RW_PATCH(ArmyHeroIcon, Awake);
    widget = GetGameObject()->GetComponent<UIWidget>();
    canvasGroup = GetGameObject()->GetComponent<engine::CanvasGroup>();
    rectTrans = GetGameObject()->GetComponent<engine::RectTransform>();
    Mc_Icon = HeadEntry<ImageCache>(widget.Get(), UI_KEY::Icon_Image);
    Mc_HeroType = HeadEntry<ImageCache>(widget.Get(), UI_KEY::HeroTypeImg_Image);
}

void ArmyHeroIcon::SetIcon(std::int32_t campType_, const FormationInfo& formation) {
    RW_PATCH(ArmyHeroIcon, SetIcon, campType_, formation);
    // The frame is handled before the hero checks, so it follows a new camp even when the
    // formation has no valid hero or the icon stays the same.
    if (campType_ != campType) {
        campType = campType_;
        HeadSetAtlasSprite(Mc_HeroType.Get(), HeadFrameSprite(campType_));
    }
    if (formation.heroId < 1) return;
    std::string icon = formation.headIcon;
    // An icon given by the formation wins over the one in the hero's config record.
    if (icon.empty()) {
        const ::hero* row = DataManager::Instance().GetOriginHeroById(formation.heroId);
        if (!row || row->icon.empty()) return;
        icon = row->icon;
    }
    if (icon == headIcon) return;
    headIcon = icon;
    auto& urls = HeroUrls();
    auto it = urls.find(icon);
    if (it == urls.end()) it = urls.emplace(icon, "head" + icon).first;
    HeadSetAtlasSprite(Mc_Icon.Get(), it->second);
}

void ArmyHeroIcon::SetActive(bool isActive) {
    RW_PATCH(ArmyHeroIcon, SetActive, isActive);
    engine::CanvasGroup* g = canvasGroup.Get();
    const float alpha = isActive ? 1.0f : 0.0f;
    if (g && g->Alpha() != alpha) g->SetAlpha(alpha);
}

void ArmyHeroIconContainer::SetHeroIcon(std::int32_t campType, const std::vector<FormationInfo>& formations) {
    RW_PATCH(ArmyHeroIconContainer, SetHeroIcon, campType, formations);
    if (formations.empty()) return;
    // The first formation belongs to the main portrait, so four formations need three icons here.
    // The empty case has already returned, as size() - 1 would wrap round to a huge number.
    const std::size_t n = formations.size() - 1;
    for (std::size_t i = n; i < heroIcons.size(); ++i)
        if (ArmyHeroIcon* icon = heroIcons[i].Get()) icon->SetActive(false);
    const std::int32_t perRow = std::max(1, LayoutSize);
    std::int32_t k = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (j >= heroIcons.size()) {
            ArmyHeroIcon* made = nullptr;
            if (ArmyHeroIcon* templ = HeroIcon.Get()) {
                engine::GameObject* copy =
                    engine::Object::Instantiate(templ->GetGameObject(), GetTransform());
                copy->GetTransform()->SetLocalScale(engine::Vector3{0.45f, 0.45f, 0.45f});
                made = copy->GetComponent<ArmyHeroIcon>();
            }
            // A slot is added even when no copy could be made, so that heroIcons[j] keeps matching
            // formations[j + 1] and the check below can skip it.
            heroIcons.emplace_back(made);
        }
        ArmyHeroIcon* icon = heroIcons[j].Get();
        if (!icon) continue;
        icon->SetActive(true);
        icon->SetIcon(campType, formations[j + 1]);
        // k counts the icons placed, not the slots, so a skipped slot leaves no gap. With five a
        // row, k = 6 gives column 1 and row 1, that is x 38 and y 7 - 38 = -31.
        icon->GetTransform()->SetLocalPosition(engine::Vector3{
            38.0f * static_cast<float>(k % perRow), 7.0f - 38.0f * static_cast<float>(k / perRow), 0.0f});
        ++k;
    }
}

void ArmyHeroIconContainer::Release() {
    RW_PATCH(ArmyHeroIconContainer, Release);
    // Runs from the back so that erasing a dead entry does not shift those still to be visited.
    for (std::size_t i = heroIcons.size(); i-- > 0;) {
        if (ArmyHeroIcon* icon = heroIcons[i].Get())
            icon->SetActive(false);
        else
            heroIcons.erase(heroIcons.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ArmyBuffRender::OnRelease() {
    RW_PATCH(ArmyBuffRender, OnRelease);
    // The image goes back to the container's free list, so a render waiting in the pool must not
    // keep pointing at it.
    image = nullptr;
}

void ArmyBuffRender::OnInit() {
    RW_PATCH(ArmyBuffRender, OnInit);
}

void ArmyBuffsContainer::Awake() {
    RW_PATCH(ArmyBuffsContainer, Awake);
    if (ImageCache* t = buff_Template.Get()) t->GetGameObject()->SetActive(false);
}

void ArmyBuffsContainer::OnBuffChanged(const ArmyBuffInfo& info) {
    RW_PATCH(ArmyBuffsContainer, OnBuffChanged, info);
    if (!buff_Template) return;
    auto shown =
        std::find_if(buffs.begin(), buffs.end(), [&info](const auto& b) { return b.first == info.buffId; });
    if (info.isAdd) {
        // A second add for a buff already shown only renews its duration and keeps its place; the
        // removal of an unknown buff changes nothing.
        if (shown != buffs.end()) {
            shown->second->info.duration = info.duration;
        } else {
            ArmyBuffRender* render = Pool::ClassObjPool<ArmyBuffRender>::Get();
            render->info = info;
            render->image = GetImage(info.buffIcon);
            buffs.emplace_back(info.buffId, render);
        }
    } else if (shown != buffs.end()) {
        RemoveBuff(shown->second);
        buffs.erase(shown);
    }
    // Places are worked out anew after a change, so the icons close up after a removal. Three fit
    // in a row: k = 4 gives column 1 and row 1, x 20 + 43 = 63 and y -10 - 22 = -32.
    std::int32_t k = 0;
    for (auto& [id, render] : buffs) {
        if (ImageCache* image = render->image.Get())
            image->GetTransform()->SetLocalPosition(engine::Vector3{
                20.0f + 43.0f * static_cast<float>(k % 3), -10.0f - 22.0f * static_cast<float>(k / 3), 0.0f});
        ++k;
    }
}

ImageCache* ArmyBuffsContainer::GetImage(const std::string& icon) {
    RW_PATCH(ArmyBuffsContainer, GetImage, icon);
    ImageCache* image = nullptr;
    // Free images may have been destroyed meanwhile; those give null and are thrown away until a
    // live one turns up or the list is empty.
    while (!image && !images.empty()) {
        image = images.front().Get();
        images.erase(images.begin());
    }
    if (!image) {
        ImageCache* templ = buff_Template.Get();
        if (!templ) return nullptr;
        engine::GameObject* copy = engine::Object::Instantiate(templ->GetGameObject(), GetTransform());
        image = copy->GetComponent<ImageCache>();
        if (!image) return nullptr;
    }
    image->SetAtlasSprite(BattlingSampleAtlasKey::AtlasName, icon, false);
    image->GetGameObject()->SetActive(true);
    return image;
}

// Leaves the entry in buffs to the caller: OnBuffChanged erases it and Release clears the whole
// list, since erasing here would break the loop in Release.
void ArmyBuffsContainer::RemoveBuff(ArmyBuffRender* render) {
    RW_PATCH(ArmyBuffsContainer, RemoveBuff, render);
    if (!render) return;
    if (ImageCache* image = render->image.Get()) {
        image->GetGameObject()->SetActive(false);
        images.emplace_back(image);
    }
    render->Release();
}

void ArmyBuffsContainer::Release() {
    RW_PATCH(ArmyBuffsContainer, Release);
    for (auto& [id, render] : buffs)
        RemoveBuff(render);
    buffs.clear();
}
