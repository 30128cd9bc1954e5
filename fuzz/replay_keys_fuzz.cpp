// The "ReplayKeys" asset table: any text gives ids 1..n that map to paths and back, no path holds
// a line break, and the paths written one a line load the same table again.
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_common.h"
#include "replay/record_key.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    std::ifstream in(std::string(fuzz::SourceDir()) + "/demo/Assets/Configs/ReplayKeys.txt",
                     std::ios::binary);
    const std::string demo(std::istreambuf_iterator<char>(in), {});
    add("demo", fuzz::AsBytes(demo));
    add("mixed_breaks", fuzz::AsBytes("a\r\nb\rc\n\r\na \nA\n"));
}
RW_FUZZ_SEEDS(Seeds);

std::string Table() {
    std::string lines;
    for (std::size_t id = 1; id <= RecordKey::LoadCount(); ++id) {
        const std::string path = RecordKey::GetKeyLoad(static_cast<std::uint16_t>(id));
        if (path.empty() || path.find_first_of("\r\n") != std::string::npos) fuzz::Fail("a bad asset path");
        if (RecordKey::GetValueLoad(path) != id) fuzz::Fail("an id does not map back");
        lines += path + "\n";
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecordKey::LoadKeysText(fuzz::AsText({data, size}));
    const std::string first = Table();
    RecordKey::LoadKeysText(first);
    fuzz::ExpectSame(first, Table(), "the asset table");
    return 0;
}
