// The readers of the long connections' bytes: the frame codec over a TCP stream (whole, and cut
// into pieces as reads deliver it), the UDP service's datagram path (decode, numbering for the
// map-battle log, hand-over list), and the ICMP echo reply check of Ping. A malformed frame must
// come out as a refused buffer, never as an exception; what is decoded must encode back to frames
// that decode the same.
#include <algorithm>
#include <memory>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "net/socket/client_socket_udp_manager.h"
#include "net/socket/map_battle_logger.h"
#include "net/socket/net_game_steam.h"
#include "net/socket/udp_long_net_service.h"
#include "platform/base/ping.h"

namespace {

enum Mode : std::uint8_t { Stream, Pieces, Datagram, PingReply, kModes };

bool SameCommands(const std::vector<CmdData>& a, const std::vector<CmdData>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const CmdData& x, const CmdData& y) { return x.ID == y.ID && x.Data == y.Data; });
}

// Frames decoded once encode to bytes that decode to the same commands, each taken whole.
void ExpectReencodes(NetGameSteam& codec, const std::vector<CmdData>& cmds) {
    std::vector<std::uint8_t> again = codec.EncodeAll(cmds);
    const std::size_t size = again.size();
    const auto back = codec.DecodeAll(again);
    if (!back || !again.empty() || !SameCommands(*back, cmds))
        fuzz::Fail("decoded frames do not encode back to the same " + std::to_string(size) + " bytes");
}

void RunStream(std::span<const std::uint8_t> bytes) {
    NetGameSteam codec;
    std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
    const auto cmds = codec.DecodeAll(buffer);
    if (!cmds) {
        if (buffer.size() != bytes.size()) fuzz::Fail("a refused buffer was changed");
        return;
    }
    std::size_t taken = 0;
    for (const CmdData& cmd : *cmds) {
        if (!cmd.Data || cmd.Lenght < 0 || cmd.Data->size() > static_cast<std::size_t>(cmd.Lenght))
            fuzz::Fail("a frame's payload does not fit its length");
        taken += NetGameSteam::lenLenght + static_cast<std::size_t>(cmd.Lenght);
    }
    if (taken + buffer.size() != bytes.size()) fuzz::Fail("DecodeAll took other bytes than its frames");
    if (cmds->size() < static_cast<std::size_t>(NetGameSteam::maxFramesPerCall)) {
        // What is left is less than one frame: decoding it again finds nothing.
        const auto more = codec.DecodeAll(buffer);
        if (more && !more->empty()) fuzz::Fail("a whole frame was left in the buffer");
    }
    ExpectReencodes(codec, *cmds);
}

// The first byte of each piece says how many bytes follow in it; the frames cut as the pieces
// arrive are the frames cut from the whole stream.
void RunPieces(std::span<const std::uint8_t> bytes) {
    NetGameSteam codec;
    std::vector<std::uint8_t> stream;
    std::vector<std::uint8_t> buffer;
    std::vector<CmdData> cut;
    bool refused = false;
    for (std::size_t i = 0; i < bytes.size() && !refused;) {
        const std::size_t n = std::min<std::size_t>(bytes[i] % 64, bytes.size() - i - 1);
        buffer.insert(buffer.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i + 1),
                      bytes.begin() + static_cast<std::ptrdiff_t>(i + 1 + n));
        stream.insert(stream.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i + 1),
                      bytes.begin() + static_cast<std::ptrdiff_t>(i + 1 + n));
        i += 1 + n;
        auto cmds = codec.DecodeAll(buffer);
        if (!cmds) {
            refused = true;
            break;
        }
        for (CmdData& cmd : *cmds)
            cut.push_back(std::move(cmd));
    }
    // The frame cap per call only matters to the whole stream: keep it under it.
    if (cut.size() >= static_cast<std::size_t>(NetGameSteam::maxFramesPerCall)) return;
    const auto whole = codec.DecodeAll(stream);
    if (refused) {
        if (whole) fuzz::Fail("a stream refused in pieces is read whole");
        return;
    }
    if (!whole || !SameCommands(*whole, cut) || stream != buffer)
        fuzz::Fail("frames cut in pieces differ from the frames of the whole stream");
}

void RunDatagram(std::span<const std::uint8_t> bytes) {
    // The datagram path numbers id-1 frames only while the map-battle log is open.
    const bool logged = !bytes.empty() && (bytes[0] & 1);
    auto logger = std::make_shared<MapBattleLogger>();
    MapBattleLogger::SetBattleLogger(logged ? logger : nullptr);
    MapBattleLogger::IsOpenLogger = logged;
    NetInbox inbox;
    std::vector<std::uint8_t> datagram(bytes.begin() + (bytes.empty() ? 0 : 1), bytes.end());
    UdpLongNetService::BufferReceive(inbox, ClientSocketUdpManager::Inst(), datagram);
    std::int32_t serial = 1;
    for (const CmdData& cmd : inbox.list) {
        if (!cmd.Data) fuzz::Fail("a datagram frame without its payload");
        if (logged && cmd.ID == 1 && cmd.serial != serial++) fuzz::Fail("id-1 frames numbered out of order");
    }
    if (inbox.udpSerial != (logged ? serial : 1)) fuzz::Fail("the UDP serial counts other frames");
    MapBattleLogger::IsOpenLogger = false;
    MapBattleLogger::SetBattleLogger(nullptr);
}

void RunPingReply(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 5) return;
    const bool raw = bytes[0] & 1;
    const auto id = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
    const auto seq = static_cast<std::uint16_t>(bytes[3] << 8 | bytes[4]);
    const auto datagram = bytes.subspan(5);
    const bool reply = engine::Ping::IsEchoReply(datagram, raw, id, seq);
    // A copy with exactly its own bytes: an over-read shows under the sanitizer.
    const std::vector<std::uint8_t> exact(datagram.begin(), datagram.end());
    if (engine::Ping::IsEchoReply(exact, raw, id, seq) != reply) fuzz::Fail("the reply check is not stable");
}

void Seeds(const fuzz::AddSeed& add) {
    NetGameSteam codec;
    auto frame = [&](std::int16_t id, std::vector<std::uint8_t> payload) {
        CmdData cmd;
        cmd.ID = id;
        cmd.Data = std::move(payload);
        return cmd;
    };
    const std::vector<CmdData> cmds{frame(1, {1, 2, 3}), frame(-7, {}),
                                    frame(32767, std::vector<std::uint8_t>(40, 0xab))};
    const auto frames = codec.EncodeAll(cmds);
    add("stream", fuzz::WithSelector(Stream, frames));
    std::vector<std::uint8_t> half(frames.begin(),
                                   frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2));
    add("stream_cut", fuzz::WithSelector(Stream, half));
    std::vector<std::uint8_t> pieces;
    for (std::size_t i = 0; i < frames.size(); i += 5) {
        const std::size_t n = std::min<std::size_t>(5, frames.size() - i);
        pieces.push_back(static_cast<std::uint8_t>(n));
        pieces.insert(pieces.end(), frames.begin() + static_cast<std::ptrdiff_t>(i),
                      frames.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    add("pieces", fuzz::WithSelector(Pieces, pieces));
    std::vector<std::uint8_t> datagram{1};
    const auto udp = codec.EncodeAll(std::vector<CmdData>{frame(1, {9}), frame(2, {8}), frame(1, {})});
    datagram.insert(datagram.end(), udp.begin(), udp.end());
    add("datagram_logged", fuzz::WithSelector(Datagram, datagram));
    datagram[0] = 0;
    add("datagram", fuzz::WithSelector(Datagram, datagram));
    // An echo reply (type 0) of id 0x1234, sequence 1, as an unprivileged socket and as a raw one.
    const std::vector<std::uint8_t> icmp{0, 0, 0, 0, 0x12, 0x34, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> dgram{0, 0x12, 0x34, 0, 1};
    dgram.insert(dgram.end(), icmp.begin(), icmp.end());
    add("ping_dgram", fuzz::WithSelector(PingReply, dgram));
    std::vector<std::uint8_t> raw{1,  0x12, 0x34, 0, 1,   0x45, 0, 0, 36,  0, 0, 0, 0,
                                  64, 1,    0,    0, 127, 0,    0, 1, 127, 0, 0, 1};
    raw.insert(raw.end(), icmp.begin(), icmp.end());
    add("ping_raw", fuzz::WithSelector(PingReply, raw));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    switch (static_cast<Mode>(selector % kModes)) {
        case Stream:
            RunStream(rest);
            break;
        case Pieces:
            RunPieces(rest);
            break;
        case Datagram:
            RunDatagram(rest);
            break;
        default:
            RunPingReply(rest);
    }
    return 0;
}
