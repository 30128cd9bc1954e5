/*
 * Keeps a process-wide registry of component classes in two maps: one from name to entry, the
 * other from C++ type to the first name that type was given. Register, in the header, builds an
 * entry and hands it to Add; Find looks entries up by name, FindType goes from type to name and
 * then through Find, and Resolve turns a miss into an exception. Add, Find and FindType first make
 * sure the engine's own classes are in, so no start-up call is needed. The maps have no lock, and
 * nothing is removed from them.
 */
#include "platform/types/component_types.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>
#include <typeindex>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/armature_component.h"
#include "platform/anim/position_constraint.h"
#include "platform/audio/audio.h"
#include "platform/core/behaviour.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/local_nav_mesh_builder.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/nav_mesh_obstacle.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/road_mesh_creator.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/video_player.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_renderer.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/loop_scroll_rect.h"
#include "platform/ui/mask.h"
#include "platform/ui/outline.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace engine {
namespace {

using Table = std::map<std::string, ComponentTypes::Entry, std::less<>>;

// The map is built on the first call, so a registration made while another source file's globals
// are being initialised still finds it constructed. The std::less<> in Table lets Find search with
// a string_view without building a std::string. Entries sit in map nodes, so pointers to them stay
// valid as more classes are registered.
Table& Entries() {
    static Table table;
    return table;
}

// Each class's first name.
std::map<std::type_index, std::string>& NamesByType() {
    // std::type_index wraps a type_info so that it can be copied and ordered as a map key.
    static std::map<std::type_index, std::string> names;
    return names;
}

// The engine's classes come first, whoever registers or looks up first.
void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    // Set before the first Register, not after the last: each Register ends in Add, which calls
    // this function again. With the flag still false that call would start the list over and
    // recurse without end.
    done = true;
    // The order of bases and subclasses in this list doesn't matter, because a match is tested on
    // the component itself with dynamic_cast and not by searching the table. Component is the one
    // class whose test is simply true.
    ComponentTypes::Register<Component>("Component");
    ComponentTypes::Register<Behaviour>("Behaviour");
    ComponentTypes::Register<MonoBehaviour>("MonoBehaviour");
    // DefaultAdder gives null for Transform and whatever derives from it, so this entry can match
    // a component but can't add one.
    ComponentTypes::Register<Transform>("Transform");
    // Passes its own adder, which returns the object's existing rectangle when there is one, so
    // adding by this name twice gives the same component. The lambda captures nothing and so
    // converts to the plain function pointer Entry stores.
    ComponentTypes::Register<RectTransform>(
        "RectTransform", [](GameObject& go) -> Component* { return RectTransform::GetOrAdd(&go); });
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<CanvasScaler>("CanvasScaler");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<Selectable>("Selectable");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<InputField>("InputField");
    ComponentTypes::Register<ScrollRect>("ScrollRect");
    ComponentTypes::Register<Scrollbar>("Scrollbar");
    ComponentTypes::Register<Toggle>("Toggle");
    ComponentTypes::Register<ToggleGroup>("ToggleGroup");
    ComponentTypes::Register<PositionConstraint>("PositionConstraint");
    // A base like this passes no adder and leaves the choice to DefaultAdder, which yields null at
    // compile time for a class that is abstract or has no default constructor. The name still
    // resolves and matches subclasses.
    ComponentTypes::Register<Graphic>("Graphic");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<LayoutElement>("LayoutElement");
    ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentTypes::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentTypes::Register<CanvasRenderer>("CanvasRenderer");
    ComponentTypes::Register<DOTweenAnimation>("DOTweenAnimation");
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentTypes::Register<MeshFilter>("MeshFilter");
    ComponentTypes::Register<TrailRenderer>("TrailRenderer");
    ComponentTypes::Register<LineRenderer>("LineRenderer");
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    ComponentTypes::Register<TextMesh>("TextMesh");
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<Collider>("Collider", nullptr);  // only its shapes are added
    ComponentTypes::Register<BoxCollider>("BoxCollider");
    ComponentTypes::Register<SphereCollider>("SphereCollider");
    ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
    ComponentTypes::Register<MeshCollider>("MeshCollider");
    ComponentTypes::Register<Rigidbody>("Rigidbody");
    ComponentTypes::Register<NavMeshAgent>("NavMeshAgent");
    ComponentTypes::Register<LocalNavMeshBuilder>("LocalNavMeshBuilder");
    ComponentTypes::Register<NavMeshObstacle>("NavMeshObstacle");
    ComponentTypes::Register<Animation>("Animation");
    ComponentTypes::Register<ArmatureComponent>("ArmatureComponent");
    ComponentTypes::Register<AudioSource>("AudioSource");
    ComponentTypes::Register<AudioListener>("AudioListener");
    ComponentTypes::Register<Light>("Light");
    ComponentTypes::Register<LODGroup>("LODGroup");
    ComponentTypes::Register<Renderer>("Renderer");
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    ComponentTypes::Register<VideoPlayer>("VideoPlayer");
    ComponentTypes::Register<PathCreator>("PathCreator");
    ComponentTypes::Register<RoadMeshCreator>("RoadMeshCreator");
    ComponentTypes::Register<UIBehaviour>("UIBehaviour");
    ComponentTypes::Register<RawImage>("RawImage");
    ComponentTypes::Register<BaseMeshEffect>("BaseMeshEffect");
    ComponentTypes::Register<Outline>("Outline");
    ComponentTypes::Register<Mask>("Mask");
    ComponentTypes::Register<RectMask2D>("RectMask2D");
    ComponentTypes::Register<EventTrigger>("EventTrigger");
    ComponentTypes::Register<LayoutGroup>("LayoutGroup");
    ComponentTypes::Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    ComponentTypes::Register<LoopScrollRect>("LoopScrollRect");
    ComponentTypes::Register<LoopVerticalScrollRectMulti>("LoopVerticalScrollRectMulti");
    ComponentTypes::Register<ShapeCollider>("ShapeCollider", nullptr);  // only its shapes are added
}

}  // namespace

// Takes the entry by value and moves it into the table. A name belongs to one class for good, but
// a class may have several names: registered as "A" and then "B", it is found under both, while
// FindType returns the entry of "A".
void ComponentTypes::Add(Entry entry) {
    // Puts the engine's names in before the new one is checked, so a layer that registers its own
    // class as "Button" in the very first call is refused just as it would be later.
    RegisterEngineTypes();
    Table& table = Entries();
    if (auto it = table.find(entry.name); it != table.end()) {
        // Compares the type_info objects by value, since one class may have more than one such
        // object in a program. The entry already there is kept whole: a repeated registration with
        // a different adder doesn't replace the first adder.
        if (*it->second.type == *entry.type) return;
        throw std::invalid_argument(
            fmt::format("component type name '{}' is taken by another class", entry.name));
    }
    // emplace leaves an existing key alone, which is what keeps the first name when a class gets a
    // second one.
    NamesByType().emplace(*entry.type, entry.name);
    // The key needs its own copy of the name because the entry, name included, is moved into the
    // map by the same call.
    std::string key = entry.name;
    table.emplace(std::move(key), std::move(entry));
}

// The match is exact, case included: "Button" is found, "button" is not. The pointer may be kept,
// as entries are neither moved nor erased.
const ComponentTypes::Entry* ComponentTypes::Find(std::string_view name) {
    RegisterEngineTypes();
    const Table& table = Entries();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// Bases are not tried: an unregistered subclass of Button gives null, not Button's entry.
const ComponentTypes::Entry* ComponentTypes::FindType(std::type_index type) {
    RegisterEngineTypes();
    const auto& names = NamesByType();
    auto it = names.find(type);
    // Add records a type's name only together with a table entry, so this second lookup finds one.
    return it == names.end() ? nullptr : Find(it->second);
}

// For callers that can't go on without the class. A resolved entry may still have a null add, so
// check that before calling it.
const ComponentTypes::Entry& ComponentTypes::Resolve(std::string_view name) {
    if (const Entry* entry = Find(name)) return *entry;
    throw std::invalid_argument(fmt::format("no component type is named '{}'", name));
}

}  // namespace engine
