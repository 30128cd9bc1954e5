// The model pool's EntityPath config: any text gives a map whose keys and paths hold no line
// break, no carriage return and (keys) no "="; writing the map back as lines reads back the same.
#include <string>
#include <unordered_map>

#include "assets/pool_manager.h"
#include "fuzz/fuzz_common.h"

namespace {

using Map = std::unordered_map<std::string, std::string>;

void Seeds(const fuzz::AddSeed& add) {
    add("plain", fuzz::AsBytes("DemoUnit=Assets/Art/Prefab/UI/DemoBadge.prefab\n"));
    add("crlf", fuzz::AsBytes("a=b=c\r\n\r\na=d\r\nnoequals\r\nq=\r\n"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Map map;
    PoolManager::ParseEntityPath(fuzz::AsText({data, size}), map);
    std::string written;
    for (const auto& [key, path] : map) {
        if (key.find_first_of("\r\n=") != std::string::npos ||
            path.find_first_of("\r\n=") != std::string::npos)
            fuzz::Fail("an entry holds a separator");
        written += key + "=" + path + "\n";
    }
    Map again;
    PoolManager::ParseEntityPath(written, again);
    fuzz::ExpectSame(map, again, "the EntityPath map");
    return 0;
}
