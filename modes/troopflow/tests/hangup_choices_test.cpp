// The idle battle's chapter rows by stage, its pictures (a path that leaves the folder refused)
// and the ids drawn for spawns.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "modes/troopflow/hangup_choices.h"
#include "platform/base/random.h"

namespace {

TEST(HangUpChoicesTest, StagesPastTheLastChapterRowReuseTheRowsCyclically) {
    struct Case {
        std::int32_t curGuan, row;
    };
    // Stages up to 320 read row stage + 1000, so 320 gives 1320, though the cyclic formula would
    // already give 1120 there. From 321 on the row is (stage - 120) % 200 + 1120: 321 leaves 1,
    // hence 1121, and 520 leaves 0, hence 1120. The largest int32 checks that nothing overflows on
    // the way to 1247.
    for (const Case c : {Case{1, 1001}, Case{320, 1320}, Case{321, 1121}, Case{520, 1120}, Case{519, 1319},
                         Case{2147483647, (2147483647 - 120) % 200 + 1120}}) {
        SCOPED_TRACE(c.curGuan);
        EXPECT_EQ(HangUpChoices::ChapterRowId(c.curGuan), c.row);
    }
}

TEST(HangUpChoicesTest, PicturesDefaultWhenEmptyAndStayInTheirFolder) {
    EXPECT_EQ(HangUpChoices::PictureName(""), "bg_hangUp_2");
    EXPECT_EQ(HangUpChoices::PictureName("chapter_3"), "chapter_3");
    EXPECT_EQ(HangUpChoices::PicturePath("chapter_3"), "Assets/Art/Texture/HangUp/chapter_3.jpg");
    // A refused name gives nullopt and not the default picture, so a caller can tell a bad name
    // from an empty one.
    for (const char* bad : {"../secret", "a/../../b", "/etc/passwd", "\\share\\x", "C:/x", ".."}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(HangUpChoices::PictureName(bad), std::nullopt);
    }
}

TEST(HangUpChoicesTest, TheLastIdOfAnArrayIsNeverDrawn) {
    // The fixed seed makes the draws repeatable; 200 of them are enough for both 0 and 1 to turn
    // up.
    engine::Random::InitState(7);
    std::set<std::size_t> three, one;
    for (int i = 0; i < 200; ++i) {
        three.insert(HangUpChoices::PickIndex(3));
        one.insert(HangUpChoices::PickIndex(1));
    }
    EXPECT_EQ(three, (std::set<std::size_t>{0, 1})) << "enemy index 0 or 1 of three";
    EXPECT_EQ(one, (std::set<std::size_t>{0})) << "a one-element array gives 0";
    EXPECT_EQ(HangUpChoices::PickId({}), 0);
    EXPECT_EQ(HangUpChoices::PickId({131}), 131);
}

}  // namespace
