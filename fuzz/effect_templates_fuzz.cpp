// The template properties the battle presentation registers (the HUD panels' curves) read with
// the rest of an object template: a template may refuse only with the loader's error naming the
// asset.
#include <memory>
#include <string>

#include "battle/presentation/effect_types.h"
#include "fuzz/fuzz_common.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/resource_list.h"

namespace {

namespace rd = engine::resource_detail;

fuzz::Bytes Demo(const char* asset) {
    return fuzz::ReadFile(std::filesystem::path(fuzz::SourceDir()) / "demo" / asset);
}

// The effect types are registered once, when the source is first asked for, and so before the
// first Decode. The source has an empty resource list and a root in the scratch folder.
const rd::AssetSource& Source() {
    static const rd::AssetSource source = [] {
        BattlePresentation::RegisterEffectTypes();
        return rd::AssetSource{fuzz::ScratchFolder() / "root",
                               std::make_shared<const engine::ResourceList>()};
    }();
    return source;
}

void Seeds(const fuzz::AddSeed& add) {
    for (const char* name : {"Hud_Crit", "Hud_DeathCoin", "Hud_PassiveSkill", "Hud_DoubleCrit"})
        add(name, Demo((std::string("Assets/Art/Prefab/UI/") + name + ".prefab").c_str()));
    add("effect", Demo("Assets/Art/Effect/Prefab/Eff_Win.prefab"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rd::AssetSource& source = Source();
    const char* name = "Assets/fuzz.prefab";
    // The loader reads from a folder, so the input is written there under the name that Decode is
    // then given. The same path is used again for each input.
    fuzz::WriteFile(source.root / name, std::span<const std::uint8_t>(data, size));
    try {
        const rd::Decoded decoded = rd::Decode(source, name, engine::AssetKind::GameObject);
        // A load that does not throw must have produced a template.
        if (!decoded.tmpl) fuzz::Fail("a template load gave no tree");
    } catch (const rd::LoadFailure& e) {
        // The test for naming the asset is a single quote somewhere in the message; the name
        // itself is not compared. Failures of another type are not caught and end the run.
        if (std::string_view(e.what()).find('\'') == std::string_view::npos)
            fuzz::Fail(std::string("a load failure that names no asset: ") + e.what());
    }
    return 0;
}
