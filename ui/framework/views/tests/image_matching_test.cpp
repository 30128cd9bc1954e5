// Sticker suggestion: the length bounds in UTF-16 units, exact phrases, the subsequence score and
// its ties, the random pick, and the sticker rows left as loaded.
#include "ui/framework/views/image_matching.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/chatImgDate.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "script/lua/lua_env.h"
#include "ui/framework/views/view_scripts.h"

namespace {

using Ids = std::vector<std::string>;

// Starts and ends each test without built phrases, because the matcher keeps them in static state
// that would otherwise carry over from one test to the next.
class ImageMatchingTest : public ::testing::Test {
protected:
    ImageMatchingTest() {
        ImageMatching::ResetConf();
        engine::Random::InitState(7);
    }
    ~ImageMatchingTest() override {
        ImageMatching::ResetConf();
        // The table is reached through a singleton, so rows bound by one test would still be there
        // for the next.
        DataManager::Instance().chatImgs = nullptr;
    }

    // Binds the sticker table's rows (phrase, ids), in order.
    void Rows(const std::vector<std::pair<std::string, Ids>>& rows) {
        auto list = std::make_shared<DataIndex::RowList<::chatImgDate>>();
        // Row ids count up from 1 in the order given. Phrases may repeat, which the test of
        // replaced rows relies on.
        int id = 1;
        for (const auto& [key, ids] : rows) {
            auto row = std::make_unique<::chatImgDate>();
            row->Id = id++;
            row->Key = key;
            row->Des = ids;
            list->push_back(std::move(row));
        }
        DataManager::Instance().chatImgs = list;
        // Must follow the new binding: phrases are built once and kept, so without the reset a
        // second call to Rows in one test would still be answered from the first one's phrases.
        ImageMatching::ResetConf();
    }
};

TEST(LongestCommonSubsequenceTest, CountsUtf16UnitsCaseSensitively) {
    const LongestCommonSubsequence lcs;
    // Common units need not be neighbours but must keep their order: "abcd" and "acbd" share
    // three, such as a, b, d, since b and c are swapped. "你好世界" and "你们好" share 你 and 好, which
    // makes two.
    const struct {
        std::string a, b;
        int want;
    } cases[] = {
        {"", "abc", 0},
        {"abc", "", 0},
        {"abcd", "abxy", 2},
        {"abcd", "acbd", 3},
        {"ABC", "abc", 0},
        {"你好世界", "你们好", 2},
        // Two characters beyond U+FFFF share their high surrogate: one common unit.
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", 1},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lcs.length(std::string_view(c.a), std::string_view(c.b)), c.want) << c.a << " / " << c.b;
}

// Each text looked up is itself a phrase in the table, so an empty answer can only come from the
// length bounds and not from a missing phrase.
TEST_F(ImageMatchingTest, OnlyTextsOfTwoToSevenUnitsAreLookedUp) {
    Rows({{"a", {"1"}},
          {"abcdefgh", {"8"}},
          {"abcdefg", {"7"}},
          {"\xF0\x9F\x98\x80", {"smile"}},
          {"你好", {"hi"}}});
    EXPECT_TRUE(ImageMatching::GetImgIds("a", 5).empty()) << "one character, even a phrase";
    EXPECT_TRUE(ImageMatching::GetImgIds("abcdefgh", 5).empty()) << "eight characters, even a phrase";
    // Seven units is the longest text still looked up.
    EXPECT_EQ(ImageMatching::GetImgIds("abcdefg", 5), Ids{"7"});
    EXPECT_EQ(ImageMatching::GetImgIds("\xF0\x9F\x98\x80", 5), Ids{"smile"}) << "one emoji is two units";
    EXPECT_EQ(ImageMatching::GetImgIds("你好", 5), Ids{"hi"});
}

TEST_F(ImageMatchingTest, TheLongestSubsequenceWinsThenTheShorterPhraseThenTheEarlierOne) {
    // Both phrases share "ab" with the text "abcd", so the common length ties at 2 and the shorter
    // phrase wins although it is listed second.
    Rows({{"abxy", {"abxy"}}, {"ab", {"ab"}}});
    EXPECT_EQ(ImageMatching::GetImgIds("abcd", 5), Ids{"ab"}) << "L 2: f 0.5 beats 0.25";
    // "abc" shares three units and wins, although it is listed last and is longer than "ab".
    Rows({{"abxy", {"abxy"}}, {"ab", {"ab"}}, {"abc", {"abc"}}});
    EXPECT_EQ(ImageMatching::GetImgIds("abcd", 5), Ids{"abc"}) << "L 3 beats both";
    // Both share "ab" and both are four units long, so only the order of the rows is left to
    // decide.
    Rows({{"abxy", {"first"}}, {"abzw", {"second"}}});
    EXPECT_EQ(ImageMatching::GetImgIds("abcd", 5), Ids{"first"}) << "a full tie keeps the earlier";
    // Each phrase has a single unit in common with "abcd", and one common unit does not count as a
    // match.
    Rows({{"axyz", {"one"}}, {"bxyz", {"other"}}});
    EXPECT_TRUE(ImageMatching::GetImgIds("abcd", 5).empty()) << "a best subsequence of 1";
    Rows({});
    EXPECT_TRUE(ImageMatching::GetImgIds("abcd", 5).empty()) << "no phrases";
}

TEST_F(ImageMatchingTest, ALaterRowReplacesTheListKeepingThePlaceAndTheRowsStayAsLoaded) {
    // The first and third rows have the same phrase, so three rows become two entries: "abxy"
    // keeps its first place but takes the ids of the third row.
    Rows({{"abxy", {"old"}}, {"abzw", {"second"}}, {"abxy", {"new"}}});
    // A second owner of the list: it allows the check that the same list is still bound, and keeps
    // the rows alive when the table is set to null below.
    const auto rows = DataManager::Instance().chatImgs;
    EXPECT_EQ(ImageMatching::GetImgIds("abcd", 5), Ids{"new"}) << "replaced, still first in a tie";
    const ImageMatching::Conf* conf = ImageMatching::conf();
    ASSERT_NE(conf, nullptr);
    ASSERT_EQ(conf->size(), 2u);
    EXPECT_EQ(conf->begin()->first, "abxy");
    ASSERT_NE(DataManager::Instance().chatImgs, nullptr) << "the table's list is left as loaded";
    EXPECT_EQ(DataManager::Instance().chatImgs, rows);
    EXPECT_EQ(DataManager::Instance().chatImgs->size(), 3u);
    // The replaced ids were swapped in the matcher's own phrases only; the first row still holds
    // what was loaded.
    EXPECT_EQ((*rows)[0]->Des, Ids{"old"});
    // Built once: a new list is not read again.
    DataManager::Instance().chatImgs = nullptr;
    // The table is null by now, so this answer can only come from the phrases built earlier.
    EXPECT_EQ(ImageMatching::GetImgIds("abxy", 5), Ids{"new"});
}

TEST_F(ImageMatchingTest, BeforeTheTableIsBoundNothingIsFoundAndTheNextCallBuilds) {
    DataManager::Instance().chatImgs = nullptr;
    EXPECT_TRUE(ImageMatching::GetImgIds("ab", 5).empty());
    // Null and not merely empty: a lookup without a table leaves nothing built, which is what lets
    // a later call try again.
    EXPECT_EQ(ImageMatching::conf(), nullptr);
    auto list = std::make_shared<DataIndex::RowList<::chatImgDate>>();
    list->push_back(std::make_unique<::chatImgDate>());
    list->back()->Key = "ab";
    list->back()->Des = {"x"};
    DataManager::Instance().chatImgs = list;
    // No reset stands between the failed lookup and this one, so binding the table is enough.
    EXPECT_EQ(ImageMatching::GetImgIds("ab", 5), Ids{"x"});
}

TEST_F(ImageMatchingTest, APartialPickIsDistinctAndRandomAWholeOneKeepsTheOrder) {
    const Ids five{"s1", "s2", "s3", "s4", "s5"};
    // Asking for as many ids as there are, or more, gives the whole list in its own order; zero or
    // a negative count gives nothing.
    EXPECT_EQ(ImageMatching::RandeImgIds(five, 6), five);
    EXPECT_EQ(ImageMatching::RandeImgIds(five, 5), five);
    EXPECT_TRUE(ImageMatching::RandeImgIds(five, 0).empty());
    EXPECT_TRUE(ImageMatching::RandeImgIds(five, -1).empty());
    // Holds whole picks with their order. Three out of five can come in 60 orders (5 x 4 x 3), so
    // twenty equal picks would point to a fixed choice.
    std::set<Ids> orders;
    for (int run = 0; run < 20; ++run) {
        const Ids picked = ImageMatching::RandeImgIds(five, 3);
        ASSERT_EQ(picked.size(), 3u);
        // A set drops repeats, so a size of 3 means that no id was picked twice.
        EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), 3u) << "distinct";
        for (const std::string& id : picked)
            EXPECT_NE(std::find(five.begin(), five.end(), id), five.end());
        orders.insert(picked);
    }
    EXPECT_GT(orders.size(), 1u) << "drawn, not fixed";
    // The same seed draws the same ids.
    engine::UiRandom::InitState(11);
    const Ids a = ImageMatching::RandeImgIds(five, 3);
    // Seeded again because the first pick moved the generator on; without this the second pick
    // would continue the sequence and could differ.
    engine::UiRandom::InitState(11);
    EXPECT_EQ(ImageMatching::RandeImgIds(five, 3), a);
}

TEST_F(ImageMatchingTest, AnIndexIsDrawnOnlyAmongTheFreeOnes) {
    // With 0, 1 and 3 taken out of four, only 2 is free, so the result is certain although it is
    // drawn. The repeats catch a draw that only sometimes avoids the taken ones.
    for (int run = 0; run < 20; ++run)
        EXPECT_EQ(ImageMatching::GetRaneIndex({0, 1, 3}, 4), 2);
    // Set up before the calls that find no free index, so that their message is caught.
    engine::LogCapture log;
    EXPECT_EQ(ImageMatching::GetRaneIndex({0, 1}, 2), -1) << "none left: no endless draw";
    EXPECT_EQ(ImageMatching::GetRaneIndex({}, 0), -1);
    EXPECT_TRUE(log.Contains("no index of 2 is left"));
}

TEST_F(ImageMatchingTest, TheScriptsReachTheMatcherAndTheSubsequence) {
    Rows({{"ab", {"s1", "s2"}}});
    lua::LuaEnv env;
    UIViews::BindScripts(env.Binder());
    // "abc" shares two units with the phrase "ab", and five ids are asked for where two exist, so
    // both come back in table order. The returned list is indexed from 0 in the script.
    env.DoString(R"(
        local ids = CS.ImageMatching.GetImgIds('abc', 5)
        assert(#ids == 2 and ids[0] == 's1' and ids[1] == 's2', 'ids')
        assert(CS.ImageMatching.MaxFindLenth == 7 and CS.ImageMatching.LimitFindLength == 1)
        assert(CS.LongestCommonSubsequence():length('abcd', 'acbd') == 3)
        assert(#CS.ImageMatching.GetImgIds('a', 5) == 0)
    )",
                 "stickers");
}

}  // namespace
