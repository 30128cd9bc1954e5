// The readers of the asset root's bytes: the resource list (ResourceList::Parse), an entry of a
// zip pack (ResourceList::ReadEntry, the file as downloaded), and the decoders of sprite atlases
// and object templates, their component properties included (a game class's float list too), and
// of materials (over the demo's texture and atlas). Each may refuse only with its own error, naming
// the file; what the list reads must answer its own lookups.
#include <zip.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/core/mono_behaviour.h"
#include "platform/render/material.h"
#include "platform/render/sprite_atlas.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/resource_list.h"
#include "platform/resource/template_fields.h"

namespace {

namespace rd = engine::resource_detail;

enum Mode : std::uint8_t { List, PackEntry, Atlas, Template, Material, kModes };

// The entries a pack seed holds; the first byte of a pack input picks the one asked for.
constexpr std::array<const char*, 3> kEntries{"Assets/Art/Atlas/Demo/icons.png",
                                              "Assets/Art/SpriteAtlas/Demo.spriteatlas", "Assets/empty.txt"};
const char* const kDemoAtlas = "Assets/Art/SpriteAtlas/Demo.spriteatlas";
const char* const kDemoTexture = "Assets/Art/Atlas/Demo/icons.png";

fuzz::Bytes Demo(const char* asset) {
    return fuzz::ReadFile(std::filesystem::path(fuzz::SourceDir()) / "demo" / asset);
}

// An asset root of loose files: the demo texture and atlas, and the input under test.
const rd::AssetSource& Source() {
    static const rd::AssetSource source = [] {
        const auto root = fuzz::ScratchFolder() / "root";
        fuzz::WriteFile(root / kDemoTexture, Demo(kDemoTexture));
        fuzz::WriteFile(root / kDemoAtlas, Demo(kDemoAtlas));
        return rd::AssetSource{root, std::make_shared<const engine::ResourceList>()};
    }();
    return source;
}

void RunList(std::string_view text) {
    const auto list = engine::ResourceList::Parse(text, "ResourceList.json");
    for (const auto& pack : list.Packs()) {
        for (const auto& asset : pack.assets) {
            if (list.PackOf(asset) != &pack) fuzz::Fail("an asset is not found in its own pack");
            const auto needed = list.PacksNeeded(asset);
            if (needed.empty() || needed.front() != &pack)
                fuzz::Fail("an asset does not need its own pack first");
        }
    }
}

void RunPackEntry(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    const auto file = fuzz::ScratchFolder() / "pack.zip";
    fuzz::WriteFile(file, bytes.subspan(1));
    try {
        (void)engine::ResourceList::ReadEntry(file, kEntries[bytes[0] % kEntries.size()]);
    } catch (const engine::PackError& e) {
        if (std::string_view(e.what()).find(file.string()) == std::string_view::npos)
            fuzz::Fail(std::string("a pack error that does not name the pack: ") + e.what());
    }
}

// A game class with a list of floats (as the hero hall's turntable has), so that templates' float
// lists are read as well.
class FuzzFloatsProbe : public engine::MonoBehaviour {
public:
    std::vector<float> marks;
};

void RegisterFuzzFloats() {
    static const bool registered =
        (rd::TemplateFields<FuzzFloatsProbe>("FuzzFloats").FloatList("marks", &FuzzFloatsProbe::marks), true);
    (void)registered;
}

void RunDecode(std::span<const std::uint8_t> bytes, const char* name, engine::AssetKind kind) {
    RegisterFuzzFloats();
    const rd::AssetSource& source = Source();
    fuzz::WriteFile(source.root / name, bytes);
    try {
        const rd::Decoded decoded = rd::Decode(source, name, kind);
        if (kind == engine::AssetKind::SpriteAtlas &&
            !dynamic_cast<engine::SpriteAtlas*>(decoded.asset.get()))
            fuzz::Fail("an atlas load gave no atlas");
        if (kind == engine::AssetKind::GameObject && !decoded.tmpl)
            fuzz::Fail("a template load gave no tree");
        if (kind == engine::AssetKind::Material && !dynamic_cast<engine::Material*>(decoded.asset.get()))
            fuzz::Fail("a material load gave no material");
    } catch (const rd::LoadFailure& e) {
        if (std::string_view(e.what()).find('\'') == std::string_view::npos)
            fuzz::Fail(std::string("a load failure that names no asset: ") + e.what());
    }
}

// A pack as the packing step writes it: the demo assets (deflated) and an empty entry (stored).
fuzz::Bytes DemoPack() {
    const auto file = fuzz::ScratchFolder() / "seed.zip";
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) fuzz::Fail("cannot write the seed pack");
    std::array<fuzz::Bytes, 2> contents{Demo(kEntries[0]), Demo(kEntries[1])};
    for (std::size_t i = 0; i < contents.size(); ++i) {
        zip_source_t* s = zip_source_buffer(z, contents[i].data(), contents[i].size(), 0);
        if (!s || zip_file_add(z, kEntries[i], s, ZIP_FL_ENC_UTF_8) < 0)
            fuzz::Fail("cannot add a seed entry");
    }
    zip_source_t* empty = zip_source_buffer(z, nullptr, 0, 0);
    const zip_int64_t index = empty ? zip_file_add(z, kEntries[2], empty, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0 || zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
        fuzz::Fail("cannot add the empty seed entry");
    if (zip_close(z) != 0) fuzz::Fail("cannot close the seed pack");
    return fuzz::ReadFile(file);
}

void Seeds(const fuzz::AddSeed& add) {
    const std::string list =
        R"({"resources": [{"name": "Packs/ui.zip", "length": 1234, "assets": ["Assets/Art/Atlas/Hero/a.png",)"
        R"( "Assets/UI/b.prefab"], "dependencies": ["Packs/atlas.zip"]},)"
        R"( {"name": "Packs/atlas.zip", "length": 0, "assets": [], "dependencies": ["Packs/ui.zip"]}]})";
    add("list", fuzz::WithSelector(List, fuzz::AsBytes(list)));
    const fuzz::Bytes pack = DemoPack();
    for (std::uint8_t entry = 0; entry < kEntries.size(); ++entry) {
        fuzz::Bytes rest{entry};
        rest.insert(rest.end(), pack.begin(), pack.end());
        add("pack_" + std::to_string(entry), fuzz::WithSelector(PackEntry, rest));
    }
    add("atlas", fuzz::WithSelector(Atlas, Demo(kDemoAtlas)));
    add("template", fuzz::WithSelector(Template, Demo("Assets/Art/Prefab/UI/DemoBadge.prefab")));
    add("battle_model", fuzz::WithSelector(Template, Demo("Assets/Art/Prefab/Battle/DemoHero.prefab")));
    const std::string floats = R"({"name": "Turntable", "components": [{"type": "FuzzFloats",)"
                               R"( "marks": [0, 90.5, -180, 3.4e38, 1e-3]}]})";
    add("floats", fuzz::WithSelector(Template, fuzz::AsBytes(floats)));
    add("material", fuzz::WithSelector(Material, Demo("Assets/Art/Effect/Materials/wushen_gold.mat")));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    switch (static_cast<Mode>(selector % kModes)) {
        case List:
            try {
                RunList(fuzz::AsText(rest));
            } catch (const engine::ResourceListError&) {
            }
            break;
        case PackEntry:
            RunPackEntry(rest);
            break;
        case Atlas:
            RunDecode(rest, "Assets/fuzz.spriteatlas", engine::AssetKind::SpriteAtlas);
            break;
        case Material:
            RunDecode(rest, "Assets/fuzz.mat", engine::AssetKind::Material);
            break;
        default:
            RunDecode(rest, "Assets/fuzz.prefab", engine::AssetKind::GameObject);
    }
    return 0;
}
