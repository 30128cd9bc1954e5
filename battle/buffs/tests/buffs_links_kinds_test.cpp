// The buffs seam's question whether a unit holds any of a list of buff kinds: the answer of asking
// the manager for each kind in turn, whatever the manager lists, and a hook on the manager's lookup
// asked for each kind until one is held.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "battle/units/i_buffs_links.h"
#include "foundation/patch/patch_hook.h"

namespace {

using targeting_test::Unit;

// Checks that the buffs seam, asked about several kinds at once, agrees with the manager's own
// lookup asked kind by kind. The first test compares the two over a table of held and asked kinds,
// then again once the kinds are gone. The second replaces the lookup with a hook and records which
// kinds reach it, so a shortcut that read the list directly would be noticed.
class BuffsLinksKindsTest : public buffs_test::BuffsFixture {};

// The seam takes kinds as plain integers, while the manager's list is keyed by the enum.
std::int32_t Kind(BuffTypeEnum type) {
    return static_cast<std::int32_t>(type);
}

TEST_F(BuffsLinksKindsTest, AnyHeldKindAnswersAsAskingForEachKindInTurn) {
    struct Case {
        std::vector<BuffTypeEnum> held;
        std::vector<std::int32_t> asked;
        bool want;
        const char* what;
    };
    const std::vector<Case> cases{
        {{}, {Kind(BuffTypeEnum::Vertigo), Kind(BuffTypeEnum::Frozen)}, false, "nothing held"},
        {{BuffTypeEnum::Frozen}, {}, false, "nothing asked"},
        {{BuffTypeEnum::Frozen}, {Kind(BuffTypeEnum::Frozen)}, true, "the one held kind"},
        {{BuffTypeEnum::Stay, BuffTypeEnum::Fear},
         {Kind(BuffTypeEnum::Vertigo), Kind(BuffTypeEnum::Frozen), Kind(BuffTypeEnum::Fear)},
         true,
         "the last asked kind, the last held one"},
        {{BuffTypeEnum::Stay, BuffTypeEnum::Fear, BuffTypeEnum::Silence},
         {Kind(BuffTypeEnum::Vertigo), Kind(BuffTypeEnum::Frozen)},
         false,
         "several held, none asked"},
        {{BuffTypeEnum::Vertigo},
         {Kind(BuffTypeEnum::Frozen), Kind(BuffTypeEnum::Vertigo)},
         true,
         "the first held kind asked second"},
    };
    for (const Case& c : cases) {
        // A new unit for each case, so no kind listed for an earlier one can leak in.
        Unit* unit = Put({0, 0, 0}, true);
        BuffManager& m = *unit->MBuffManager();
        // Written straight into the list, so that no buff has to run and only the lookup is
        // tested.
        for (BuffTypeEnum type : c.held)
            m.mBuffList[type] = "held";
        bool asking = false;
        for (std::int32_t kind : c.asked)
            asking = asking || m.TryGetBuffTypeByBuffList(static_cast<BuffTypeEnum>(kind));
        // Proves the table's expectation against the manager first; a wrong table entry stops here
        // and isn't blamed on the seam.
        ASSERT_EQ(asking, c.want) << c.what << ": the case itself";
        EXPECT_EQ(BattleLinks::Buffs().HasAnyBuffType(*unit, c.asked), c.want) << c.what;
        // Held and then ended: no longer an answer.
        for (BuffTypeEnum type : c.held)
            m.mBuffList.erase(type);
        EXPECT_FALSE(BattleLinks::Buffs().HasAnyBuffType(*unit, c.asked)) << c.what << ", all ended";
    }
    Unit* bare = Put({1, 0, 0}, true, false);
    EXPECT_FALSE(
        BattleLinks::Buffs().HasAnyBuffType(*bare, std::vector<std::int32_t>{Kind(BuffTypeEnum::Frozen)}))
        << "no manager";
}

TEST_F(BuffsLinksKindsTest, AHookOnTheLookupIsAskedForEachKindUntilOneIsHeld) {
    Unit* unit = Put({0, 0, 0}, true);
    // List and hook disagree on purpose: the list holds Frozen, the hook grants only Fear. Each
    // answer thus tells which of the two was asked.
    unit->MBuffManager()->mBuffList[BuffTypeEnum::Frozen] = "held";
    auto* slot = Rw::Patch::Registry::Instance().Find("BuffManager", "TryGetBuffTypeByBuffList");
    ASSERT_NE(slot, nullptr);
    std::vector<BuffTypeEnum> asked;
    slot->Set<bool(BuffManager*, BuffTypeEnum)>([&](BuffManager*, BuffTypeEnum type) {
        asked.push_back(type);
        return type == BuffTypeEnum::Fear;  // the hook's answer, not the list's
    });
    const std::vector<std::int32_t> kinds{Kind(BuffTypeEnum::Frozen), Kind(BuffTypeEnum::Fear),
                                          Kind(BuffTypeEnum::Stay)};
    EXPECT_TRUE(BattleLinks::Buffs().HasAnyBuffType(*unit, kinds));
    // Stay is missing because Fear, the second of three kinds, already answered true.
    EXPECT_EQ(asked, (std::vector<BuffTypeEnum>{BuffTypeEnum::Frozen, BuffTypeEnum::Fear}));
    asked.clear();
    // False although the list holds Frozen: the hook's answer wins.
    EXPECT_FALSE(
        BattleLinks::Buffs().HasAnyBuffType(*unit, std::vector<std::int32_t>{Kind(BuffTypeEnum::Frozen)}));
    EXPECT_EQ(asked, std::vector<BuffTypeEnum>{BuffTypeEnum::Frozen});
    // The hook refers to the local vector and the registry outlives the test. The fixture's
    // destructor doesn't clear this slot, so it has to be done here.
    slot->Clear();
    EXPECT_TRUE(
        BattleLinks::Buffs().HasAnyBuffType(*unit, std::vector<std::int32_t>{Kind(BuffTypeEnum::Frozen)}))
        << "the list's answer again";
}

}  // namespace
