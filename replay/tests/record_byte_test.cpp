/*
 * Pins the number formats the recorder packs values into by converting known values and comparing
 * the exact integers. Unit-range values scale by 125 into a signed byte held in an unsigned one,
 * speeds scale by 25, and positions and scales become 16-bit shorts. Past those fields the rules
 * differ: small offsets collapse to zero, while speeds, positions and scales clamp and log a
 * warning. The warning flags are static state, so the last test rearms them before and after.
 */
#include <gtest/gtest.h>

#include "platform/base/debug_log.h"
#include "replay/record_byte.h"

TEST(RecordByte, PackingRules) {
    const engine::Quaternion q = RecordByte::BytesToQuaternion(125, 0, 0, 0);
    EXPECT_FLOAT_EQ(q.x, 1.0f);
    EXPECT_FLOAT_EQ(q.w, 0.0f);
    // 131 is 256 - 125, the unsigned view of -125, so it decodes to -1.
    EXPECT_FLOAT_EQ(RecordByte::BytesToQuaternion(131, 0, 0, 0).x, -1.0f);
    std::uint8_t x, y, z, w;
    RecordByte::QuaternionToBytes(engine::Quaternion{0, 0, 0, 1}, x, y, z, w);
    EXPECT_EQ((std::array<int, 4>{x, y, z, w}), (std::array<int, 4>{0, 0, 0, 125}));
    RecordByte::QuaternionToBytes(engine::Quaternion{0.5f, -1.0f, 0, 0}, x, y, z, w);
    // 0.5 × 125 is 62.5 and the fraction is cut, not rounded up.
    EXPECT_EQ(x, 62);
    EXPECT_EQ(y, 131);

    // float32 arithmetic: 10.2f × 25 rounds to 255 (in double it would truncate to 254).
    EXPECT_EQ(RecordByte::SpeedToByte(10.2f), 255);
    EXPECT_EQ(RecordByte::SpeedToByte(1.0f), 25);
    EXPECT_FLOAT_EQ(RecordByte::ByteToSpeed(25), 1.0f);
    EXPECT_EQ(RecordByte::ByteToInt(131), -125);
    EXPECT_TRUE(RecordByte::ByteToBool(0x80));
    EXPECT_FALSE(RecordByte::ByteToBool(0));
    EXPECT_EQ(RecordByte::BoolToByte(true), 1);

    std::int16_t sx, sy, sz;
    RecordByte::Postion3ToBytes(engine::Vector3{1.5f, -2.0f, 3.25f}, sx, sy, sz);
    // x and z are scaled by 200 and y by 10: 1.5 gives 300, -2 gives -20 and 3.25 gives 650.
    EXPECT_EQ((std::array<int, 3>{sx, sy, sz}), (std::array<int, 3>{300, -20, 650}));
    const engine::Vector3 p = RecordByte::BytesToPostion3(300, -20, 650);
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    EXPECT_TRUE(RecordByte::Scale3ToShorts(engine::Vector3{1, 2, -1}, sx, sy, sz, 10));
    EXPECT_EQ((std::array<int, 3>{sx, sy, sz}), (std::array<int, 3>{25, 50, -25}));
}

TEST(RecordByte, OffsetsOutsideTheRangeZeroAllThree) {
    std::uint8_t x = 9, y = 9, z = 9;
    EXPECT_TRUE(RecordByte::Vector3ToBytes(engine::Vector3{0.25f, -0.125f, 0}, x, y, z, 0.25f));
    // -0.125 is half the range of 0.25, so it becomes -62.5, is cut to -62 and is stored as 256 -
    // 62 = 194.
    EXPECT_EQ((std::array<int, 3>{x, y, z}), (std::array<int, 3>{125, 194, 0}));
    // One component just past the range is enough to clear the other two, and the false result
    // tells the caller so.
    EXPECT_FALSE(RecordByte::Vector3ToBytes(engine::Vector3{0.1f, 0.2500001f, 0.1f}, x, y, z, 0.25f));
    EXPECT_EQ((std::array<int, 3>{x, y, z}), (std::array<int, 3>{0, 0, 0}));
    const engine::Vector3 back = RecordByte::BytesToVector3(125, 131, 0, 0.25f);
    EXPECT_FLOAT_EQ(back.x, 0.25f);
    EXPECT_FLOAT_EQ(back.y, -0.25f);
}

TEST(RecordByte, ValuesPastTheFieldsSaturateAndWarnOncePerField) {
    RecordByte::Rearm();
    engine::LogCapture log;
    struct Case {
        const char* what;
        engine::Vector3 v;
        std::array<int, 3> expected;
        bool warns;  // past the field
    };
    const Case positions[] = {
        {"inside", {163.835f, 3276.7f, -163.835f}, {32767, 32767, -32767}, false},
        {"past x and y", {200.0f, 5000.0f, 0}, {32767, 32767, 0}, true},
        {"past z, negative", {0, -5000.0f, -1000.0f}, {0, -32768, -32768}, true},
    };
    // The inside case has to run first: a raised flag stays up until Rearm, so its no-warning
    // check would fail after either of the others.
    for (const Case& c : positions) {
        std::int16_t x, y, z;
        RecordByte::Postion3ToBytes(c.v, x, y, z);
        EXPECT_EQ((std::array<int, 3>{x, y, z}), c.expected) << c.what;
        if (!c.warns) {
            EXPECT_FALSE(RecordByte::HasWarned(RecordByte::Field::PostionX)) << c.what;
        }
    }
    EXPECT_TRUE(RecordByte::HasWarned(RecordByte::Field::PostionX));
    EXPECT_TRUE(RecordByte::HasWarned(RecordByte::Field::PostionY));
    EXPECT_TRUE(RecordByte::HasWarned(RecordByte::Field::PostionZ));
    EXPECT_FALSE(RecordByte::HasWarned(RecordByte::Field::Scale));

    std::int16_t x, y, z;
    RecordByte::Scale3ToShorts(engine::Vector3{1310.68f, 2000.0f, -2000.0f}, x, y, z, 10);
    // 1310.68 × 25 is 32767, the last value that fits; ±2000 would be ±50000 and clamps.
    EXPECT_EQ((std::array<int, 3>{x, y, z}), (std::array<int, 3>{32767, 32767, -32768}));
    EXPECT_TRUE(RecordByte::HasWarned(RecordByte::Field::Scale));

    EXPECT_FALSE(RecordByte::HasWarned(RecordByte::Field::Speed));
    EXPECT_EQ(RecordByte::SpeedToByte(11.0f), 255);
    EXPECT_EQ(RecordByte::SpeedToByte(-3.0f), 0);
    EXPECT_TRUE(RecordByte::HasWarned(RecordByte::Field::Speed));

    // One warning per field: x, y, z, scale, speed.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);
    RecordByte::Rearm();
    EXPECT_FALSE(RecordByte::HasWarned(RecordByte::Field::Speed));
    EXPECT_FALSE(RecordByte::HasWarned(RecordByte::Field::PostionY));
}
