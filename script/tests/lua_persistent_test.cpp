// The persistent script cache: the list file's bytes, its name per version, confined paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/scratch_dir.h"
#include "script/lua_persistent.h"
#include "util/crypto_primitives.h"

namespace {

using namespace std::string_literals;

// Gives the digest in the text form that Load takes as its second argument.
std::string Sha(std::string_view text) {
    return Rw::Crypto::ToHex(Rw::Crypto::Sha256(Rw::Crypto::BytesOf(text)), false);
}

// The format is a four-byte little-endian count, then for each name its length in 7-bit groups and
// its bytes. Lengths count UTF-8 bytes, not characters, so the single character in the second case
// has length 3.
TEST(LuaPersistent, ListFileBytes) {
    const std::string longName(200, 'a');
    struct Case {
        std::vector<std::string> names;
        std::string bytes;
    };
    // The s suffix keeps the zero bytes, at which a plain literal would end. The literals are
    // split after an escape such as \x02 because a following "ab" would otherwise be read as more
    // hex digits.
    const Case cases[] = {
        {{}, "\0\0\0\0"s},
        {{"ab", "中"},
         "\x02\0\0\0\x02"
         "ab\x03\xE4\xB8\xAD"s},
        // 200 = 0x48 | 1 << 7: two groups, low first.
        {{longName}, "\x01\0\0\0\xC8\x01"s + longName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LuaPersistent::EncodeList(c.names), c.bytes);
        EXPECT_EQ(LuaPersistent::DecodeList(c.bytes), c.names);
    }
    // The broken inputs are a count of three bytes, a name of 5 with 2 bytes left, a count of 2
    // with one name, and a length whose continuation bit promises a byte that is not there. Each
    // yields no list at all, not a partial one.
    for (const std::string& bad : {"\x01\0\0"s,
                                   "\x01\0\0\0\x05"
                                   "ab"s,
                                   "\x02\0\0\0\x01"
                                   "a"s,
                                   "\x01\0\0\0\x80"s})
        EXPECT_FALSE(LuaPersistent::DecodeList(bad));
}

// Decoding with a separate reader catches an error that EncodeList and DecodeList might share and
// so cancel out in a round trip.
TEST(LuaPersistent, APythonReaderDecodesTheList) {
    engine::test::ScratchDir dir;
    LuaPersistent cache(dir.Path() / "LuaPersistent", "2.0.2");
    ASSERT_TRUE(cache.Save("Assets/Art/Lua/Common/entry.lua.txt", "print(1)"));
    ASSERT_TRUE(cache.Save("Assets/Art/Lua/界面.lua.txt", "x"));
    cache.SaveList();
    // The dots of the version become underscores in the list's file name.
    ASSERT_EQ(cache.ListFile().filename(), "filelist_2_0_2");
    const auto script = dir.Write("read.py", R"(import struct, sys
data = open(sys.argv[1], 'rb').read()
n = struct.unpack_from('<i', data, 0)[0]
at = 4
for _ in range(n):
    length = shift = 0
    while True:
        b = data[at]; at += 1
        length |= (b & 0x7f) << shift; shift += 7
        if not b & 0x80: break
    print(data[at:at + length].decode('utf-8')); at += length
assert at == len(data)
)");
    const auto out = dir.Path() / "out.txt";
    const std::string command =
        "python3 '" + script.string() + "' '" + cache.ListFile().string() + "' > '" + out.string() + "'";
    // The reader's closing assert makes Python exit with a non-zero status when bytes are left
    // over, so this check also covers trailing data.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "Assets/Art/Lua/Common/entry.lua.txt\nAssets/Art/Lua/界面.lua.txt\n");
}

TEST(LuaPersistent, VersionsAndLookups) {
    engine::test::ScratchDir dir;
    {
        LuaPersistent other(dir.Path(), "1.0");
        EXPECT_EQ(other.ListFile().filename(), "filelist_1_0");
        other.Save("a.lua.txt", "A");
        other.SaveList();
    }
    LuaPersistent cache(dir.Path(), "2.0");
    // The argument is the number of scripts expected. AllPersistent compares it with the list, so
    // the one name stored for 1.0 is incomplete against 2 and complete against 1.
    cache.LoadList(1);  // another version's list is not read
    EXPECT_TRUE(cache.Names().empty());
    EXPECT_FALSE(cache.Load("a.lua.txt", Sha("A")));
    LuaPersistent same(dir.Path(), "1.0");
    same.LoadList(2);
    EXPECT_FALSE(same.AllPersistent());
    // A single script can be loaded even while the cache as a whole is incomplete.
    EXPECT_EQ(same.Load("a.lua.txt", Sha("A")), "A");
    EXPECT_FALSE(same.Load("a.lua.txt", Sha("B")));  // differs from its digest
    EXPECT_FALSE(same.Load("a.lua.txt", ""));        // nothing to check it against
    // The digest of empty text is passed on purpose: a missing file must not be taken for an empty
    // one whose digest would match.
    EXPECT_FALSE(same.Load("b.lua.txt", Sha("")));
    same.LoadList(1);
    EXPECT_TRUE(same.AllPersistent());
    EXPECT_FALSE(same.Load("b.lua.txt", Sha("")));  // claimed but missing: not cached
    EXPECT_FALSE(same.HasNew());
}

// A cached copy checked once is known again by its bytes; one changed on disk afterwards (same
// size, one byte) is refused, and the first bytes are still known.
TEST(LuaPersistent, ACopyChangedAfterItsCheckIsRefused) {
    engine::test::ScratchDir dir;
    LuaPersistent cache(dir.Path(), "1.0");
    const std::string text = "print('kept copy')";
    ASSERT_TRUE(cache.Save("k.lua.txt", text));
    cache.LoadList(1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(cache.Load("k.lua.txt", Sha(text)), text);
    std::string changed = text;
    // Index 7 is the k of "kept", after the seven characters print('. Only its case changes, so
    // the length stays the same and cannot give the change away.
    changed[7] = 'K';
    ASSERT_TRUE(cache.Save("k.lua.txt", changed));
    EXPECT_FALSE(cache.Load("k.lua.txt", Sha(text)));
    EXPECT_EQ(cache.Load("k.lua.txt", Sha(changed)), changed);
    // Putting the first bytes back makes the first digest match again and the second fail: the
    // answer follows what is on disk now, not the last result.
    ASSERT_TRUE(cache.Save("k.lua.txt", text));
    EXPECT_EQ(cache.Load("k.lua.txt", Sha(text)), text);
    EXPECT_FALSE(cache.Load("k.lua.txt", Sha(changed)));
}

TEST(LuaPersistent, PathsStayInsideTheFolder) {
    engine::test::ScratchDir dir;
    // The cache folder sits one level below the scratch folder, so a name that climbed out would
    // land at a place the test can inspect.
    LuaPersistent cache(dir.Path() / "LuaPersistent", "1.0");
    for (const char* bad : {"", "../escape.txt", "a/../../escape.txt", "/etc/escape.txt"}) {
        EXPECT_FALSE(cache.Save(bad, "x")) << bad;
        EXPECT_FALSE(cache.PathOf(bad)) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escape.txt"));
    // A refused Save must not record the name either, or the saved list would claim a script that
    // was never written.
    EXPECT_TRUE(cache.Names().empty());
}

// Plain names and every other shape the folder check judges: a file in the folder is the folder
// joined with the name as given, anything else is no file of it.
TEST(LuaPersistent, PathsOfEveryShape) {
    engine::test::ScratchDir dir;
    const std::filesystem::path folder = dir.Path() / "LuaPersistent";
    LuaPersistent cache(folder, "1.0");
    for (const char* good :
         {"a.lua.txt", "Assets/Lua/a.lua.txt", "a//b", "a/", "a/./b", "./a", "a/.b", "..a", "a.."}) {
        // The name is joined without being normalised, so "a/./b" keeps its dot. "..a" and "a.."
        // pass because only a whole ".." component counts as a step up.
        const auto path = cache.PathOf(good);
        ASSERT_TRUE(path) << good;
        EXPECT_EQ(*path, folder / good) << good;
    }
    // "a/../b" is refused although it would end up inside the folder: a ".." component is enough.
    // The lengths given to std::string keep the zero bytes, at which a C string would end.
    const std::vector<std::string> bads = {"",
                                           ".",
                                           "./",
                                           "..",
                                           "a/..",
                                           "a/../b",
                                           "/x",
                                           "//x",
                                           "./.",
                                           "a/b/..",
                                           std::string("a\0b", 3),
                                           std::string(1, '\0')};
    for (const std::string& bad : bads)
        EXPECT_FALSE(cache.PathOf(bad)) << testing::PrintToString(bad);
}

// Names a list may hold that are no file of the cache: each is a miss, never an exception.
TEST(LuaPersistent, NamesThatAreNoFileAreMisses) {
    engine::test::ScratchDir dir;
    // "sub" and "sub/." name a folder that really exists once sub/x.lua.txt is saved, so an
    // existence check alone would accept them.
    const std::vector<std::string> names = {".",   "./",   std::string(1, '\0'), std::string("a\0b", 3),
                                            "sub", "sub/."};
    {
        LuaPersistent writer(dir.Path(), "1.0");
        ASSERT_TRUE(writer.Save("sub/x.lua.txt", "X"));
        writer.SaveList();
        std::ofstream(writer.ListFile(), std::ios::binary | std::ios::trunc)
            << LuaPersistent::EncodeList(names);
    }
    LuaPersistent cache(dir.Path(), "1.0");
    // The expected count equals the number of listed names, so AllPersistent is true on the list's
    // word alone, although none of the names can be loaded.
    cache.LoadList(static_cast<int>(names.size()));
    ASSERT_TRUE(cache.AllPersistent());
    for (const std::string& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        std::optional<std::string> got;
        EXPECT_NO_THROW(got = cache.Load(name, Sha("X")));
        EXPECT_FALSE(got);
        EXPECT_FALSE(cache.Save(name, "y"));
    }
    // This name is absent from the rewritten list and still loads: Load goes by the file and its
    // digest, not by the list.
    EXPECT_EQ(cache.Load("sub/x.lua.txt", Sha("X")), "X");
}

}  // namespace
