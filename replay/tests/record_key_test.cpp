/*
 * Checks lookups in two tables that turn names into small ids and back: a built-in one, and one
 * filled from text whose ids follow line order from 1. Zero is the answer for an unknown name in
 * both, so no real entry may use it. The loaded table is static state, so the test loads its own
 * text before asking.
 */
#include <gtest/gtest.h>

#include "platform/base/debug_log.h"
#include "replay/record_key.h"

TEST(RecordKey, NameTable) {
    EXPECT_EQ(RecordKey::GetValue("stay"), 1);
    EXPECT_EQ(RecordKey::GetValue("skill5"), 42);
    EXPECT_EQ(RecordKey::GetValue("GiantModel3_30"), 38);
    // The flag is carried as 128 on top of the key: isRun is 4, so true gives 132 and false leaves
    // 4.
    EXPECT_EQ(RecordKey::GetValueBool("isRun", true), 132);
    EXPECT_EQ(RecordKey::GetValueBool("isRun", false), 4);
    std::string name;
    bool flag = false;
    RecordKey::GetKeyBool(133, name, flag);
    EXPECT_EQ(name, "die");
    EXPECT_TRUE(flag);
    RecordKey::GetKeyBool(5, name, flag);
    EXPECT_EQ(name, "die");
    EXPECT_FALSE(flag);
}

TEST(RecordKey, UnknownNamesLogAndGiveZero) {
    engine::LogCapture log;
    EXPECT_EQ(RecordKey::GetValue("nope"), 0);
    // An unknown name gives plain 0 even with the flag set, not 128.
    EXPECT_EQ(RecordKey::GetValueBool("nope", true), 0);
    EXPECT_EQ(RecordKey::GetKey(0), "");
    EXPECT_EQ(RecordKey::GetKey(43), "");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "RecordKey GetValue Error=nope"), 2u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "RecordKey GetKey Error=0"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "RecordKey GetKey Error=43"), 1u);
}

TEST(RecordKey, AssetTableFromText) {
    // The texts differ in line ending: LF, CRLF and lone CR. Blank lines take no id and the
    // repeated a keeps its first one, so a is 1, b is 2 and the count is 2.
    for (const char* text : {"a\n\nb\na\n", "a\r\n\r\nb\r\na", "a\r\rb\ra\r"}) {
        RecordKey::LoadKeysText(text);
        EXPECT_EQ(RecordKey::GetValueLoad("a"), 1) << text;
        EXPECT_EQ(RecordKey::GetValueLoad("b"), 2) << text;
        EXPECT_EQ(RecordKey::LoadCount(), 2u) << text;
        EXPECT_EQ(RecordKey::GetKeyLoad(2), "b");
    }
    // Lines are taken as they stand; each load replaces the table.
    RecordKey::LoadKeysText("x \nX\n");
    EXPECT_EQ(RecordKey::GetValueLoad("x"), 0);
    EXPECT_EQ(RecordKey::GetValueLoad("x "), 1);
    EXPECT_EQ(RecordKey::GetValueLoad("X"), 2);
    EXPECT_EQ(RecordKey::GetValueLoad("a"), 0);
    EXPECT_EQ(RecordKey::GetKeyLoad(9), "");
}
