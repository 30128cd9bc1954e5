// The element colour settings asset: any bytes either read into a setting that our writer writes
// back to the same setting, or are refused with the settings error naming the asset.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_common.h"
#include "worldmap/elements/base/element_renderer_setting.h"

namespace {

bool SameSetting(const ElementRendererSetting& a, const ElementRendererSetting& b) {
    return a.ToJson() == b.ToJson();
}

void Seeds(const fuzz::AddSeed& add) {
    const fuzz::Bytes demo = fuzz::ReadFile(std::filesystem::path(fuzz::SourceDir()) / "demo" / "Resources" /
                                            "Setting" / "Element Renderer Setting.json");
    add("demo", demo);
    // Each entry of the demo asset written out on its own (refused: the others are missing).
    const ElementRendererSetting setting = ElementRendererSetting::FromJson(
        std::string_view(reinterpret_cast<const char*>(demo.data()), demo.size()));
    const nlohmann::ordered_json whole = nlohmann::ordered_json::parse(setting.ToJson());
    for (const auto& [key, value] : whole.items()) {
        const std::string one = nlohmann::ordered_json{{key, value}}.dump();
        add(key, fuzz::AsBytes(one));
    }
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const ElementRendererSetting setting = ElementRendererSetting::FromJson(text);
        const ElementRendererSetting again = ElementRendererSetting::FromJson(setting.ToJson());
        if (!SameSetting(setting, again)) fuzz::Fail("a setting does not read back the same");
    } catch (const ElementRendererSettingError& e) {
        if (std::string_view(e.what()).find("Element Renderer Setting") == std::string_view::npos)
            fuzz::Fail(std::string("a refusal that names no asset: ") + e.what());
    }
    return 0;
}
