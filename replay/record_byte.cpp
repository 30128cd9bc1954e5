/*
 * Converts floats to narrow integers and back by fixed or range-based factors, each packer paired
 * with an unpacker that divides by the same factor. Values too large are treated in two ways:
 * positions, scales and speeds go through Saturate, which holds them at the limit and warns, while
 * rotations and offsets keep only the low byte. The warning flags are the only shared state; Rearm
 * clears them for a new recording.
 */
#include "replay/record_byte.h"

#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"

namespace {

// Indexed by the Field value, so the order must follow the enum. The size follows Count: a field
// added without a name here would leave a null pointer for WarnOnce to use.
constexpr std::array<const char*, static_cast<std::size_t>(RecordByte::Field::Count)> kFieldNames = {
    "position x", "position y", "position z", "scale", "speed"};

std::array<std::atomic<bool>, static_cast<std::size_t>(RecordByte::Field::Count)>& Warned() {
    static std::array<std::atomic<bool>, static_cast<std::size_t>(RecordByte::Field::Count)> warned{};
    return warned;
}

void WarnOnce(RecordByte::Field field, float value) {
    // exchange tests and sets in one step, so when two threads meet the same field only one of
    // them logs.
    if (Warned()[static_cast<std::size_t>(field)].exchange(true)) return;
    engine::Debug::LogWarning(std::string("replay ") + kFieldNames[static_cast<std::size_t>(field)] + " " +
                              std::to_string(value) + " is outside what a replay stores; kept at the limit");
}

// trunc toward zero, held within [lo, hi]; a value outside (or not a number) warns.
std::int32_t Saturate(float scaled, float value, std::int32_t lo, std::int32_t hi, RecordByte::Field field) {
    // NaN fails both comparisons below and would reach the integer cast, which is undefined for
    // it.
    if (std::isnan(scaled)) {
        WarnOnce(field, value);
        return 0;
    }
    // The bounds lie one step outside the range because the cast drops the fraction: 32767.9 still
    // becomes 32767 without a warning, while 32768 is held at 32767. For speed, whose lower limit
    // is 0, -0.5 gives a silent 0 and -1 warns.
    if (scaled >= static_cast<float>(hi) + 1.0f || scaled <= static_cast<float>(lo) - 1.0f) {
        WarnOnce(field, value);
        return scaled > 0 ? hi : lo;
    }
    return static_cast<std::int32_t>(scaled);
}

std::int16_t ToShort(float scaled, float value, RecordByte::Field field) {
    return static_cast<std::int16_t>(Saturate(scaled, value, std::numeric_limits<std::int16_t>::min(),
                                              std::numeric_limits<std::int16_t>::max(), field));
}

// The low 8 bits of trunc (what the format stores for rotations and offsets).
std::uint8_t LowByte(float scaled) {
    // Casting a float beyond the 32-bit range is undefined, so such values, infinities and NaN
    // become 0.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 2147483648.0f) return 0;
    // Keeps the two's complement byte: -62.5 truncates to -62 and is stored as 194, which
    // ByteToInt turns back into -62.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)) & 0xFFu);
}

}  // namespace

void RecordByte::Postion3ToBytes(const engine::Vector3& postion, std::int16_t& x, std::int16_t& y,
                                 std::int16_t& z) {
    RW_PATCH_STATIC(RecordByte, Postion3ToBytes, postion, x, y, z);
    // x and z keep 200 steps per unit and reach about 163.8 either way: 1.234 becomes 246 and
    // reads back as 1.23. y keeps only 10 steps per unit but reaches about 3276.
    x = ToShort(postion.x * Short_Mul, postion.x, Field::PostionX);
    y = ToShort(postion.y * Byte_Mul, postion.y, Field::PostionY);
    z = ToShort(postion.z * Short_Mul, postion.z, Field::PostionZ);
}

engine::Vector3 RecordByte::BytesToPostion3(std::int16_t x, std::int16_t y, std::int16_t z) {
    RW_PATCH_STATIC(RecordByte, BytesToPostion3, x, y, z);
    return engine::Vector3{static_cast<float>(x) / Short_Mul, static_cast<float>(y) / Byte_Mul,
                           static_cast<float>(z) / Short_Mul};
}

bool RecordByte::Scale3ToShorts(const engine::Vector3& scale, std::int16_t& x, std::int16_t& y,
                                std::int16_t& z, float range) {
    RW_PATCH_STATIC(RecordByte, Scale3ToShorts, scale, x, y, z, range);
    // A component equal to `range` is stored as 250. The short leaves room for about 131 times the
    // range before it saturates.
    const float mul = 250.0f / range;
    x = ToShort(scale.x * mul, scale.x, Field::Scale);
    y = ToShort(scale.y * mul, scale.y, Field::Scale);
    z = ToShort(scale.z * mul, scale.z, Field::Scale);
    return true;
}

engine::Vector3 RecordByte::ShortsToScale3(std::int16_t x, std::int16_t y, std::int16_t z, float range) {
    RW_PATCH_STATIC(RecordByte, ShortsToScale3, x, y, z, range);
    // Must be given the range used for packing, since the stored numbers don't carry it.
    const float inv = 1.0f / (250.0f / range);
    return engine::Vector3{static_cast<float>(x) * inv, static_cast<float>(y) * inv,
                           static_cast<float>(z) * inv};
}

void RecordByte::QuaternionToBytes(const engine::Quaternion& q, std::uint8_t& x, std::uint8_t& y,
                                   std::uint8_t& z, std::uint8_t& w) {
    RW_PATCH_STATIC(RecordByte, QuaternionToBytes, q, x, y, z, w);
    // Components of a unit quaternion lie within -1..1, so they fit a signed byte as -125..125.
    // 0.7071 becomes 88 and returns as 0.704; the unpacker doesn't normalise the result.
    x = LowByte(q.x * 125.0f);
    y = LowByte(q.y * 125.0f);
    z = LowByte(q.z * 125.0f);
    w = LowByte(q.w * 125.0f);
}

engine::Quaternion RecordByte::BytesToQuaternion(std::uint8_t x, std::uint8_t y, std::uint8_t z,
                                                 std::uint8_t w) {
    RW_PATCH_STATIC(RecordByte, BytesToQuaternion, x, y, z, w);
    return engine::Quaternion{
        static_cast<float>(ByteToInt(x)) * 0.008f, static_cast<float>(ByteToInt(y)) * 0.008f,
        static_cast<float>(ByteToInt(z)) * 0.008f, static_cast<float>(ByteToInt(w)) * 0.008f};
}

bool RecordByte::Vector3ToBytes(const engine::Vector3& offset, std::uint8_t& x, std::uint8_t& y,
                                std::uint8_t& z, float range) {
    RW_PATCH_STATIC(RecordByte, Vector3ToBytes, offset, x, y, z, range);
    // Written as a negated "all within range" so that NaN is refused too. A refused offset gives
    // zero bytes and false, which lets the caller tell it from a real zero offset.
    if (!(std::fabs(offset.x) <= range && std::fabs(offset.y) <= range && std::fabs(offset.z) <= range)) {
        x = y = z = 0;
        return false;
    }
    const float mul = 125.0f / range;
    x = LowByte(offset.x * mul);
    y = LowByte(offset.y * mul);
    z = LowByte(offset.z * mul);
    return true;
}

engine::Vector3 RecordByte::BytesToVector3(std::uint8_t x, std::uint8_t y, std::uint8_t z, float range) {
    RW_PATCH_STATIC(RecordByte, BytesToVector3, x, y, z, range);
    const float inv = 1.0f / (125.0f / range);
    return engine::Vector3{static_cast<float>(ByteToInt(x)) * inv, static_cast<float>(ByteToInt(y)) * inv,
                           static_cast<float>(ByteToInt(z)) * inv};
}

std::uint8_t RecordByte::SpeedToByte(float speed) {
    RW_PATCH_STATIC(RecordByte, SpeedToByte, speed);
    // 25 steps per unit with a ceiling of 255, so speeds above about 10.2 are held there; 3.5
    // becomes 87 and reads back as 3.48.
    return static_cast<std::uint8_t>(Saturate(speed * Min_Speed_Mul, speed, 0, 255, Field::Speed));
}

float RecordByte::ByteToSpeed(std::uint8_t b) {
    RW_PATCH_STATIC(RecordByte, ByteToSpeed, b);
    return static_cast<float>(b) / Min_Speed_Mul;
}

std::uint8_t RecordByte::BoolToByte(bool flag) {
    RW_PATCH_STATIC(RecordByte, BoolToByte, flag);
    return flag ? 1 : 0;
}

bool RecordByte::ByteToBool(std::uint8_t b) {
    RW_PATCH_STATIC(RecordByte, ByteToBool, b);
    // Nonzero bytes read as true, not just the 1 that BoolToByte writes.
    return static_cast<std::int8_t>(b) != 0;
}

std::int32_t RecordByte::ByteToInt(std::uint8_t b) {
    RW_PATCH_STATIC(RecordByte, ByteToInt, b);
    // Takes the byte as signed: 127 stays 127, 128 becomes -128 and 255 becomes -1.
    return (b & 0x80) ? static_cast<std::int32_t>(b) - 256 : static_cast<std::int32_t>(b);
}

void RecordByte::Rearm() {
    RW_PATCH_STATIC(RecordByte, Rearm);
    for (auto& w : Warned())
        w.store(false);
}

bool RecordByte::HasWarned(Field field) {
    RW_PATCH_STATIC(RecordByte, HasWarned, field);
    return Warned()[static_cast<std::size_t>(field)].load();
}
