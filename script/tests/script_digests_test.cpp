// The build's script digests: every listed script's SHA-256 (as openssl computes it) written into
// the resource list, loose files and pack entries alike; an unreadable script names itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/testing/scratch_dir.h"
#include "script/script_digests.h"

namespace {

// With -r, openssl prints the digest first and the file name after it, so the first 64 characters
// are the 32 bytes in hex. A failed command gives an empty string, which makes the comparison
// fail.
std::string OpensslSha256(const std::filesystem::path& file, const std::filesystem::path& out) {
    const std::string command = "openssl dgst -sha256 -r '" + file.string() + "' > '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    return line.substr(0, 64);
}

TEST(ScriptDigests, EveryListedScriptFromItsFileOrPack) {
    // The packed script exists loose only under src, which AddScriptDigests is never given, so its
    // digest can only come from the zip.
    engine::test::ScratchDir root, src;
    const auto loose = root.Write("Assets/Art/Lua/Common/entry.lua.txt", "require 'MessageManager'\r\n");
    const auto packed = src.Write("Assets/Art/Lua/MessageManager.lua.txt", "MessageManager = {}");
    std::filesystem::create_directories(root.Path() / "Packs");
    // zip runs from inside src so that entry names start at Assets, as the resource list spells
    // them.
    ASSERT_EQ(std::system(("cd '" + src.Path().string() + "' && zip -q -r '" +
                           (root.Path() / "Packs/lua.zip").string() + "' Assets")
                              .c_str()),
              0);
    engine::ResourceList list = engine::ResourceList::Parse(
        R"({"resources": [{"name": "Packs/lua.zip", "length": 1, "assets": ["Assets/Art/Lua/MessageManager.lua.txt"]}]})",
        "list");
    // Names arrive with backslashes and a blank line between them. They are matched with forward
    // slashes, and the blank entry is skipped, not reported as unreadable.
    AddScriptDigests(
        list, root.Path(),
        "Assets\\Art\\Lua\\Common\\entry.lua.txt\r\n\r\nAssets/Art/Lua/MessageManager.lua.txt\r\n");
    ASSERT_NE(list.Sha256Of("Assets/Art/Lua/Common/entry.lua.txt"), nullptr);
    EXPECT_EQ(*list.Sha256Of("Assets/Art/Lua/Common/entry.lua.txt"), OpensslSha256(loose, root / "a.sha"));
    ASSERT_NE(list.Sha256Of("Assets/Art/Lua/MessageManager.lua.txt"), nullptr);
    EXPECT_EQ(*list.Sha256Of("Assets/Art/Lua/MessageManager.lua.txt"), OpensslSha256(packed, src / "b.sha"));
    // The written list reads back with its pack and both digests.
    const auto again = engine::ResourceList::Parse(list.ToJson(), "again");
    EXPECT_EQ(again.Packs().size(), 1u);
    EXPECT_NE(again.Sha256Of("Assets/Art/Lua/MessageManager.lua.txt"), nullptr);

    try {
        // A listed script found neither loose nor in a pack stops the pass with an error carrying
        // its name.
        AddScriptDigests(list, root.Path(), "Assets/Art/Lua/missing.lua.txt");
        ADD_FAILURE() << "accepted";
    } catch (const engine::PackError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.lua.txt"), std::string::npos) << e.what();
    }
}

TEST(ScriptDigests, TheListIsCutAtEveryCrlf) {
    // Only "\r\n" separates names: a lone "\n" stays inside its entry, and the closing "\r\n"
    // leaves an empty last one. Empty text therefore gives one empty entry, not none.
    EXPECT_EQ(SplitScriptList("a\\b\r\n\r\nc\nd\r\n"), (std::vector<std::string>{"a/b", "", "c\nd", ""}));
    EXPECT_EQ(SplitScriptList(""), std::vector<std::string>{""});
}

}  // namespace
