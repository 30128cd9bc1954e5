/*
 * Checks the application state that the whole process shares: folders, platform, version and
 * identifier, focus and pause, and the low-memory listeners. The tests change it through static
 * calls, so the fixture resets the application and drops settings overrides after each one. Folder
 * tests also look at the disk, because reading a path is what creates its folder.
 */
#include "platform/base/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/testing/scratch_dir.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a platform or folder set by one test does not leak
    // into the next.
    void TearDown() override {
        Application::Reset();
        Settings::ClearOverrides();
    }
};

TEST_F(ApplicationTest, FoldersDefaultUnderRunOfTheCurrentDirectoryAndExist) {
    Application::Reset();
    const auto cwd = std::filesystem::current_path();
    struct Case {
        std::string (*get)();
        const char* relative;
    };
    // Each row pairs a getter with its folder: with /w as the current directory,
    // PersistentDataPath must give /w/run/persistent.
    for (const Case& c :
         {Case{&Application::PersistentDataPath, "run/persistent"},
          Case{&Application::StreamingAssetsPath, "run/streaming"}, Case{&Application::DataPath, "run/data"},
          Case{&Application::TemporaryCachePath, "run/cache"}}) {
        const std::string path = c.get();
        EXPECT_EQ(std::filesystem::path(path), (cwd / c.relative).lexically_normal());
        // The getter has run by now, so the folder has to be there.
        EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    }
}

TEST_F(ApplicationTest, SetFolderIsCreatedWhenFirstReadAndHasNoTrailingSlash) {
    test::ScratchDir dir;
    const auto wanted = dir.Path() / "a" / "b";
    Application::SetPersistentDataPath(wanted.string() + "/");
    // This check must come before the getter below, whose call creates both missing levels, "a"
    // and "a/b".
    EXPECT_FALSE(std::filesystem::exists(wanted));
    EXPECT_EQ(Application::PersistentDataPath(), wanted.string());
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST_F(ApplicationTest, PlatformFamilies) {
    // The platform before any SetPlatform call.
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    struct Case {
        RuntimePlatform platform;
        bool mobile;
        bool editor;
    };
    for (const Case& c :
         {Case{RuntimePlatform::LinuxPlayer, false, false},
          Case{RuntimePlatform::WindowsPlayer, false, false}, Case{RuntimePlatform::Android, true, false},
          Case{RuntimePlatform::IPhonePlayer, true, false}, Case{RuntimePlatform::WindowsEditor, false, true},
          Case{RuntimePlatform::OSXEditor, false, true}, Case{RuntimePlatform::LinuxEditor, false, true}}) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::Platform(), c.platform);
        EXPECT_EQ(Application::IsMobilePlatform(), c.mobile) << RuntimePlatformName(c.platform);
        EXPECT_EQ(Application::IsEditor(), c.editor) << RuntimePlatformName(c.platform);
    }
}

TEST_F(ApplicationTest, VersionAndIdentifierComeFromSettings) {
    EXPECT_EQ(Application::Version(), "1.0.0");
    // Both settings last to the end of the test body and are undone before TearDown runs.
    ScopedSetting version("app.version", "2.3.4");
    ScopedSetting id("app.identifier", "com.test.app");
    EXPECT_EQ(Application::Version(), "2.3.4");
    EXPECT_EQ(Application::Identifier(), "com.test.app");
}

TEST_F(ApplicationTest, StateHolders) {
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    // -1 is the value while no frame rate has been set.
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetFocusState(false);
    Application::SetPauseState(true);
    Application::SetTargetFrameRate(30);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    // Both flags were flipped above, so the checks after this pass only if Reset really restores
    // them.
    Application::Reset();
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
}

TEST_F(ApplicationTest, LowMemoryListenersRunInOrderUntilRemovedAndAThrowingOneIsLogged) {
    std::vector<int> calls;
    const auto first =
        engine::Application::AddLowMemoryListener(engine::Unowned([&] { calls.push_back(1); }));
    // Registered between the two others: getting 1 and then 2 shows that a throw does not keep
    // later listeners from running.
    const auto broken = engine::Application::AddLowMemoryListener([] { throw std::runtime_error("low"); });
    const auto second =
        engine::Application::AddLowMemoryListener(engine::Unowned([&] { calls.push_back(2); }));
    EXPECT_NE(first, 0u);
    // A null callback is refused with id 0, which a real registration must not return.
    EXPECT_EQ(engine::Application::AddLowMemoryListener(nullptr), 0u);
    // Started after the registrations, so the count covers the notification, where the exception's
    // text "low" must appear once.
    engine::LogCapture log;
    engine::Application::NotifyLowMemory();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.CountContaining("low"), 1u);
    engine::Application::RemoveLowMemoryListener(first);
    engine::Application::RemoveLowMemoryListener(broken);
    engine::Application::NotifyLowMemory();
    // The second notification adds just one 2, since the first and the throwing listener are gone.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    // The callback refers to the local `calls`, so it has to go before the test returns.
    engine::Application::RemoveLowMemoryListener(second);
}

}  // namespace
}  // namespace engine
