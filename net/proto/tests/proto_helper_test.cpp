// The schema leaves the script set and is handed out once; server positions as world positions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "net/proto/game_proto_util.h"
#include "net/proto/proto_helper.h"
#include "platform/base/debug_log.h"

namespace {

TEST(ProtoHelper, TheSchemaLeavesTheSetAndIsHandedOutOnce) {
    engine::LogCapture log;
    ProtoHelper& helper = ProtoHelper::Inst();
    const std::string key = helper.protoPath;
    std::unordered_map<std::string, std::string> scripts{{key, "syntax = \"proto3\";"},
                                                         {"Common/entry", "x"}};
    helper.Init(&scripts);
    EXPECT_EQ(scripts.size(), 1u);
    EXPECT_FALSE(scripts.contains(key));
    EXPECT_EQ(ProtoHelper::GetProtoConfig(), "syntax = \"proto3\";");
    EXPECT_EQ(ProtoHelper::GetProtoConfig(), std::nullopt);

    // A set without the schema: the error, the set unchanged.
    std::unordered_map<std::string, std::string> without{{"Common/entry", "x"}};
    helper.Init(&without);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "没有找到lua文件："), 1u);
    EXPECT_EQ(without.size(), 1u);
    EXPECT_EQ(ProtoHelper::GetProtoConfig(), std::nullopt);
    helper.Init(nullptr);  // no script set: nothing stored, nothing logged
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "没有找到lua文件："), 1u);

    // The key survives the hand-out, so a second load finds the schema again.
    EXPECT_EQ(helper.protoPath, key);
    std::unordered_map<std::string, std::string> reload{{key, "again"}};
    helper.Init(&reload);
    EXPECT_EQ(ProtoHelper::GetProtoConfig(), "again");
}

TEST(GameProtoUtil, Conversions) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        engine::Vector3 got, want;
    };
    const Case cases[] = {
        {GameProtoUtil::ToVector3(ArgpPosition2D{250, -100}), {2.5f, 0, 1}},
        {GameProtoUtil::ToVector3(Position2D{3, 4}), {3, 0, -4}},
        {GameProtoUtil::ToVector3(Position2D{nan, 4}), {0, 0, -4}},
        {GameProtoUtil::ToVector3(ArgpPosition2D{nan, nan}), {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.got.x, c.want.x);
        EXPECT_FLOAT_EQ(c.got.y, c.want.y);
        EXPECT_FLOAT_EQ(c.got.z, c.want.z);
    }
    const ArgpPosition2D back = GameProtoUtil::ToArgpPosition({2.5f, 7, 1});
    EXPECT_FLOAT_EQ(back.x, 250);
    EXPECT_FLOAT_EQ(back.y, -100);
}

}  // namespace
