// Step configs over worldMapGuide rows: the packed trigger pairs, the command lists, the click
// modes, bad commands, and the configs DataManager makes once the guide sets its maker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/data_index.h"
#include "config/data_manager.h"
#include "config/records/world/world_map_guide_triggers.h"
#include "guide/guide_cfg.h"
#include "guide/guide_startup.h"
#include "platform/base/debug_log.h"

namespace {

using Game::Guide::GuideCfg;
using Pairs = std::vector<Pair>;

// The four arguments differ, so a kind paired with the wrong argument shows, and the id 42 turns
// up again in the log text expected of a bad command.
worldMapGuide GuideRow(std::int32_t triggerType) {
    worldMapGuide row;
    row.Id = 42;
    row.triggerType = triggerType;
    row.triggerArg1 = 11;
    row.triggerArg2 = 22;
    row.triggerArg3 = 33;
    row.triggerArg4 = 44;
    return row;
}

TEST(GuideCfgTriggers, HexDigitsOfTheTriggerTypePairWithTheirArguments) {
    struct Case {
        std::int32_t type;
        Pairs pairs;  // index 0 to 3
    };
    // Each hex digit is one kind, and index 0 holds the lowest digit with argument 4. 4608 is
    // 0x1200, so its digits 0, 0, 2, 1 from the low end meet 44, 33, 22, 11. The top kind is not
    // cut to one digit: 65536 is 0x10000 and gives kind 16 with argument 1.
    const Case cases[] = {
        {4608, {{0, 44}, {0, 33}, {2, 22}, {1, 11}}},   {0, {{0, 44}, {0, 33}, {0, 22}, {0, 11}}},
        {15, {{15, 44}, {0, 33}, {0, 22}, {0, 11}}},    {65536, {{0, 44}, {0, 33}, {0, 22}, {16, 11}}},
        {0x1203, {{3, 44}, {0, 33}, {2, 22}, {1, 11}}},
    };
    for (const Case& c : cases) {
        const worldMapGuide row = GuideRow(c.type);
        const GuideCfg cfg(row);
        EXPECT_EQ(cfg.CkeckPairs(), c.pairs) << c.type;
        // The same kinds as the records' own reading, in argument order.
        const auto triggers = WorldMapGuideTriggers(row);
        // The config lists its pairs from argument 4 down and the records' reading goes from
        // argument 1 up, so argument i + 1 sits at index 3 - i.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cfg.CkeckPairs()[3 - i].Key, triggers[i].kind) << c.type << " arg " << i + 1;
            EXPECT_EQ(cfg.CkeckPairs()[3 - i].Value, triggers[i].arg);
        }
    }
}

TEST(GuideCfgCommands, CommandTextsSplitIntoPairsAndEmptyTextsStayUnset) {
    worldMapGuide row = GuideRow(0);
    // An underscore separates commands and a bar separates a key from its value; 5 has no bar, so
    // its value is 0.
    row.tiggerBeforeCmds = "3|100_5";
    const GuideCfg cfg(row);
    ASSERT_NE(cfg.TiggerBeforeCmds(), nullptr);
    EXPECT_EQ(*cfg.TiggerBeforeCmds(), (Pairs{{3, 100}, {5, 0}}));
    EXPECT_EQ(cfg.AccomplishAfterCmds(), nullptr) << "unset, not an empty array";

    const GuideCfg none;
    EXPECT_EQ(none.TiggerBeforeCmds(), nullptr);
    EXPECT_EQ(none.ID(), 0);
    EXPECT_FALSE(none.IsForce());
}

TEST(GuideCfgCommands, ABadCommandIsReportedWithRowColumnAndTextAndLeftOut) {
    worldMapGuide row = GuideRow(0);
    // Only the middle command is sound: 7 has a value that is no number, and 99999999999 does not
    // fit in 32 bits. The result keeps {8, 9} alone, with no gaps for the others.
    row.accomplishAfterCmds = "7|x_8|9_99999999999";
    // Opened before the config exists, so a message is caught whether the constructor or the
    // getter writes it.
    engine::LogCapture log;
    const GuideCfg cfg(row);
    ASSERT_NE(cfg.AccomplishAfterCmds(), nullptr);
    EXPECT_EQ(*cfg.AccomplishAfterCmds(), (Pairs{{8, 9}}));
    EXPECT_TRUE(log.Contains("worldMapGuide row 42 column accomplishAfterCmds: the command \"7|x\""));
    EXPECT_TRUE(log.Contains("\"99999999999\""));
}

TEST(GuideCfgFlags, TheClickModeSetsExactlyOneFlag) {
    // Modes 1 to 5 set one flag each; 0 and 6, on either side of them, set none. Flag i belongs to
    // mode i + 1, so the order of the array matters: mode 3 sets just IsForceNotButton.
    for (int mode = 0; mode <= 6; ++mode) {
        worldMapGuide row = GuideRow(0);
        row.isForce = mode;
        const GuideCfg cfg(row);
        const bool flags[] = {cfg.IsForce(), cfg.IsArbitrarily(), cfg.IsForceNotButton(), cfg.IsBanClick(),
                              cfg.IsSuspendClick()};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(flags[i], mode == i + 1) << "isForce " << mode << " flag " << i;
    }
}

TEST(GuideCfgFields, PropertiesReadTheirColumns) {
    worldMapGuide row = GuideRow(0);
    row.group = 3;
    row.clickTag = "btn";
    row.maskTag = "img";
    row.fingerTag = "finger";
    row.offestPos = {1.0f, 2.0f};
    row.tipOffsetPos = {3.0f, 4.0f};
    row.clickBuild = 9;
    row.weight = 5;
    row.isLayer = 5000;
    row.reconnection = 77;
    row.forceStoplastGuide = 66;
    const GuideCfg cfg(row);
    EXPECT_EQ(cfg.ID(), 42);
    EXPECT_EQ(cfg.Group(), 3);
    EXPECT_EQ(cfg.ClickTag(), "btn");
    EXPECT_EQ(cfg.MaskTag(), "img");
    EXPECT_EQ(cfg.FingerTag(), "finger");
    EXPECT_EQ(cfg.OffsetPos().y, 2.0f);
    EXPECT_EQ(cfg.TipsOffsetPos().x, 3.0f);
    EXPECT_EQ(cfg.BuildIndex(), 9);
    EXPECT_EQ(cfg.Weight(), 5.0f);
    EXPECT_EQ(cfg.IsLayer(), 5000);
    EXPECT_EQ(cfg.ReConnnectGuideId(), 77);
    EXPECT_EQ(cfg.ForceStopGuideGroup(), 66);
    EXPECT_EQ(cfg.TrggerCondition(), "");
}

TEST(GuideCfgMaker, TheGuideStartupMakesOneConfigPerRow) {
    DataManager dm;
    auto rows = std::make_shared<DataIndex::RowList<worldMapGuide>>();
    // The ids descend, so the result shows that the configs keep the order of the rows and are not
    // sorted by id.
    for (int id : {7, 3}) {
        auto row = std::make_unique<worldMapGuide>();
        row->Id = id;
        rows->push_back(std::move(row));
    }
    dm.worldMap_guides = rows;
    // The maker has to be in place before GetCuideCfg asks for the configs.
    Game::Guide::GuideStartup::InstallCfgMaker(dm);
    const auto cfgs = dm.GetCuideCfg();
    ASSERT_EQ(cfgs.size(), 2u);
    EXPECT_EQ(cfgs[0]->ID(), 7);
    EXPECT_EQ(cfgs[1]->ID(), 3);
}

}  // namespace
