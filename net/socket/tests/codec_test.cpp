/*
 * Checks how NetGameSteam turns commands into frames and back. A frame is a four-byte big-endian
 * length, a two-byte id length, the id as decimal text, then the payload; the length counts what
 * follows its own four bytes. EnCode is first compared with literal bytes, and later tests feed
 * frames to DecodeAll, which takes whole frames off the front of the buffer it is given and leaves
 * the rest. A result that tests false means a refused header, while an empty list means that no
 * whole frame has arrived yet.
 */
#include "net/socket/net_game_steam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/settings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        for (std::uint8_t b : p)
            out.push_back(b);
    return out;
}

// A command without data (nullopt) and one with empty data are different inputs, though both
// encode to a frame that ends after the id text.
CmdData Cmd(std::int16_t id, std::optional<Bytes> data) {
    CmdData c;
    c.ID = id;
    c.Data = std::move(data);
    return c;
}

TEST(NetGameSteamTest, EncodesTheGoldenFrames) {
    NetGameSteam steam;
    // Length 7 is 2 for the id length field, 2 for the text "12" and 3 payload bytes; with the
    // length field itself the frame takes 11 bytes.
    EXPECT_EQ(steam.EnCode(Cmd(12, Bytes{0xAA, 0xBB, 0xCC})),
              (Bytes{0, 0, 0, 7, 0, 2, '1', '2', 0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(steam.EnCode(Cmd(7, std::nullopt)), (Bytes{0, 0, 0, 3, 0, 1, '7'}));
    // The sign is part of the id text, so -5 has an id length of 2 and a length of 2 + 2 + 0 = 4.
    EXPECT_EQ(steam.EnCode(Cmd(-5, Bytes{})), (Bytes{0, 0, 0, 4, 0, 2, '-', '5'}));
    const std::vector<CmdData> both{Cmd(12, Bytes{0xAA, 0xBB, 0xCC}), Cmd(7, std::nullopt)};
    EXPECT_EQ(steam.EncodeAll(both), Concat({steam.EnCode(both[0]), steam.EnCode(both[1])}));
}

TEST(NetGameSteamTest, DecodesWhatItEncodes) {
    NetGameSteam steam;
    // The 300-byte payload gives a length of 2 + 5 + 300 = 307, or 0x0133, so more than the lowest
    // length byte is in use.
    Bytes buffer = Concat({steam.EnCode(Cmd(12, Bytes{0xAA, 0xBB, 0xCC})), steam.EnCode(Cmd(7, std::nullopt)),
                           steam.EnCode(Cmd(32767, Bytes(300, 9)))});
    const auto cmds = steam.DecodeAll(buffer);
    ASSERT_TRUE(cmds);
    ASSERT_EQ(cmds->size(), 3u);
    EXPECT_EQ((*cmds)[0].ID, 12);
    // Lenght leaves out the two bytes of the id length field: 7 - 2 = 5, the id text plus the
    // payload.
    EXPECT_EQ((*cmds)[0].Lenght, 5);
    EXPECT_EQ(*(*cmds)[0].Data, (Bytes{0xAA, 0xBB, 0xCC}));
    EXPECT_EQ((*cmds)[1].ID, 7);
    EXPECT_EQ((*cmds)[1].Lenght, 1);  // the id text alone
    // The missing data of command 7 comes back as present but empty, because the frame cannot tell
    // the two apart.
    ASSERT_TRUE((*cmds)[1].Data);
    EXPECT_TRUE((*cmds)[1].Data->empty());
    EXPECT_EQ((*cmds)[2].ID, 32767);
    EXPECT_EQ((*cmds)[2].Data->size(), 300u);
    EXPECT_TRUE(buffer.empty());
}

TEST(NetGameSteamTest, IncompleteFramesWaitUntouched) {
    NetGameSteam steam;
    const Bytes frame = steam.EnCode(Cmd(12, Bytes{0xAA, 0xBB, 0xCC}));
    // Every cut short of the whole frame, the 5-byte buffer among them.
    for (std::size_t cut = 0; cut < frame.size(); ++cut) {
        // Each cut gets a fresh buffer, as DecodeAll edits the one it is given. An incomplete
        // frame is no error: the result is true but empty, and even a complete header stays in the
        // buffer.
        Bytes buffer(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto cmds = steam.DecodeAll(buffer);
        ASSERT_TRUE(cmds) << cut;
        EXPECT_TRUE(cmds->empty()) << cut;
        EXPECT_EQ(buffer.size(), cut);
    }
}

TEST(NetGameSteamTest, TwoAndAHalfFramesLeaveTheHalf) {
    NetGameSteam steam;
    const Bytes a = steam.EnCode(Cmd(1, Bytes{1})), b = steam.EnCode(Cmd(2, Bytes{2, 2}));
    const Bytes c = steam.EnCode(Cmd(3, Bytes{3, 3, 3}));
    // Five bytes end inside the six-byte header, so the id length of the third frame cannot be
    // read yet.
    const Bytes half(c.begin(), c.begin() + 5);
    Bytes buffer = Concat({a, b, half});
    const auto cmds = steam.DecodeAll(buffer);
    ASSERT_TRUE(cmds);
    ASSERT_EQ(cmds->size(), 2u);
    EXPECT_EQ((*cmds)[1].ID, 2);
    EXPECT_EQ(buffer, half);
}

TEST(NetGameSteamTest, TakesAtMost2001FramesACall) {
    NetGameSteam steam;
    Bytes buffer;
    for (int i = 0; i < 2500; ++i) {
        const Bytes f = steam.EnCode(Cmd(static_cast<std::int16_t>(i), Bytes{static_cast<std::uint8_t>(i)}));
        buffer.insert(buffer.end(), f.begin(), f.end());
    }
    // One call stops after 2001 frames, ids 0 to 2000, although more whole frames are waiting. The
    // other 2500 - 2001 = 499 stay in order for the next call.
    auto cmds = steam.DecodeAll(buffer);
    ASSERT_TRUE(cmds);
    EXPECT_EQ(cmds->size(), 2001u);
    EXPECT_EQ(cmds->back().ID, 2000);
    cmds = steam.DecodeAll(buffer);
    ASSERT_TRUE(cmds);
    EXPECT_EQ(cmds->size(), 499u);
    EXPECT_EQ(cmds->front().ID, 2001);
    EXPECT_TRUE(buffer.empty());
}

TEST(NetGameSteamTest, IdTexts) {
    struct Case {
        std::string text;
        std::int16_t id;
        bool error;
    };
    const Case cases[] = {
        {"12", 12, false},  {"-32768", -32768, false},
        {" +7 ", 7, false}, {"abc", 0, true},
        {"32768", 0, true}, {"", 0, true},
        {"1 2", 0, true},   {"-", 0, true},
    };
    for (const Case& c : cases) {
        NetGameSteam steam;
        // Built by hand because EnCode takes a number and cannot write a text such as "abc". For
        // "12" the length is 2 + 2 + 1 = 5: id length field, text and one payload byte.
        Bytes frame{0, 0,
                    0, static_cast<std::uint8_t>(2 + c.text.size() + 1),
                    0, static_cast<std::uint8_t>(c.text.size())};
        for (char ch : c.text)
            frame.push_back(static_cast<std::uint8_t>(ch));
        frame.push_back(0x55);
        engine::LogCapture log;
        const auto cmds = steam.DecodeAll(frame);
        ASSERT_TRUE(cmds) << c.text;
        ASSERT_EQ(cmds->size(), 1u) << c.text;
        // An id text that is no 16-bit number costs one error line and reads as 0, but the frame
        // is still delivered with its payload. Spaces around the number and a plus sign are
        // accepted, a space inside is not.
        EXPECT_EQ((*cmds)[0].ID, c.id) << c.text;
        EXPECT_EQ(*(*cmds)[0].Data, Bytes{0x55}) << c.text;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "网路协议号错误"), c.error ? 1u : 0u)
            << c.text;
    }
}

TEST(NetGameSteamTest, MalformedFramesAreRefusedAtTheHeader) {
    engine::ScopedSetting cap("net.maxFrameLength", "1000");
    struct Case {
        const char* name;
        Bytes header;  // the first six bytes are enough to refuse
    };
    // The length must reach 2 + id length, so 4 with an id length of 3 falls one short. Both
    // fields are signed: 0xFFFF reads as -1 and 0xFFFFFFF0 as -16.
    const Case cases[] = {
        {"length 0", {0, 0, 0, 0, 0, 1}},
        {"length below 2 + id length", {0, 0, 0, 4, 0, 3}},
        {"negative id length", {0, 0, 0, 9, 0xFF, 0xFF}},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xF0, 0, 1}},
        {"length above the cap", {0, 0, 0x03, 0xE9, 0, 1}},  // 1001
    };
    for (const Case& c : cases) {
        NetGameSteam steam;
        const Bytes good = steam.EnCode(Cmd(3, Bytes{1}));
        Bytes buffer = Concat({good, c.header});
        engine::LogCapture log;
        EXPECT_FALSE(steam.DecodeAll(buffer)) << c.name;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "网络数据解析错误:"), 1u) << c.name;
        EXPECT_EQ(buffer, Concat({good, c.header})) << c.name;  // the good frame is not taken either
    }
    NetGameSteam steam;
    Bytes atCap{0, 0, 0x03, 0xE8, 0, 1, '1'};  // exactly 1000 waits for its bytes
    const auto cmds = steam.DecodeAll(atCap);
    ASSERT_TRUE(cmds);
    EXPECT_TRUE(cmds->empty());
}

TEST(NetGameSteamTest, RecycleDropsTheData) {
    CmdData cmd = Cmd(4, Bytes{1});
    // Fills the second optional as well, so that the checks below show both being cleared while
    // the id stays.
    cmd.OriginalData.emplace(std::vector<char16_t>{u'a'});
    cmd.Recycle();
    EXPECT_FALSE(cmd.Data);
    EXPECT_FALSE(cmd.OriginalData);
    EXPECT_EQ(cmd.ID, 4);
}

}  // namespace
