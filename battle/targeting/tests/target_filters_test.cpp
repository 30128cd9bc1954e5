// Target filters and centres from their texts and records, and the parse caches.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/targeting/target_filters.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "config/generated/records/TDSkillCenter.h"
#include "config/generated/records/TDSkillFindTagetRange.h"
#include "config/generated/records/TDSkillForm.h"
#include "foundation/patch/patch_hook.h"

namespace {

using Kind = GlobalData::SoldierKind;

// Fixture for the parsers and their caches. Several tests put handlers into the global patch
// registry that capture locals by reference. Clearing all slots here keeps a later test from
// running a handler whose variables are gone.
class TargetFiltersTest : public targeting_test::TargetingFixture {
protected:
    ~TargetFiltersTest() override { Rw::Patch::Registry::Instance().ClearAll(); }
};

// Copies a tag array of any length into a vector, so that arrays of 21, 3 and 9 tags can each be
// compared with an expected list written in the test.
template <std::size_t N>
std::vector<bool> Tags(const std::array<bool, N>& tags) {
    return std::vector<bool>(tags.begin(), tags.end());
}

TEST_F(TargetFiltersTest, DefaultTextsGiveTheDefaultFilterAllowingAllButTheIgnoredTypes) {
    // Has to be set before the texts are parsed, as the type tags are worked out from the flow's
    // ignored types during the parse. Two types are ignored, so a parser that skipped only one
    // would be noticed.
    flow->ignored = std::vector<bool>(21, false);
    flow->ignored[10] = true;  // team-skill avatars
    flow->ignored[20] = true;
    for (const char* text : {"-1", "0", ""}) {
        const FindTargetRangeType f = FindTargetRangeType::Parse(std::string_view(text));
        EXPECT_EQ(f.mSkillTargetCampType, SkillTargetCampType::Both) << text;
        EXPECT_EQ(f.mSkillTargetTypes, std::vector<SkillTargetType>{SkillTargetType::Both}) << text;
        EXPECT_EQ(f.mSkillTargetAttackType, SkillTargetAttackType::Both) << text;
        EXPECT_EQ(f.mTargetSoldierKind, std::vector<Kind>{Kind::None}) << text;
        // The id is the hash code of the text as written, so the three default texts keep their
        // own ids although every other field checked here agrees.
        EXPECT_EQ(f.mSourceDataStringId, FindTargetRangeType::GetHashCode(text)) << text;
        for (std::size_t t = 0; t < f.mTargetTypeTags.size(); ++t)
            EXPECT_EQ(f.mTargetTypeTags[t], t != 10 && t != 20) << text << " type " << t;
        EXPECT_EQ(Tags(f.mTargetRouteTags), std::vector<bool>(3, true)) << text;
        // The kind list holds only None, and that opens every kind instead of none.
        EXPECT_EQ(Tags(f.mTargetSoldierKindTags), std::vector<bool>(9, true)) << text;
    }
}

// A text has the parts camp, types and route, divided by &, and may have a fourth part with
// soldier kinds. Within a part, | divides the values. The table covers a missing kind part, two
// kinds, and a kind list that contains 0.
TEST_F(TargetFiltersTest, TextsSetTheirFlagsAndTags) {
    struct Case {
        const char* text;
        SkillTargetCampType camp;
        // One bit per kind, at position kind - 1: kinds 3 and 4 give 4 + 8 = 12. The value -1 has
        // all bits set and stands for no limit, both when the kind part is missing and when 0 is
        // among the kinds, as in 1|0|8.
        std::int32_t kindFlags;
        // Indexed by the kind itself, without the shift by one that the flags use: kinds 3 and 4
        // set entries 3 and 4.
        std::vector<bool> kindTags;
        std::vector<bool> routeTags;
        std::vector<std::size_t> types;  // the types whose tag is set
    };
    const std::vector<bool> all(9, true);
    const std::vector<Case> cases{
        {"1&1|2&2", SkillTargetCampType::Enemy, -1, all, {false, false, true}, {1, 2}},
        {"1&1|2&2&3|4",
         SkillTargetCampType::Enemy,
         12,
         {false, false, false, true, true, false, false, false, false},
         {false, false, true},
         {1, 2}},
        {"2&5&1", SkillTargetCampType::Friend, -1, all, {false, true, false}, {5}},
        {"3&1&0&1|0|8", SkillTargetCampType::FriendOutSelf, -1, all, {true, true, true}, {1}},
    };
    for (const Case& c : cases) {
        const FindTargetRangeType f = FindTargetRangeType::Parse(std::string_view(c.text));
        EXPECT_EQ(f.mSkillTargetCampType, c.camp) << c.text;
        EXPECT_EQ(f.mSkillTargetCampTypeValue, static_cast<std::int32_t>(c.camp)) << c.text;
        EXPECT_EQ(f.mTargetSoldierKindFlags, c.kindFlags) << c.text;
        EXPECT_EQ(Tags(f.mTargetSoldierKindTags), c.kindTags) << c.text;
        EXPECT_EQ(Tags(f.mTargetRouteTags), c.routeTags) << c.text;
        std::vector<bool> types(21, false);
        for (std::size_t t : c.types)
            types[t] = true;
        EXPECT_EQ(Tags(f.mTargetTypeTags), types) << c.text;
        // Parsing leaves this flag at 0 whatever the types are. The accepted types are to be read
        // from the tags.
        EXPECT_EQ(f.mSkillTargetTypeFlag, 0) << c.text;
    }
}

TEST_F(TargetFiltersTest, BothAmongTheTypesReplacesEveryTagByTheComplementOfTheIgnoredTypes) {
    flow->ignored = std::vector<bool>(21, false);
    // Type 3 is ignored by the flow and also named in the text below. The ignore wins, because the
    // 0 in the list has all tags recomputed from the ignored types.
    flow->ignored[3] = true;
    const FindTargetRangeType f = FindTargetRangeType::Parse(std::string_view("1&3|0|5&0"));
    std::vector<bool> expected(21, true);
    expected[3] = false;
    EXPECT_EQ(Tags(f.mTargetTypeTags), expected);
    // Only the tags are replaced. The list keeps all three values in the order written, with Both
    // in the middle.
    EXPECT_EQ(f.mSkillTargetTypes,
              (std::vector<SkillTargetType>{SkillTargetType::Architecture, SkillTargetType::Both,
                                            SkillTargetType::Monster}));
}

// Two kinds of failure are told apart: too few parts give invalid_argument, while a camp or type
// that names no known value gives out_of_range, even when it is no number, like x.
TEST_F(TargetFiltersTest, MalformedFilterTextsThrow) {
    EXPECT_THROW(FindTargetRangeType::Parse(std::string_view("1&1")), std::invalid_argument);
    EXPECT_THROW(FindTargetRangeType::Parse(std::string_view("9&1&0")), std::out_of_range);
    EXPECT_THROW(FindTargetRangeType::Parse(std::string_view("1&1|x&0")), std::out_of_range);
    EXPECT_THROW(FastFindTargetMgrExtend::ParseFindTargetRangeType(std::string_view("1&1")),
                 std::invalid_argument);
    // The exception has to leave the cached parse before anything is stored, or a second request
    // for the bad text would find an entry. The check also relies on the cache holding no texts
    // when the test starts.
    EXPECT_TRUE(FastFindTargetMgrExtend::mFindTargetRangeTypeCacheMaping.texts.empty()) << "nothing stored";
}

TEST_F(TargetFiltersTest, RecordsAndTheMissingRecord) {
    TDSkillFindTagetRange record;
    record._sourceDataStringId = 77;
    record._targetCampType = SkillTargetCampType::Enemy;
    record._targetTypes = {SkillTargetType::Hero};
    record._targetAttackType = SkillTargetAttackType::Sky;
    record._targetSoldierKind = {Kind::Fly};
    const FindTargetRangeType f = FindTargetRangeType::Parse(&record);
    // A record brings its own id, which is taken over unhashed.
    EXPECT_EQ(f.mSourceDataStringId, 77);
    // The same bit rule as for texts: a single kind sets a single bit, here 16.
    EXPECT_EQ(f.mTargetSoldierKindFlags, 16);
    EXPECT_EQ(f.mSkillTargetAttackTypeValue, 2);
    // The cast gives null the type of a record pointer, so the record overload is the one that
    // runs. A missing record yields a filter with id 0 and no limit on the kinds instead of an
    // exception.
    const FindTargetRangeType none =
        FindTargetRangeType::Parse(static_cast<const TDSkillFindTagetRange*>(nullptr));
    EXPECT_EQ(none.mSourceDataStringId, 0);
    EXPECT_EQ(none.mTargetSoldierKindFlags, -1);
    // A copy at another address. The comparison has to go by content, not by the record a filter
    // came from.
    TDSkillFindTagetRange same = record;
    EXPECT_TRUE(FindTargetRangeType::Parse(&same).RangeEquels(f));
    EXPECT_FALSE(none.RangeEquels(f));
}

// Angle and range are read only from a text of exactly three parts. With two (1|30) or four
// (4|1|2|3) the type is kept and both offsets stay 0.
TEST_F(TargetFiltersTest, CentresFromTextsAndRecords) {
    struct Case {
        const char* text;
        ActionCenterType type;
        float angle, range;
    };
    const std::vector<Case> cases{
        {"1|30", ActionCenterType::Target, 0, 0}, {"2|30|1.5", ActionCenterType::Self, 30, 1.5f},
        {"0", ActionCenterType::None, 0, 0},      {"-1", ActionCenterType::None, 0, 0},
        {"", ActionCenterType::None, 0, 0},       {"4|1|2|3", ActionCenterType::Buff, 0, 0},
    };
    for (const Case& c : cases) {
        const CenterPointType p = CenterPointType::Parse(std::string_view(c.text));
        EXPECT_EQ(p.mActionCenterType, c.type) << c.text;
        EXPECT_EQ(p.centerAngle, c.angle) << c.text;
        EXPECT_EQ(p.centerRange, c.range) << c.text;
    }
    // The text 0 does not count as a default here, though the table above shows that it parses to
    // the same None centre without offset as -1 and the empty text.
    EXPECT_FALSE(CenterPointType::isDefault("0"));
    EXPECT_THROW(CenterPointType::Parse(std::string_view("6")), std::out_of_range);
    // A bad number in the offset gives invalid_argument, whereas an unknown type such as 6 gives
    // out_of_range.
    EXPECT_THROW(CenterPointType::Parse(std::string_view("1|a|2")), std::invalid_argument);
    TDSkillCenter record;
    record.mActionCenterType = ActionCenterType::BuffTarget;
    record.centerAngle = -45;
    record.centerRange = 3;
    const CenterPointType p = CenterPointType::Parse(&record);
    EXPECT_EQ(p.mActionCenterType, ActionCenterType::BuffTarget);
    EXPECT_EQ(p.centerAngle, -45);
    EXPECT_EQ(p.centerRange, 3);
}

TEST_F(TargetFiltersTest, ASecondRequestParsesNothing) {
    int parses = 0;
    // The third argument picks the overload of Parse: 1 is the one taking a text, and 0, used for
    // FormType below, the one taking a record.
    auto* slot = Rw::Patch::Registry::Instance().Find("FindTargetRangeType", "Parse", 1);
    // Stops the test here if the slot is not found, since the next statement would go through a
    // null pointer.
    ASSERT_NE(slot, nullptr);
    // The handler's signature starts with a pointer to the class even though Parse is called
    // without an object. The type given to Set has to list it too.
    slot->Set<FindTargetRangeType(FindTargetRangeType*, std::string_view)>(
        [&](FindTargetRangeType*, std::string_view) {
            ++parses;
            return FindTargetRangeType(5, SkillTargetCampType::Enemy, {SkillTargetType::Hero},
                                       SkillTargetAttackType::Both, {Kind::None});
        });
    const FindTargetRangeType a =
        FastFindTargetMgrExtend::ParseFindTargetRangeType(std::string_view("1&1&0"));
    const FindTargetRangeType b =
        FastFindTargetMgrExtend::ParseFindTargetRangeType(std::string_view("1&1&0"));
    // Both requests use the same text. The first runs the handler and stores its result, the
    // second is answered from the cache.
    EXPECT_EQ(parses, 1);
    EXPECT_TRUE(a.RangeEquels(b));

    int recordParses = 0;
    auto* forms = Rw::Patch::Registry::Instance().Find("FormType", "Parse", 0);
    ASSERT_NE(forms, nullptr);
    forms->Set<FormType(FormType*, const TDSkillForm*)>([&](FormType*, const TDSkillForm*) {
        ++recordParses;
        return FormType();
    });
    TDSkillForm record;
    FastFindTargetMgrExtend::ParseFormType(&record);
    FastFindTargetMgrExtend::ParseFormType(&record);
    EXPECT_EQ(recordParses, 1);
    // All fields are equal, but the address is new, and one more parse is expected. The record
    // cache therefore goes by the record itself and not by its content.
    TDSkillForm other = record;  // an equal record of another row
    FastFindTargetMgrExtend::ParseFormType(&other);
    EXPECT_EQ(recordParses, 2);
}

TEST_F(TargetFiltersTest, TextsOfOneHashCodeStayTwoEntries) {
    auto* slot = Rw::Patch::Registry::Instance().Find("FindTargetRangeType", "GetHashCode");
    ASSERT_NE(slot, nullptr);
    // Gives every text the same hash code, which makes a collision certain without having to look
    // for two real texts that collide.
    slot->Set<std::int32_t(FindTargetRangeType*, std::string_view)>(
        [](FindTargetRangeType*, std::string_view) { return 4242; });
    const FindTargetRangeType heroes =
        FastFindTargetMgrExtend::ParseFindTargetRangeType(std::string_view("1&1&0"));
    const FindTargetRangeType walls =
        FastFindTargetMgrExtend::ParseFindTargetRangeType(std::string_view("1&3&0"));
    EXPECT_EQ(heroes.mSourceDataStringId, 4242);
    EXPECT_EQ(walls.mSourceDataStringId, 4242) << "source ids stay the texts' hash codes";
    EXPECT_TRUE(heroes.mTargetTypeTags[1]);
    // A cache keyed by the hash code alone would hand the second request the filter of the first:
    // tag 1 would be set and tag 3 clear. The key has to tell the texts themselves apart.
    EXPECT_FALSE(walls.mTargetTypeTags[1]);
    EXPECT_TRUE(walls.mTargetTypeTags[3]);

    // The caches for forms and centres get the same check, each with two texts that differ in
    // their type.
    const FormType circle = FastFindTargetMgrExtend::ParseFormType(std::string_view("1|3|0"));
    const FormType sector = FastFindTargetMgrExtend::ParseFormType(std::string_view("2|3|90"));
    EXPECT_EQ(circle.mActionFormType, ActionFormType::Sphere);
    EXPECT_EQ(sector.mActionFormType, ActionFormType::Umbrella);
    const CenterPointType self = FastFindTargetMgrExtend::ParseCenterPointType(std::string_view("2|0|1"));
    const CenterPointType target = FastFindTargetMgrExtend::ParseCenterPointType(std::string_view("1|0|1"));
    EXPECT_EQ(self.mActionCenterType, ActionCenterType::Self);
    EXPECT_EQ(target.mActionCenterType, ActionCenterType::Target);
}

TEST_F(TargetFiltersTest, TwoTextsSharingOneHashCodeAreTwoRanges) {
    // Every text hashes alike here, as two texts of a real FNV-1a collision do.
    auto* slot = Rw::Patch::Registry::Instance().Find("FindTargetRangeType", "GetHashCode");
    ASSERT_NE(slot, nullptr);
    slot->Set<std::int32_t(FindTargetRangeType*, std::string_view)>(
        [](FindTargetRangeType*, std::string_view) { return 4242; });
    // Two texts and whether their filters should be equal. The unequal pairs differ in one part
    // each: camp, types, route and soldier kinds, in that order.
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    for (const Case c :
         {Case{"1&1&0", "2&1&0", false}, Case{"1&1&0", "1&3&0", false}, Case{"1&1&0", "1&1&1", false},
          Case{"1&1&0&2", "1&1&0&3", false}, Case{"1&1|2&0", "1&1|2&0", true}}) {
        // Parsed directly and not through the cache, so the two filters are built apart and the
        // comparison cannot lean on a common entry.
        const FindTargetRangeType a = FindTargetRangeType::Parse(std::string_view(c.a));
        const FindTargetRangeType b = FindTargetRangeType::Parse(std::string_view(c.b));
        EXPECT_EQ(a.mSourceDataStringId, b.mSourceDataStringId) << "the id stays the hash code";
        EXPECT_EQ(a.RangeEquels(b), c.equal) << c.a << " / " << c.b;
        // Asked both ways round, because equality has to be symmetric.
        EXPECT_EQ(b.RangeEquels(a), c.equal) << c.b << " / " << c.a;
    }
}

TEST_F(TargetFiltersTest, DefaultTextsAndTheMissingRecordShareTheDefaultEntry) {
    // The order of the three requests matters for the id: the first one was made with -1, so its
    // id is the hash code of that text.
    const FindTargetRangeType first =
        FastFindTargetMgrExtend::ParseFindTargetRangeType(std::string_view("-1"));
    const FindTargetRangeType again = FastFindTargetMgrExtend::ParseFindTargetRangeType(std::string_view(""));
    // A missing record goes through a different overload than the texts and still has to give a
    // filter equal to theirs.
    const FindTargetRangeType none =
        FastFindTargetMgrExtend::ParseFindTargetRangeType(static_cast<const TDSkillFindTagetRange*>(nullptr));
    EXPECT_EQ(first.mSourceDataStringId, FindTargetRangeType::GetHashCode("-1"));
    EXPECT_TRUE(again.RangeEquels(first));
    EXPECT_TRUE(none.RangeEquels(first));
}

TEST_F(TargetFiltersTest, CopiesReadTheListsOfTheFilterTheyWereLastMadeFrom) {
    // The parse cache hands out copies sharing their lists: a copy assigned from another filter
    // reads that filter's lists, and the filter it was first made from keeps its own.
    struct Case {
        const char* text;
        std::vector<SkillTargetType> types;
        std::vector<Kind> kinds;
    };
    const auto type = [](int v) { return static_cast<SkillTargetType>(v); };
    const auto kind = [](int v) { return static_cast<Kind>(v); };
    // The four filters differ from each other, which the comparison by i == j further down relies
    // on. A text without a kind part gives the list {None}, not an empty one.
    const std::vector<Case> cases{
        {"1&3|0|5&0", {type(3), type(0), type(5)}, {Kind::None}},
        {"2&1&1&2|3", {type(1)}, {kind(2), kind(3)}},
        {"1&2&0&1", {type(2)}, {kind(1)}},
        {"-1", {SkillTargetType::Both}, {Kind::None}},
    };
    // The vector grows without a reserve, so filters stored early are relocated while later ones
    // are added. Their lists have to survive that as well.
    std::vector<FindTargetRangeType> kept;
    for (const Case& c : cases)
        kept.push_back(FastFindTargetMgrExtend::ParseFindTargetRangeType(std::string_view(c.text)));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Goes through all 16 pairs, including i == j, where a copy is assigned a filter equal to
        // the one it already holds.
        for (std::size_t j = 0; j < cases.size(); ++j) {
            {
                // The copy lives only inside this block. The checks after it run once it is
                // destroyed, and would catch an assignment or destructor that released or changed
                // lists still used by the kept filter.
                FindTargetRangeType copy = kept[i];
                EXPECT_EQ(copy.mSkillTargetTypes, cases[i].types) << cases[i].text;
                copy = FastFindTargetMgrExtend::ParseFindTargetRangeType(std::string_view(cases[j].text));
                EXPECT_EQ(copy.mSkillTargetTypes, cases[j].types) << cases[i].text << " <- " << cases[j].text;
                EXPECT_EQ(copy.mTargetSoldierKind, cases[j].kinds)
                    << cases[i].text << " <- " << cases[j].text;
                EXPECT_TRUE(copy.RangeEquels(kept[j])) << cases[j].text;
                EXPECT_EQ(copy.RangeEquels(kept[i]), i == j) << cases[i].text << " <- " << cases[j].text;
            }
            EXPECT_EQ(kept[i].mSkillTargetTypes, cases[i].types) << cases[i].text << " after its copy went";
            EXPECT_EQ(kept[i].mTargetSoldierKind, cases[i].kinds) << cases[i].text << " after its copy went";
        }
        // Parsed anew outside the cache, it shows that equality does not depend on two filters
        // sharing their lists.
        const FindTargetRangeType fresh = FindTargetRangeType::Parse(std::string_view(cases[i].text));
        EXPECT_EQ(fresh.mSkillTargetTypes, cases[i].types) << cases[i].text;
        EXPECT_TRUE(fresh.RangeEquels(kept[i])) << cases[i].text;
    }
    // Lists of equal elements made apart are equal; an empty list equals no elements.
    const FindTargetRangeType apart(0, SkillTargetCampType::Both, {type(3), type(0), type(5)},
                                    SkillTargetAttackType::Both, {Kind::None});
    EXPECT_EQ(apart.mSkillTargetTypes, kept[0].mSkillTargetTypes);
    const FindTargetRangeType none(0, SkillTargetCampType::Both, {}, SkillTargetAttackType::Both, {});
    EXPECT_TRUE(none.mSkillTargetTypes.empty());
    EXPECT_EQ(none.mSkillTargetTypes, std::vector<SkillTargetType>{});
    EXPECT_FALSE(none.mSkillTargetTypes == kept[1].mSkillTargetTypes);
    // An empty kind list leaves all bits clear. That is the opposite of {None}, which gives -1, so
    // the two must not be swapped for one another.
    EXPECT_EQ(none.mTargetSoldierKindFlags, 0);
}

// The constructor can be hooked like a method. The handler gets the lists by value, so it may move
// from them without emptying the filter being built.
TEST_F(TargetFiltersTest, TheConstructorsHookSeesTheListsAsGiven) {
    Rw::Patch::SlotBase* ctor = Rw::Patch::Registry::Instance().FindConstructor("FindTargetRangeType", 1);
    ASSERT_NE(ctor, nullptr);
    std::vector<SkillTargetType> seenTypes;
    std::vector<Kind> seenKinds;
    std::vector<SkillTargetType> keptTypes;
    ctor->Set<void(FindTargetRangeType*, std::int32_t, SkillTargetCampType, std::vector<SkillTargetType>,
                   SkillTargetAttackType, std::vector<Kind>)>(
        [&](FindTargetRangeType* self, std::int32_t, SkillTargetCampType, std::vector<SkillTargetType> types,
            SkillTargetAttackType, std::vector<Kind> kinds) {
            seenTypes = std::move(types);
            seenKinds = std::move(kinds);
            // Read from the object itself while the handler runs. It has to match the passed list,
            // which shows that the members are already filled when the hook is called.
            keptTypes = self->mSkillTargetTypes.Vector();
        });
    const FindTargetRangeType f = FindTargetRangeType::Parse(std::string_view("2&1|4&1&2|3"));
    // Taken out right after the one parse that is under test, so that no filter built later can
    // overwrite the recorded lists.
    ctor->Clear();
    const std::vector<SkillTargetType> types{static_cast<SkillTargetType>(1),
                                             static_cast<SkillTargetType>(4)};
    EXPECT_EQ(seenTypes, types);
    EXPECT_EQ(seenKinds, (std::vector<Kind>{static_cast<Kind>(2), static_cast<Kind>(3)}));
    EXPECT_EQ(keptTypes, types);
    // The finished filter still has both types, although the handler moved its own copy away.
    EXPECT_EQ(f.mSkillTargetTypes, types);
}

}  // namespace
