/*
 * Fetches the wheel's icons by name through the shared asset cache and puts each sprite on its
 * slot when the load reports back. The caller gets the cache handle and returns it through
 * ReleaseIcon. Spins go on to the UI tools, and two static methods make the wheel known to
 * templates and scripts.
 */
#include "ui/controls/misc/auto_round_links.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/res_cache_manager.h"
#include "battle/skills/auto_round_control.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/graphic.h"
#include "script/lua/script_binder.h"
#include "ui/framework/animation/tween_components.h"
#include "util/asset_utility.h"

std::string AutoRoundControlLinks::IconPath(const std::string& name) {
    RW_PATCH_STATIC(AutoRoundControlLinks, IconPath, name);
    // A name of "sword" is filled in as "BattlingSample/sword" before AssetUtility makes the asset
    // path of it.
    return AssetUtility::GetUIAsset(fmt::format("BattlingSample/{0}", name));
}

IResCache* AutoRoundControlLinks::LoadIcon(engine::Ref<engine::Image> slot, const std::string& name) {
    RW_PATCH(AutoRoundControlLinks, LoadIcon, slot, name);
    // The callback keeps its own copy of the slot reference, since the load may finish after this
    // call has returned; the image is looked up only on arrival.
    return ResCacheManager::LoadAsset<engine::Sprite>(
        IconPath(name),
        [slot](IResCache* handle) {
            if (!handle || !handle->IsUsable()) return;
            // An asset of another type casts to null, and the slot then keeps the picture it has.
            auto* sprite = dynamic_cast<engine::Sprite*>(handle->CacheAsset());
            engine::Image* image = slot.Get();
            if (sprite && image) image->SetSprite(sprite->shared_from_this());
        },
        nullptr, eResCachePolicy::ReferenceCache, kIconExpiry);
}

void AutoRoundControlLinks::ReleaseIcon(IResCache* handle) {
    RW_PATCH(AutoRoundControlLinks, ReleaseIcon, handle);
    ResCacheManager::Recycle(handle, false);
}

void AutoRoundControlLinks::Spin(AutoRoundControl& wheel, float endAngle) {
    RW_PATCH(AutoRoundControlLinks, Spin, wheel, endAngle);
    // Whether the time scale is ignored follows the wheel's flag; the end angle is the one value
    // not read from the wheel.
    UITools::AnimIgnoreTimeScaleByRotationZ(engine::Ref<engine::Transform>(wheel.GetTransform()),
                                            wheel.Duration, wheel.LoopNum, endAngle, wheel.Forword,
                                            wheel.IgnoreTimeScale);
}

void AutoRoundControlLinks::RegisterTypes() {
    engine::ComponentTypes::Register<AutoRoundControl>("AutoRoundControl");
    // A static local is initialised once, so repeated calls add the field list a single time; the
    // returned true only gives it a value.
    static const bool fields = [] {
        engine::resource_detail::TemplateFields<AutoRoundControl>("AutoRoundControl")
            .Float("Duration", &AutoRoundControl::Duration)
            .Int("LoopNum", &AutoRoundControl::LoopNum)
            .Int("Forword", &AutoRoundControl::Forword)
            .Bool("IgnoreTimeScale", &AutoRoundControl::IgnoreTimeScale)
            .Text("DefaultIcon", &AutoRoundControl::DefaultIcon)
            .Int("DefaultNum", &AutoRoundControl::DefaultNum);
        return true;
    }();
    (void)fields;
}

void AutoRoundControlLinks::BindScript(ScriptBinder& b) {
    // Lists the same six settings as the template fields, so a setting meant for both needs an
    // entry in each.
    b.Class<AutoRoundControl>()
        .Base<engine::Component>()
        .Method("SetImage", &AutoRoundControl::SetImage)
        .Method("Play", &AutoRoundControl::Play)
        .Method("Reset", &AutoRoundControl::Reset)
        .Field("Duration", &AutoRoundControl::Duration)
        .Field("LoopNum", &AutoRoundControl::LoopNum)
        .Field("Forword", &AutoRoundControl::Forword)
        .Field("IgnoreTimeScale", &AutoRoundControl::IgnoreTimeScale)
        .Field("DefaultIcon", &AutoRoundControl::DefaultIcon)
        .Field("DefaultNum", &AutoRoundControl::DefaultNum);
}
