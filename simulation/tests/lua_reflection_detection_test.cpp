// The reflection types' file: the noted names a line, only below the persistent data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/application.h"
#include "platform/testing/scratch_dir.h"
#include "simulation/lua_reflection_detection.h"

namespace {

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
    EXPECT_EQ(text.str(), "FightTeam\nGameCtrl\n");
    for (const char* bad : {"", "../x", "a/../../x", "/tmp/x", "d:/test.txt/.."}) {
        EXPECT_FALSE(CSTest::LuaReflectionDetection::ToFile(bad)) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "x"));
}

}  // namespace
