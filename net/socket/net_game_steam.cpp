/*
 * Turns commands into length-prefixed frames and back. A frame is a 4-byte length, a 2-byte id
 * length, the id as decimal text and the payload, both numbers big-endian; the length counts
 * everything after itself. EnCode and EncodeAll go through WriteFrame, while DecodeAll repeats
 * Decode over a receive buffer. Each direction has its own cursor, so one thread may encode while
 * another decodes, but two threads must not share a direction.
 */
#include "net/socket/net_game_steam.h"

#include <charconv>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "platform/base/settings.h"
#include "util/p.h"

namespace {

constexpr std::int64_t kDefaultMaxFrameLength = 16777216;

// The whole text must be a number: "4096" is used, "4096 " is logged and replaced by the default,
// and an absent setting takes the default silently. The minimum is 2 because the length always
// counts the id length field.
std::int64_t MaxFrameLengthSetting() {
    const std::string text = engine::Settings::Get("net.maxFrameLength");
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 2) {
        if (!text.empty()) P::LogError("net.maxFrameLength is not a length of at least 2: " + text);
        return kDefaultMaxFrameLength;
    }
    return value;
}

bool IsBlank(std::uint8_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::int32_t NetGameSteam::Nonius::MoveNonius(std::int32_t offset) {
    RW_PATCH(NetGameSteam::Nonius, MoveNonius, offset);
    Value += offset;
    return Value;
}

std::int32_t NetGameSteam::Nonius::ResetNonius(std::int32_t offset) {
    RW_PATCH(NetGameSteam::Nonius, ResetNonius, offset);
    Value = offset;
    return Value;
}

void NetGameSteam::Nonius::ResetNoniusZero() {
    RW_PATCH(NetGameSteam::Nonius, ResetNoniusZero);
    Value = 0;
}

NetGameSteam::NetGameSteam() : maxFrameLength(MaxFrameLengthSetting()) {
    RW_PATCH_CTOR(NetGameSteam);
}

const std::vector<std::uint8_t>& NetGameSteam::getNetWorkIntBytes(std::int16_t value) {
    RW_PATCH(NetGameSteam, getNetWorkIntBytes, value);
    auto it = idStrDec.find(value);
    if (it == idStrDec.end()) {
        const std::string text = std::to_string(value);
        it = idStrDec.emplace(value, std::vector<std::uint8_t>(text.begin(), text.end())).first;
    }
    return it->second;
}

// Accepts blanks around the number and one sign, so " -12 " gives -12. Anything else throws
// invalid_argument, which Decode turns into id 0.
std::int16_t NetGameSteam::getNetWorkUInt16(std::span<const std::uint8_t> text) {
    RW_PATCH_STATIC(NetGameSteam, getNetWorkUInt16, text);
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
    if (begin == end) throw std::invalid_argument("no digits in the command id");
    std::int32_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') throw std::invalid_argument("a command id that is not a number");
        value = value * 10 + (text[i] - '0');
        // Checked at each digit, so value never passes 327689 and cannot overflow. 32768 is let
        // through here for -32768; the check after the sign refuses it as a positive id.
        if (value > 32768) throw std::invalid_argument("a command id outside 16 bits");
    }
    if (negative) value = -value;
    if (value > 32767) throw std::invalid_argument("a command id outside 16 bits");
    return static_cast<std::int16_t>(value);
}

// The span points into intArray, so the next call overwrites it; copy it first, as put does. 258
// becomes 0, 0, 1, 2.
std::span<const std::uint8_t> NetGameSteam::getNetWorkInt(std::int32_t value) {
    RW_PATCH(NetGameSteam, getNetWorkInt, value);
    const auto u = static_cast<std::uint32_t>(value);
    intArray = {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
                static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
    return intArray;
}

std::span<const std::uint8_t> NetGameSteam::getNetWorkInt16(std::int16_t value) {
    RW_PATCH(NetGameSteam, getNetWorkInt16, value);
    const auto u = static_cast<std::uint16_t>(value);
    shortArray = {static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
    return shortArray;
}

std::int32_t NetGameSteam::getNetHostOrder(std::span<const std::uint8_t> bytes) {
    RW_PATCH_STATIC(NetGameSteam, getNetHostOrder, bytes);
    return static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                     (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
}

// Needs two bytes. The result is signed: FF FF gives -1, which is why Decode tests for a negative
// id length.
std::int16_t NetGameSteam::getNetHostOrderInt16(std::span<const std::uint8_t> bytes) {
    RW_PATCH_STATIC(NetGameSteam, getNetHostOrderInt16, bytes);
    return static_cast<std::int16_t>((std::uint16_t{bytes[0]} << 8) | std::uint16_t{bytes[1]});
}

// Appends one frame to out, which lets EncodeAll place frames back to back. Id 1001 with 3 payload
// bytes has n = 4 and p = 3, so the length field holds 9 and the frame takes 13 bytes. The size
// check comes before out is touched.
void NetGameSteam::WriteFrame(const CmdData& cmdData, std::vector<std::uint8_t>& out) {
    const std::size_t p = cmdData.Data ? cmdData.Data->size() : 0;
    const std::vector<std::uint8_t>& id = getNetWorkIntBytes(cmdData.ID);
    const std::size_t n = id.size();
    if (2 + n + p > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("payload too long for a frame");
    const std::size_t start = out.size();
    out.resize(start + headLength + cmdLength + n + p);
    noniusEnCode.ResetNonius(static_cast<std::int32_t>(start));
    auto put = [&](std::span<const std::uint8_t> bytes) {
        if (!bytes.empty()) std::memcpy(out.data() + noniusEnCode.Value, bytes.data(), bytes.size());
        noniusEnCode.MoveNonius(static_cast<std::int32_t>(bytes.size()));
    };
    put(getNetWorkInt(static_cast<std::int32_t>(2 + n + p)));
    put(getNetWorkInt16(static_cast<std::int16_t>(n)));
    put(id);
    if (p > 0) put(*cmdData.Data);
}

std::vector<std::uint8_t> NetGameSteam::EnCode(const CmdData& cmdData) {
    RW_PATCH(NetGameSteam, EnCode, cmdData);
    std::vector<std::uint8_t> frame;
    WriteFrame(cmdData, frame);
    return frame;
}

std::vector<std::uint8_t> NetGameSteam::EncodeAll(std::span<const CmdData> list) {
    RW_PATCH(NetGameSteam, EncodeAll, list);
    std::vector<std::uint8_t> frames;
    for (const CmdData& cmd : list)
        WriteFrame(cmd, frames);
    return frames;
}

// Returns false with datalenght 0 while the frame is incomplete, and throws NetFrameError for a
// header that cannot be right. startIndex is not moved; the caller adds datalenght to it.
bool NetGameSteam::Decode(std::span<const std::uint8_t> buffer, std::int32_t& startIndex,
                          std::optional<CmdData>& cmdData, std::int32_t& datalenght) {
    RW_PATCH(NetGameSteam, Decode, buffer, startIndex, cmdData, datalenght);
    datalenght = 0;
    cmdData.reset();
    if (startIndex < 0 || static_cast<std::size_t>(startIndex) > buffer.size())
        throw NetFrameError("start index " + std::to_string(startIndex) + " outside the buffer");
    const std::size_t remaining = buffer.size() - static_cast<std::size_t>(startIndex);
    if (remaining < static_cast<std::size_t>(lenLenght)) return false;
    nonius.ResetNonius(startIndex);
    const std::int32_t length = getNetHostOrder(buffer.subspan(nonius.Value, headLength));
    const std::int16_t idLength =
        getNetHostOrderInt16(buffer.subspan(nonius.MoveNonius(headLength), cmdLength));
    // Every check the header allows comes before waiting for the rest, so a bad frame is refused
    // at once instead of holding the buffer.
    if (idLength < 0) throw NetFrameError("negative id length " + std::to_string(idLength));
    // Also keeps the payload size below from going negative. An id of 4 characters needs a length
    // of at least 6, which means an empty payload.
    if (length < cmdLength + idLength)
        throw NetFrameError("frame length " + std::to_string(length) + " below 2 + id length " +
                            std::to_string(idLength));
    if (length > maxFrameLength)
        throw NetFrameError("frame length " + std::to_string(length) + " above the cap " +
                            std::to_string(maxFrameLength));
    // The id length field is already read, so a length of 9 needs 7 more bytes after the header.
    if (remaining - lenLenght < static_cast<std::size_t>(length - cmdLength)) return false;
    const auto idText = buffer.subspan(nonius.MoveNonius(cmdLength), static_cast<std::size_t>(idLength));
    std::int16_t id = 0;
    // The frame's end is known even when its id is unreadable, so the command is delivered as id 0
    // and decoding goes on behind it.
    try {
        id = getNetWorkUInt16(idText);
    } catch (const std::invalid_argument&) {
        P::LogError("网路协议号错误");
        id = 0;
    }
    datalenght = headLength + length;
    const std::size_t payload = static_cast<std::size_t>(length - cmdLength - idLength);
    const std::uint8_t* from = buffer.data() + nonius.MoveNonius(idLength);
    CmdData& cmd = cmdData.emplace();
    // Id text plus payload: 7 for a length of 9.
    cmd.Lenght = length - cmdLength;
    cmd.ID = id;
    cmd.Data.emplace(from, from + payload);
    return true;
}

// On an error the frames already cut are discarded and buffer stays unchanged. Otherwise the
// decoded bytes are erased: 20 bytes starting with one 13-byte frame leave 7 waiting for the rest.
// Frames beyond maxFramesPerCall stay for the next call.
std::optional<std::vector<CmdData>> NetGameSteam::DecodeAll(std::vector<std::uint8_t>& buffer) {
    RW_PATCH(NetGameSteam, DecodeAll, buffer);
    std::vector<CmdData> list;
    list.reserve(50);
    std::int32_t position = 0;
    try {
        std::optional<CmdData> cmd;
        std::int32_t taken = 0;
        while (list.size() < static_cast<std::size_t>(maxFramesPerCall) &&
               Decode(buffer, position, cmd, taken)) {
            position += taken;
            list.push_back(std::move(*cmd));
        }
    } catch (const std::exception& error) {
        P::LogError(std::string("网络数据解析错误:") + error.what());
        return std::nullopt;
    }
    buffer.erase(buffer.begin(), buffer.begin() + position);
    return list;
}
