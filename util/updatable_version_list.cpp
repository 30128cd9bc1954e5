/*
 * Reads the version number from the fixed eight-byte head of a list file and gives an empty result
 * at the first check that fails.
 */
#include "util/updatable_version_list.h"

#include <array>
#include <fstream>

namespace {
constexpr std::array<unsigned char, 3> kSignature{'G', 'V', 'L'};
constexpr unsigned char kLastFormat = 2;
constexpr std::size_t kHeadSize = 8;
}  // namespace

std::optional<std::int32_t> UpdatableVersionList::ReadInternalResourceVersion(
    const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, kHeadSize> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (head[0] != kSignature[0] || head[1] != kSignature[1] || head[2] != kSignature[2]) return std::nullopt;
    if (head[3] > kLastFormat) return std::nullopt;
    // Assembled byte by byte, so the result does not depend on the machine's byte order; bytes 2C
    // 01 00 00 give 0x012C, which is 300.
    const std::uint32_t v = static_cast<std::uint32_t>(head[4]) | static_cast<std::uint32_t>(head[5]) << 8 |
                            static_cast<std::uint32_t>(head[6]) << 16 |
                            static_cast<std::uint32_t>(head[7]) << 24;
    return static_cast<std::int32_t>(v);
}
