// Scene files may tag their objects (the battle scene's main camera is found by its tag).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/scene/scene_component.h"

namespace engine {
namespace {

TEST(SceneFileTags, ReadsATagAndRefusesABadOne) {
    const auto specs = SceneComponent::ParseSceneFile(
        R"({"objects": [{"name": "Main Camera", "tag": "MainCamera"}, {"name": "Plain"}]})");
    ASSERT_EQ(2u, specs.size());
    EXPECT_EQ("MainCamera", specs[0].tag);
    EXPECT_EQ("", specs[1].tag);
    for (const char* text :
         {R"({"objects": [{"name": "A", "tag": ""}]})", R"({"objects": [{"name": "A", "tag": 3}]})"}) {
        try {
            SceneComponent::ParseSceneFile(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ("'tag' of 'A' must be a non-empty text", std::string(e.what())) << text;
        }
    }
}

}  // namespace
}  // namespace engine
