#pragma once
// The frame codec of every long connection. A frame, all integers big-endian:
//
//   length (int32: bytes after this field) | id length (int16) | id as decimal text | payload
//
// Decoding runs on a receive thread and encoding on the sending thread; each has its own cursor
// and encoding alone uses the scratch buffers, so one codec serves both at once.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "net/socket/net_steam.h"

// A frame that can never become whole: its lengths contradict each other or pass the cap.
class NetFrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NetGameSteam : public INetSteam {
public:
    // A position in a buffer.
    class Nonius {
    public:
        std::int32_t MoveNonius(std::int32_t offset);
        std::int32_t ResetNonius(std::int32_t offset);
        void ResetNoniusZero();
        std::int32_t Value = 0;
    };

    static constexpr std::int32_t headLength = 4;
    static constexpr std::int32_t cmdLength = 2;
    static constexpr std::int32_t lenLenght = headLength + cmdLength;
    static constexpr std::int32_t maxFramesPerCall = 2001;

    // Takes the frame length cap from the setting "net.maxFrameLength".
    NetGameSteam();

    std::vector<std::uint8_t> EnCode(const CmdData& cmdData) override;
    std::vector<std::uint8_t> EncodeAll(std::span<const CmdData> list) override;
    bool Decode(std::span<const std::uint8_t> buffer, std::int32_t& startIndex,
                std::optional<CmdData>& cmdData, std::int32_t& datalenght) override;
    std::optional<std::vector<CmdData>> DecodeAll(std::vector<std::uint8_t>& buffer) override;

    // The id's decimal text, computed once per id.
    const std::vector<std::uint8_t>& getNetWorkIntBytes(std::int16_t value);
    // The id parsed from its text: optional sign, digits, white space around; throws
    // std::invalid_argument otherwise.
    static std::int16_t getNetWorkUInt16(std::span<const std::uint8_t> text);
    // Big-endian forms in the scratch buffers.
    std::span<const std::uint8_t> getNetWorkInt(std::int32_t value);
    std::span<const std::uint8_t> getNetWorkInt16(std::int16_t value);
    static std::int32_t getNetHostOrder(std::span<const std::uint8_t> bytes);
    static std::int16_t getNetHostOrderInt16(std::span<const std::uint8_t> bytes);

    // The largest length field accepted; a longer frame is malformed before its bytes arrive.
    std::int64_t maxFrameLength;

    Nonius nonius;        // decoding only
    Nonius noniusEnCode;  // encoding only
    std::unordered_map<std::int16_t, std::vector<std::uint8_t>> idStrDec;
    std::array<std::uint8_t, 4> intArray{};
    std::array<std::uint8_t, 2> shortArray{};

private:
    void WriteFrame(const CmdData& cmdData, std::vector<std::uint8_t>& out);
};
