// Splitting config cells on the nine separators, and joining integer arrays back.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/patch/patch_hook.h"
#include "util/pair.h"
#include "util/splite_extend.h"

namespace {

using Parts = std::vector<std::string_view>;

// Parts are views into the caller's text: a temporary string must not be accepted.
static_assert(std::is_convertible_v<const std::string&, SpliteExtend::Text>);
// Views and plain pointers convert implicitly, as the splitting tests below call the operations
// with std::string variables and one null pointer.
static_assert(std::is_convertible_v<std::string_view, SpliteExtend::Text>);
static_assert(std::is_convertible_v<const char*, SpliteExtend::Text>);
// A std::string about to die is rejected at compile time: its characters would be freed at the end
// of the full expression while the returned parts still pointed at them.
static_assert(!std::is_convertible_v<std::string, SpliteExtend::Text>);
// A const temporary needs its own check, since it would otherwise bind to the constructor that
// takes const std::string&.
static_assert(!std::is_convertible_v<const std::string&&, SpliteExtend::Text>);

// One row for each splitting operation: the character it must split on and a pointer to the static
// function. The name only labels failure messages.
struct Separator {
    const char* name;
    char symbol;
    SpliteExtend::Parts (*split)(SpliteExtend::Text);
};

// The function names do not always tell the character: SpliteSemicolon splits on ':' while ';'
// belongs to CityBuildAnd, so go by the symbol column.
const Separator kSeparators[] = {
    {"SpliteVerticalLine", '|', &SpliteExtend::SpliteVerticalLine},
    {"SpliteAt", '@', &SpliteExtend::SpliteAt},
    {"SpliteAnd", '&', &SpliteExtend::SpliteAnd},
    {"SpliteDollar", '$', &SpliteExtend::SpliteDollar},
    {"SpliteHash", '#', &SpliteExtend::SpliteHash},
    {"SpliteSemicolon", ':', &SpliteExtend::SpliteSemicolon},
    {"SpliteComma", ',', &SpliteExtend::SpliteComma},
    {"CityBuildAnd", ';', &SpliteExtend::CityBuildAnd},
    {"CityBuildLine", '-', &SpliteExtend::CityBuildLine},
};

// Texts written with '|' standing for the separator under test (the parts hold none).
struct SplitCase {
    const char* text;
    // The expected views point into string literals, which live as long as the program, so the
    // table can be kept as a constant.
    Parts expected;
};

// Empty parts vanish wherever they stand: "a||b|" has one between the bars and one at the end, and
// only "a" and "b" remain.
const SplitCase kSplitCases[] = {
    {"a||b|", {"a", "b"}},
    {"|", {}},
    {"", {}},
    {"|||", {}},
    {"abc", {"abc"}},
    {"|a", {"a"}},
    {" a | | b ", {" a ", " ", " b "}},  // nothing trimmed, spaces-only parts kept
    {"1001|5", {"1001", "5"}},
    {"7|", {"7"}},
};

// Gives a copy with each '|' replaced, so one table serves all nine operations: "a||b|" with '@'
// becomes "a@@b@".
std::string WithSymbol(const char* text, char symbol) {
    std::string out(text);
    for (char& c : out)
        if (c == '|') c = symbol;
    return out;
}

TEST(SpliteExtend, EverySeparatorDropsEmptyParts) {
    for (const Separator& sep : kSeparators) {
        for (const SplitCase& c : kSplitCases) {
            // Must be a named variable: the operations refuse temporaries, and the parts compared
            // below are views into it.
            const std::string text = WithSymbol(c.text, sep.symbol);
            const Parts& expected = c.expected;
            EXPECT_EQ(sep.split(text), expected) << sep.name << " of \"" << text << "\"";

            Parts visited;
            // VisitParts gets the separator as an argument and must hand over the same parts in
            // the same order as the operation that returns a list.
            SpliteExtend::VisitParts(text, sep.symbol,
                                     [&](std::string_view part) { visited.push_back(part); });
            EXPECT_EQ(visited, expected) << "VisitParts '" << sep.symbol << "' of \"" << text << "\"";
        }
    }
}

TEST(SpliteExtend, EachOperationSplitsOnlyOnItsOwnCharacter) {
    const std::string text = "1:2;3";
    EXPECT_EQ(SpliteExtend::SpliteSemicolon(text), (Parts{"1", "2;3"}));
    EXPECT_EQ(SpliteExtend::CityBuildAnd(text), (Parts{"1:2", "3"}));
    const std::string all = "|@&$#:,;-";
    for (const Separator& sep : kSeparators) {
        // The text is "x|@&$#:,;-y", holding each separator once. Splitting on '#' must give
        // "x|@&$" and ":,;-y", with the other eight characters left inside the parts.
        const std::string mixed = "x" + all + "y";
        const auto parts = sep.split(mixed);
        // Stops the test on a wrong count, because parts[0] is read next.
        ASSERT_EQ(parts.size(), 2u) << sep.name;
        EXPECT_EQ(parts[0].find(sep.symbol), std::string_view::npos) << sep.name;
    }
}

TEST(SpliteExtend, PartsAreViewsIntoTheText) {
    const std::string text = "10&20";
    const auto parts = SpliteExtend::SpliteAnd(text);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].data(), text.data());
    // "10&" takes three characters, so the second part starts at offset 3 of the same buffer.
    EXPECT_EQ(parts[1].data(), text.data() + 3);
    // A null pointer counts as an empty text and gives no parts. The cast gives the null the const
    // char* type that Text converts from.
    EXPECT_TRUE(SpliteExtend::SpliteAnd(static_cast<const char*>(nullptr)).empty());
}

TEST(SpliteExtend, ToStringJoinsWithSeparatorsBetweenNeighbours) {
    EXPECT_EQ(SpliteExtend::ToString(std::vector<int32_t>{1, -2, 3}, ','), "1,-2,3");
    EXPECT_EQ(SpliteExtend::ToString(std::vector<int32_t>{}, ','), "");
    // INT32_MIN has no positive counterpart in 32 bits, so a join that negated the number before
    // printing it would fail here.
    EXPECT_EQ(SpliteExtend::ToString(std::vector<int32_t>{INT32_MIN}, ','), "-2147483648");

    const std::vector<std::vector<int32_t>> two = {{1, 2}, {3}};
    EXPECT_EQ(SpliteExtend::ToString(two, '|', ','), "1,2|3");
    EXPECT_EQ(SpliteExtend::ToString(std::vector<std::vector<int32_t>>{}, '|', ','), "");
    const std::vector<std::vector<int32_t>> withEmpty = {{1}, {}, {2}};
    // An empty inner array still gets its separators. Splitting "1||2" again would give only "1"
    // and "2", so the empty array does not survive a round trip.
    EXPECT_EQ(SpliteExtend::ToString(withEmpty, '|', ','), "1||2");

    const std::vector<std::vector<std::vector<int32_t>>> three = {{{1, 2}, {3}}, {{4}}};
    // The separators go from the outermost level inwards: {1,2} and {3} become "1,2;3", and '|'
    // then sets off "4".
    EXPECT_EQ(SpliteExtend::ToString(three, '|', ';', ','), "1,2;3|4");
}

// Scripts patch these by class and operation name; the ToString overloads by number.
TEST(SpliteExtend, OperationsArePatchableByName) {
    auto& registry = Rw::Patch::Registry::Instance();
    Rw::Patch::SlotBase* split = registry.Find("SpliteExtend", "SpliteAnd");
    ASSERT_NE(split, nullptr);
    // The registry is shared by the whole process, so the slot is cleared on every way out of the
    // test; a patch left behind would change SpliteAnd for the tests that follow.
    struct Unpatch {
        Rw::Patch::SlotBase* slot;
        ~Unpatch() { slot->Clear(); }
    } unpatch{split};
    // The replacement returns the whole text as a single part, a result the real operation cannot
    // give for "1&2". Its signature starts with a class pointer although the operation is static.
    split->Set<SpliteExtend::Parts(SpliteExtend*, SpliteExtend::Text)>(
        [](SpliteExtend*, SpliteExtend::Text text) { return SpliteExtend::Parts{text.View()}; });
    const std::string text = "1&2";
    // The unsplit text shows that an ordinary call goes through the slot; after Clear the same
    // call splits again.
    EXPECT_EQ(SpliteExtend::SpliteAnd(text), (Parts{"1&2"}));
    split->Clear();
    EXPECT_EQ(SpliteExtend::SpliteAnd(text), (Parts{"1", "2"}));

    // The three overloads share one name and are told apart by the numbers 0 to 2.
    for (int overload : {0, 1, 2})
        EXPECT_NE(registry.Find("SpliteExtend", "ToString", overload), nullptr);
    EXPECT_NE(registry.Find("Pair", "Parse"), nullptr);
    EXPECT_NE(registry.Find("KeyAndValue", "Parse"), nullptr);
}

}  // namespace
