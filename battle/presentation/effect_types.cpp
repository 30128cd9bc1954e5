/*
 * Teaches the template loader about the battle effect, drop and follower components.
 * RegisterEffectTypes binds each component class to the name templates use, then gives the curve
 * component three JSON properties. Such a property is parsed by Curve as soon as it is read, and
 * the result travels inside a setup function that later stores it in the component. Bad data at
 * either stage ends in Refuse, which throws a load failure. Script bindings are queued for Lua
 * environments in the same call.
 */
#include "battle/presentation/effect_types.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "battle/presentation/drop_body.h"
#include "battle/presentation/effect_components.h"
#include "battle/presentation/follow_hero_position.h"
#include "battle/presentation/hud_manager.h"
#include "battle/presentation/hud_panels.h"

#include "platform/anim/animation_curve.h"
#include "platform/base/layer_mask.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/template_properties.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"

namespace BattlePresentation {
namespace {

using nlohmann::json;

// Throws instead of returning, so callers can use it as a one-line guard and rely on the checked
// condition afterwards.
[[noreturn]] void Refuse(const std::string& message) {
    throw engine::resource_detail::LoadFailure(engine::LoadResourceStatus::AssetError, message);
}

// [[time, value], ...] with rising times: straight segments between the keys.
engine::AnimationCurve Curve(const json& j, const std::string& where) {
    // An empty list is refused too, so the finished curve has at least one key.
    if (!j.is_array() || j.empty()) Refuse(where + " is not a list of [time, value] pairs");
    std::vector<engine::Keyframe> keys;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& k = j[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            Refuse(at + " is not [time, value]");
        engine::Keyframe key;
        key.time = k[0].get<float>();
        key.value = k[1].get<float>();
        // Checked after the conversion to float, because a number that fits a double, such as
        // 1e40, can become infinite here.
        if (!std::isfinite(key.time) || !std::isfinite(key.value)) Refuse(at + " is out of range");
        // Times must rise strictly, since the slope below divides by the difference between
        // neighbours. Comparing the stored floats also catches two times that differ only as
        // doubles.
        if (!keys.empty() && !(key.time > keys.back().time))
            Refuse(at + " does not come after the key before it");
        keys.push_back(key);
    }
    // Both ends of a segment get its slope, which makes the curve straight between keys. For
    // [[0,0],[0.5,2],[1,1]] the slopes are 4 and -2, so the middle key has inTangent 4 and
    // outTangent -2. A single key skips the loop and keeps its default tangents.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return engine::AnimationCurve(std::move(keys));
}

// The member pointer lets one function serve all three curves; the component name here has to
// match the one RegisterEffectTypes registers.
void RegisterCurve(const char* key, engine::AnimationCurve Hud_Effect_AnimationCurver::*member) {
    engine::resource_detail::RegisterComponentProperty(
        "Hud_Effect_AnimationCurver", key,
        [member](const json& value, const std::string& where) -> engine::resource_detail::ComponentSetup {
            engine::AnimationCurve curve = Curve(value, where);
            return [curve, member](engine::Component& c) {
                auto* curves = dynamic_cast<Hud_Effect_AnimationCurver*>(&c);
                // A setup receives only the base Component, so the cast checks the real type
                // before the member pointer is applied.
                if (!curves)
                    Refuse("template component '" + std::string(c.TypeName()) + "' does not take curves");
                curves->*member = curve;
            };
        });
}

}  // namespace

void RegisterEffectTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<EffectAutoScale>("EffectAutoScale");
    ComponentTypes::Register<EffectNoTimeScaleMgr>("EffectNoTimeScaleMgr");
    ComponentTypes::Register<NoTimeScaleParticle>("NoTimeScaleParticle");
    ComponentTypes::Register<Effect_Shield>("Effect_Shield");
    ComponentTypes::Register<Hud_Effect_AnimationCurver>("Hud_Effect_AnimationCurver");
    ComponentTypes::Register<DropCoin>("DropCoin");
    ComponentTypes::Register<DropItemBox>("DropItemBox");
    ComponentTypes::Register<UpDown>("UpDown");
    ComponentTypes::Register<FollowHeroPosition>("FollowHeroPosition");
    RegisterCurve("animCurve_Scale", &Hud_Effect_AnimationCurver::animCurve_Scale);
    RegisterCurve("animCurve_W", &Hud_Effect_AnimationCurver::animCurve_W);
    RegisterCurve("animCurve_Color_a", &Hud_Effect_AnimationCurver::animCurve_Color_a);
    // The static initialiser runs once per process, so calling RegisterEffectTypes again does not
    // add the Lua setup a second time. The comma expression exists only to give the static a
    // value.
    static const bool bound = (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                                   DropCoin::BindScript(env.Binder());
                                   DropItemBox::BindScript(env.Binder());
                                   UpDown::BindScript(env.Binder());
                               }),
                               true);
    (void)bound;
    if (engine::LayerMask::NameToLayer(HudManager::kLayerName) < 0)
        engine::LayerMask::SetLayerName(HudManager::kHudLayer, HudManager::kLayerName);
}

}  // namespace BattlePresentation
