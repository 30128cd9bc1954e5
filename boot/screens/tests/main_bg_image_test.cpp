/*
 * Drives MainBgImage end to end against a demo web server: a JSON list of image URLs is fetched
 * and stored in PlayerPrefs, and its images are downloaded into a scratch folder and marked there
 * one by one. The later tests write the stored list, the time windows and the files by hand and
 * check which image is chosen for a given time. PlayerPrefs and the download folder outlive
 * MainBgImage::ResetForTests(), so a reset followed by Instance() plays the part of a new program
 * run. Requests and downloads move on only while frames run, so each StartDownload() must be
 * followed by Settle() before its results are checked.
 */
#include "boot/screens/main_bg_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "boot/procedures/tests/boot_fixture.h"
#include "platform/base/application.h"
#include "platform/http/download_component.h"
#include "platform/io/player_prefs.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/raw_image.h"

namespace {

using boot_test::BootDemoServer;
using boot_test::BootTest;

// Binary mode keeps image bytes unchanged on platforms that translate line ends. A file that
// cannot be opened reads as an empty string.
std::string BgSlurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One server serves the whole suite while the scratch folder, the download component and the
// MainBgImage instance are renewed for each test. Request counts therefore add up across tests,
// and a test must compare them with a count it took itself.
class MainBgImageTest : public BootTest {
protected:
    static void SetUpTestSuite() { server = std::make_unique<BootDemoServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    // The scratch path and the memory-only prefs are set before the base fixture starts, so
    // nothing begun there sees the real ones. The singleton is reset last, once the download
    // component it works with is in place.
    void SetUp() override {
        engine::Application::SetPersistentDataPath(persistent.Path().string());
        engine::PlayerPrefs::SetMemoryOnly(true);
        BootTest::SetUp();
        downloads = std::make_shared<engine::DownloadComponent>();
        engine::ComponentRegistry::Register(downloads);
        GameEntry::SetDownload(downloads);
        MainBgImage::ResetForTests();
        UseList("/boot/loadingbg/list.json");
    }
    // The singleton goes first, while the base fixture is still up, and the prefs leave
    // memory-only mode last, so nothing done during tear-down is written with the mode already
    // off.
    void TearDown() override {
        MainBgImage::ResetForTests();
        engine::Settings::Unset("boot.jsonUrlImage");
        BootTest::TearDown();
        engine::PlayerPrefs::SetMemoryOnly(false);
    }
    void UseList(const std::string& path) {
        engine::Settings::Set("boot.jsonUrlImage", server->Base() + path);
    }
    // Runs frames until the list arrived and no download is under way.
    bool Settle() {
        // The list is counted by the web side and the images by the download component. Waiting
        // for the list alone would end before the images it names have arrived.
        return RunUntil([&] { return web->Pending() == 0 && downloads->Pending() == 0; });
    }
    std::filesystem::path Folder() const { return persistent.Path() / "download"; }
    // Reads the source tree's copy of an image, which a downloaded file is compared with byte for
    // byte.
    static std::string Served(const std::string& name) {
        return BgSlurp(std::filesystem::path(engine::test::SourceDir()) / "demo/server/boot/loadingbg" /
                       name);
    }

    // Static because the suite-level set-up has no fixture object. A derived fixture inherits
    // those functions and so gets a new server for its own suite.
    static inline std::unique_ptr<BootDemoServer> server;
    engine::test::ScratchDir persistent;
    std::shared_ptr<engine::DownloadComponent> downloads;
};

TEST_F(MainBgImageTest, TheListIsStoredAndEachImageDownloadedOnce) {
    // Other tests in this suite fetch the same image, so only the difference from this count says
    // anything.
    const std::size_t before = server->CountOf("/boot/loadingbg/spring.png");
    MainBgImage& bg = MainBgImage::Instance();
    // Nothing has been asked for yet, and that must not read as done.
    EXPECT_FALSE(bg.IsDownloadAllDone());
    bg.StartDownload();
    ASSERT_TRUE(Settle());
    const std::string stored = engine::PlayerPrefs::GetString("MIMGS");
    // The space after the comma and the final newline show that the body is stored as it was
    // served. Parsing it and writing it back with nlohmann's dump() would lose both.
    EXPECT_EQ(stored, "[\"" + server->Base() + "/boot/loadingbg/spring.png\", \"" + server->Base() +
                          "/boot/loadingbg/autumn.png\"]\n");
    EXPECT_EQ(BgSlurp(Folder() / "spring.png"), Served("spring.png"));
    EXPECT_EQ(BgSlurp(Folder() / "autumn.png"), Served("autumn.png"));
    // The mark's key is "MIMG_" followed by the file name, not the whole URL.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MIMG_spring.png"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MIMG_autumn.png"), 1);
    // The counter is never lowered: downloads were asked for.
    EXPECT_FALSE(bg.IsDownloadAllDone());
    EXPECT_EQ(bg.m_downloadCount, 2);
    // Asked again: one subscription each (one answer handled), nothing fetched twice.
    bg.StartDownload();
    ASSERT_TRUE(Settle());
    // The second round finds both images already marked, so the counter stays at 2 instead of
    // rising to 4.
    EXPECT_EQ(bg.m_downloadCount, 2);
    EXPECT_EQ(server->CountOf("/boot/loadingbg/spring.png"), before + 1);

    // The next run finds both marked and present: nothing to fetch.
    MainBgImage::ResetForTests();
    // This instance starts with its own counter, but the marks and the files of the first round
    // are still there.
    MainBgImage& next = MainBgImage::Instance();
    next.StartDownload();
    ASSERT_TRUE(Settle());
    // Done means that the list was handled and no download had to be asked for, hence true here
    // with a counter of 0 and false above with 2.
    EXPECT_TRUE(next.IsDownloadAllDone());
    EXPECT_EQ(next.m_downloadCount, 0);
    EXPECT_EQ(server->CountOf("/boot/loadingbg/spring.png"), before + 1);
}

// The MainBgImage instance stays alive while the foreign download ends. If it went by the file
// name alone it would set the deleted key again.
TEST_F(MainBgImageTest, OnlyItsOwnDownloadsMarkAFile) {
    MainBgImage& bg = MainBgImage::Instance();
    bg.StartDownload();
    ASSERT_TRUE(Settle());
    // Both images were marked by the first round; the key is removed so that a wrong mark would
    // show up.
    engine::PlayerPrefs::DeleteKey("MIMG_spring.png");
    // Another caller of the same component fetches a file of the same name.
    downloads->AddDownload((persistent.Path() / "other/spring.png").string(),
                           server->Base() + "/boot/loadingbg/spring.png");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MIMG_spring.png"));
}

// Covers an object, an array with one number among its texts, and a body that is no JSON. One bad
// element refuses the whole list, so the valid URL beside the 3 is not kept either.
TEST_F(MainBgImageTest, AListThatIsNotAnArrayOfTextsIsNotStored) {
    for (const char* body : {"{\"a\": 1}", "[\"http://x/a.png\", 3]", "not json"}) {
        MainBgImage::ResetForTests();
        // An earlier list is put in place so that the check can tell "left alone" from "cleared".
        engine::PlayerPrefs::SetString("MIMGS", "[\"earlier\"]");
        UseList("/boot/loadingbg/badlist.json");
        server->Script("/boot/loadingbg/badlist.json", nlohmann::json::array({{{"body", body}}}));
        MainBgImage& bg = MainBgImage::Instance();
        bg.StartDownload();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(engine::PlayerPrefs::GetString("MIMGS"), "[\"earlier\"]") << body;
        // A refused list does not count as a start, unlike a well-formed list whose names are all
        // unusable, which the next test covers.
        EXPECT_FALSE(bg.m_startDownload) << body;
    }
}

// The name is what follows the last slash, or the whole text if there is none. An empty name, "."
// and ".." are refused, and so is a name with a backslash, which Windows takes as a separator:
// joined to the folder, "x\..\..\y.png" goes into x, up twice, and ends beside the download folder
// instead of inside it.
TEST_F(MainBgImageTest, FileNamesStayInTheDownloadFolder) {
    struct Case {
        const char* url;
        std::optional<std::string> name;
    } cases[] = {
        {"http://h/a/b.png", "b.png"},
        {"b.png", "b.png"},
        {"http://h/a/", std::nullopt},
        {"http://h/..", std::nullopt},
        {"http://h/.", std::nullopt},
        {"http://h/a\\..\\b.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainBgImage::FileNameOf(c.url), c.name) << c.url;

    UseList("/boot/loadingbg/unsafe.json");
    const std::string base = server->Base();
    // The body is a valid array of texts, so it passes the list check and only the file names can
    // stop the downloads.
    server->Script("/boot/loadingbg/unsafe.json",
                   nlohmann::json::array({{{"body", nlohmann::json::array({base + "/boot/..", base + "/boot/",
                                                                           base + "/boot/x\\..\\..\\y.png"})
                                                        .dump()}}}));
    MainBgImage& bg = MainBgImage::Instance();
    bg.StartDownload();
    ASSERT_TRUE(Settle());
    // The list was accepted and each entry skipped, so the counter stays at 0 and the round counts
    // as done.
    EXPECT_TRUE(bg.m_startDownload);
    EXPECT_TRUE(bg.IsDownloadAllDone());
    // The folder is not even created when there is nothing to fetch.
    EXPECT_FALSE(std::filesystem::exists(Folder()));
}

// Sets up a finished download by hand: a.png and b.png exist in the folder, while c.png is in the
// stored list without a file. No list is requested here, so the host "h" is never contacted.
class MainBgImageChoiceTest : public MainBgImageTest {
protected:
    void SetUp() override {
        MainBgImageTest::SetUp();
        MainBgImage::Instance().Init();
        // copy_file does not create missing parent folders, so this has to come first.
        std::filesystem::create_directories(Folder());
        std::filesystem::copy_file(
            std::filesystem::path(engine::test::SourceDir()) / "demo/server/boot/loadingbg/spring.png",
            Folder() / "a.png");
        std::filesystem::copy_file(
            std::filesystem::path(engine::test::SourceDir()) / "demo/server/boot/loadingbg/autumn.png",
            Folder() / "b.png");
        engine::PlayerPrefs::SetString("MIMGS", R"(["http://h/a.png", "http://h/b.png", "http://h/c.png"])");
    }
    std::string Path(const char* name) const { return (Folder() / name).string(); }
};

// Asks for time 1000 with different window lists. Both ends of a window are included: 1000 to 1000
// holds, a start of 1001 is too late and an end of 999 too early. Array order decides among the
// windows that are left, and one whose image has no file is passed over.
TEST_F(MainBgImageChoiceTest, TheFirstWindowHoldingNowWithAFileWins) {
    struct Case {
        const char* windows;
        std::optional<std::string> file;  // chosen, under the download folder
        const char* url;                  // recorded
    } cases[] = {
        // Both hold now and have files: the first in the array.
        {R"([{"startTs":0,"endTs":2000,"url":"http://h/b.png"},{"startTs":0,"endTs":2000,"url":"http://h/a.png"}])",
         "b.png", "http://h/b.png"},
        // Before its start, after its end, no file (c.png was never downloaded): the later one.
        {R"([{"startTs":1001,"endTs":2000,"url":"http://h/b.png"},{"startTs":0,"endTs":999,"url":"http://h/b.png"},
            {"startTs":0,"endTs":2000,"url":"http://h/c.png"},{"startTs":1000,"endTs":1000,"url":"http://h/a.png"}])",
         "a.png", "http://h/a.png"},
        // A window without integer times is skipped, not fatal.
        {R"([{"startTs":"0","endTs":2000,"url":"http://h/b.png"},{"endTs":2000,"url":"http://h/b.png"},
            {"startTs":0.5,"endTs":2000,"url":"http://h/b.png"},3,{"startTs":0,"endTs":2000,"url":"http://h/a.png"}])",
         "a.png", "http://h/a.png"},
        {R"([{"startTs":0,"endTs":999,"url":"http://h/a.png"}])", std::nullopt, ""},
        {R"({"startTs":0})", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // A new instance for each case keeps the URL recorded by the case before from passing for
        // this one's result. The stored image list lives in the prefs and survives the reset.
        MainBgImage::ResetForTests();
        MainBgImage& bg = MainBgImage::Instance();
        bg.Init();
        engine::PlayerPrefs::SetString("MIMG_LASTINDEX_CFG", c.windows);
        const auto chosen = bg.ChooseImage(1000);
        EXPECT_EQ(chosen, c.file ? std::optional<std::string>(Path(c.file->c_str())) : std::nullopt)
            << c.windows;
        EXPECT_EQ(bg.GetCurrentUsedImageUrl(), c.url) << c.windows;
    }
}

// The second window gives a batchNo but an empty uniqueId. The image moves on to b.png while the
// pair from the first window stays whole, so the two ids never come from different windows.
TEST_F(MainBgImageChoiceTest, StatisticIdsChangeOnlyWhenBothAreGiven) {
    MainBgImage& bg = MainBgImage::Instance();
    engine::PlayerPrefs::SetString(
        "MIMG_LASTINDEX_CFG",
        R"([{"startTs":0,"endTs":9,"url":"http://h/a.png","batchNo":"7","uniqueId":"u7"}])");
    ASSERT_TRUE(bg.ChooseImage(5));
    engine::PlayerPrefs::SetString(
        "MIMG_LASTINDEX_CFG",
        R"([{"startTs":0,"endTs":9,"url":"http://h/b.png","batchNo":"8","uniqueId":""}])");
    ASSERT_TRUE(bg.ChooseImage(5));
    EXPECT_EQ(bg.GetCurrentUsedImageUrl(), "http://h/b.png");
    EXPECT_EQ(bg.GetStatisticBatchNo(), "7");
    EXPECT_EQ(bg.GetStatisticUniqueId(), "u7");
}

// The window holds at time 5 for each list, so only the missing c.png or the unusable list can be
// the reason that nothing is chosen.
TEST_F(MainBgImageChoiceTest, AStoredListWithoutFilesOrABrokenOneChoosesNothing) {
    MainBgImage& bg = MainBgImage::Instance();
    engine::PlayerPrefs::SetString("MIMG_LASTINDEX_CFG",
                                   R"([{"startTs":0,"endTs":9,"url":"http://h/c.png"}])");
    for (const char* list : {R"(["http://h/c.png"])", R"([1])", ""}) {
        engine::PlayerPrefs::SetString("MIMGS", list);
        EXPECT_FALSE(bg.ChooseImage(5)) << list;
        EXPECT_EQ(bg.GetCurrentUsedImageUrl(), "") << list;
    }
}

// SetBgImage takes no time, so the window ends at the largest 64-bit integer to hold whatever the
// clock says.
TEST_F(MainBgImageChoiceTest, SetBgImageLoadsTheChosenFileIntoTheImage) {
    MainBgImage& bg = MainBgImage::Instance();
    engine::RawImage* image = engine::GameObject::Create("bg")->AddComponent<engine::RawImage>();
    engine::PlayerPrefs::SetString("MIMG_LASTINDEX_CFG",
                                   R"([{"startTs":0,"endTs":9223372036854775807,"url":"http://h/b.png"}])");
    engine::RawImage* heard = nullptr;
    ASSERT_TRUE(bg.SetBgImage(image, [&](engine::RawImage* loaded) { heard = loaded; }));
    // The true result above only says that an image was chosen; the texture is ready once the
    // callback has run.
    ASSERT_TRUE(engine::test::DrainUntil([&] { return heard != nullptr; }));
    EXPECT_EQ(heard, image);
    ASSERT_TRUE(image->Texture());
    EXPECT_EQ(image->Texture()->Width(), 4);

    // With no window there is nothing to load: the call returns false, and a null callback is
    // accepted.
    engine::PlayerPrefs::SetString("MIMG_LASTINDEX_CFG", "[]");
    EXPECT_FALSE(bg.SetBgImage(image, nullptr));
}

}  // namespace
