/*
 * Tests settings read from a file of key=value lines and the overrides that code lays over them.
 * The file is the one RW_SETTINGS names, or else settings.ini in the persistent data folder, which
 * the fixture points at a scratch folder. Environment, path, overrides and the values read all
 * belong to the process, so the fixture clears them around each test.
 */
#include "platform/base/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/testing/scratch_dir.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    // A value of RW_SETTINGS from the surrounding shell would take the place of the scratch file,
    // so it is removed first.
    void SetUp() override {
        ::unsetenv("RW_SETTINGS");
        Application::SetPersistentDataPath(dir.Path().string());
        Settings::ClearOverrides();
    }
    void TearDown() override {
        ::unsetenv("RW_SETTINGS");
        Settings::ClearOverrides();
        Application::Reset();
        // Comes last, when the variable and the path are back to normal, so the scratch file's
        // values are not kept for later tests.
        Settings::Reload();
    }
    // Being a member, it outlives TearDown, so the folder is still there during the clean-up.
    test::ScratchDir dir;
};

TEST_F(SettingsTest, ReadsKeyValueLinesOfTheFile) {
    // The byte-order mark must be skipped or the first comment would not start with #. Spaces and
    // the carriage return around key and value are trimmed. A # starts a comment only at the head
    // of a line, and the first = splits it, so "salt=a#b=c" gives "a#b=c". Of two equal keys the
    // later wins.
    dir.Write("settings.ini",
              "\xEF\xBB\xBF# installation settings\n"
              "first=1\n"
              "  spaced key  =  spaced value  \r\n"
              "\n"
              "   # indented comment\n"
              "salt=a#b=c\n"
              "empty=\n"
              "twice=old\n"
              "twice=new\n");
    Settings::Reload();
    struct Case {
        const char* key;
        const char* value;
    };
    for (const Case& c : {Case{"first", "1"}, Case{"spaced key", "spaced value"}, Case{"salt", "a#b=c"},
                          Case{"empty", ""}, Case{"twice", "new"}}) {
        // Compares optionals, so the empty value of "empty=" is told apart from a missing key.
        EXPECT_EQ(Settings::Find(c.key), std::optional<std::string>(c.value)) << c.key;
    }
    EXPECT_FALSE(Settings::Has("# installation settings"));
    EXPECT_FALSE(Settings::Has("missing"));
    EXPECT_EQ(Settings::Get("missing", "fallback"), "fallback");
    EXPECT_EQ(Settings::Get("missing"), "");
}

TEST_F(SettingsTest, BadLinesAreReportedByNumberWithoutTheirText) {
    dir.Write("settings.ini", "ok=1\nhunter2-no-equals\n=orphan-value\n");
    LogCapture capture;
    Settings::Reload();
    EXPECT_EQ(Settings::Get("ok"), "1");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    // The warning carries the line number between colons.
    EXPECT_EQ(capture.CountContaining(":2:"), 1u);
    EXPECT_EQ(capture.CountContaining(":3:"), 1u);
    EXPECT_FALSE(capture.Contains("hunter2"));
    EXPECT_FALSE(capture.Contains("orphan"));
}

TEST_F(SettingsTest, OverridesWinUntilRemoved) {
    dir.Write("settings.ini", "key=file\n");
    Settings::Reload();
    Settings::Set("key", "code");
    Settings::Set("only.code", "x");
    EXPECT_EQ(Settings::Get("key"), "code");
    // Uncovers the file's value, whereas "only.code" has none beneath it and vanishes with the
    // overrides.
    Settings::Unset("key");
    EXPECT_EQ(Settings::Get("key"), "file");
    Settings::ClearOverrides();
    EXPECT_FALSE(Settings::Has("only.code"));
}

TEST_F(SettingsTest, ScopedSettingRestoresWhatWasThere) {
    dir.Write("settings.ini", "key=file\n");
    Settings::Reload();
    {
        ScopedSetting a("key", "outer");
        {
            // Its end must bring back "outer", the override it replaced, and not drop to the
            // file's value.
            ScopedSetting b("key", "inner");
            EXPECT_EQ(Settings::Get("key"), "inner");
        }
        EXPECT_EQ(Settings::Get("key"), "outer");
    }
    // No override was there before the outer one, so the file shows again.
    EXPECT_EQ(Settings::Get("key"), "file");
}

TEST_F(SettingsTest, FileFollowsEnvironmentAndPersistentPath) {
    EXPECT_EQ(Settings::FilePath(), dir.Path() / "settings.ini");
    dir.Write("settings.ini", "where=persistent\n");
    EXPECT_EQ(Settings::Get("where"), "persistent");

    test::ScratchDir other;
    other.Write("settings.ini", "where=other\n");
    Application::SetPersistentDataPath(other.Path().string());
    EXPECT_EQ(Settings::Get("where"), "other");  // re-read for the new path

    // Lies in the first folder while the persistent path points to the other, so "env" can only
    // come through the variable. No Reload is needed for it to be noticed.
    const auto envFile = dir.Write("custom.ini", "where=env\n");
    ::setenv("RW_SETTINGS", envFile.c_str(), 1);
    EXPECT_EQ(Settings::FilePath(), envFile);
    EXPECT_EQ(Settings::Get("where"), "env");
}

TEST_F(SettingsTest, MissingFileMeansNoSettingsAndNoComplaint) {
    LogCapture capture;
    Settings::Reload();
    EXPECT_FALSE(Settings::Has("anything"));
    // An absent file is a normal state and must not log even a warning.
    EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(SettingsTest, ReloadPicksUpAChangedFile) {
    dir.Write("settings.ini", "v=1\n");
    // Makes sure the old content has been read, so Reload has something to replace.
    EXPECT_EQ(Settings::Get("v"), "1");
    dir.Write("settings.ini", "v=2\n");
    Settings::Reload();
    EXPECT_EQ(Settings::Get("v"), "2");
}

}  // namespace
}  // namespace engine
