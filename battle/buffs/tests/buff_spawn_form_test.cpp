// The form a spawner gives its buffs, kept per form record and shared by the buffs spawned with it:
// a buff searches with the form its spawner gives now, through every change of the record, and a
// hook on the form parse sees every buff's calls while it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "config/generated/records/TDSkillCenter.h"
#include "config/generated/records/TDSkillForm.h"
#include "foundation/patch/patch_hook.h"

namespace {

using buffs_test::TestEffect;
using buffs_test::Units;
using engine::Vector3;
using targeting_test::Unit;

using buffs_test::kForward;
using buffs_test::kRight;

// A row whose buffs search by the spawner's form, around the caster.
constexpr std::int32_t kRowId = 700;
constexpr std::int32_t kSpawnerFormLimit = 3;

class BuffSpawnFormTest : public buffs_test::BuffsFixture {
protected:
    BuffSpawnFormTest() {
        caster = Put({0, 0, 0}, true);
        nearEnemy = Put({0, 0, 2}, false);
        farEnemy = Put({0, 0, 6}, false);
        Row(kRowId, "TestEffect", kSpawnerFormLimit);
        centre->mActionCenterType = ActionCenterType::None;
    }

    // The sorted targets of a new buff of the row spawned with `form`.
    Units Search(const TDSkillForm* form) {
        auto buff = std::dynamic_pointer_cast<TestEffect>(
            BuffFactory::SpawnBuff(kRowId, caster, form, centre.get(), false));
        if (!buff) return {};
        buff->SetRangeTargets(nullptr, Vector3{0, 0, 0}, kForward, kRight, false);
        Units got = buff->buffTargets();
        std::ranges::sort(got);
        return got;
    }

    static Rw::Patch::SlotBase& FormParseSlot() {
        auto* slot = Rw::Patch::Registry::Instance().Find("FastFindTargetMgrExtend", "ParseFormType", 0);
        EXPECT_NE(slot, nullptr);
        return *slot;
    }

    // The targets as a buff parsing its rules one by one finds them: a hook that parses as the
    // targeting does keeps the kept rules out of the way.
    Units SearchParsedOneByOne(const TDSkillForm* form) {
        Rw::Patch::SlotBase& slot = FormParseSlot();
        slot.Set<FormType(FastFindTargetMgrExtend*, const TDSkillForm*)>(
            [](FastFindTargetMgrExtend*, const TDSkillForm* record) { return FormType::Parse(record); });
        Units got = Search(form);
        slot.Clear();
        return got;
    }

    std::unique_ptr<TDSkillCenter> centre = std::make_unique<TDSkillCenter>();
    Unit* caster = nullptr;
    Unit* nearEnemy = nullptr;
    Unit* farEnemy = nullptr;
};

TEST_F(BuffSpawnFormTest, ABuffSearchesWithTheFormItsSpawnerGivesThroughEveryChangeOfTheRecord) {
    std::unique_ptr<TDSkillForm> form = Circle(3);
    struct Step {
        const char* what;
        void (*change)(std::unique_ptr<TDSkillForm>& form);
        bool changesAnswer;
    };
    const std::vector<Step> steps{
        {"the same record again", [](std::unique_ptr<TDSkillForm>&) {}, false},
        {"a wider circle in a new record", [](std::unique_ptr<TDSkillForm>& f) { f = Circle(8); }, true},
        {"a narrow circle made after the old record is gone (its address may be reused)",
         [](std::unique_ptr<TDSkillForm>& f) {
             f.reset();
             f = Circle(3);
         },
         true},
        {"a copy of a wide record",
         [](std::unique_ptr<TDSkillForm>& f) { f = std::make_unique<TDSkillForm>(*Circle(8)); }, true},
        {"no record: the default form", [](std::unique_ptr<TDSkillForm>& f) { f.reset(); }, true},
        {"a narrow circle again", [](std::unique_ptr<TDSkillForm>& f) { f = Circle(3); }, true},
    };
    Units last = Search(form.get());
    EXPECT_EQ(last, Units{nearEnemy});
    EXPECT_EQ(last, SearchParsedOneByOne(form.get()));
    for (const Step& step : steps) {
        step.change(form);
        const Units want = SearchParsedOneByOne(form.get());
        EXPECT_EQ(want != last, step.changesAnswer) << step.what << ": the change changes the answer";
        last = Search(form.get());
        EXPECT_EQ(last, want) << step.what;
        EXPECT_EQ(Search(form.get()), want) << step.what << ", asked twice";
    }
}

TEST_F(BuffSpawnFormTest, AHookOnTheFormParseIsAskedByEveryBuffWhileItIsSet) {
    const std::unique_ptr<TDSkillForm> narrow = Circle(3);
    ASSERT_EQ(Search(narrow.get()), Units{nearEnemy}) << "the spawner's form, now kept";

    const std::unique_ptr<TDSkillForm> wide = Circle(8);
    int calls = 0;
    Rw::Patch::SlotBase& slot = FormParseSlot();
    slot.Set<FormType(FastFindTargetMgrExtend*, const TDSkillForm*)>(
        [&](FastFindTargetMgrExtend*, const TDSkillForm*) {
            ++calls;
            return FormType::Parse(wide.get());
        });
    Units both{nearEnemy, farEnemy};
    std::ranges::sort(both);
    EXPECT_EQ(Search(narrow.get()), both) << "the hook's form";
    EXPECT_EQ(calls, 2) << "the spawner's form and the row's own form of the buff";
    EXPECT_EQ(Search(narrow.get()), both);
    EXPECT_EQ(calls, 4);
    slot.Clear();

    EXPECT_EQ(Search(narrow.get()), Units{nearEnemy}) << "the kept form again";
    EXPECT_EQ(calls, 4);
}

}  // namespace
