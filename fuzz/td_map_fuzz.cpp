// The tower-defence map text: any text is read or refused with a reason; a read map lists every
// node once in AllPoints, each born node has its end node, and its written text reads back alike.
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_common.h"
#include "modes/tower/td_map_config.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    std::ifstream in(std::string(fuzz::SourceDir()) + "/demo/Assets/Art/Art_Towerdefense/Data/td_demo.asset",
                     std::ios::binary);
    const std::string demo(std::istreambuf_iterator<char>(in), {});
    add("demo", fuzz::AsBytes(demo));
    add("open_born", fuzz::AsBytes(R"({"Borns": [{"nodeId": 1, "endNodeId": 2}], "EndPoints": [null]})"));
    add("nulls", fuzz::AsBytes(R"({"Areas": [null, {"nodeType": 1, "nodePlace": -1}], "GridSize": 1e39})"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto map = TDefenseMapConfig::Read(fuzz::AsText({data, size}), "fuzz.asset", error);
    if (!map) {
        if (error.empty()) fuzz::Fail("a refused map without a reason");
        return 0;
    }
    if (map->AllPoints.size() !=
        map->Borns.size() + map->Areas.size() + map->Obstructs.size() + map->EndPoints.size())
        fuzz::Fail("AllPoints does not hold every node");
    for (const auto& born : map->Borns)
        if (!born || !map->EndNode(born->endNodeId)) fuzz::Fail("a born node without its end node");
    const std::string text = map->Write();
    auto again = TDefenseMapConfig::Read(text, "fuzz.asset", error);
    if (!again) fuzz::Fail("a written map is refused: " + error);
    fuzz::ExpectSame(text, again->Write(), "the map text");
    return 0;
}
