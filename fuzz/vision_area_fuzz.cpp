// The vision-area file: any bytes either read into areas that our writer writes back to the same
// areas, or are refused with the reader's error naming the file.
#include <string>
#include <string_view>

#include "fuzz/fuzz_common.h"
#include "worldmap/elements/fog/area_vision_data.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    add("demo", fuzz::ReadFile(std::filesystem::path(fuzz::SourceDir()) / "demo" / "Assets" / "Configs" /
                               "Map" / "boundaryPointVisonJson_v1.visionArea"));
    add("empty", fuzz::AsBytes(AreaVisionData{}.ToJson()));
    add("repeated_id",
        fuzz::AsBytes(std::string(R"({"list":[{"id":1,"visions":[]},{"id":1,"visions":[]}]})")));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const AreaVisionData areas = AreaVisionData::FromJson({data, size});
        const std::string written = areas.ToJson();
        const AreaVisionData again =
            AreaVisionData::FromJson({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
        if (again.ToJson() != written) fuzz::Fail("areas do not read back the same");
    } catch (const AreaVisionError& e) {
        if (std::string_view(e.what()).find("vision-area file") == std::string_view::npos)
            fuzz::Fail(std::string("a refusal that names no file: ") + e.what());
    }
    return 0;
}
