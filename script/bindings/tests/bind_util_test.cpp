// GameUtility, P, AppConst and AssetUtility from Lua give what the C++ calls give.
#include "platform/base/debug_log.h"
#include "script/bindings/tests/binding_fixture.h"
#include "util/app_const.h"
#include "util/asset_utility.h"
#include "util/game_utility.h"

namespace {

using bindings_test::Case;

// Needs no player, unlike the fixtures that work on scene objects: these cases call only static
// helpers.
class UtilBindingTest : public bindings_test::BindingTest {
public:
    UtilBindingTest() { ScriptBindings::BindUtil(env.Binder()); }
};

TEST_F(UtilBindingTest, StaticsAnswerAsInCpp) {
    // The capture must exist before the cases run, since one of them logs the error that is
    // counted afterwards.
    engine::LogCapture log;
    // Version parts compare as numbers: '1.2.3' is below '1.10' because 2 is less than 10, though
    // as text it would sort after it. A missing part counts as zero, so '2_0' equals '2'.
    // Splitting 'a||b||' gives 3 pieces because the empty one after the last separator is kept,
    // and the result is indexed from 0, so [1] is 'b'.
    Run({
        {"CS.GameUtility.Base64Encode('abc')", "YWJj"},
        {"CS.GameUtility.Base64Decode('YWJj')", "abc"},
        {"CS.GameUtility.CompareVersion('1.2.3', '1.10', '.')", "-1"},
        {"CS.GameUtility.CompareVersion('2_0', '2', '_')", "0"},
        {"CS.GameUtility.GetFormatMoneyString(123450)", GameUtility::GetFormatMoneyString(123450.0f)},
        {"CS.GameUtility.GetFormatMoneyToString(25000)", GameUtility::GetFormatMoneyToString(25000.0f)},
        {"CS.GameUtility.CountdownTime(309)", GameUtility::CountdownTime(309.0f)},
        {"CS.GameUtility.getShortName('hero_01_icon', '_icon')", "hero_01"},
        {"CS.GameUtility.DelString('abcdef', 2)", "abcd"},
        {"#CS.GameUtility.SplitWithString('a||b||', '||')", "3"},
        {"CS.GameUtility.SplitWithString('a||b', '||')[1]", "b"},
        {"CS.GameUtility.GetFilenameFromUrl('http://x/y/z.png')",
         GameUtility::GetFilenameFromUrl("http://x/y/z.png")},
        {"CS.GameUtility.Rand({0, 5, 5}, 10) >= 0", "true"},
        {"CS.GameUtility.IsValidFloat(0/0)", "false"},
        {"CS.GameUtility.CompareVersion('1.x', '1', '.')", "", true},
        {"CS.AssetUtility.GetConfig('LuaPath')", "Assets/Configs/LuaPath.txt"},
        {"CS.AssetUtility.GetLuaAsset('Common/entry')", AssetUtility::GetLuaAsset("Common/entry")},
        {"CS.AppConst.isCheckLuaFail", "true"},
        {"(function() CS.P.LogError('from lua') return 1 end)()", "1"},
    });
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "from lua"), 1u);
    // The flag is a static shared by the whole process, and a case above expects true, so it is
    // set back once the script's write has been seen.
    env.DoString("CS.AppConst.isCheckLuaFail = false", "set");
    EXPECT_FALSE(AppConst::isCheckLuaFail);
    AppConst::isCheckLuaFail = true;
}

}  // namespace
