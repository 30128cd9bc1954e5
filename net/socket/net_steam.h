#pragma once
// The frame codec contract of the long connections, and the hand-over of a socket manager's
// receive buffer to its service.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "net/socket/cmd_data.h"

// Receives the socket manager's buffer; takes the bytes of the frames it cuts from its front.
using NetFunction = std::function<void(std::vector<std::uint8_t>& buffer)>;

class INetSteam {
public:
    virtual ~INetSteam() = default;
    // One frame for cmdData.ID and cmdData.Data.
    virtual std::vector<std::uint8_t> EnCode(const CmdData& cmdData) = 0;
    // The frames of all commands, in order.
    virtual std::vector<std::uint8_t> EncodeAll(std::span<const CmdData> list) = 0;
    // One frame at startIndex: false when it is not whole yet; throws NetFrameError when malformed.
    virtual bool Decode(std::span<const std::uint8_t> buffer, std::int32_t& startIndex,
                        std::optional<CmdData>& cmdData, std::int32_t& datalenght) = 0;
    // Cuts every whole frame from the front of the buffer (at most 2001); none after a malformed
    // frame, which is logged and leaves the buffer as it was.
    virtual std::optional<std::vector<CmdData>> DecodeAll(std::vector<std::uint8_t>& buffer) = 0;
};
