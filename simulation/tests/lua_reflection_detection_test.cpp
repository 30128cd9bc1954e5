// The reflection types' file: the noted names a line, only below the persistent data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/application.h"
#include "platform/testing/scratch_dir.h"
#include "simulation/lua_reflection_detection.h"

namespace {

// The tests share one static set of type names, filled by Note or TryAdd, written out by ToFile
// and emptied by Clear, so each clears it before relying on its contents. ToFile takes a path
// relative to the persistent data folder, creates the subfolder it needs and returns false for a
// path it refuses.
TEST(LuaReflectionDetectionTest, WritesBelowTheDataFolderOnly) {
    engine::test::ScratchDir scratch;
    engine::Application::SetPersistentDataPath((scratch.Path() / "data").string());
    CSTest::LuaReflectionDetection::Clear();
    CSTest::LuaReflectionDetection::Note("GameCtrl");
    CSTest::LuaReflectionDetection::Note("FightTeam");
    ASSERT_TRUE(CSTest::LuaReflectionDetection::ToFile("logs/test.txt"));
    std::ifstream in(scratch.Path() / "data" / "logs" / "test.txt");
    std::stringstream text;
    text << in.rdbuf();
    // GameCtrl was noted first but comes second: the file is sorted by name.
    EXPECT_EQ(text.str(), "FightTeam\nGameCtrl\n");
    // Besides empty and absolute paths, the list has paths that climb with "..", including one
    // that does so only after entering a folder.
    for (const char* bad : {"", "../x", "a/../../x", "/tmp/x", "d:/test.txt/.."}) {
        EXPECT_FALSE(CSTest::LuaReflectionDetection::ToFile(bad)) << bad;
    }
    // The data folder is scratch/data, so "../x" would have landed here.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "x"));
}

TEST(LuaReflectionDetectionTest, GenericNamesAndTheSet) {
    using CSTest::LuaReflectionDetection;
    using CSTest::ReflectedType;
    const ReflectedType text{"System", "String", {}};
    const ReflectedType list{"System.Collections.Generic", "List`1", {text}};
    // The list nested inside the dictionary shows that arguments are named recursively, separated
    // by a comma without a space.
    const ReflectedType dict{"System.Collections.Generic", "Dictionary`2", {text, list}};
    EXPECT_EQ(LuaReflectionDetection::GetTypeName(text), "System.String");
    EXPECT_EQ(LuaReflectionDetection::GetTypeName(list), "System.Collections.Generic.List<System.String>");
    EXPECT_EQ(LuaReflectionDetection::GetTypeName(dict),
              "System.Collections.Generic.Dictionary<System.String,System.Collections.Generic.List<System."
              "String>>");
    // A back-quote without digits is no arity mark.
    EXPECT_EQ(LuaReflectionDetection::GetTypeName({"N", "A`b", {text}}), "N.A`b");
    LuaReflectionDetection::Clear();
    // The result tells whether the set changed, so a duplicate add and a second removal both
    // return false.
    EXPECT_TRUE(LuaReflectionDetection::TryAdd(list));
    EXPECT_FALSE(LuaReflectionDetection::TryAdd(list));
    EXPECT_EQ(LuaReflectionDetection::Types().count("System.Collections.Generic.List<System.String>"), 1u);
    EXPECT_TRUE(LuaReflectionDetection::TryRemove(list));
    EXPECT_FALSE(LuaReflectionDetection::TryRemove(list));
}

}  // namespace
