#pragma once
// Reading and decoding one asset for the resource component, off the main thread: the bytes from
// a loose file or a pack, then the object of the asked kind. Templates come back as a tree of
// nodes, since game objects are made on the main thread (BuildTemplate).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/template_properties.h"

namespace engine::resource_detail {

// A load that ends in failure, with the status the component reports.
class LoadFailure : public std::runtime_error {
public:
    LoadFailure(LoadResourceStatus status, const std::string& message)
        : std::runtime_error(message), m_status(status) {}
    LoadResourceStatus Status() const { return m_status; }

private:
    LoadResourceStatus m_status;
};

// Where assets are found: the root and its resource list.
struct AssetSource {
    std::filesystem::path root;
    std::shared_ptr<const ResourceList> list;

    HasAssetResult Where(std::string_view name) const;
    // The pack name, or the asset name itself for a loose file.
    std::string ResourceOf(std::string_view name) const;
    // Throws LoadFailure: NotExist (absent, outside the root), NotReady (its pack is not ready),
    // AssetError (unreadable, a corrupt or refused pack).
    std::vector<std::uint8_t> ReadBytes(const std::string& name) const;
};

struct TemplateComponent {
    std::string type;                // a registered component class name
    std::shared_ptr<Sprite> sprite;  // for an Image, from the atlas the entry names
    ComponentSetup setup;            // the entry's other properties, when it gives any
};

// A node's rectangle ("rect"): what it gives of anchors, pivot, size and anchored position.
struct TemplateRect {
    std::optional<Vector2> anchorMin, anchorMax, pivot, size, anchoredPosition;
};

struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    Vector3 position{};
    std::optional<TemplateRect> rect;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

struct Decoded {
    std::shared_ptr<Object> asset;       // every kind but GameObject
    std::unique_ptr<TemplateNode> tmpl;  // GameObject
};

// The kind an untyped load gives, and whether a file can give `kind`.
AssetKind DefaultKind(std::string_view name);
bool KindFits(std::string_view name, AssetKind kind);

// Throws LoadFailure (TypeError for a kind the file cannot give, DependencyError when an atlas's
// texture or a template's atlas fails, AssetError for bad contents).
Decoded Decode(const AssetSource& source, const std::string& name, AssetKind kind);

// Makes the template's objects under parent, on the main thread. Throws LoadFailure (AssetError)
// for a component class nobody registered.
GameObject* BuildTemplate(const TemplateNode& node, Transform* parent);

}  // namespace engine::resource_detail
