// The resource version markers and the version file's record.
#include "boot/update/procedure_preload_config.h"

#include <gtest/gtest.h>

#include "assets/resource_manager.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "boot/update/version_info.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/asset_utility.h"
#include "util/game_utility.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;

class PreloadConfigTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        engine::Application::SetPersistentDataPath(readWrite.Path().string());
        // The marker's file name is built from this version with its dots turned to underscores,
        // so the read-write marker of these tests is resource_version_2_0_2. The read-only one
        // carries no version in its name.
        engine::Settings::Set("app.version", "2.0.2");
        GameEntry::SetResource(std::make_shared<engine::ResourceComponent>(readOnly.Path()));
        // Run returns this global, so a value left by an earlier test would pass for one the step
        // had stored.
        GameUtility::SetPackageBaseResourceVersion(0);
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedurePreloadConfig>());
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedureUpdateApp"));
    }
    void TearDown() override {
        engine::Settings::Unset("app.version");
        // The component was made over readOnly's path, and the scratch folders go with the fixture
        // right after this.
        GameEntry::SetResource(nullptr);
        GameUtility::SetPackageBaseResourceVersion(0);
        BootTest::TearDown();
    }
    // Runs the step; the base version it left.
    std::int32_t Run() {
        machine->SetEntranceProcedureName("Vornis.ProcedurePreloadConfig");
        machine->StartProcedure();
        EXPECT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedureUpdateApp"; }));
        return GameUtility::GetPackageBaseResourceVersion();
    }
    engine::test::ScratchDir readWrite, readOnly;
};

TEST_F(PreloadConfigTest, TheReadWriteMarkerWinsOverADifferentReadOnlyOne) {
    readWrite.Write("resource_version_2_0_2", "31");
    readOnly.Write("resource_version", "7");
    engine::LogCapture log;
    EXPECT_EQ(Run(), 31);
    EXPECT_TRUE(log.Contains("Download PreloadConfig:file://" +
                             (readWrite / "resource_version_2_0_2").generic_string() + ", 31"));
    EXPECT_TRUE(log.Contains("Download PreloadConfig3:0, 31"));
    // A read-write marker that is found ends the search, so the 7 must not even show up in the
    // log.
    EXPECT_FALSE(log.Contains("resource_version, 7"));
}

TEST_F(PreloadConfigTest, AnEmptyReadWriteMarkerFallsBackToTheReadOnlyOne) {
    // An empty file counts as no marker and lets the search go on. That differs from a file with
    // unreadable text, which ends it with nothing stored.
    readWrite.Write("resource_version_2_0_2", "");
    // The line break has to be trimmed before the number is read, or the 7 would be refused like
    // any text with trailing characters.
    readOnly.Write("resource_version", "7\r\n");
    EXPECT_EQ(Run(), 7);
}

TEST_F(PreloadConfigTest, NoMarkerOrABadOneStoresNothing) {
    EXPECT_EQ(Run(), 0);
    // In turn: trailing letters, a hex form, a number beyond int32, a sign without digits, and a
    // blank that is not empty and so still counts as a text.
    for (const char* bad : {"12a", "0x10", "99999999999", "-", " "}) {
        // 5 is neither the reset value 0 nor the read-only 7, so the result tells "nothing stored"
        // from a reset and from a fallback.
        GameUtility::SetPackageBaseResourceVersion(5);
        readWrite.Write("resource_version_2_0_2", bad);
        readOnly.Write("resource_version", "7");
        // The same machine is started once per text, so the previous run is ended first. The
        // procedures registered in SetUp are not registered again.
        machine->Shutdown();
        engine::LogCapture log;
        // A text arrived: the read-only marker is not asked, and nothing is stored.
        EXPECT_EQ(Run(), 5) << bad;
        EXPECT_TRUE(log.Contains("is not a resource version")) << bad;
    }
}

TEST(PreloadConfigNamesTest, MarkerNamesAndNumbers) {
    EXPECT_EQ(Vornis::ProcedurePreloadConfig::MarkerName("2.0.2"), "resource_version_2_0_2");
    // The version becomes part of a file name, so one holding a slash gives no name at all instead
    // of a path that climbs.
    EXPECT_EQ(Vornis::ProcedurePreloadConfig::MarkerName("1.0/../x"), std::nullopt);
    EXPECT_EQ(Vornis::ProcedurePreloadConfig::ParseMarker(" 42\n"), 42);
    EXPECT_EQ(Vornis::ProcedurePreloadConfig::ParseMarker("-3"), -3);
    // One past the int32 maximum of 2147483647: it is refused, not wrapped to a negative version.
    EXPECT_EQ(Vornis::ProcedurePreloadConfig::ParseMarker("2147483648"), std::nullopt);
}

TEST(VersionInfoTest, TheSixFieldsTheCheckUsesMustBeThere) {
    const std::string whole =
        R"({"ForceUpdateGame":false,"LatestGameVersion":"1.0.0","InternalGameVersion":1,"InternalResourceVersion":2,
            "UpdatePrefixUri":"http://h/update","VersionListLength":383,"VersionListHashCode":4000000000,
            "VersionListCompressedLength":383,"VersionListCompressedHashCode":-294967296,"ZipPrefixUri":"",
            "InitialPatchSize":"1.20M"})";
    const auto info = Vornis::VersionInfo::FromJson(whole);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->InternalResourceVersion, 2);
    // 4000000000 does not fit int32; less 4294967296 it is -294967296. The compressed hash is
    // written in that signed form already, so both spellings end as the same value.
    EXPECT_EQ(info->VersionListHashCode, -294967296) << "an unsigned CRC is taken by its bits";
    EXPECT_EQ(info->VersionListCompressedHashCode, -294967296);
    EXPECT_EQ(info->InitialPatchSize, "1.20M");
    // The error is a fragment searched for in the message. A body may lack several fields, and the
    // fragment names the one reported. ForceUpdateGame is missing from bodies whose error names
    // another field, yet a text in its place is an error. 1e3 is refused although it equals 1000,
    // because JSON parsing takes it as a floating-point number.
    struct Case {
        const char* body;
        const char* error;
    } cases[] = {
        {"[]", "not a JSON object"},
        {"not json", "not a JSON object"},
        {R"({"UpdatePrefixUri":"u","VersionListLength":1,"VersionListHashCode":1,"VersionListCompressedLength":1,
             "VersionListCompressedHashCode":1})",
         "no InternalResourceVersion"},
        {R"({"InternalResourceVersion":"2","UpdatePrefixUri":"u","VersionListLength":1,"VersionListHashCode":1,
             "VersionListCompressedLength":1,"VersionListCompressedHashCode":1})",
         "InternalResourceVersion is not a 32-bit integer"},
        {R"({"InternalResourceVersion":2,"UpdatePrefixUri":"u","VersionListLength":1,"VersionListHashCode":1,
             "VersionListCompressedLength":1})",
         "no VersionListCompressedHashCode"},
        {R"({"ForceUpdateGame":"true","InternalResourceVersion":2})", "ForceUpdateGame is not a bool"},
        {R"({"InternalResourceVersion":2,"UpdatePrefixUri":5})", "UpdatePrefixUri is not a text"},
        {R"({"InternalResourceVersion":2,"UpdatePrefixUri":"u","VersionListLength":1e3})",
         "VersionListLength is not"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Vornis::VersionInfo::FromJson(c.body, &error)) << c.body;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.body << ": " << error;
    }
}

TEST_F(PreloadConfigTest, TheNotchDeviceListLoadsAFrameLaterKeepingEmptyLines) {
    const auto before = GameUtility::g_NotchDeviceList;
    auto* step = machine->GetProcedure<Vornis::ProcedurePreloadConfig>();
    // A missing config leaves the list as it was (the load logs why).
    GameUtility::SetNotchDeviceList(std::vector<std::string>{"old"});
    step->m_loadNotchDeviceListCompleted = false;
    {
        engine::LogCapture log;
        step->LoadNotchDeviceListConfig();
        ASSERT_TRUE(RunUntil([&] { return log.Contains("Assets/Configs/HasNotchDevice.txt"); }));
    }
    // One more frame gives a late completion its chance to show before the flag and the list are
    // checked.
    player->RunFrame();
    EXPECT_FALSE(step->m_loadNotchDeviceListCompleted);
    EXPECT_EQ(GameUtility::g_NotchDeviceList, (std::vector<std::string>{"old"}));
    readOnly.Write("Assets/Configs/HasNotchDevice.txt", "PAAM00\r\n\r\nV1981A\nX\r\n");
    step->LoadNotchDeviceListConfig();
    EXPECT_FALSE(step->m_loadNotchDeviceListCompleted) << "a frame later";
    ASSERT_TRUE(RunUntil([&] { return step->m_loadNotchDeviceListCompleted; }));
    // Only the pair \r\n splits. The blank line gives an empty entry, the lone \n stays inside
    // "V1981A\nX", and the closing break gives a last empty entry: four in all.
    EXPECT_EQ(GameUtility::g_NotchDeviceList, (std::vector<std::string>{"PAAM00", "", "V1981A\nX", ""}));
    GameUtility::SetNotchDeviceList(before);
}

// The list loads a frame later on the entry's routine, which outlives the procedure machine: a
// machine rebuilt in between stores nothing.
TEST_F(PreloadConfigTest, TheNotchDeviceListOfAMachineThatIsGoneIsNotStored) {
    const auto before = GameUtility::g_NotchDeviceList;
    GameUtility::SetNotchDeviceList(std::vector<std::string>{"old"});
    readOnly.Write("Assets/Configs/HasNotchDevice.txt", "PAAM00\r\n");
    machine->GetProcedure<Vornis::ProcedurePreloadConfig>()->LoadNotchDeviceListConfig();
    machine->Shutdown();
    machine = std::make_shared<engine::ProcedureComponent>();
    // The fixture's pointer and GameEntry both move to the new machine, so neither of them keeps
    // the old one.
    GameEntry::SetProcedure(machine);
    player->GetService<engine::ProcedureStepper>().Step(machine.get());
    player->RunFrame();
    // A load of the same config asked after the step's: answered after it.
    auto arrived = std::make_shared<bool>(false);
    // NoCache makes this a load of its own. The flag is shared with the callback, which therefore
    // never writes to a local of a test that has already returned.
    ResourceManager::Load<engine::TextAsset>(
        AssetUtility::GetConfig("HasNotchDevice"),
        engine::Unowned([arrived](engine::TextAsset*) { *arrived = true; }), eResCachePolicy::NoCache);
    ASSERT_TRUE(RunUntil([&] { return *arrived; }));
    // The later load has been answered by now, so the step's own load has had its chance to store
    // the list.
    EXPECT_EQ(GameUtility::g_NotchDeviceList, (std::vector<std::string>{"old"}));
    GameUtility::SetNotchDeviceList(before);
}

}  // namespace
