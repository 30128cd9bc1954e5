#pragma once
// Packing of transform values into the small integers of replay keys and events. The stored
// fields are narrow: a value beyond a field's range is stored at the field's limit, and the
// first such value of each field in a recording is reported once (Rearm starts a new recording).

#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class RecordByte {
public:
    static constexpr float Short_Mul = 200.0f;
    static constexpr float Byte_Mul = 10.0f;
    static constexpr float Max_Speed = 10.0f;
    static constexpr float Min_Speed_Mul = 25.0f;

    // The fields that saturate, each warned about once until Rearm.
    enum class Field : std::uint8_t { PostionX, PostionY, PostionZ, Scale, Speed, Count };

    static void Postion3ToBytes(const engine::Vector3& postion, std::int16_t& x, std::int16_t& y,
                                std::int16_t& z);
    static engine::Vector3 BytesToPostion3(std::int16_t x, std::int16_t y, std::int16_t z);
    static bool Scale3ToShorts(const engine::Vector3& scale, std::int16_t& x, std::int16_t& y,
                               std::int16_t& z, float range);
    static engine::Vector3 ShortsToScale3(std::int16_t x, std::int16_t y, std::int16_t z, float range);
    static void QuaternionToBytes(const engine::Quaternion& q, std::uint8_t& x, std::uint8_t& y,
                                  std::uint8_t& z, std::uint8_t& w);
    static engine::Quaternion BytesToQuaternion(std::uint8_t x, std::uint8_t y, std::uint8_t z,
                                                std::uint8_t w);
    static bool Vector3ToBytes(const engine::Vector3& offset, std::uint8_t& x, std::uint8_t& y,
                               std::uint8_t& z, float range);
    static engine::Vector3 BytesToVector3(std::uint8_t x, std::uint8_t y, std::uint8_t z, float range);
    static std::uint8_t SpeedToByte(float speed);
    static float ByteToSpeed(std::uint8_t b);
    static std::uint8_t BoolToByte(bool flag);
    static bool ByteToBool(std::uint8_t b);
    static std::int32_t ByteToInt(std::uint8_t b);

    // Lets each field warn again (a new recording starts).
    static void Rearm();
    // Whether the field has warned since the last Rearm.
    static bool HasWarned(Field field);
};
