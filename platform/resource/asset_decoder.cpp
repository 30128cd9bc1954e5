/*
 * Turns named assets, read from a pack or from a folder on disk, into engine objects. Decode
 * checks the requested kind against the name's extension, reads the bytes through AssetSource and
 * hands them to the decoder for that kind. Most kinds come out as a finished asset, but a prefab
 * becomes a tree of TemplateNode values that BuildTemplate can later turn into live objects.
 * Refused data is reported as LoadFailure: AssetError for the asset's own content, DependencyError
 * when an asset it refers to cannot be used.
 */
#include "platform/resource/asset_decoder.h"
#include "platform/audio/pcm.h"
#include "platform/base/settings.h"

#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"
#include "platform/resource/quoted_name.h"
#include "platform/types/component_types.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::resource_detail {
namespace {

using nlohmann::json;

// Deeper templates are refused before they can exhaust the stack.
constexpr int kMaxTemplateDepth = 64;

// The size test comes first because the subtraction would wrap around for a name shorter than the
// ending. The comparison is case-sensitive, so "A.PNG" does not end with ".png".
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Folders and the last extension go: "ui/star.big.png" becomes "star.big".
std::string StemOf(const std::string& name) {
    return std::filesystem::path(name).stem().string();
}

// Parser errors are turned into LoadFailure here, so callers have one exception type to handle and
// the message names the asset.
json ParseJson(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    try {
        return json::parse(bytes.begin(), bytes.end());
    } catch (const json::exception& e) {
        throw LoadFailure(LoadResourceStatus::AssetError, Quote(name) + " is not JSON: " + e.what());
    }
}

std::shared_ptr<Texture2D> DecodeTexture(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    try {
        // Pictures are PNG or, by their name, JPEG.
        if (EndsWith(name, ".jpg") || EndsWith(name, ".jpeg"))
            return std::make_shared<Texture2D>(Texture2D::DecodeJPG(bytes, StemOf(name)));
        // Any name without a JPEG ending is read as PNG, which matters for an atlas, whose texture
        // path is not checked against an extension.
        return std::make_shared<Texture2D>(Texture2D::DecodePNG(bytes, StemOf(name)));
    } catch (const TextureError& e) {
        throw LoadFailure(LoadResourceStatus::AssetError, Quote(name) + ": " + e.what());
    }
}

// Integers and fractions both pass; strings, booleans and null are refused. `where` is only the
// place named in the message.
float Number(const json& j, const std::string& where) {
    if (!j.is_number()) throw LoadFailure(LoadResourceStatus::AssetError, where + " is not a number");
    return j.get<float>();
}

// The count must match exactly, so callers can index the result without checking: a rect with
// three or five numbers fails here.
std::vector<float> Numbers(const json& j, std::size_t count, const std::string& where) {
    if (!j.is_array() || j.size() != count)
        throw LoadFailure(LoadResourceStatus::AssetError,
                          where + " needs " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(Number(j[i], where));
    return out;
}

// {"texture": "<png asset>", "sprites": [{"name", "rect": [x, y, w, h], "pivot": [x, y],
// "pixelsPerUnit"}]}; a sprite without a rect covers the texture.
std::shared_ptr<SpriteAtlas> DecodeAtlas(const AssetSource& source, const std::string& name) {
    const json doc = ParseJson(source.ReadBytes(name), name);
    // Each contains() must come before its [] because doc is const, and reading a missing key from
    // a const json object is undefined.
    if (!doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string() ||
        !doc.contains("sprites") || !doc["sprites"].is_array())
        throw LoadFailure(LoadResourceStatus::AssetError,
                          Quote(name) + " needs \"texture\" (an asset name) and \"sprites\" (a list)");
    const std::string texturePath = doc["texture"].get<std::string>();
    std::shared_ptr<Texture2D> texture;
    try {
        // Reading and decoding share this try, so a texture that is missing, not ready or damaged
        // makes the atlas fail with DependencyError. Faults in the atlas file itself, above and
        // below, keep their own status.
        texture = DecodeTexture(source.ReadBytes(texturePath), texturePath);
    } catch (const LoadFailure& e) {
        throw LoadFailure(LoadResourceStatus::DependencyError,
                          "atlas " + Quote(name) + ": texture: " + e.what());
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
    const auto& list = doc["sprites"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& s = list[i];
        // The index goes into each message, as in "sprites[2].rect", because an entry may fail
        // before it has a usable name.
        const std::string at = Quote(name) + " sprites[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            throw LoadFailure(LoadResourceStatus::AssetError, at + " needs a \"name\"");
        // Defaults are the whole texture and, below, a pivot at its centre; a member that is
        // present replaces its default completely.
        Rect rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        if (s.contains("rect")) {
            const auto r = Numbers(s["rect"], 4, at + ".rect");
            rect = Rect{r[0], r[1], r[2], r[3]};
        }
        Vector2 pivot{0.5f, 0.5f};
        if (s.contains("pivot")) {
            const auto p = Numbers(s["pivot"], 2, at + ".pivot");
            pivot = Vector2{p[0], p[1]};
        }
        const float ppu = s.contains("pixelsPerUnit") ? Number(s["pixelsPerUnit"], at + ".pixelsPerUnit")
                                                      : Sprite::kDefaultPixelsPerUnit;
        // Sprite::Create reports values it refuses as std::invalid_argument; this turns them into
        // a LoadFailure that points at the entry. One bad sprite fails the whole atlas.
        try {
            auto sprite = Sprite::Create(texture, rect, pivot, ppu);
            sprite->SetName(s["name"].get<std::string>());
            sprites.push_back(std::move(sprite));
        } catch (const std::invalid_argument& e) {
            throw LoadFailure(LoadResourceStatus::AssetError, at + ": " + e.what());
        }
    }
    return std::make_shared<SpriteAtlas>(StemOf(name), std::move(sprites));
}

// {"shader": "<name>", "renderQueue": n, "colors": {"<property>": [r, g, b, a]}, "floats":
// {"<property>": v}}; every member may be left out (a material without a shader).
std::shared_ptr<Material> DecodeMaterial(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    const json doc = ParseJson(bytes, name);
    if (!doc.is_object())
        throw LoadFailure(LoadResourceStatus::AssetError, Quote(name) + " is not an object");
    // Stays null when the file names no shader, and the material is then made without one.
    const Shader* shader = nullptr;
    if (doc.contains("shader")) {
        if (!doc["shader"].is_string())
            throw LoadFailure(LoadResourceStatus::AssetError, Quote(name) + " shader is not a name");
        shader = Shader::Find(doc["shader"].get<std::string>());
    }
    auto material = std::make_shared<Material>(shader);
    material->SetName(StemOf(name));
    if (doc.contains("renderQueue"))
        material->SetRenderQueue(static_cast<int>(Number(doc["renderQueue"], Quote(name) + " renderQueue")));
    // Both groups are walked the same way and differ only in their values: four numbers for a
    // color, one for a float. A missing group is skipped, but one that is not an object is
    // refused.
    for (const char* key : {"colors", "floats"}) {
        if (!doc.contains(key)) continue;
        const json& properties = doc[key];
        if (!properties.is_object())
            throw LoadFailure(LoadResourceStatus::AssetError,
                              Quote(name) + " " + key + " is not an object of properties");
        const bool colors = std::string_view(key) == "colors";
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            // Gives messages such as "colors._Tint", so a bad value can be found in a long list.
            const std::string where = Quote(name) + " " + key + "." + it.key();
            if (colors) {
                const auto c = Numbers(it.value(), 4, where);
                material->SetColor(it.key(), Color{c[0], c[1], c[2], c[3]});
            } else {
                material->SetFloat(it.key(), Number(it.value(), where));
            }
        }
    }
    return material;
}

// Reads one prefab's JSON into TemplateNode values without creating any game object, so a
// malformed file is refused before anything exists to clean up. It holds references to the source
// and the name, which must outlive it.
struct TemplateReader {
    const AssetSource& source;
    const std::string& name;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;  // each read once per template

    std::shared_ptr<SpriteAtlas> Atlas(const std::string& path) {
        // Indexing the map makes an empty slot for a new path, which is then filled; a second
        // component using the same atlas finds the slot full and gets the same object.
        auto& slot = atlases[path];
        if (!slot) {
            try {
                slot = DecodeAtlas(source, path);
            } catch (const LoadFailure& e) {
                // Removes the empty slot, so the map keeps only atlases that were read. The
                // reference `slot` is dead after this line, and the throw makes sure it is not
                // used.
                atlases.erase(path);
                throw LoadFailure(LoadResourceStatus::DependencyError,
                                  "template " + Quote(name) + ": " + e.what());
            }
        }
        return slot;
    }

    TemplateComponent Component(const json& c, const std::string& at) {
        TemplateComponent out;
        // The short form: a bare string is the component's type, with no properties, sprite or
        // atlas.
        if (c.is_string()) {
            out.type = c.get<std::string>();
            return out;
        }
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            throw LoadFailure(LoadResourceStatus::AssetError, at + " needs a \"type\"");
        out.type = c["type"].get<std::string>();
        // The whole object is passed on, so this reader also sees the "type", "sprite" and "atlas"
        // keys handled here. The result may be empty, which is why later code tests it before
        // calling it.
        out.setup = ReadComponentProperties(out.type, c, at);
        if (c.contains("sprite")) {
            if (!c["sprite"].is_string() || !c.contains("atlas") || !c["atlas"].is_string())
                throw LoadFailure(LoadResourceStatus::AssetError, at + ": \"sprite\" needs an \"atlas\"");
            const std::string atlasPath = c["atlas"].get<std::string>();
            const std::string spriteName = c["sprite"].get<std::string>();
            // The lookup happens at read time, so an unknown sprite name fails the load and not a
            // later build. The sprite is kept beside the setup, and BuildNode gives it to the
            // component.
            out.sprite = Atlas(atlasPath)->GetSprite(spriteName);
            if (!out.sprite)
                throw LoadFailure(LoadResourceStatus::DependencyError,
                                  "template " + Quote(name) + ": atlas " + Quote(atlasPath) +
                                      " has no sprite " + Quote(spriteName));
        } else if (c.contains("atlas")) {
            // An atlas without a sprite is a field of the component, when its class declares one.
            if (AtlasFieldReader field = AtlasFieldOf(out.type)) {
                if (!c["atlas"].is_string())
                    throw LoadFailure(LoadResourceStatus::AssetError, at + ".atlas is not a path");
                // The atlas is loaded now; the function made from it only stores it in the
                // component when the template is built.
                ComponentSetup setAtlas = field(Atlas(c["atlas"].get<std::string>()));
                // Both functions are moved into the new one before it replaces out.setup. The
                // component's own properties are applied first and the atlas last, so the atlas
                // field has the final say.
                out.setup = [own = std::move(out.setup),
                             setAtlas = std::move(setAtlas)](engine::Component& comp) {
                    if (own) own(comp);
                    setAtlas(comp);
                };
            }
        }
        return out;
    }

    // {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "size": [w, h],
    // "anchoredPosition": [x, y]}, each optional; any other key is refused.
    static TemplateRect Rect(const json& j, const std::string& at) {
        if (!j.is_object()) throw LoadFailure(LoadResourceStatus::AssetError, at + " is not an object");
        // Members not named in the JSON stay unset, and BuildNode then leaves those values of the
        // RectTransform alone.
        TemplateRect rect;
        for (const auto& [key, value] : j.items()) {
            // The value is checked before the key, so an unknown key whose value is not a pair is
            // reported for its value.
            const auto v = Numbers(value, 2, at + "." + key);
            const Vector2 pair{v[0], v[1]};
            if (key == "anchorMin")
                rect.anchorMin = pair;
            else if (key == "anchorMax")
                rect.anchorMax = pair;
            else if (key == "pivot")
                rect.pivot = pair;
            else if (key == "size")
                rect.size = pair;
            else if (key == "anchoredPosition")
                rect.anchoredPosition = pair;
            else
                throw LoadFailure(LoadResourceStatus::AssetError, at + " has no " + Quote(key));
        }
        return rect;
    }

    // Calls itself for the children, extending `at` on the way down, so an error deep in the tree
    // reads like "...children[0].children[2].layer".
    TemplateNode Node(const json& j, const std::string& at, int depth) {
        // The root has depth 0, so 64 levels of children below it are accepted and the 65th is
        // refused.
        if (depth > kMaxTemplateDepth)
            throw LoadFailure(
                LoadResourceStatus::AssetError,
                Quote(name) + " nests deeper than " + std::to_string(kMaxTemplateDepth) + " levels");
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
            throw LoadFailure(LoadResourceStatus::AssetError, at + " needs a \"name\"");
        TemplateNode node;
        node.name = j["name"].get<std::string>();
        if (j.contains("active")) {
            if (!j["active"].is_boolean())
                throw LoadFailure(LoadResourceStatus::AssetError, at + ".active is not true or false");
            node.active = j["active"].get<bool>();
        }
        if (j.contains("layer")) {
            // The integer test must come first, since get<int>() throws on a string. It also
            // refuses 3.0, which JSON reads as a fraction.
            if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 || j["layer"].get<int>() > 31)
                throw LoadFailure(LoadResourceStatus::AssetError, at + ".layer is not 0..31");
            node.layer = j["layer"].get<int>();
        }
        if (j.contains("tag")) {
            // An empty tag is refused; leaving the member out keeps the default of TemplateNode.
            if (!j["tag"].is_string() || j["tag"].get<std::string>().empty())
                throw LoadFailure(LoadResourceStatus::AssetError, at + ".tag is not a name");
            node.tag = j["tag"].get<std::string>();
        }
        if (j.contains("position")) {
            const auto p = Numbers(j["position"], 3, at + ".position");
            node.position = Vector3{p[0], p[1], p[2]};
        }
        if (j.contains("rect")) node.rect = Rect(j["rect"], at + ".rect");
        if (j.contains("components")) {
            const auto& list = j["components"];
            if (!list.is_array())
                throw LoadFailure(LoadResourceStatus::AssetError, at + ".components is not a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                node.components.push_back(Component(list[i], at + ".components[" + std::to_string(i) + "]"));
        }
        if (j.contains("children")) {
            const auto& list = j["children"];
            if (!list.is_array())
                throw LoadFailure(LoadResourceStatus::AssetError, at + ".children is not a list");
            // Children keep the order of the list, and BuildNode creates them in that order.
            for (std::size_t i = 0; i < list.size(); ++i)
                node.children.push_back(
                    Node(list[i], at + ".children[" + std::to_string(i) + "]", depth + 1));
        }
        return node;
    }
};

// `root` is set to the first object made, so a failure can take the whole tree away.
GameObject* BuildNode(const TemplateNode& node, Transform* parent, Ref<GameObject>& root) {
    GameObject* go = GameObject::Create(node.name);
    // Only the first call finds root empty. It is set before any step that can refuse the
    // template, so BuildTemplate has something to destroy.
    if (!root) root = go;
    // The parent is set before the position, which is local and so counts from that parent.
    go->GetTransform()->SetParent(parent, false);
    go->GetTransform()->SetLocalPosition(node.position);
    if (node.rect) {
        RectTransform* rect = RectTransform::GetOrAdd(go);
        // Only values present in the template are written; the others stay as GetOrAdd left them.
        if (node.rect->anchorMin) rect->SetAnchorMin(*node.rect->anchorMin);
        if (node.rect->anchorMax) rect->SetAnchorMax(*node.rect->anchorMax);
        if (node.rect->pivot) rect->SetPivot(*node.rect->pivot);
        if (node.rect->size) rect->SetSizeDelta(*node.rect->size);
        if (node.rect->anchoredPosition) rect->SetAnchoredPosition(*node.rect->anchoredPosition);
    }
    go->SetLayer(node.layer);
    go->SetTag(node.tag);
    // Set before the components are added, so those of an inactive node join an object that is
    // already inactive.
    go->SetActive(node.active);
    // Setups are collected here and run at the end. The pointers lead into node.components, which
    // is const and is not changed during the build.
    std::vector<std::pair<Component*, const ComponentSetup*>> setups;
    for (const auto& c : node.components) {
        const auto* entry = ComponentTypes::Find(c.type);
        // A type that is not registered and one registered without an `add` function end the same
        // way, in the failure below.
        Component* added = entry && entry->add ? entry->add(*go) : nullptr;
        if (!added)
            throw LoadFailure(LoadResourceStatus::AssetError, "template object " + Quote(node.name) +
                                                                  ": no component class " + Quote(c.type));
        if (c.sprite) {
            // Only an Image, or a class derived from it, can take a sprite; any other component
            // with one fails the build.
            auto* image = dynamic_cast<Image*>(added);
            if (!image)
                throw LoadFailure(
                    LoadResourceStatus::AssetError,
                    "template object " + Quote(node.name) + ": " + Quote(c.type) + " shows no sprite");
            image->SetSprite(c.sprite);
        }
        if (c.setup) setups.emplace_back(added, &c.setup);
    }
    // Depth first: a child's setups run before its parent's and before later siblings exist. The
    // parent's components are already added by then, but not yet set up.
    for (const auto& child : node.children)
        BuildNode(child, go->GetTransform(), root);
    // Once the children stand: a property may name an object below its node.
    for (const auto& [component, setup] : setups)
        (*setup)(*component);
    return go;
}

}  // namespace

HasAssetResult AssetSource::Where(std::string_view name) const {
    // A pack that lists the name wins over a file on disk, even when the pack is not ready: the
    // answer is then NotReady, with no look at the folder.
    if (const auto* pack = list->PackOf(name))
        return ResourceList::IsReady(root, *pack) ? HasAssetResult::AssetInPack : HasAssetResult::NotReady;
    // Tested before the join below, because root / name drops root when name is an absolute path.
    if (!AssetPathStaysInside(name)) return HasAssetResult::NotExist;
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined gives false instead of
    // throwing, and so counts as NotExist.
    return std::filesystem::is_regular_file(root / std::filesystem::path(name), ec)
               ? HasAssetResult::AssetOnDisk
               : HasAssetResult::NotExist;
}

// An asset outside the packs is its own resource, so its name is the answer.
std::string AssetSource::ResourceOf(std::string_view name) const {
    const auto* pack = list->PackOf(name);
    return pack ? pack->name : std::string(name);
}

std::vector<std::uint8_t> AssetSource::ReadBytes(const std::string& name) const {
    // Looks in the same order as Where: the pack first, then the folder. Each way of failing
    // becomes a LoadFailure, so the decoders need only one catch for a failed read.
    if (const auto* pack = list->PackOf(name)) {
        if (!ResourceList::IsReady(root, *pack))
            throw LoadFailure(LoadResourceStatus::NotReady,
                              "resource " + Quote(pack->name) + " of " + Quote(name) + " is not ready");
        try {
            return ResourceList::ReadEntry(root / pack->name, name);
        } catch (const PackError& e) {
            throw LoadFailure(LoadResourceStatus::AssetError, e.what());
        }
    }
    const AssetLoadResult read = AssetFolder::ReadAt(root, name);
    if (!read.Succeeded()) throw LoadFailure(ToLoadResourceStatus(read.status), read.error);
    return read.asset->Bytes();
}

namespace {

// ".mp3" through the MP3 decoder, ".wav" through the WAV reader, into a clip of every channel;
// a decode longer than the setting "audio.maxClipSeconds" (900) is refused.
std::shared_ptr<AudioClip> DecodeAudioClip(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    std::string error;
    std::optional<Pcm16> pcm;
    // Decode lets only ".wav" and ".mp3" names get this far, so the else branch means MP3.
    if (EndsWith(name, ".wav"))
        pcm = ReadWav(bytes, &error);
    else
        pcm = DecodeMp3(bytes, PositiveNumberSetting<double>("audio.maxClipSeconds", 900.0), &error);
    if (!pcm) throw LoadFailure(LoadResourceStatus::AssetError, Quote(name) + ": " + error);
    auto clip =
        AudioClip::Create(StemOf(name), static_cast<int>(pcm->Frames()), pcm->channels, pcm->frequency);
    std::vector<float> samples(pcm->samples.size());
    // Dividing by 32768 maps 16-bit samples into -1 up to just under 1: -32768 gives -1.0, 16384
    // gives 0.5 and 32767 about 0.99997.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(pcm->samples[i]) / 32768.0f;
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace

// Judges by the ending alone, without opening the file, and never fails: a name with no known
// ending, such as "data.json" or "notes", is a TextAsset.
AssetKind DefaultKind(std::string_view name) {
    if (EndsWith(name, ".png") || EndsWith(name, ".jpg") || EndsWith(name, ".jpeg"))
        return AssetKind::Texture2D;
    if (EndsWith(name, ".spriteatlas")) return AssetKind::SpriteAtlas;
    if (EndsWith(name, ".prefab")) return AssetKind::GameObject;
    if (EndsWith(name, ".mat")) return AssetKind::Material;
    if (EndsWith(name, ".mp3") || EndsWith(name, ".wav")) return AssetKind::AudioClip;
    return AssetKind::TextAsset;
}

// Each name fits its default kind; a picture also fits Sprite. A ".png" asked for as TextAsset
// does not fit.
bool KindFits(std::string_view name, AssetKind kind) {
    const AssetKind own = DefaultKind(name);
    return kind == own || (own == AssetKind::Texture2D && kind == AssetKind::Sprite);
}

Decoded Decode(const AssetSource& source, const std::string& name, AssetKind kind) {
    // Checked before anything is read, so a wrong kind gives TypeError even when the asset does
    // not exist.
    if (!KindFits(name, kind))
        throw LoadFailure(LoadResourceStatus::TypeError,
                          Quote(name) + " is not a " + std::string(AssetKindName(kind)) + " (it holds a " +
                              std::string(AssetKindName(DefaultKind(name))) + ")");
    Decoded out;
    // Exactly one half of the result is filled: `tmpl` for a GameObject, `asset` for the other
    // kinds.
    switch (kind) {
        case AssetKind::TextAsset:
            out.asset = std::make_shared<TextAsset>(StemOf(name), source.ReadBytes(name));
            break;
        case AssetKind::Texture2D:
            out.asset = DecodeTexture(source.ReadBytes(name), name);
            break;
        // A picture loaded as a sprite covers its whole texture, with the pivot in the middle and
        // the scale left to Sprite::Create's default.
        case AssetKind::Sprite: {
            auto texture = DecodeTexture(source.ReadBytes(name), name);
            const Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()),
                             static_cast<float>(texture->Height())};
            auto sprite = Sprite::Create(std::move(texture), whole, Vector2{0.5f, 0.5f});
            sprite->SetName(StemOf(name));
            out.asset = std::move(sprite);
            break;
        }
        case AssetKind::SpriteAtlas:
            // Gets the source and not bytes, because the atlas has to read a second asset, its
            // texture.
            out.asset = DecodeAtlas(source, name);
            break;
        case AssetKind::Material:
            out.asset = DecodeMaterial(source.ReadBytes(name), name);
            break;
        case AssetKind::AudioClip:
            out.asset = DecodeAudioClip(source.ReadBytes(name), name);
            break;
        case AssetKind::GameObject: {
            // One reader per template, so its atlas cache lasts for this call only and two prefabs
            // using the same atlas each read it.
            TemplateReader reader{source, name, {}};
            out.tmpl = std::make_unique<TemplateNode>(
                reader.Node(ParseJson(source.ReadBytes(name), name), Quote(name), 0));
            break;
        }
    }
    return out;
}

// Builds all or nothing: returns the root of the finished tree, or destroys what was made and
// passes the exception on.
GameObject* BuildTemplate(const TemplateNode& node, Transform* parent) {
    // Lives outside the try, so the handler can still reach the root after BuildNode has thrown.
    Ref<GameObject> root;
    try {
        return BuildNode(node, parent, root);
    } catch (...) {
        Object::Destroy(root.Get());  // nothing half-built stays
        // A bare throw passes on the same exception with its type, whether it came from BuildNode
        // or from a component's setup.
        throw;
    }
}

}  // namespace engine::resource_detail
