// Number helpers, amount texts and random picks of GameUtility.
#include <cmath>
#include <limits>

#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "util/game_utility.h"
#include "util/log_value.h"

namespace {

// 10^n in float by repeated exact steps (no libm, same bits everywhere); stops once it saturates.
float PowerOfTen(std::int32_t n) {
    float p = 1.0f;
    if (n >= 0) {
        for (std::int32_t i = 0; i < n && !std::isinf(p); ++i)
            p *= 10.0f;
    } else {
        for (std::int32_t i = 0; i > n && p != 0.0f; --i)
            p /= 10.0f;
    }
    return p;
}

// The amount's number in the runtime's float text: general form, at most 7 significant digits,
// '.' as decimal point, whatever the C++ locale.
std::string AmountText(float value, const char* unit) {
    return LogValue(value).Text() + unit;
}

// A draw from the shared generator with both ends included.
std::int32_t DrawInclusive(std::int32_t min, std::int32_t max) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    if (max < kMax) return engine::Random::Range(min, max + 1);
    // max + 1 would overflow: draw the range shifted down by one, or, for every int32, one half
    // and then a value within it.
    if (min > kMin) return engine::Random::Range(min - 1, max) + 1;
    if (engine::Random::Range(0, 2) == 0) return engine::Random::Range(kMin, 0);
    return engine::Random::Range(-1, kMax) + 1;
}

}  // namespace

float GameUtility::GetPreciseDecimal(float nNum, std::int32_t n) {
    RW_PATCH_STATIC(GameUtility, GetPreciseDecimal, nNum, n);
    const float scale = PowerOfTen(n);
    return std::floor(nNum * scale) / scale;
}

std::string GameUtility::GetFormatMoneyString(float nNum) {
    RW_PATCH_STATIC(GameUtility, GetFormatMoneyString, nNum);
    if (std::isnan(nNum)) return "0";
    if (nNum < 100000.0f) return AmountText(std::floor(nNum), "");
    if (nNum < 1000000.0f) return AmountText(GetPreciseDecimal(nNum / 1000.0f, 2), "K");
    if (nNum < 10000000.0f) return AmountText(GetPreciseDecimal(nNum / 10000.0f, 2), "万");
    if (nNum < 100000000.0f) return AmountText(GetPreciseDecimal(nNum / 1000000.0f, 2), "百万");
    return AmountText(GetPreciseDecimal(nNum / 100000000.0f, 2), "亿");
}

std::string GameUtility::GetFormatMoneyToString(float nNum) {
    RW_PATCH_STATIC(GameUtility, GetFormatMoneyToString, nNum);
    if (std::isnan(nNum)) return "0";
    if (nNum < 10000.0f) return AmountText(std::floor(nNum), "");
    if (nNum < 100000000.0f) return AmountText(GetPreciseDecimal(nNum / 10000.0f, 2), "万");
    return AmountText(GetPreciseDecimal(nNum / 100000000.0f, 2), "亿");
}

bool GameUtility::IsValidFloat(float f) {
    RW_PATCH_STATIC(GameUtility, IsValidFloat, f);
    return std::isfinite(f);
}

float GameUtility::GetScale() {
    RW_PATCH_STATIC(GameUtility, GetScale);
    return 0.1f;
}

std::int32_t GameUtility::RandomInt(std::int32_t min, std::int32_t max) {
    RW_PATCH_STATIC(GameUtility, RandomInt, min, max);
    return DrawInclusive(min, max);
}

float GameUtility::RandomFloat(float min, float max) {
    RW_PATCH_STATIC(GameUtility, RandomFloat, min, max);
    return engine::Random::Range(min, max);
}

std::int32_t GameUtility::Rand(std::span<const std::int32_t> rate, std::int32_t total) {
    RW_PATCH_STATIC(GameUtility, Rand, rate, total);
    const std::int32_t a = DrawInclusive(1, total);
    // A 64-bit running sum: long rate lists must not wrap around.
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < rate.size(); ++i) {
        sum += rate[i];
        if (a < sum) return static_cast<std::int32_t>(i);
    }
    return 0;
}
