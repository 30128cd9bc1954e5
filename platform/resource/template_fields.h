/*
 * Registers, for a component class T, readers that turn JSON values into setup steps. The work has
 * two stages: when a template is read, the reader checks the value and returns a ComponentSetup;
 * when that step later runs on a component, it casts the component to T and stores the result
 * through the member pointer. Plain values and built-in resources are settled in the first stage,
 * while paths to objects are looked up in the second, because they start from the component's own
 * object. Reference fields also register a redirect that corrects them in copies.
 */
#pragma once
// A class's table of template fields: each key a template's component entry may give, read into
// a member of the component by its kind (bool, int, float, text, vector, colour, enumeration by
// name, lists of floats, texts and bools, ranges, references to an object or a component of the template by
// its path from the component's own object, "" for that object, and lists of such references given as arrays
// of paths; built-in resources and lists of them by their paths, built-in text assets read by a decoder, and
// the sprite atlas an entry's "atlas" names).
// A value of the
// wrong kind, an unknown enumeration name or a path that finds nothing refuses the template naming the place;
// a key the table does not list is refused by the property reader. Declared references move to their
// counterparts when the object is copied (Instantiate). Registered at start-up, once a field.
//
//   TemplateFields<WindowBase>("WindowBase").Bool("IsFullWindow", &WindowBase::IsFullWindow)
//       .Enum("SortType", &WindowBase::SortType, {{"Normal", Sort::Normal}, {"Fly", Sort::Fly}});

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/clone_redirect.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/resources.h"
#include "platform/resource/template_properties.h"
#include "platform/types/component_types.h"
#include "platform/ui/rect_transform.h"

namespace engine::resource_detail {

// T is the C++ class whose members are set, while the text given to the constructor is the name
// the readers are registered under. The two must belong together, since a step run on a component
// that is not a T throws. Each field method returns the object itself, so that calls can be
// chained.
template <class T>
class TemplateFields {
public:
    explicit TemplateFields(std::string type) : m_type(std::move(type)) {}

    // Only JSON true and false pass; 1 or "true" is refused rather than converted.
    TemplateFields& Bool(const std::string& key, bool T::*member) {
        return Add(
            key, member, [](const nlohmann::json& v) { return v.is_boolean(); }, "a bool");
    }
    // A number written with a fraction, even 3.0, is a float to the JSON library and is refused
    // rather than cut to 3.
    TemplateFields& Int(const std::string& key, std::int32_t T::*member) {
        return Add(
            key, member, [](const nlohmann::json& v) { return IsInt32(v); }, "a 32-bit integer");
    }
    // Integers pass too: 3 becomes 3.0f. A value such as 1e39, past the largest float of about
    // 3.4e38, is refused.
    TemplateFields& Float(const std::string& key, float T::*member) {
        return Add(
            key, member, [](const nlohmann::json& v) { return InFloatRange(v); },
            "a number in the float range");
    }
    TemplateFields& Text(const std::string& key, std::string T::*member) {
        return Add(
            key, member, [](const nlohmann::json& v) { return v.is_string(); }, "a text");
    }
    // [x, y], [x, y, z] and [r, g, b, a] (each a number; a colour's parts 0..1).
    TemplateFields& Vector2Field(const std::string& key, Vector2 T::*member) {
        // The count must cover the highest index the lambda reads: AddParsed checks and fills just
        // that many parts before calling it.
        return AddParsed<Vector2>(key, member, 2, false, [](const float* v) { return Vector2{v[0], v[1]}; });
    }
    TemplateFields& Vector3Field(const std::string& key, Vector3 T::*member) {
        return AddParsed<Vector3>(key, member, 3, false, [](const float* v) {
            return Vector3{v[0], v[1], v[2]};
        });
    }
    // All four parts must be given: [1, 0, 0] is refused for its length, [1, 0, 0, 1.5] for its
    // last part.
    TemplateFields& ColorField(const std::string& key, Color T::*member) {
        return AddParsed<Color>(key, member, 4, true, [](const float* v) {
            return Color{v[0], v[1], v[2], v[3]};
        });
    }

    // [a, b, ...]: numbers in the float range, in their order ([] empties the list).
    TemplateFields& FloatList(const std::string& key, std::vector<float> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                if (!value.is_array())
                    throw LoadFailure(LoadResourceStatus::AssetError, where + " is not an array of numbers");
                // The numbers are gathered in a local list, so a bad entry throws before there is
                // a step to run, and the member is never left half filled.
                std::vector<float> numbers;
                numbers.reserve(value.size());
                for (std::size_t i = 0; i < value.size(); ++i) {
                    const nlohmann::json& v = value[i];
                    if (!InFloatRange(v))
                        throw LoadFailure(
                            LoadResourceStatus::AssetError,
                            Entry(where, i) + ": " + v.dump() + " is not a number in the float range");
                    numbers.push_back(static_cast<float>(v.get<double>()));
                }
                return Setter(type, member, std::move(numbers));
            });
        return *this;
    }

    // Names are compared exactly, case included, and in the order given, so of two pairs with the
    // same name the first counts. Several names may stand for one value. The list is moved into
    // the reader and lives as long as that stays registered.
    template <class E>
    TemplateFields& Enum(const std::string& key, E T::*member, std::vector<std::pair<std::string, E>> names) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member, names = std::move(names)](const nlohmann::json& value,
                                                              const std::string& where) -> ComponentSetup {
                // A value that is not a text and a text that matches no name both fall through to
                // the same throw.
                if (value.is_string())
                    for (const auto& [name, e] : names)
                        if (name == value.get<std::string>()) return Setter(type, member, e);
                throw LoadFailure(LoadResourceStatus::AssetError,
                                  where + ": " + value.dump() + " is not a name of " + type + "'s values");
            });
        return *this;
    }

    // A reference to the object at `path` below the component's object.
    TemplateFields& Object(const std::string& key, Ref<GameObject> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                if (!value.is_string())
                    throw LoadFailure(LoadResourceStatus::AssetError, where + " is not a path");
                // The search waits until the step runs, since it starts from the component given
                // then; the object at the path must exist by that time. The place text is copied
                // along so that a failure this late can still say where in the template it arose.
                return [type, member, where, path = value.get<std::string>()](Component& c) {
                    auto* target = dynamic_cast<T*>(&c);
                    if (!target)
                        throw LoadFailure(LoadResourceStatus::AssetError,
                                          "a field of " + type + " set on another component");
                    target->*member = Below(c, path, where)->GetGameObject();
                };
            });
        // In a copied component the member still refers to the original's target, so it is
        // exchanged for what the counterpart function gives for that target. An empty reference is
        // left alone.
        RegisterCloneRedirect(&CloneRedirectAppliesTo<T>,
                              [member](Component& copy, const CloneCounterpart& counterpart) {
                                  if (auto* t = dynamic_cast<T*>(&copy))
                                      if (GameObject* o = (t->*member).Get())
                                          t->*member = dynamic_cast<GameObject*>(counterpart(o));
                              });
        return *this;
    }
    // A reference to the C on the object at `path` below the component's object.
    template <class C>
    TemplateFields& ComponentOf(const std::string& key, Ref<C> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                if (!value.is_string())
                    throw LoadFailure(LoadResourceStatus::AssetError, where + " is not a path");
                return [type, member, where, path = value.get<std::string>()](Component& c) {
                    auto* target = dynamic_cast<T*>(&c);
                    if (!target)
                        throw LoadFailure(LoadResourceStatus::AssetError,
                                          "a field of " + type + " set on another component");
                    // The component must already be on its object when this step runs; one added
                    // later is reported as missing.
                    C* found = Below(c, path, where)->GetGameObject()->template GetComponent<C>();
                    if (!found)
                        throw LoadFailure(LoadResourceStatus::AssetError,
                                          where + ": \"" + path + "\" has no such component");
                    target->*member = found;
                };
            });
        RegisterCloneRedirect(&CloneRedirectAppliesTo<T>,
                              [member](Component& copy, const CloneCounterpart& counterpart) {
                                  if (auto* t = dynamic_cast<T*>(&copy))
                                      if (C* o = (t->*member).Get())
                                          t->*member = dynamic_cast<C*>(counterpart(o));
                              });
        return *this;
    }

    // A reference to a component of any class, written "path:Type" (Type a registered component
    // class, its first component on the object at `path`) or "path" (the object's first component
    // that is neither its transform nor its rect transform).
    TemplateFields& AnyComponent(const std::string& key, Ref<Component> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                if (!value.is_string())
                    throw LoadFailure(LoadResourceStatus::AssetError, where + " is not a path");
                // The last colon splits the text: "Panel/Icon:Image" gives the path "Panel/Icon"
                // and the kind "Image", while ":Image" gives an empty path, the component's own
                // object. A text that ends in a colon has an empty kind and is handled as a plain
                // path.
                std::string path = value.get<std::string>();
                std::string kind;
                if (const auto colon = path.rfind(':'); colon != std::string::npos) {
                    kind = path.substr(colon + 1);
                    path.resize(colon);
                }
                // The class name is looked up while the template is read, so an unknown one is
                // refused before any object is searched. Past the test below, a null entry means
                // that no class was asked for. The step keeps this pointer, so the entry must
                // outlive the step.
                const ComponentTypes::Entry* entry = kind.empty() ? nullptr : ComponentTypes::Find(kind);
                if (!kind.empty() && !entry)
                    throw LoadFailure(LoadResourceStatus::AssetError,
                                      where + ": \"" + kind + "\" is not a component class");
                return [type, member, where, path, kind, entry](Component& c) {
                    auto* target = dynamic_cast<T*>(&c);
                    if (!target)
                        throw LoadFailure(LoadResourceStatus::AssetError,
                                          "a field of " + type + " set on another component");
                    Component* found = nullptr;
                    // With a class given, the first component that matches it is taken; without
                    // one, transforms are passed over, as they would otherwise be found in place
                    // of the component meant. The component being set up is not left out, so an
                    // empty path can yield that component itself.
                    for (Component* candidate :
                         Below(c, path, where)->GetGameObject()->template GetComponents<Component>())
                        if (entry ? entry->Matches(candidate)
                                  : !dynamic_cast<Transform*>(candidate) &&
                                        !dynamic_cast<RectTransform*>(candidate)) {
                            found = candidate;
                            break;
                        }
                    if (!found)
                        throw LoadFailure(
                            LoadResourceStatus::AssetError,
                            where + ": \"" + path + "\" has no " + (kind.empty() ? "component" : kind));
                    target->*member = found;
                };
            });
        RegisterCloneRedirect(&CloneRedirectAppliesTo<T>,
                              [member](Component& copy, const CloneCounterpart& counterpart) {
                                  if (auto* t = dynamic_cast<T*>(&copy))
                                      if (Component* o = (t->*member).Get())
                                          t->*member = dynamic_cast<Component*>(counterpart(o));
                              });
        return *this;
    }

    // References to the objects at the paths of an array, in its order.
    TemplateFields& ObjectList(const std::string& key, std::vector<Ref<GameObject>> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                // The shape of the value is checked at once and the paths are resolved later, each
                // with its own index in the message, so a failure points at the entry and not just
                // at the field.
                std::vector<std::string> paths = Paths(value, where);
                return [type, member, where, paths = std::move(paths)](Component& c) {
                    T* target = Target(c, type);
                    // The member is replaced in one move after every path has been found; a
                    // failure midway leaves it as it was.
                    std::vector<Ref<GameObject>> found;
                    for (std::size_t i = 0; i < paths.size(); ++i)
                        found.emplace_back(Below(c, paths[i], Entry(where, i))->GetGameObject());
                    target->*member = std::move(found);
                };
            });
        // Entries are exchanged in place, so the copy's list keeps its length and order, empty
        // entries included.
        RegisterCloneRedirect(&CloneRedirectAppliesTo<T>,
                              [member](Component& copy, const CloneCounterpart& counterpart) {
                                  if (auto* t = dynamic_cast<T*>(&copy))
                                      for (Ref<GameObject>& ref : t->*member)
                                          if (GameObject* o = ref.Get())
                                              ref = dynamic_cast<GameObject*>(counterpart(o));
                              });
        return *this;
    }
    // References, held as C, to the first component that is a `Found` (an interface, say) on each
    // object at the paths of an array, in its order.
    template <class C, class Found = C>
    TemplateFields& ComponentListOf(const std::string& key, std::vector<Ref<C>> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                std::vector<std::string> paths = Paths(value, where);
                return [type, member, where, paths = std::move(paths)](Component& c) {
                    T* target = Target(c, type);
                    std::vector<Ref<C>> found;
                    for (std::size_t i = 0; i < paths.size(); ++i) {
                        const std::string at = Entry(where, i);
                        // The lookup goes by Found and the result is then cast to C, so one
                        // component must be both. Null stays null through the cast, which lets a
                        // single test cover an object without a Found and a Found that is not a C.
                        // Only the component this lookup returns is tried, even if another on the
                        // object would be both.
                        Found* f = Below(c, paths[i], at)->GetGameObject()->template GetComponent<Found>();
                        C* held = dynamic_cast<C*>(f);
                        if (!held)
                            throw LoadFailure(LoadResourceStatus::AssetError,
                                              at + ": \"" + paths[i] + "\" has no such component");
                        found.emplace_back(held);
                    }
                    target->*member = std::move(found);
                };
            });
        RegisterCloneRedirect(&CloneRedirectAppliesTo<T>,
                              [member](Component& copy, const CloneCounterpart& counterpart) {
                                  if (auto* t = dynamic_cast<T*>(&copy))
                                      for (Ref<C>& ref : t->*member)
                                          if (C* o = ref.Get()) ref = dynamic_cast<C*>(counterpart(o));
                              });
        return *this;
    }

    // The built-in materials at the paths of an array ("Materials/GrayUI"), in its order, loaded
    // when the template is read; a path that gives no material refuses the template. Copies share
    // them.
    TemplateFields& MaterialList(const std::string& key, std::vector<std::shared_ptr<Material>> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                const std::vector<std::string> paths = Paths(value, where);
                std::vector<std::shared_ptr<Material>> loaded;
                for (std::size_t i = 0; i < paths.size(); ++i) {
                    // LoadShared casts to the class asked for, so a resource of another class
                    // comes back null and is refused like a missing one.
                    std::shared_ptr<Material> material = Resources::LoadShared<Material>(paths[i]);
                    if (!material)
                        throw LoadFailure(LoadResourceStatus::AssetError,
                                          Entry(where, i) + ": no material at \"" + paths[i] + "\"");
                    loaded.push_back(std::move(material));
                }
                // The step assigns a copy of the list, so it can run on more than one component;
                // all of them then hold the same Material objects, and a change made through one
                // shows in the others. No redirect is registered, since these pointers do not lead
                // into the template's objects.
                return [type, member, loaded = std::move(loaded)](Component& c) {
                    Target(c, type)->*member = loaded;
                };
            });
        return *this;
    }

    // A built-in resource of kind A at the path given ("Materials/LineBlack"), loaded when the
    // template is read; a path that gives none refuses the template. Copies share it.
    template <class A>
    TemplateFields& BuiltIn(const std::string& key, std::shared_ptr<A> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                if (!value.is_string())
                    throw LoadFailure(LoadResourceStatus::AssetError, where + " is not a path");
                // LoadBuiltIn gives a resource or throws, so the step never stores null.
                return Setter(type, member, LoadBuiltIn<A>(value.get<std::string>(), where));
            });
        return *this;
    }
    // Built-in resources of kind A at the paths of an array, in its order.
    template <class A>
    TemplateFields& BuiltInList(const std::string& key, std::vector<std::shared_ptr<A>> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                const std::vector<std::string> paths = Paths(value, where);
                // One path that fails to load refuses the whole array, so the finished list has as
                // many entries as the array and none of them is null.
                std::vector<std::shared_ptr<A>> loaded;
                for (std::size_t i = 0; i < paths.size(); ++i)
                    loaded.push_back(LoadBuiltIn<A>(paths[i], Entry(where, i)));
                return Setter(type, member, std::move(loaded));
            });
        return *this;
    }
    // The built-in text asset at the path given, read by `decode` (text -> std::shared_ptr<M>;
    // null refuses the template). Copies share what it made.
    template <class M, class Decode>
    TemplateFields& DecodedText(const std::string& key, std::shared_ptr<M> T::*member, Decode decode) {
        // The decoder is copied into the reader and called whenever the reader gets a text asset
        // for this key, so anything it refers to must live as long as the registration. It runs
        // once per value read, not once per component: components set by the same step share its
        // result.
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member, decode](const nlohmann::json& value,
                                            const std::string& where) -> ComponentSetup {
                if (!value.is_string())
                    throw LoadFailure(LoadResourceStatus::AssetError, where + " is not a path");
                const std::string path = value.get<std::string>();
                const std::shared_ptr<TextAsset> text = LoadBuiltIn<TextAsset>(path, where);
                // The text asset cannot be null at this point, because LoadBuiltIn throws instead;
                // only the decoder's own null is left to test.
                std::shared_ptr<M> made = decode(text->Text());
                if (!made)
                    throw LoadFailure(LoadResourceStatus::AssetError,
                                      where + ": \"" + path + "\" could not be read");
                return Setter(type, member, std::move(made));
            });
        return *this;
    }

    // The sprite atlas the entry's "atlas" names by asset path (beside no "sprite"), read with the
    // template; an atlas that does not read refuses it. Copies share the atlas.
    TemplateFields& Atlas(std::shared_ptr<SpriteAtlas> T::*member) {
        // There is no key to give, as the atlas field is registered for the type itself. The
        // callback receives the atlas as a finished object and only wraps it in a step.
        RegisterAtlasField(m_type, [type = m_type, member](std::shared_ptr<SpriteAtlas> atlas) {
            return Setter(type, member, std::move(atlas));
        });
        return *this;
    }

    // ["a", "b", ...] and [true, false, ...], in their order.
    TemplateFields& TextList(const std::string& key, std::vector<std::string> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                if (!value.is_array())
                    throw LoadFailure(LoadResourceStatus::AssetError, where + " is not an array of texts");
                // An empty array passes and clears the member; a single entry of another kind
                // refuses the whole list.
                std::vector<std::string> texts;
                for (std::size_t i = 0; i < value.size(); ++i) {
                    if (!value[i].is_string())
                        throw LoadFailure(LoadResourceStatus::AssetError, Entry(where, i) + " is not a text");
                    texts.push_back(value[i].get<std::string>());
                }
                return Setter(type, member, std::move(texts));
            });
        return *this;
    }
    TemplateFields& BoolList(const std::string& key, std::vector<bool> T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                if (!value.is_array())
                    throw LoadFailure(LoadResourceStatus::AssetError, where + " is not an array of bools");
                // As with the single bool, 0 and 1 are refused as entries, and the message carries
                // the index of the one at fault.
                std::vector<bool> flags;
                for (std::size_t i = 0; i < value.size(); ++i) {
                    if (!value[i].is_boolean())
                        throw LoadFailure(LoadResourceStatus::AssetError, Entry(where, i) + " is not a bool");
                    flags.push_back(value[i].get<bool>());
                }
                return Setter(type, member, std::move(flags));
            });
        return *this;
    }

    // [a, b] into a two-float aggregate (a range: {min, max}).
    template <class M>
    TemplateFields& FloatPair(const std::string& key, M T::*member) {
        // M must be a type that braces can fill from two floats, in the order of the array. The
        // two are not compared with each other: [5, 2] is stored as {5, 2}.
        return AddParsed<M>(key, member, 2, false, [](const float* v) { return M{v[0], v[1]}; });
    }
    // [x, y], two 32-bit integers.
    TemplateFields& Vector2IntField(const std::string& key, Vector2Int T::*member) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member](const nlohmann::json& value, const std::string& where) -> ComponentSetup {
                // The array and length tests must come first: indexing a const JSON array past its
                // end is undefined, and indexing a plain number throws the library's own error
                // instead of a LoadFailure.
                if (!value.is_array() || value.size() != 2 || !IsInt32(value[0]) || !IsInt32(value[1]))
                    throw LoadFailure(LoadResourceStatus::AssetError,
                                      where + ": " + value.dump() + " is not two 32-bit integers");
                return Setter(type, member,
                              Vector2Int{value[0].get<std::int32_t>(), value[1].get<std::int32_t>()});
            });
        return *this;
    }
    // An integer 0..255.
    TemplateFields& Byte(const std::string& key, std::uint8_t T::*member) {
        return Add(
            key, member,
            [](const nlohmann::json& v) {
                // The limits are tested on the wide value, before the conversion to a byte, which
                // would turn 300 into 44.
                return v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 255;
            },
            "an integer 0..255");
    }

private:
    // The class A picks the asset kind to load. Null, whether nothing was loaded or what was
    // loaded is not an A, becomes a LoadFailure naming the kind, the path and the place, so
    // callers need no test of their own.
    template <class A>
    static std::shared_ptr<A> LoadBuiltIn(const std::string& path, const std::string& where) {
        std::shared_ptr<A> loaded = Resources::LoadShared<A>(path);
        if (!loaded)
            throw LoadFailure(
                LoadResourceStatus::AssetError,
                where + ": no " + std::string(AssetKindName(AssetKindOf<A>())) + " at \"" + path + "\"");
        return loaded;
    }

    // Turns the component a step is given into a T and never answers null: fields registered under
    // the wrong type name end in a throw, not in a write to an unrelated object.
    static T* Target(Component& c, const std::string& type) {
        auto* target = dynamic_cast<T*>(&c);
        if (!target)
            throw LoadFailure(LoadResourceStatus::AssetError,
                              "a field of " + type + " set on another component");
        return target;
    }

    // The index counts from 0: "slots" and 2 give "slots[2]".
    static std::string Entry(const std::string& where, std::size_t i) {
        return where + "[" + std::to_string(i) + "]";
    }

    // An array of texts; any other value or entry refuses the template naming the place.
    static std::vector<std::string> Paths(const nlohmann::json& value, const std::string& where) {
        if (!value.is_array())
            throw LoadFailure(LoadResourceStatus::AssetError, where + " is not an array of paths");
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_string())
                throw LoadFailure(LoadResourceStatus::AssetError, Entry(where, i) + " is not a path");
            paths.push_back(value[i].get<std::string>());
        }
        return paths;
    }

    // An empty path is settled without Find, as it stands for the component's own object. The
    // answer is never null, so callers use it directly. The component must already belong to an
    // object, because the search starts at that object's transform.
    static Transform* Below(Component& c, const std::string& path, const std::string& where) {
        Transform* self = c.GetGameObject()->GetTransform();
        Transform* found = path.empty() ? self : self->Find(path);
        if (!found)
            throw LoadFailure(LoadResourceStatus::AssetError, where + ": nothing at \"" + path + "\"");
        return found;
    }

    // A number a float holds (one past the float range does not convert: undefined behaviour).
    static bool InFloatRange(const nlohmann::json& v) {
        return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
    }
    static bool IsInt32(const nlohmann::json& v) {
        if (!v.is_number_integer()) return false;
        const auto n = v.get<std::int64_t>();
        return n >= INT32_MIN && n <= INT32_MAX;
    }

    // Wraps a finished value in a step that stores it. M is deduced from both the member and the
    // value, so the two must have exactly the same type. The step holds its own copy and assigns
    // from it on each run, so it can run repeatedly; with a shared pointer, every component it
    // sets shares one object.
    template <class M>
    static ComponentSetup Setter(const std::string& type, M T::*member, M value) {
        return [type, member, value](Component& c) {
            auto* target = dynamic_cast<T*>(&c);
            if (!target)
                throw LoadFailure(LoadResourceStatus::AssetError,
                                  "a field of " + type + " set on another component");
            target->*member = value;
        };
    }

    // The common path of vectors, colours and float pairs: an array of exactly the given count of
    // numbers is read into a small buffer, from which make builds the M. The count can be at most
    // 4, the size of that buffer. With unit set, each part must also lie in 0..1, both ends
    // included.
    template <class M, class Make>
    TemplateFields& AddParsed(const std::string& key, M T::*member, std::size_t count, bool unit, Make make) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member, count, unit, make](const nlohmann::json& value,
                                                       const std::string& where) -> ComponentSetup {
                float parts[4] = {};
                bool ok = value.is_array() && value.size() == count;
                // The first bad part ends the loop, since ok is part of its condition. With a
                // count of 2, [1, 2, 3] already has the wrong length and no entry is looked at.
                for (std::size_t i = 0; ok && i < count; ++i) {
                    ok = InFloatRange(value[i]);
                    // Converted only after the range test, and before the 0..1 test, which works
                    // on the stored float.
                    if (ok) parts[i] = value[i].get<float>();
                    if (ok && unit) ok = parts[i] >= 0.0f && parts[i] <= 1.0f;
                }
                if (!ok)
                    throw LoadFailure(LoadResourceStatus::AssetError,
                                      where + ": " + value.dump() + " is not " + std::to_string(count) +
                                          (unit ? " numbers 0..1" : " numbers"));
                // Reached only when every part has passed, so make never sees a partly filled
                // buffer.
                return Setter(type, member, make(parts));
            });
        return *this;
    }

    // The common path of single values. The check has to be strict because the conversion after it
    // is not: the JSON library turns 3.7 into the int 3 without complaint, and throws its own
    // error type for a value of another kind. The description is kept as a bare pointer, so it
    // must be a literal or otherwise outlive the registration.
    template <class M, class Check>
    TemplateFields& Add(const std::string& key, M T::*member, Check check, const char* kind) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member, check, kind](const nlohmann::json& value,
                                                 const std::string& where) -> ComponentSetup {
                if (!check(value))
                    throw LoadFailure(LoadResourceStatus::AssetError,
                                      where + ": " + value.dump() + " is not " + kind);
                return Setter(type, member, value.get<M>());
            });
        return *this;
    }

    // Copied into each reader, so none of them depends on this object once the chain of calls has
    // ended.
    std::string m_type;
};

}  // namespace engine::resource_detail
