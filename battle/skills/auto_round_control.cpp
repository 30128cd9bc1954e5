/*
 * Fills a wheel's slots with head icons and turns the wheel to a chosen slot. The slots are
 * collected once from the child objects; each new list of names then releases the old icon handles
 * and loads fresh ones through the links, which also perform the spin. Handles are kept by slot
 * index until the next list or the object's destruction, when they are released.
 */
#include "battle/skills/auto_round_control.h"

#include <cstddef>

#include "battle/units/i_auto_round_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

void AutoRoundControl::SetImage(const std::vector<std::string>& paths) {
    RW_PATCH(AutoRoundControl, SetImage, paths);
    mImagePaths = paths;
    ++mSetCount;
    if (!mSlotsFound) FindSlots();
    const std::vector<std::string> defaultOnly{DefaultIcon};
    const std::vector<std::string>& names = paths.empty() ? defaultOnly : paths;
    ReleaseIcons();
    IAutoRoundLinks& links = AutoRoundLinks::Get();
    for (std::size_t k = 0; k < mHeroIconImage.size(); ++k) {
        const engine::Ref<engine::Image>& slot = mHeroIconImage[k];
        if (!slot) continue;
        // Names repeat over the slots: two names on five slots give 0, 1, 0, 1, 0. A slot without
        // an image still uses up its turn.
        IResCache* handle = links.LoadIcon(slot, names[k % names.size()]);
        if (!handle) continue;
        IResCache*& held = mHeadIconCaches[static_cast<std::int32_t>(k)];
        if (held) links.ReleaseIcon(held);
        held = handle;
    }
}

void AutoRoundControl::Play(float endIndex) {
    RW_PATCH(AutoRoundControl, Play, endIndex);
    // Integer division drops the remainder: 7 slots give 51 degrees, so endIndex 3 spins to 153.
    const std::int32_t step = DefaultNum == 0 ? 0 : 360 / DefaultNum;
    AutoRoundLinks::Get().Spin(*this, static_cast<float>(step) * endIndex);
}

void AutoRoundControl::Reset() {
    RW_PATCH(AutoRoundControl, Reset);
    GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
}

void AutoRoundControl::OnDestroy() {
    RW_PATCH(AutoRoundControl, OnDestroy);
    ReleaseIcons();
}

void AutoRoundControl::FindSlots() {
    RW_PATCH(AutoRoundControl, FindSlots);
    mSlotsFound = true;
    mHeroIconImage.clear();
    engine::Transform* wheel = GetTransform();
    for (int i = 0; i < wheel->ChildCount(); ++i) {
        engine::Transform* child = wheel->GetChild(i);
        engine::Image* image = child->ChildCount() > 0
                                   ? child->GetChild(0)->GetGameObject()->GetComponent<engine::Image>()
                                   : nullptr;
        // Empty entries are kept so that a slot's index equals its child's index.
        mHeroIconImage.emplace_back(image);
    }
}

void AutoRoundControl::ReleaseIcons() {
    RW_PATCH(AutoRoundControl, ReleaseIcons);
    IAutoRoundLinks& links = AutoRoundLinks::Get();
    for (const auto& [slot, handle] : mHeadIconCaches)
        if (handle) links.ReleaseIcon(handle);
    mHeadIconCaches.clear();
}
