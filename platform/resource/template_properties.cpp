/*
 * Turns the JSON properties of a template's component entry into setups, functions that are run
 * later on the built component. The work has two stages: a reader checks and converts the value at
 * once, throwing LoadFailure when it is wrong, and the setup it returns carries the converted
 * value until a component exists. ReadComponentProperties ties this together by looking each key
 * up first in a constant built-in table and then in a registry that other code fills. The registry
 * is shared and guarded by one mutex, so registrations must come before the entries that need them
 * are read.
 */
#include "platform/resource/template_properties.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/quoted_name.h"
#include "platform/resource/resources.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/raw_image.h"

namespace engine::resource_detail {
namespace {

using nlohmann::json;

// Marked noreturn so that a function returning a value, such as FitMode, can end on a call to it
// without a return statement after.
[[noreturn]] void Refuse(const std::string& message) {
    throw LoadFailure(LoadResourceStatus::AssetError, message);
}

float FiniteFloat(const json& j, const std::string& where) {
    if (!j.is_number()) Refuse(where + " is not a number");
    const double v = j.get<double>();
    // The comparison is negated so that NaN, which compares false with everything, is refused
    // along with values too large for a float. For instance 1e39 is a valid double but exceeds the
    // float maximum of about 3.4e38, and narrowing it unchecked would be undefined.
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        Refuse(where + " is out of range");
    return static_cast<float>(v);
}

float NonNegative(const json& j, const std::string& where) {
    const float v = FiniteFloat(j, where);
    if (v < 0.0f) Refuse(where + " is negative");
    return v;
}

std::string Label(const json& j, const std::string& where) {
    if (!j.is_string()) Refuse(where + " is not a text");
    return j.get<std::string>();
}

Vector3 Vector(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 3) Refuse(where + " needs 3 numbers");
    return {FiniteFloat(j[0], where), FiniteFloat(j[1], where), FiniteFloat(j[2], where)};
}

bool Flag(const json& j, const std::string& where) {
    if (!j.is_boolean()) Refuse(where + " is not true or false");
    return j.get<bool>();
}

// Takes only numbers stored as integers, so 2.0 is refused even where 2 would pass. The bounds
// must fit an int because of the final cast, and low must not be above zero, since the unsigned
// branch compares with high alone.
int Integer(const json& j, const std::string& where, std::int64_t low, std::int64_t high) {
    const bool whole = j.is_number_integer();
    // Unsigned values are compared as 64-bit unsigned, because a huge one read as signed could
    // wrap to a negative number and slip under high. With bounds 0 to 2, a parsed 3 takes the
    // unsigned branch and fails 3 <= 2, while -1 takes the signed branch and fails -1 >= 0.
    const bool fits =
        whole && (j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                                         : j.get<std::int64_t>() >= low && j.get<std::int64_t>() <= high);
    if (!fits)
        Refuse(where + " is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(j.get<std::int64_t>());
}

int Axis(const json& j, const std::string& where) {
    return Integer(j, where, 0, 2);
}

int FontPoints(const json& j, const std::string& where) {
    return Integer(j, where, 0, 4096);
}

// The whole int range is allowed, so -1 is the way to write a mask with all bits set; the same
// bits written as 4294967295 are above the int maximum and are refused.
int Mask(const json& j, const std::string& where) {
    return Integer(j, where, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// [{"name", "length", "loop", "state"}] as one controller, its states in list order (a state is
// named after its clip unless "state" names it).
std::shared_ptr<RuntimeAnimatorController> Clips(const json& j, const std::string& where) {
    if (!j.is_array()) Refuse(where + " is not a list");
    auto controller = std::make_shared<RuntimeAnimatorController>();
    // Holds the state names used so far in this list. It is keyed by state and not by clip, so one
    // clip name may appear twice as long as the states differ.
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& c = j[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        // The order of these tests matters: operator[] on a const JSON object must not be given a
        // missing key, and get_ref throws the library's own error on a wrong type, so contains and
        // is_string come first.
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string() ||
            c["name"].get_ref<const std::string&>().empty())
            Refuse(at + " needs a \"name\"");
        if (!c.contains("length")) Refuse(at + " needs a \"length\"");
        // Unknown keys are refused instead of skipped, so a misspelt "lop" fails the load and does
        // not silently give a clip that plays once. A new clip key has to be added to this
        // condition as well as read below.
        for (const auto& [key, value] : c.items())
            if (key != "name" && key != "length" && key != "loop" && key != "state" && key != "endEvent" &&
                key != "events")
                Refuse(at + " has no property " + Quote(key));
        const std::string& name = c["name"].get_ref<const std::string&>();
        std::string state = name;
        if (c.contains("state")) {
            if (!c["state"].is_string() || c["state"].get_ref<const std::string&>().empty())
                Refuse(at + ".state is not a name");
            state = c["state"].get<std::string>();
        }
        // The insert doubles as the duplicate test. Two entries named "run" are refused, but pass
        // if the second has "state": "run2".
        if (!names.insert(state).second) Refuse(at + ": a second state " + Quote(state));
        auto clip = std::make_shared<AnimationClip>(name);
        // The length must be set before the events are read, because the end event takes its time
        // from clip->Length() and the listed events are checked against it.
        clip->SetLength(NonNegative(c["length"], at + ".length"));
        // A missing "loop" counts as false and gives WrapMode::Once.
        const bool loop = c.contains("loop") && Flag(c["loop"], at + ".loop");
        clip->SetWrapMode(loop ? WrapMode::Loop : WrapMode::Once);
        // "endEvent": the operation an event at the clip's last moment calls.
        if (c.contains("endEvent")) {
            if (!c["endEvent"].is_string() || c["endEvent"].get_ref<const std::string&>().empty())
                Refuse(at + ".endEvent is not a name");
            AnimationEvent end;
            end.time = clip->Length();
            end.functionName = c["endEvent"].get<std::string>();
            clip->AddEvent(std::move(end));
        }
        // "events": [{"time": seconds, "function": name}, ...], each within the clip.
        if (c.contains("events")) {
            const json& events = c["events"];
            if (!events.is_array()) Refuse(at + ".events is not a list");
            for (std::size_t e = 0; e < events.size(); ++e) {
                const json& ev = events[e];
                const std::string eat = at + ".events[" + std::to_string(e) + "]";
                // Having both keys and a size of exactly 2 proves there is no third key, so no
                // loop over the names is needed as there is for the clip itself.
                if (!ev.is_object() || !ev.contains("time") || !ev.contains("function") || ev.size() != 2 ||
                    !ev["function"].is_string() || ev["function"].get_ref<const std::string&>().empty())
                    Refuse(eat + " needs a \"time\" and a \"function\" name, and nothing else");
                AnimationEvent event;
                event.time = NonNegative(ev["time"], eat + ".time");
                // The end itself is allowed: in a clip of length 2, an event at 2 is accepted and
                // one at 2.5 is refused.
                if (event.time > clip->Length()) Refuse(eat + ".time is past the clip's end");
                event.functionName = ev["function"].get<std::string>();
                clip->AddEvent(std::move(event));
            }
        }
        // Moving is fine here as neither the name nor the clip is used again in this pass; the
        // names set keeps its own copy of the state.
        controller->AddState(std::move(state), std::move(clip));
    }
    return controller;
}

// [{"bool", "on", "off"}]: bool parameters that switch between two states.
std::vector<AnimatorBoolSwitch> Switches(const json& j, const std::string& where) {
    if (!j.is_array()) Refuse(where + " is not a list");
    std::vector<AnimatorBoolSwitch> switches;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& s = j[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!s.is_object()) Refuse(at + " is not an object");
        // Each present key is checked to be known and to hold a non-empty text before the test for
        // missing keys. Once both have passed, the three get calls below cannot fail. The state
        // names are not compared with the animator's clips here.
        for (const auto& [key, value] : s.items()) {
            if (key != "bool" && key != "on" && key != "off") Refuse(at + " has no property " + Quote(key));
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                Refuse(at + "." + key + " is not a name");
        }
        if (!s.contains("bool") || !s.contains("on") || !s.contains("off"))
            Refuse(at + " needs \"bool\", \"on\" and \"off\"");
        switches.push_back(
            {s["bool"].get<std::string>(), s["on"].get<std::string>(), s["off"].get<std::string>()});
    }
    return switches;
}

// ["name", ...]: parameter names, none empty.
std::vector<std::string> Names(const json& j, const std::string& where) {
    // An empty list is accepted and gives an empty result, and repeated names are kept.
    if (!j.is_array()) Refuse(where + " is not a list");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string() || j[i].get_ref<const std::string&>().empty())
            Refuse(where + "[" + std::to_string(i) + "] is not a name");
        names.push_back(j[i].get<std::string>());
    }
    return names;
}

// Reads one property's value and gives the setup that sets it.
using PropertyReader = std::function<ComponentSetup(const json&, const std::string&)>;
using PropertyTable = std::map<std::string, PropertyReader, std::less<>>;

// Casts the component a setup was given to the class its property belongs to; classes derived from
// T pass too. The check happens when the setup runs, not when the JSON is read, since no component
// exists before then.
template <class T>
T& Target(Component& c) {
    auto* t = dynamic_cast<T*>(&c);
    if (!t) Refuse("template component " + Quote(c.TypeName()) + " does not take these properties");
    return *t;
}

// A property read by `parse` and set by the member setter.
template <class T, class V, class Arg>
PropertyReader Setter(V (*parse)(const json&, const std::string&), void (T::*set)(Arg)) {
    // The outer lambda sits in the property table and parses; the inner one is the setup and owns
    // a copy of the value, so it does not depend on the JSON still being alive. Where V is a
    // shared pointer, as for "clips", running one setup on several components hands them the same
    // controller.
    return [parse, set](const json& j, const std::string& where) -> ComponentSetup {
        V value = parse(j, where);
        return [value, set](Component& c) { (Target<T>(c).*set)(value); };
    };
}

// An animator's trigger parameters (as its controller declares them): known, none set.
PropertyReader TriggerParameters() {
    return [](const json& j, const std::string& where) -> ComponentSetup {
        // Names are checked while reading, so a bad entry fails before any animator is touched.
        std::vector<std::string> names = Names(j, where);
        return [names](Component& c) {
            Animator& a = Target<Animator>(c);
            for (const std::string& name : names) {
                // Set and reset run back to back for one name before the next is taken, so at most
                // one of these triggers is raised by this loop at a time.
                a.SetTrigger(name);
                a.ResetTrigger(name);
            }
        };
    };
}

// A field of the particle system's main module.
template <class V>
PropertyReader MainField(V (*parse)(const json&, const std::string&), V ParticleSystem::MainModule::*field) {
    return [parse, field](const json& j, const std::string& where) -> ComponentSetup {
        V value = parse(j, where);
        // Writes the module's field directly with no setter between, so the range check done by
        // parse is the one applied here.
        return [value, field](Component& c) { Target<ParticleSystem>(c).Main().*field = value; };
    };
}

// A raw image's texture: a built-in one ("Resources/" path without extension), read when the object
// is built; a path that is not a text is refused, one that finds no texture leaves none (logged).
PropertyReader BuiltInTexture() {
    return [](const json& j, const std::string& where) -> ComponentSetup {
        if (!j.is_string() || j.get_ref<const std::string&>().empty())
            Refuse(where + " is not a built-in texture's path");
        // Captures just the path and loads when the setup runs, unlike SharedMaterialAsset, which
        // loads while reading. A wrong path therefore does not fail the reading of the template.
        return [path = j.get<std::string>()](Component& c) {
            Target<RawImage>(c).SetTexture(Resources::LoadShared<Texture2D>(path));
        };
    };
}

// A renderer's first material: a material asset's path under Resources, shared as the asset is.
PropertyReader SharedMaterialAsset() {
    return [](const json& j, const std::string& where) -> ComponentSetup {
        if (!j.is_string() || j.get_ref<const std::string&>().empty())
            Refuse(where + " is not a material's path");
        // Loaded during reading so that a missing material refuses the template instead of
        // surfacing on a built object. The setup then holds the shared pointer, which keeps the
        // material alive and gives the same one to each renderer it is run on.
        std::shared_ptr<Material> material = Resources::LoadShared<Material>(j.get<std::string>());
        if (!material) Refuse(where + ": no material at " + Quote(j.get<std::string>()));
        return [material](Component& c) { Target<MeshRenderer>(c).SetSharedMaterial(material); };
    };
}

// Properties the classes above the engine registered, by class.
struct Registered {
    // Guards both maps below; take it for reads as well as writes, since registration may happen
    // while another thread looks a reader up.
    std::mutex mutex;
    // Component type first, then property key.
    std::map<std::string, std::map<std::string, ComponentPropertyReader, std::less<>>, std::less<>> table;
    std::map<std::string, AtlasFieldReader, std::less<>> atlasFields;
};
// A plain field of the component.
template <class T, class V>
PropertyReader MemberField(V (*parse)(const json&, const std::string&), V T::*member) {
    // Assigns the member directly, so no setter code runs. Use Setter instead for a property whose
    // class has to react to the change.
    return [parse, member](const json& j, const std::string& where) -> ComponentSetup {
        const V value = parse(j, where);
        return [member, value](Component& c) { Target<T>(c).*member = value; };
    };
}

ContentSizeFitter::FitMode FitMode(const json& j, const std::string& where) {
    // Comparing the JSON value with a text is simply false when it is a number, null or another
    // kind, so such values fall through to the refusal without a type check. The match is
    // case-sensitive.
    if (j == "Unconstrained") return ContentSizeFitter::FitMode::Unconstrained;
    if (j == "MinSize") return ContentSizeFitter::FitMode::MinSize;
    if (j == "PreferredSize") return ContentSizeFitter::FitMode::PreferredSize;
    Refuse(where + " is not Unconstrained, MinSize or PreferredSize");
}

RectOffset Padding(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 4) Refuse(where + " is not [left, right, top, bottom]");
    // Bounds each side to between -1048576 and 1048576; negative padding is allowed.
    constexpr std::int64_t kLimit = 1 << 20;
    return RectOffset{Integer(j[0], where, -kLimit, kLimit), Integer(j[1], where, -kLimit, kLimit),
                      Integer(j[2], where, -kLimit, kLimit), Integer(j[3], where, -kLimit, kLimit)};
}

// The fields of a horizontal or vertical layout group.
template <class G>
PropertyTable LineGroupProperties() {
    // G is named explicitly because a field inherited from a base class would otherwise make the
    // template deduce that base, and the cast in Target would then accept any class derived from
    // it.
    return {{"spacing", MemberField<G, float>(&FiniteFloat, &G::spacing)},
            {"padding", MemberField<G, RectOffset>(&Padding, &G::padding)},
            {"childControlWidth", MemberField<G, bool>(&Flag, &G::childControlWidth)},
            {"childControlHeight", MemberField<G, bool>(&Flag, &G::childControlHeight)},
            {"childForceExpandWidth", MemberField<G, bool>(&Flag, &G::childForceExpandWidth)},
            {"childForceExpandHeight", MemberField<G, bool>(&Flag, &G::childForceExpandHeight)}};
}

// A function-local static is built on first use, so code that registers from its own static
// initialisers works whatever order those run in. The language also makes that first construction
// thread-safe.
Registered& Extra() {
    static Registered registered;
    return registered;
}

// Maps a component type to its keys and their readers. It is built once and never changed, so
// lookups need no lock and pointers into it stay valid. The parse function chosen for a key sets
// its accepted range: a collider's "radius" may not be negative while "center" may. For Animator,
// "triggers" is a true or false switch and the trigger names go under "parameters".
const std::map<std::string, PropertyTable, std::less<>>& Properties() {
    static const std::map<std::string, PropertyTable, std::less<>> table{
        {"BoxCollider",
         {{"center", Setter(&Vector, &BoxCollider::SetCenter)},
          {"size", Setter(&Vector, &BoxCollider::SetSize)},
          {"isTrigger", Setter(&Flag, &BoxCollider::SetIsTrigger)}}},
        {"SphereCollider",
         {{"center", Setter(&Vector, &SphereCollider::SetCenter)},
          {"radius", Setter(&NonNegative, &SphereCollider::SetRadius)},
          {"isTrigger", Setter(&Flag, &SphereCollider::SetIsTrigger)}}},
        {"CapsuleCollider",
         {{"center", Setter(&Vector, &CapsuleCollider::SetCenter)},
          {"radius", Setter(&NonNegative, &CapsuleCollider::SetRadius)},
          {"height", Setter(&NonNegative, &CapsuleCollider::SetHeight)},
          {"direction", Setter(&Axis, &CapsuleCollider::SetDirection)},
          {"isTrigger", Setter(&Flag, &CapsuleCollider::SetIsTrigger)}}},
        {"Rigidbody",
         {{"isKinematic", Setter(&Flag, &Rigidbody::SetIsKinematic)},
          {"useGravity", Setter(&Flag, &Rigidbody::SetUseGravity)},
          {"mass", Setter(&NonNegative, &Rigidbody::SetMass)}}},
        {"NavMeshAgent",
         {{"speed", Setter(&NonNegative, &NavMeshAgent::SetSpeed)},
          {"angularSpeed", Setter(&NonNegative, &NavMeshAgent::SetAngularSpeed)},
          {"acceleration", Setter(&NonNegative, &NavMeshAgent::SetAcceleration)},
          {"radius", Setter(&NonNegative, &NavMeshAgent::SetRadius)},
          {"height", Setter(&NonNegative, &NavMeshAgent::SetHeight)},
          {"stoppingDistance", Setter(&NonNegative, &NavMeshAgent::SetStoppingDistance)},
          {"areaMask", Setter(&Mask, &NavMeshAgent::SetAreaMask)}}},
        {"ParticleSystem",
         {{"duration", MainField(&NonNegative, &ParticleSystem::MainModule::duration)},
          {"loop", MainField(&Flag, &ParticleSystem::MainModule::loop)},
          {"startDelay", MainField(&NonNegative, &ParticleSystem::MainModule::startDelay)},
          {"startLifetime", MainField(&NonNegative, &ParticleSystem::MainModule::startLifetime)},
          {"playOnAwake", MainField(&Flag, &ParticleSystem::MainModule::playOnAwake)}}},
        {"MeshRenderer", {{"material", SharedMaterialAsset()}}},
        {"TextMesh",
         {{"text", Setter(&Label, &TextMesh::SetText)},
          {"fontSize", Setter(&FontPoints, &TextMesh::SetFontSize)},
          {"characterSize", Setter(&NonNegative, &TextMesh::SetCharacterSize)}}},
        {"VerticalLayoutGroup", LineGroupProperties<VerticalLayoutGroup>()},
        {"HorizontalLayoutGroup", LineGroupProperties<HorizontalLayoutGroup>()},
        {"ContentSizeFitter",
         {{"horizontalFit", MemberField<ContentSizeFitter, ContentSizeFitter::FitMode>(
                                &FitMode, &ContentSizeFitter::horizontalFit)},
          {"verticalFit", MemberField<ContentSizeFitter, ContentSizeFitter::FitMode>(
                              &FitMode, &ContentSizeFitter::verticalFit)}}},
        {"RawImage",
         {{"texture", BuiltInTexture()}, {"raycastTarget", Setter(&Flag, &RawImage::SetRaycastTarget)}}},
        {"Animator",
         {{"clips", Setter(&Clips, &Animator::SetController)},
          {"triggers", Setter(&Flag, &Animator::SetTriggerEntersState)},
          {"switches", Setter(&Switches, &Animator::SetBoolSwitches)},
          {"parameters", TriggerParameters()}}},
    };
    return table;
}

}  // namespace

// Registering the same type and key again replaces the earlier reader. A key that the built-in
// table already has for that type keeps its built-in reader, because that table is searched first.
void RegisterComponentProperty(const std::string& type, const std::string& key,
                               ComponentPropertyReader reader) {
    Registered& extra = Extra();
    std::lock_guard lock(extra.mutex);
    extra.table[type][key] = std::move(reader);
}

// Holds one reader per type; a later call for the same type replaces it.
void RegisterAtlasField(const std::string& type, AtlasFieldReader reader) {
    Registered& extra = Extra();
    std::lock_guard lock(extra.mutex);
    extra.atlasFields[type] = std::move(reader);
}

AtlasFieldReader AtlasFieldOf(const std::string& type) {
    Registered& extra = Extra();
    std::lock_guard lock(extra.mutex);
    const auto it = extra.atlasFields.find(type);
    // Returns a copy, so the caller can use it after the lock is gone and a later registration
    // cannot change it underneath. An unregistered type gives a default-constructed reader, which
    // the caller has to test for.
    return it == extra.atlasFields.end() ? AtlasFieldReader{} : it->second;
}

// For {"type": "BoxCollider", "size": [1, 2, 3]} the type key is skipped and "size" gives one
// setup that calls SetSize. One wrong or unknown property throws and no setup is returned, so an
// entry is never half accepted.
ComponentSetup ReadComponentProperties(const std::string& type, const json& entry, const std::string& at) {
    const auto& all = Properties();
    const auto own = all.find(type);
    std::vector<ComponentSetup> setups;
    for (const auto& [key, value] : entry.items()) {
        // These keys are not treated as properties and are passed over even if a reader was
        // registered under one of the names.
        if (key == "type" || key == "atlas" || key == "sprite") continue;
        const PropertyReader* read = nullptr;
        // The type may be absent from the built-in table; its keys are then looked for in the
        // registry alone.
        if (own != all.end())
            if (auto it = own->second.find(key); it != own->second.end()) read = &it->second;
        if (read) {
            setups.push_back((*read)(value, at + "." + key));
            continue;
        }
        // The reader is copied out under the lock and called after it is released. Calling it
        // while locked would deadlock if it registered something or called AtlasFieldOf, as
        // std::mutex cannot be taken twice by one thread.
        ComponentPropertyReader registered;
        {
            Registered& extra = Extra();
            std::lock_guard lock(extra.mutex);
            if (auto t = extra.table.find(type); t != extra.table.end())
                if (auto it = t->second.find(key); it != t->second.end()) registered = it->second;
        }
        if (!registered) Refuse(at + ": " + Quote(type) + " has no property " + Quote(key));
        setups.push_back(registered(value, at + "." + key));
    }
    // With no properties the result is a default-constructed setup, not one that loops over
    // nothing, so callers must allow for an empty one.
    if (setups.empty()) return {};
    // Setups run in the order the keys were iterated, which for nlohmann::json is sorted by key
    // and not as written. An Animator thus gets "clips" first, then "parameters", "switches" and
    // "triggers". If one throws, those before it have already been applied.
    return [setups = std::move(setups)](Component& c) {
        for (const ComponentSetup& setup : setups)
            setup(c);
    };
}

}  // namespace engine::resource_detail
