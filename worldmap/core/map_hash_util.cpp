/*
 * Packs two numbers into one by multiply and add, and splits them by division and remainder. The
 * split returns the original pair only while the low part is not negative and stays below the
 * factor.
 */
#include "worldmap/core/map_hash_util.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"

// Sums are formed wide and kept in 32 bits as the ids are (ids stay far below the wrap).
std::int64_t MapHashUtil::GetSlotCode(std::int32_t x, std::int32_t z) {
    RW_PATCH_STATIC(MapHashUtil, GetSlotCode, x, z);
    // Widened before multiplying, so large z values do not overflow 32 bits. x = 12, z = 34 gives
    // 3400012, which TrySlotPos splits back into 12 and 34.
    return static_cast<std::int64_t>(z) * 100000 + x;
}

void MapHashUtil::TrySlotPos(std::int64_t code, std::int32_t& x, std::int32_t& z) {
    RW_PATCH_STATIC(MapHashUtil, TrySlotPos, code, x, z);
    x = static_cast<std::int32_t>(code % 100000);
    z = static_cast<std::int32_t>(code / 100000);
}

std::int32_t MapHashUtil::GetCityPathHash(std::int32_t a, std::int32_t b) {
    RW_PATCH_STATIC(MapHashUtil, GetCityPathHash, a, b);
    // Smaller id first makes the hash independent of argument order: (7, 3) and (3, 7) both give
    // 120007.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::min(a, b)) * 40000 + std::max(a, b));
}

void MapHashUtil::GetCityPathCityIdByHash(std::int32_t hash, std::int32_t& a, std::int32_t& b) {
    RW_PATCH_STATIC(MapHashUtil, GetCityPathCityIdByHash, hash, a, b);
    // a receives the smaller id and b the larger, whatever order the hash was made from.
    a = hash / 40000;
    b = hash % 40000;
}

std::int32_t MapHashUtil::OldHashToNew(std::int32_t hash) {
    RW_PATCH_STATIC(MapHashUtil, OldHashToNew, hash);
    // 50012 splits by 10000 into 5 and 12 and becomes 5 * 40000 + 12 = 200012.
    return static_cast<std::int32_t>(hash % 10000 + static_cast<std::int64_t>(hash / 10000) * 40000);
}
