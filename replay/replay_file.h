#pragma once
// The replay file: the gzip (one member, default level) of the serializer's stream of one
// ReplayData: 0x51, the body, the end byte 0x1E. Reading is bounded: the decompressed stream may
// hold at most `replay.maxBytes` bytes, and every count is checked against what is left.

#include <cstdint>
#include <span>
#include <vector>

#include "replay/replay_data.h"

class ReplayFile {
public:
    static constexpr std::uint64_t kDefaultMaxBytes = 268435456;
    static constexpr const char* kMaxBytesSetting = "replay.maxBytes";
    // The setting replay.maxBytes (the default when unset or not a positive number).
    static std::uint64_t MaxBytes();

    static std::vector<std::uint8_t> WriteRaw(const ReplayData& data);
    static std::vector<std::uint8_t> WriteGzip(const ReplayData& data);
    // A malformed stream fails with a SerializeException naming what and the offset; a stream
    // larger than `maxBytes` fails naming replay.maxBytes.
    static ReplayData ReadRaw(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes);
    static ReplayData ReadGzip(std::span<const std::uint8_t> compressed, std::uint64_t maxBytes);
    // Gzip when the bytes start with the gzip magic, else the raw stream.
    static ReplayData Read(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes);
    static bool IsGzip(std::span<const std::uint8_t> bytes);
};
