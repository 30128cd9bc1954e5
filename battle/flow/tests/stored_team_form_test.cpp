#include "battle/flow/stored_team_form.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/flow/fight_team.h"
#include "foundation/patch/patch_hook.h"
#include "util/game_utility.h"
#include "util/game_utility_content.h"

namespace {

// The answer of the parsed tree: the question the walk answers without building one.
bool TreeAnswer(std::string_view text) {
    const auto tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded() || !tree.is_object()) return false;
    const auto it = tree.find("target");
    return it != tree.end() && it->is_array();
}

struct FormCase {
    const char* text;
    bool stored;
};

// Each case is answered as the parsed tree answers it, and as written here.
TEST(StoredTeamFormTest, AnswersWhatTheParsedTreeAnswers) {
    const FormCase cases[] = {
        {R"({"target":[]})", true},
        {R"({"target":[{"id":1,"status":2},{"id":2}]})", true},
        {R"(  {"a":1, "target" : [1,[2],{"target":3}], "b":{"c":[]}}  )", true},
        {R"({"\u0074arget":[]})", true},
        {R"({"target":1,"target":[]})", true},
        {R"({"target":[],"target":1})", false},
        {R"({"target":[],"target":{}})", false},
        {R"({"target":{}})", false},
        {R"({"target":"[]"})", false},
        {R"({"target":null})", false},
        {R"({"target":5})", false},
        {R"({"Target":[]})", false},
        {R"({"targets":[]})", false},
        {R"({"a":{"target":[]}})", false},
        {R"({"a":[{"target":[]}]})", false},
        {R"([{"target":[]}])", false},
        {R"("target")", false},
        {R"({})", false},
        {"", false},
        {"not json", false},
        {R"({"target":[]} x)", false},
        {R"({"target":[]}{})", false},
        {R"({"target":[1e999]})", false},
        {R"({"target":[] /* note */})", false},
        {R"({"target":[1,]})", false},
        {R"({"target":["\xff"]})", false},
        {R"({"target":[],})", false},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsStoredTeamForm(c.text), c.stored);
        EXPECT_EQ(IsStoredTeamForm(c.text), TreeAnswer(c.text));
    }
}

// A text cut anywhere is no longer one document: only the whole one is the stored form.
TEST(StoredTeamFormTest, EveryCutOfAStoredTextIsAnsweredAsTheTreeAnswersIt) {
    const std::string whole = R"({"x":{"target":[]},"target":[{"id":1,"n":[2,3]},{"id":-4.5e1}]})";
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        const std::string_view cut(whole.data(), n);
        SCOPED_TRACE(std::string(cut));
        EXPECT_EQ(IsStoredTeamForm(cut), TreeAnswer(cut));
        EXPECT_EQ(IsStoredTeamForm(cut), n == whole.size());
    }
}

using Slots = std::vector<FightTeam::SlotData>;

// The load as two parses: the form checked on one tree, the slots read by ListFromJson.
std::optional<Slots> TwoParses(std::string_view text) {
    if (!TreeAnswer(text)) return std::nullopt;
    try {
        return GameUtility::ListFromJson<FightTeam::SlotData>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const char* const kLoadCases[] = {
    R"({"target":[]})",
    R"({"target":[{"id":1,"status":2,"_soldierId":101},{"id":2,"soldierDegree":-3}]})",
    R"({"target":[{"id":7}],"target":[{"id":8}]})",
    R"({"target":[{"id":7}],"target":null})",
    R"({"target":null})",
    R"({"target":{}})",
    R"({"target":5})",
    R"({})",
    R"([{"id":1}])",
    R"({"target":[{"id":"x"}]})",
    R"({"target":[5]})",
    R"({"target":[{"id":1}]} trailing)",
    R"({"target":[{"id":1e999}]})",
    "not json",
    "",
};

// Unpatched, the load reads the slots from the tree it checks the form on: every text gives what
// the two parses gave.
TEST(StoredTeamFormTest, TheLoadGivesWhatTheTwoParsesGave) {
    for (const char* text : kLoadCases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FightTeam::ParseStoredTeam(text), TwoParses(text));
    }
}

// A patched ListFromJson is asked about every text in the stored form, and its tree gives the
// slots; it is never asked about another text.
TEST(StoredTeamFormTest, APatchedListFromJsonIsAskedAboutEveryStoredText) {
    auto* slot = Rw::Patch::Registry::Instance().Find("GameUtility", "ListFromJson");
    ASSERT_NE(slot, nullptr);
    std::vector<std::string> asked;
    slot->Set<nlohmann::ordered_json(GameUtility*, std::string_view)>(
        [&asked](GameUtility*, std::string_view text) {
            asked.emplace_back(text);
            return nlohmann::ordered_json::parse(R"({"target":[{"id":42}]})");
        });
    std::vector<std::string> stored;
    for (const char* text : kLoadCases) {
        SCOPED_TRACE(text);
        const auto slots = FightTeam::ParseStoredTeam(text);
        if (!TreeAnswer(text)) {
            EXPECT_FALSE(slots.has_value());
            continue;
        }
        stored.emplace_back(text);
        ASSERT_TRUE(slots.has_value());
        ASSERT_EQ(slots->size(), 1u);
        EXPECT_EQ((*slots)[0].id, 42);
    }
    slot->Clear();
    EXPECT_EQ(asked, stored);
}

}  // namespace
