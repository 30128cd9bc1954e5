// The attribute-change rows applied end to end: an amount taken from a source attribute (the
// caster's or each target's), the row's own configuration errors, the speed and hit points that
// follow their attributes at once, and the end of a tower-climb layer, which keeps only the
// records marked to outlast it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/tests/buff_value_fixture.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "battle/flow/game_ctrl.h"
#include "foundation/patch/patch_hook.h"

namespace {

using targeting_test::Unit;

class BuffAttrRowsTest : public buffs_test::ValueFixture {
protected:
    ~BuffAttrRowsTest() override { GameCtrl::LogDebug = false; }
};

constexpr const char* kMissingAttr = "ChgAttribs 三号参数配置错误，属性不存在";
constexpr const char* kBadFields = "ChgAttribs 三号参数配置错误，|分隔符分割参数数目不对";

// Three targets of base attack 100 (the caster itself, first), 200 and 300, the last with a fire
// attack of 10 as well; each row adds its amount to the base attack once.
TEST_F(BuffAttrRowsTest, AnAmountFromASourceIsTheCastersReadOnceOrEachTargetsOwn) {
    struct Case {
        const char* attr3;
        bool debug;
        std::vector<float> attack;  // of the three targets afterwards
        std::size_t missing, badFields;
    };
    const Case cases[] = {
        {"1|attBase|0.5", true, {150, 250, 350}, 0, 0},  // 0.5 x 100, before the caster's own change
        {"0|attBase|0.5", true, {150, 300, 450}, 0, 0},
        {"1|fireAtk|0.5", true, {100, 200, 300}, 1, 0},  // the caster has none: 0, reported once
        {"0|fireAtk|0.5", true, {100, 200, 305}, 2, 0},  // reported for each target without it
        {"0|fireAtk|0.5", false, {100, 200, 305}, 0, 0},
        {"1|attBase", true, {100, 200, 300}, 0, 1},  // two fields: reported, amount 0
        {"1|attBase", false, {100, 200, 300}, 0, 0},
    };
    std::int32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attr3) + (c.debug ? " with debug logging" : ""));
        GameCtrl::LogDebug = c.debug;
        ValueRow(++id, "ChgAttribs", {"attBase", "0", c.attr3, ""});
        Unit* caster = Put({0, 0, 0}, true);
        Unit* second = Put({1, 0, 0}, true);
        Unit* third = Put({2, 0, 0}, true);
        Initial(*caster, AttrEnum::attBase, 100.0f);
        Initial(*second, AttrEnum::attBase, 200.0f);
        Initial(*third, AttrEnum::attBase, 300.0f);
        Initial(*third, AttrEnum::fireAtk, 10.0f);
        buffs_test::LogCapture log;
        ApplyTo(id, caster, {caster, second, third});
        EXPECT_FLOAT_EQ(Current(*caster, AttrEnum::attBase), c.attack[0]);
        EXPECT_FLOAT_EQ(Current(*second, AttrEnum::attBase), c.attack[1]);
        EXPECT_FLOAT_EQ(Current(*third, AttrEnum::attBase), c.attack[2]);
        EXPECT_EQ(log.Count(kMissingAttr), c.missing);
        EXPECT_EQ(log.Count(kBadFields), c.badFields);
    }
}

// A change of the speed resets the navigation speed, a change of the maximum hit points takes the
// unit's hit points along, at once; other attributes touch neither.
TEST_F(BuffAttrRowsTest, SpeedAndHitPointsFollowTheirAttributesAtOnce) {
    struct Case {
        const char* attr1;
        int speedResets;
        float maxHp, hp;
    };
    Rw::Patch::SlotBase* resets = Rw::Patch::Registry::Instance().Find("FakeCharacter", "ResetSpeed");
    int seen = 0;
    Unit* watched = nullptr;
    resets->Set<void(FakeCharacter*)>([&](FakeCharacter* unit) { seen += unit == watched; });
    std::int32_t id = 60;
    for (const Case c :
         {Case{"spe", 1, 1000, 800}, Case{"hpBase", 0, 1500, 1300}, Case{"attBase", 0, 1000, 800}}) {
        SCOPED_TRACE(c.attr1);
        ValueRow(++id, "ChgAttribs", {c.attr1, "0", "500", ""});
        watched = Put({0, 0, 0}, true);
        Initial(*watched, AttrEnum::spe, 5.0f);
        Initial(*watched, AttrEnum::hpBase, 1000.0f);
        Life(*watched, 1000.0f, 800.0f);
        seen = 0;
        ApplyTo(id, watched, {watched});
        EXPECT_EQ(seen, c.speedResets);
        EXPECT_FLOAT_EQ(watched->MaxHp(), c.maxHp);
        EXPECT_FLOAT_EQ(watched->Hp(), c.hp);
    }
    resets->Clear();
}

// The end of a tower-climb layer drops the records not marked to outlast it, counts their effects
// down (an effect goes with its last record) and recomputes their attributes from what is left.
TEST_F(BuffAttrRowsTest, TheEndOfALayerKeepsOnlyTheMarkedRecords) {
    EffectRow(71, "glow");
    EffectRow(72, "spark");
    ValueRow(81, "ChgAttribs", {"attBase", "0", "50", ""}).effect = 71;
    ValueRow(82, "ChgAttribs", {"attBase", "0", "20", ""}).effect = 71;
    ValueRow(83, "ChgAttribs", {"defBase", "1", "0.5", ""}).effect = 72;
    buffRows[82]->tttignore = 1;
    Unit* hero = Put({0, 0, 0}, true);
    Initial(*hero, AttrEnum::attBase, 100.0f);
    Initial(*hero, AttrEnum::defBase, 40.0f);
    for (std::int32_t id : {81, 82, 83})
        ApplyTo(id, hero, {hero});
    BuffManager& m = *hero->MBuffManager();
    ASSERT_FLOAT_EQ(Current(*hero, AttrEnum::attBase), 170.0f);
    ASSERT_FLOAT_EQ(Current(*hero, AttrEnum::defBase), 60.0f);
    ASSERT_EQ(m.mAttrChangeEffctNumDict[71], 2);

    m.FilterUpdateBuffAttr();
    EXPECT_EQ(m.mAttrChangeBuffDict.size(), 1u);
    EXPECT_TRUE(m.mAttrChangeBuffDict.contains(82)) << "marked to outlast the layer";
    EXPECT_FLOAT_EQ(Current(*hero, AttrEnum::attBase), 120.0f);
    EXPECT_FLOAT_EQ(Current(*hero, AttrEnum::defBase), 40.0f);
    EXPECT_EQ(m.mAttrChangeEffctNumDict[71], 1);
    EXPECT_FALSE(m.mAttrChangeEffctNumDict.contains(72));
    EXPECT_TRUE(m.effcetDic.contains(71)) << "its record is left";
    EXPECT_FALSE(m.effcetDic.contains(72));
}

}  // namespace
