// The two lists the script cache trusts: the cache's list file (LuaPersistent::DecodeList, which
// answers nothing for bytes cut short and never throws) and the resource list with the scripts'
// digests (ResourceList::Parse, which throws ResourceListError only). What either reads writes
// back to bytes that read the same.
#include "fuzz/fuzz_common.h"
#include "platform/resource/resource_list.h"
#include "script/lua_persistent.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    add("list_empty", fuzz::WithSelector(0, fuzz::AsBytes(LuaPersistent::EncodeList({}))));
    add("list_names", fuzz::WithSelector(0, fuzz::AsBytes(LuaPersistent::EncodeList(
                                                {"Assets/Art/Lua/Common/entry.lua.txt",
                                                 "Assets/Art/Lua/界面.lua.txt", std::string(300, 'x')}))));
    engine::ResourceList list;
    list.SetSha256("Assets/Art/Lua/Common/entry.lua.txt", std::string(64, 'a'));
    add("resources_digests", fuzz::WithSelector(1, fuzz::AsBytes(list.ToJson())));
    add("resources_packs",
        fuzz::WithSelector(1, fuzz::AsBytes(R"({"resources": [{"name": "p.zip", "length": 3, "assets": ["a"],
            "dependencies": []}], "sha256": {"a": ")" +
                                            std::string(64, 'F') + "\"}}")));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::string_view text = fuzz::AsText(rest);
    if (selector % 2 == 0) {
        const auto names = LuaPersistent::DecodeList(text);
        if (names)
            fuzz::ExpectSame(names, LuaPersistent::DecodeList(LuaPersistent::EncodeList(*names)),
                             "a cache list");
        return 0;
    }
    try {
        const auto list = engine::ResourceList::Parse(text, "fuzz");
        const auto again = engine::ResourceList::Parse(list.ToJson(), "again");
        fuzz::ExpectSame(list.ToJson(), again.ToJson(), "a resource list");
    } catch (const engine::ResourceListError&) {
    }
    return 0;
}
