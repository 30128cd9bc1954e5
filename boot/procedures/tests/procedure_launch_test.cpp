/*
 * Takes the launch procedures through the procedure machine and checks what they leave in shared
 * places: quality settings, stopwatch, resource variant, build info, recorded progress steps and
 * statistics points. The fixture puts fresh services into GameEntry's static slots before each of
 * its tests and clears resource and localization afterwards, so one test's language or variant
 * does not reach the next. Two plain tests without the fixture go straight to DeviceModelConfig
 * and GameEnvironment and reset the static state they change themselves.
 */
#include "boot/procedures/procedure_launch.h"

#include <gtest/gtest.h>

#include "boot/procedures/builtin_data_component.h"
#include "boot/procedures/game_environment.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/base/system_info.h"
#include "platform/framework/localization_component.h"
#include "platform/render/quality_settings.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;

class LaunchTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureLaunch>());
        // Registered under the splash's name, so the change of state at the end of the launch has
        // a target and no server request is started by it.
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedureSplash"));
        machine->SetEntranceProcedureName("Vornis.ProcedureLaunch");
        localization = std::make_shared<engine::LocalizationComponent>();
        GameEntry::SetLocalization(localization);
        GameEntry::SetResource(std::make_shared<engine::ResourceComponent>(scratch.Path()));
        builtin = std::make_shared<Vornis::BuiltinDataComponent>();
        GameEntry::SetBuiltinData(builtin);
    }
    void TearDown() override {
        GameEntry::SetResource(nullptr);
        GameEntry::SetLocalization(nullptr);
        // The device model is process-wide, so it is put back before the base fixture takes down
        // the rest.
        engine::SystemInfo::Reset();
        BootTest::TearDown();
    }
    engine::test::ScratchDir scratch;
    std::shared_ptr<engine::LocalizationComponent> localization;
    std::shared_ptr<Vornis::BuiltinDataComponent> builtin;
};

TEST_F(LaunchTest, EnterSetsQualityZeroReportsAndChangesToSplash) {
    // Starts from 4, so that the 0 checked below can only come from the launch.
    engine::QualitySettings::SetQualityLevel(4, false);
    // The entry carries the running device's own model, so a table lookup would match it. With
    // another model the check of level 0 would say nothing about the table.
    builtin->m_DeviceModelConfig = std::make_shared<Vornis::DeviceModelConfig>();
    builtin->m_DeviceModelConfig->m_DeviceModels.emplace_back("demo", engine::SystemInfo::DeviceModel(),
                                                              Vornis::QualityLevelType::Fantastic);
    builtin->m_BuildInfoTextAsset =
        R"({"GameVersion": "1.2.3", "InternalVersion": 42, "CheckVersionUrl": "u"})";
    engine::LogCapture log;
    // The test runs no frames itself: the launch has to do its work and reach the splash within
    // this call.
    ASSERT_TRUE(machine->StartProcedure());
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureSplash");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);  // the device table is not applied
    EXPECT_TRUE(engine::QualitySettings::LastChangeAppliedExpensive());
    EXPECT_EQ(log.CountContaining("Init quality settings complete.0   "), 1u);
    ASSERT_NE(builtin->GetBuildInfo(), nullptr);
    EXPECT_EQ(builtin->GetBuildInfo()->InternalVersion, 42);
    EXPECT_EQ(builtin->GetBuildInfo()->GameVersion, "1.2.3");
    EXPECT_TRUE(AppConst::stopwatch && AppConst::stopwatch->IsRunning());
    EXPECT_EQ(statistics->points, (std::vector<std::string>{"600006:show"}));
    ASSERT_EQ(bar->steps.size(), 2u);
    EXPECT_EQ(bar->steps[0].tip, "读取系统配置(加载不消耗流量)...");
    EXPECT_EQ(bar->steps[1].tip, "读取系统配置完成(加载不消耗流量)...");
    // Both steps are recorded as additions of 0.01, not as absolute values, so their order does
    // not affect the sum of 0.02.
    for (const auto& s : bar->steps) {
        EXPECT_TRUE(s.add);
        EXPECT_FLOAT_EQ(s.value, 0.01f);
    }
    EXPECT_EQ(GameEntry::Resource()->CurrentVariant(), "zh-cn");
}

TEST_F(LaunchTest, VariantByLanguageAndNoneInEditorMode) {
    // Languages without a variant of their own, here Japanese and Unspecified, fall back to zh-cn.
    const std::pair<engine::Language, const char*> cases[] = {
        {engine::Language::ChineseSimplified, "zh-cn"}, {engine::Language::ChineseTraditional, "zh-tw"},
        {engine::Language::English, "en-us"},           {engine::Language::Korean, "ko-kr"},
        {engine::Language::Japanese, "zh-cn"},          {engine::Language::Unspecified, "zh-cn"},
    };
    // Used without a machine: InitCurrentVariant works on the services in GameEntry, so one object
    // can serve all the cases.
    Vornis::ProcedureLaunch launch;
    for (const auto& [language, variant] : cases) {
        localization->SetLanguage(language);
        launch.InitCurrentVariant();
        EXPECT_EQ(GameEntry::Resource()->CurrentVariant(), variant) << static_cast<int>(language);
    }
    // A fresh component, because the old one still holds zh-cn from the last case and could not
    // show that nothing is set in editor mode.
    GameEntry::SetResource(std::make_shared<engine::ResourceComponent>(scratch.Path()));
    GameEntry::Base().EditorResourceMode = true;
    localization->SetLanguage(engine::Language::English);
    launch.InitCurrentVariant();
    EXPECT_EQ(GameEntry::Resource()->CurrentVariant(), "");
}

TEST_F(LaunchTest, MissingOrBadBuildInfoLeavesItNull) {
    // Four ways to fail: no text, no JSON, JSON that is not an object, and an object whose
    // InternalVersion is a string instead of a number.
    for (const char* text : {"", "not json", "[1]", R"({"InternalVersion": "x"})"}) {
        builtin->m_BuildInfoTextAsset = text;
        builtin->InitBuildInfo();
        EXPECT_EQ(builtin->GetBuildInfo(), nullptr) << text;
    }
    // No asset at all is a different case from the empty text above and must be accepted without a
    // crash.
    builtin->m_BuildInfoTextAsset.reset();
    builtin->InitBuildInfo();
    EXPECT_EQ(builtin->GetBuildInfo(), nullptr);
}

TEST(DeviceModelConfig, FirstMatchingModelWinsElseFastest) {
    engine::SystemInfo::SetDeviceModel("Pixel 7");
    Vornis::DeviceModelConfig config;
    EXPECT_EQ(config.GetDefaultQualityLevel(), Vornis::QualityLevelType::Fastest);
    // Models are compared with their case: "pixel 7" does not match "Pixel 7", so "a" is passed
    // over and "b" wins because it stands before "c".
    config.m_DeviceModels = {{"a", "pixel 7", Vornis::QualityLevelType::Good},
                             {"b", "Pixel 7", Vornis::QualityLevelType::Beautiful},
                             {"c", "Pixel 7", Vornis::QualityLevelType::Fantastic}};
    EXPECT_EQ(config.GetDefaultQualityLevel(), Vornis::QualityLevelType::Beautiful);
    config.RemoveDeviceModelAt(1);
    // Index 7 is out of range and is ignored. The size goes 3, 2, 2 and, with the new entry, 3
    // again; with "b" gone, "c" is the first match.
    config.RemoveDeviceModelAt(7);
    config.NewDeviceModel();
    ASSERT_EQ(config.GetDeviceModels().size(), 3u);
    EXPECT_EQ(config.GetDefaultQualityLevel(), Vornis::QualityLevelType::Fantastic);
    engine::SystemInfo::SetDeviceModel("Other");
    EXPECT_EQ(config.GetDefaultQualityLevel(), Vornis::QualityLevelType::Fastest);
    engine::SystemInfo::Reset();
}

TEST_F(LaunchTest, LaunchRecordOnlyStartsTheStopwatch) {
    machine->RegisterProcedure(std::make_unique<Vornis::ProcedureLaunchRecord>());
    // Emptied first, so that a value found later shows that this procedure set it.
    AppConst::stopwatch.reset();
    ASSERT_TRUE(machine->ChangeState("Vornis.ProcedureLaunchRecord"));
    // A few frames give the procedure the chance to move on; it has to stay where it is.
    player->RunFrames(3);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureLaunchRecord");
    EXPECT_TRUE(AppConst::stopwatch.has_value());
    EXPECT_TRUE(bar->steps.empty());
    EXPECT_TRUE(statistics->points.empty());
}

TEST(GameEnvironmentTest, AndroidByDefaultWithEmptyRoot) {
    GameEnvironment::Reset();
    EXPECT_EQ(GameEnvironment::CurrentGamePlatform(), GamePlatform::Android);
    EXPECT_EQ(GameEnvironment::LuaRootPath(), "");
    // The platform is a static member, hence the Reset at both ends: the first guards against
    // earlier tests, the last keeps Windows from reaching later ones.
    GameEnvironment::m_CurGamePlatform = GamePlatform::Windows;
    EXPECT_NE(GameEnvironment::LuaRootPath().find("/Game/Lua"), std::string::npos);
    GameEnvironment::Reset();
}

}  // namespace
