#pragma once
// The properties a template's component entry may give beside its "type", by component class:
// colliders, the rigid body, the navigation agent, the particle system's main module and the
// animator's clips, and those registered for classes above the engine. Read with the rest of
// the template (off the main thread), applied when the object is built.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class Component;
class SpriteAtlas;
}  // namespace engine

namespace engine::resource_detail {

// Sets the read properties on the component just added; throws LoadFailure (AssetError) when the
// component is not of the class the properties were read for.
using ComponentSetup = std::function<void(Component&)>;

// A property of a class above the engine (a game component), read from the entry's value; it
// throws LoadFailure (AssetError) naming `where` for a bad value. Registered at start-up, before
// templates that use it load; a later registration of the same key replaces the earlier.
using ComponentPropertyReader =
    std::function<ComponentSetup(const nlohmann::json& value, const std::string& where)>;
void RegisterComponentProperty(const std::string& type, const std::string& key,
                               ComponentPropertyReader reader);

// A class's field that takes the sprite atlas an entry names with "atlas" beside no "sprite" (with a
// "sprite", the pair is an image's picture). Only the template reader can decode the atlas's asset
// path, so it hands the atlas here. One a class; a later registration replaces the earlier.
using AtlasFieldReader = std::function<ComponentSetup(std::shared_ptr<SpriteAtlas> atlas)>;
void RegisterAtlasField(const std::string& type, AtlasFieldReader reader);
// The atlas field `type` declares, or null.
AtlasFieldReader AtlasFieldOf(const std::string& type);

// The properties of `entry` (an object) for a component of class `type`: every key but "type" and
// an image's "atlas" and "sprite". Null when it gives none. Throws LoadFailure (AssetError) naming
// `at` and the key for a property the class does not have or a value out of its range.
ComponentSetup ReadComponentProperties(const std::string& type, const nlohmann::json& entry,
                                       const std::string& at);

}  // namespace engine::resource_detail
