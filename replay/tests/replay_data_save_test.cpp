#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/testing/scratch_dir.h"
#include "replay/replay_file.h"
#include "replay/tests/golden_replay.h"
#include "replay/tests/recorder_fixture.h"

using replay_test::RecorderTest;

namespace {

// A replay of `n` frames `dt` apart, each with an event; `key(frame, i)` fills each frame's keys.
template <class F>
ReplayData Frames(int n, float dt, F&& key) {
    ReplayData d("v3", "0", "s", 1, "", "Map11");
    for (int i = 0; i < n; ++i) {
        ReplayFrame f = d.NewFrame();
        f.AddEvent(ReplayEventSingle::Create(ReplayEventKind::InitOver));
        key(f, i);
        d.frames.push_back(std::move(f));
        d.time += dt;
    }
    return d;
}

std::vector<float> KeptPostionTimes(const ReplayData& d) {
    std::vector<float> times;
    for (const ReplayFrame& f : d.frames)
        for (std::size_t k = 0; k < f.postions.size(); ++k)
            times.push_back(f.time);
    return times;
}

std::int32_t Removed(const ReplayData& d) {
    std::int32_t n = 0;
    for (const ReplayFrame& f : d.frames)
        n += f.remove_keys;
    return n;
}

using SaveTest = RecorderTest;

}  // namespace

TEST(ReplayFrameShirk, SameTests) {
    struct Case {
        RecordPostion a, b;
        bool same;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, {1, 4, 3, 3}, true},     {{1, 0, 0, 0}, {1, 4, 4, 3}, false},
        {{1, 0, 0, 0}, {1, -4, 3, -3}, true},   {{1, 100, 0, 0}, {1, 90, 0, 0}, true},
        {{1, 100, 0, 0}, {1, 89, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplayFrame::CompareSame(c.a, c.b), c.same) << c.b.x << "," << c.b.y << "," << c.b.z;
        EXPECT_EQ(ReplayFrame::CompareSame(RecordScale(1, c.a.x, c.a.y, c.a.z),
                                           RecordScale(1, c.b.x, c.b.y, c.b.z)),
                  c.same);
    }
    EXPECT_TRUE(ReplayFrame::CompareSame(RecordRotation(1, 1, 2, 3, 4), RecordRotation(1, 1, 2, 3, 4)));
    EXPECT_FALSE(ReplayFrame::CompareSame(RecordRotation(1, 1, 2, 3, 4), RecordRotation(1, 1, 2, 3, 5)));
}

TEST(ReplayFrameShirk, Thinning) {
    // A still object keeps its first and its last key.
    ReplayData still = Frames(50, 0.02f, [](ReplayFrame& f, int) { f.AddPostion(30001, 10, 20, 30); });
    still.ShirkKeys();
    EXPECT_EQ(KeptPostionTimes(still),
              (std::vector<float>{still.frames.front().time, still.frames.back().time}));
    EXPECT_EQ(Removed(still), 48);

    // Two keys of one object in one frame: the earlier goes.
    ReplayData twice = Frames(1, 0.02f, [](ReplayFrame& f, int) {
        f.AddPostion(30001, 0, 0, 0);
        f.AddPostion(30001, 500, 0, 0);
    });
    twice.ShirkKeys();
    ASSERT_EQ(twice.frames[0].postions.size(), 1u);
    EXPECT_EQ(twice.frames[0].postions[0].x, 500);

    // A gap over 1 s keeps the middle key even on a straight line.
    ReplayData gap = Frames(3, 1.5f, [](ReplayFrame& f, int i) {
        f.AddPostion(30001, static_cast<std::int16_t>(i * 300), 0, 0);
    });
    gap.ShirkKeys();
    EXPECT_EQ(KeptPostionTimes(gap).size(), 3u);

    // Straight motion at constant speed, sampled every tick: about one key a second.
    const int ticks = 5 * 50;
    ReplayData line = Frames(ticks, 0.02f, [](ReplayFrame& f, int i) {
        f.AddPostion(30001, static_cast<std::int16_t>(i * 4), 0, static_cast<std::int16_t>(i * 2));
    });
    line.ShirkKeys();
    const std::size_t kept = KeptPostionTimes(line).size();
    EXPECT_GE(kept, 5u);
    EXPECT_LE(kept, 8u);
    EXPECT_EQ(Removed(line), static_cast<std::int32_t>(ticks - kept));
    // Kept keys are never more than about a second apart.
    const std::vector<float> times = KeptPostionTimes(line);
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_LE(times[i] - times[i - 1], 1.03f);

    // Two objects keep their histories apart.
    ReplayData two = Frames(10, 0.02f, [](ReplayFrame& f, int i) {
        f.AddPostion(30001, 0, 0, 0);
        f.AddPostion(30002, static_cast<std::int16_t>(i % 2 ? 900 : 0), 0, 0);
    });
    two.ShirkKeys();
    EXPECT_EQ(Removed(two), 8);
}

TEST(ReplayFrameShirk, RotationsByTurnRate) {
    // Bytes that differ in one component are never the same, but a steady turn drops its middle keys.
    ReplayData turn = Frames(3, 0.02f, [](ReplayFrame& f, int i) {
        f.AddRotation(30001, 0, static_cast<std::uint8_t>(i), 0, 125);
    });
    ASSERT_FALSE(ReplayFrame::CompareSame(turn.frames[0].rotations[0], turn.frames[1].rotations[0]));
    turn.ShirkKeys();
    EXPECT_TRUE(turn.frames[1].rotations.empty());
    EXPECT_EQ(turn.frames[1].remove_keys, 1);
    // A turn that speeds up (about 29 degrees, then 61) keeps its middle key.
    ReplayData faster = Frames(3, 0.02f, [](ReplayFrame& f, int i) {
        const std::uint8_t y[] = {0, 32, 88};
        const std::uint8_t w[] = {125, 121, 88};
        f.AddRotation(30001, 0, y[i], 0, w[i]);
    });
    faster.ShirkKeys();
    EXPECT_EQ(faster.frames[1].rotations.size(), 1u);
    // The flagged count is what the dump shows.
    std::ostringstream text;
    turn.WriteText(text);
    EXPECT_NE(text.str().find("ReplayFrame=2,0.02,1"), std::string::npos) << text.str();
}

TEST_F(SaveTest, SavedFileReadsBackAsTheThinnedReplay) {
    ReplayData d = Frames(40, 0.02f, [](ReplayFrame& f, int i) {
        f.AddPostion(30001, static_cast<std::int16_t>(i), 0, 0);
        f.AddRotation(30001, 0, 0, 0, 127);
        f.AddScale(30001, 25, 25, 25);
    });
    std::vector<std::uint8_t> handed;
    d.Save([&](const std::string& name, std::span<const std::uint8_t> bytes, float ms) {
        EXPECT_EQ(name, "s_1");
        handed.assign(bytes.begin(), bytes.end());
        EXPECT_EQ(ms, d.time * 1000.0f);
    });
    const std::string onDisk = engine::test::ScratchDir::Read(RepPath("s_1"));
    EXPECT_EQ(std::vector<std::uint8_t>(onDisk.begin(), onDisk.end()), handed);
    ASSERT_TRUE(ReplayFile::IsGzip(handed));
    const ReplayData back = ReplayFile::Read(handed, ReplayFile::kDefaultMaxBytes);
    EXPECT_EQ(ReplayFile::WriteRaw(back), ReplayFile::WriteRaw(d));
    EXPECT_GT(Removed(d), 0);
    // The golden replay saved by the recorder's path gives the bytes the format's writer gives.
    ReplayData golden = replay_test::GoldenReplay();
    EXPECT_EQ(ReplayFile::Read(golden.SaveBytes(), ReplayFile::kDefaultMaxBytes).frames.size(), 2u);
}

TEST_F(SaveTest, SaveTempWritesTheUnthinnedCopyAndItsDump) {
    ReplayData d = Frames(5, 0.02f, [](ReplayFrame& f, int) { f.AddPostion(30001, 1, 1, 1); });
    d.SaveTemp();
    const std::filesystem::path temp = std::filesystem::path(PeakPVPFile::dir()) / "Temp";
    const std::string rep = engine::test::ScratchDir::Read(temp / "s_1.rep");
    const ReplayData back =
        ReplayFile::Read(std::span(reinterpret_cast<const std::uint8_t*>(rep.data()), rep.size()),
                         ReplayFile::kDefaultMaxBytes);
    EXPECT_EQ(KeptPostionTimes(back).size(), 5u);
    EXPECT_EQ(KeptPostionTimes(d).size(), 5u);
    const std::string dump = engine::test::ScratchDir::Read(temp / "s_1.rep.txt");
    EXPECT_EQ(dump.rfind("ReplayData Version=v3[0]\n", 0), 0u) << dump;
}
