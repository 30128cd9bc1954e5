#include "config/data_manager_links.h"

#include "foundation/patch/patch_hook.h"

const HeroSkin& HeroSkinCollection::GetWear() const {
    RW_PATCH(HeroSkinCollection, GetWear);
    for (const HeroSkin& s : skins)
        if (s.isWear) return s;
    for (const HeroSkin& s : skins)
        if (s.skinId == 0) return s;
    return Value0().skins.front();
}

const HeroSkinCollection& HeroSkinCollection::Value0() {
    RW_PATCH_STATIC(HeroSkinCollection, Value0);
    static const HeroSkinCollection value{0, {HeroSkin{0, 1, true}}};
    return value;
}
