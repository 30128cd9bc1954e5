// The resource updater against the demo server on 127.0.0.1 serving an update folder of the
// test's own: the version list taken only with its four values, the local check, group downloads
// checked before use, retries, and a cut download that leaves the old file.
#include "platform/resource/resource_updater.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/http/http_client.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/server_process.h"
#include "platform/testing/test_paths.h"

namespace engine {
namespace {

// Copies the characters with no terminating zero, so "alpha" gives 5 bytes, the length its list
// entry must then carry.
std::vector<std::uint8_t> RuBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Read in binary mode so the bytes come back as stored. A file that can't be opened gives an empty
// string, which fails a comparison with non-empty text instead of throwing.
std::string RuSlurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three folders play the parts: served is what the server hands out, readOnly holds the shipped
// files and readWrite receives the downloads. A test normally calls FetchList, then
// CheckResources, then Update. The answers arrive only while the queue is drained, which FetchList
// and Update do themselves.
class ResourceUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The served files: four groups as the boot uses them, one resource shipped read-only.
        remote.internalResourceVersion = 12;
        Serve("base/a.txt", "alpha", {"Base"});
        Serve("base/b.txt", "bravo", {"Base"});
        Serve("ui/w.txt", "window", {"Window"});
        Serve("model/m.txt", "model", {"Model"});
        Serve("later/l.txt", "later", {"WaitDownLoad"});
        // Written only after every Serve call, because FetchList takes the list's length and hash
        // from these same bytes.
        listBytes = remote.Write();
        served.Write(ResourceUpdater::kVersionListName, std::string(listBytes.begin(), listBytes.end()));
        // The shipped list reuses the remote entry, so length and hash agree and the model counts
        // as current without a download. That is why the checks below find 4 files to fetch out of
        // 5.
        VersionList shipped;
        shipped.entries.push_back(*remote.Find("model/m.txt"));
        const auto shippedBytes = shipped.Write();
        readOnly.Write(ResourceUpdater::kReadOnlyListName,
                       std::string(shippedBytes.begin(), shippedBytes.end()));
        readOnly.Write("model/m.txt", "model");

        server = std::make_unique<test::ServerProcess>(
            std::vector<std::string>{"python3",
                                     std::string(test::SourceDir()) + "/tools/demo_server/demo_server.py",
                                     "--update", served.Path().string()},
            true);
        const std::string& line = server->FirstLine();
        const auto at = line.find("http=");
        ASSERT_NE(at, std::string::npos);
        // Cuts out the text between "http=" and the next space or line end. With "http=host:80 x",
        // at is 0 and the end is 12, so 12 - 0 - 5 = 7 characters, "host:80", are kept.
        base = "http://" + line.substr(at + 5, line.find_first_of(" \n", at) - at - 5);
        downloads = std::make_unique<DownloadComponent>();
        updater = MakeUpdater();
    }
    // Settings outlive the fixture, so the retry count one test sets is dropped here. TearDown
    // also runs after a failed assertion has ended the test body.
    void TearDown() override { Settings::Unset("resource.updateRetryCount"); }

    // Builds an updater over the same two folders, so a second call stands for the next run of the
    // client: what the earlier updater held in memory is gone and only the files remain. It needs
    // base and downloads to be set first.
    std::unique_ptr<ResourceUpdater> MakeUpdater() {
        auto made = std::make_unique<ResourceUpdater>(readOnly.Path(), readWrite.Path(), *downloads);
        made->SetUpdatePrefixUri(base + "/update");
        return made;
    }
    // The file and its entry come from the same text, so they agree by construction. A test that
    // needs a mismatch changes the entry or scripts another reply afterwards.
    void Serve(const std::string& name, const std::string& text, std::vector<std::string> groups) {
        served.Write(name, text);
        remote.entries.push_back(VersionList::Describe(name, std::move(groups), RuBytes(text)));
    }
    // Queues replies that the server gives for this path instead of the file, one per request.
    // When they are used up the real file is served again, which the retry test relies on.
    void Script(const std::string& path, const nlohmann::json& replies) {
        HttpClient::Send(HttpRequest::Post(base + "/sim/boot/script",
                                           nlohmann::json{{"path", path}, {"replies", replies}}.dump(),
                                           "application/json"));
    }
    // Fetches the version list with its true values.
    void FetchList() {
        bool done = false;
        // The plain and the compressed values are the same because the list is served as written,
        // without compression.
        updater->UpdateVersionList(
            static_cast<std::int32_t>(listBytes.size()), VersionList::HashCode(listBytes),
            static_cast<std::int32_t>(listBytes.size()), VersionList::HashCode(listBytes),
            [&](const std::string&, const std::string&) { done = true; },
            [&](const std::string&, const std::string& error) {
                // An error also ends the wait, so the test reports the message itself and not just
                // a wait that ran out.
                ADD_FAILURE() << error;
                done = true;
            });
        ASSERT_TRUE(test::DrainUntil([&] { return done; }));
    }
    // Two flags, so that a group that failed can be told from one that has not answered yet.
    struct Finished {
        bool done = false;
        bool result = false;
    };
    // Starts the group and drains until its callback has run. The callback writes into the local
    // f, so the wait has to happen before returning.
    Finished Update(const std::string& group) {
        Finished f;
        updater->UpdateResources(group, [&](const std::string& g, bool ok) {
            EXPECT_EQ(g, group);
            f.done = true;
            f.result = ok;
        });
        EXPECT_TRUE(test::DrainUntil([&] { return f.done; }));
        return f;
    }

    // Members are destroyed in reverse order: the updater goes before the download component it
    // refers to, and the server object before the folder it serves.
    test::ScratchDir served, readOnly, readWrite;
    VersionList remote;
    std::vector<std::uint8_t> listBytes;
    std::unique_ptr<test::ServerProcess> server;
    std::string base;
    std::unique_ptr<DownloadComponent> downloads;
    std::unique_ptr<ResourceUpdater> updater;
};

TEST_F(ResourceUpdaterTest, TheVersionListCountsOnlyWithItsFourValues) {
    // True means a list has to be fetched. It holds while there is none and, further down, when
    // version 13 is asked for and the stored list says 12.
    EXPECT_TRUE(updater->CheckVersionList(12)) << "no list yet";
    const auto length = static_cast<std::int32_t>(listBytes.size());
    const auto hash = VersionList::HashCode(listBytes);
    // The first two rows change the plain and the compressed value alike, so the two pairs still
    // agree with each other. Only the third lets them differ, and it expects the message about the
    // compressed pair. Flipping the lowest bit with ^ 1 gives a hash that is sure to differ.
    struct Case {
        const char* what;
        std::int32_t length, hash, compressedLength, compressedHash;
        const char* error;
    } cases[] = {
        {"length", length + 1, hash, length + 1, hash, "bytes, not"},
        {"hash", length, hash ^ 1, length, hash ^ 1, "hash code differs"},
        {"compressed", length, hash, length - 1, hash, "compressed length or hash code"},
    };
    for (const Case& c : cases) {
        // Doubles as the sign that the callback ran, so an empty error is stored as "?" to keep
        // the wait from running on.
        std::string failed;
        updater->UpdateVersionList(
            c.length, c.hash, c.compressedLength, c.compressedHash,
            [&](const std::string&, const std::string&) { ADD_FAILURE() << c.what; },
            [&](const std::string&, const std::string& error) { failed = error.empty() ? "?" : error; });
        ASSERT_TRUE(test::DrainUntil([&] { return !failed.empty(); })) << c.what;
        EXPECT_NE(failed.find(c.error), std::string::npos) << c.what << ": " << failed;
        EXPECT_FALSE(std::filesystem::exists(readWrite / ResourceUpdater::kVersionListName)) << c.what;
    }
    // The same updater now takes the list with its true values, so the three refusals have left
    // nothing behind that blocks it.
    FetchList();
    EXPECT_EQ(RuSlurp(readWrite / ResourceUpdater::kVersionListName),
              std::string(listBytes.begin(), listBytes.end()));
    EXPECT_FALSE(updater->CheckVersionList(12));
    EXPECT_TRUE(updater->CheckVersionList(13));
}

TEST_F(ResourceUpdaterTest, AListThatDoesNotReadFailsItsUpdate) {
    // The escape ends before the j, which is no hex digit, so this is 8 bytes: G, V, L, the value
    // 2 and "junk".
    const std::string junk = "GVL\x02junk";
    Script("/update/GafrexVersion.dat", nlohmann::json::array({{{"body", junk}}}));
    // Length and hash are taken from the junk itself, so those checks pass and only reading the
    // list can refuse it.
    const auto bytes = RuBytes(junk);
    std::string failed;
    updater->UpdateVersionList(
        static_cast<std::int32_t>(bytes.size()), VersionList::HashCode(bytes),
        static_cast<std::int32_t>(bytes.size()), VersionList::HashCode(bytes),
        [&](const std::string&, const std::string&) { ADD_FAILURE(); },
        [&](const std::string&, const std::string& error) { failed = error; });
    ASSERT_TRUE(test::DrainUntil([&] { return !failed.empty(); }));
    EXPECT_NE(failed.find("version list:"), std::string::npos) << failed;
    EXPECT_FALSE(std::filesystem::exists(readWrite / ResourceUpdater::kVersionListName));
}

TEST_F(ResourceUpdaterTest, GroupsDownloadCheckedAndASecondRunFindsThemCurrent) {
    FetchList();
    const auto check = updater->CheckResources();
    // Five entries less the shipped model. The lengths below are those of alpha, bravo, window and
    // later, 21 bytes in all.
    EXPECT_EQ(check.updateCount, 4) << "the shipped model is current";
    EXPECT_EQ(check.updateTotalLength, 5 + 5 + 6 + 5);
    EXPECT_EQ(check.updateTotalCompressedLength, check.updateTotalLength);
    // The names come back in alphabetical order, not in the order the files were served.
    EXPECT_EQ(updater->GroupNames(), (std::vector<std::string>{"Base", "Model", "WaitDownLoad", "Window"}));
    // Model is ready before any download because its one file is in the read-only folder. An
    // unknown group is answered with exists false, not with an error.
    EXPECT_TRUE(updater->Group("Model").ready);
    EXPECT_FALSE(updater->Group("Base").ready);
    EXPECT_FALSE(updater->Group("None").exists);
    EXPECT_EQ(updater->ResourcePath("model/m.txt"), readOnly / "model/m.txt");

    std::vector<std::string> heard;
    updater->events.start = [&](const std::string& name, const std::string&, std::int32_t tries) {
        heard.push_back("start " + name + " " + std::to_string(tries));
    };
    updater->events.success = [&](const std::string& name, std::int64_t length) {
        heard.push_back("ok " + name + " " + std::to_string(length));
    };
    // This local hides the fixture's base address for the rest of the test; MakeUpdater still uses
    // the member.
    const Finished base = Update("Base");
    EXPECT_TRUE(base.result);
    // The two downloads may report in any order, so the lines are sorted, which puts "ok" before
    // "start". The 0 is the count of tries already failed.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"ok base/a.txt 5", "ok base/b.txt 5", "start base/a.txt 0",
                                               "start base/b.txt 0"}));
    EXPECT_EQ(RuSlurp(readWrite / "base/a.txt"), "alpha");
    // The empty name stands for all groups together. Ready are a.txt, b.txt and the shipped model:
    // 3 files of 5 bytes, 15 in all.
    const auto progress = updater->Group("");
    EXPECT_EQ(progress.readyCount, 3);
    EXPECT_EQ(progress.totalCount, 5);
    EXPECT_EQ(progress.readyLength, 15);
    // Fetches the two files still missing, w.txt and l.txt.
    EXPECT_TRUE(Update("").result);
    EXPECT_TRUE(updater->Group("").ready);

    // The next run: everything is where its lists say.
    updater = MakeUpdater();
    EXPECT_FALSE(updater->CheckVersionList(12));
    const auto again = updater->CheckResources();
    EXPECT_EQ(again.updateCount, 0);
    EXPECT_EQ(again.removedCount, 0);
    EXPECT_EQ(updater->ResourcePath("base/a.txt"), readWrite / "base/a.txt");
    EXPECT_EQ(updater->VerifyResources(), 0);
}

TEST_F(ResourceUpdaterTest, NothingToFetchAnswersFromTheNextDrain) {
    FetchList();
    updater->CheckResources();
    bool answered = false;
    // answered takes the result and not just the fact of the call, so the wait below passes only
    // if the group succeeded.
    updater->UpdateResources("Model", [&](const std::string&, bool ok) { answered = ok; });
    // Even with nothing to download the callback waits for a drain, so a caller can finish its own
    // setup after the call returns.
    EXPECT_FALSE(answered) << "never inside the call";
    ASSERT_TRUE(test::DrainUntil([&] { return answered; }));
}

TEST_F(ResourceUpdaterTest, AWrongFileIsRetriedAndACutOneLeavesTheOldFile) {
    FetchList();
    updater->CheckResources();
    // First a body of the right length but other bytes, then the real one.
    Script("/update/ui/w.txt", nlohmann::json::array({{{"body", "WINDOW"}}}));
    std::vector<std::string> failures;
    updater->events.failure = [&](const std::string& name, const std::string&, std::int32_t tries,
                                  std::int32_t total, const std::string& error) {
        failures.push_back(name + " " + std::to_string(tries) + "/" + std::to_string(total) + " " + error);
    };
    EXPECT_TRUE(Update("Window").result);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "ui/w.txt 1/3 ui/w.txt has another hash code");
    EXPECT_EQ(RuSlurp(readWrite / "ui/w.txt"), "window");

    // An old copy of a resource, then every try cut short: the old copy stays.
    Settings::Set("resource.updateRetryCount", "1");
    updater = MakeUpdater();
    updater->CheckResources();
    // Written after the check, which has already counted this resource as missing, so the group
    // still tries to fetch it.
    readWrite.Write("later/l.txt", "old!!");
    // One reply for each of the two tries. A third request would get the real file and succeed, so
    // the failed result also shows that the updater stops in time.
    Script("/update/later/l.txt", nlohmann::json::array({{{"status", 502}, {"body", "gateway"}},
                                                         {{"status", 503}, {"body", "busy"}}}));
    failures.clear();
    // The handlers belong to the updater object, so the new one needs its own.
    updater->events.failure = [&](const std::string& name, const std::string&, std::int32_t tries,
                                  std::int32_t total, const std::string& error) {
        failures.push_back(name + " " + std::to_string(tries) + "/" + std::to_string(total) + " " + error);
    };
    EXPECT_FALSE(Update("WaitDownLoad").result);
    EXPECT_EQ(failures, (std::vector<std::string>{"later/l.txt 1/1 HTTP status 502",
                                                  "later/l.txt 2/1 HTTP status 503"}));
    EXPECT_EQ(RuSlurp(readWrite / "later/l.txt"), "old!!");
    // "old!!" has the same 5 bytes as "later", yet its presence does not make the group ready.
    EXPECT_FALSE(updater->Group("WaitDownLoad").ready);
}

// A list entry whose length no answer can meet (2^31-1 bytes listed, a few served) is fetched once,
// refused with one line naming it, and not fetched again by the group's next update.
TEST_F(ResourceUpdaterTest, ALengthTheServerNeverSendsIsRefusedOnceWithALineNamingIt) {
    // Only the entry's length is changed; the served file keeps its 5 bytes. The list is then
    // written out again to both listBytes and the served folder, since FetchList compares the
    // download with listBytes.
    for (VersionListEntry& e : remote.entries)
        if (e.name == "later/l.txt") e.length = std::numeric_limits<std::int32_t>::max();
    listBytes = remote.Write();
    served.Write(ResourceUpdater::kVersionListName, std::string(listBytes.begin(), listBytes.end()));
    FetchList();
    updater->CheckResources();
    LogCapture log;
    EXPECT_FALSE(Update("WaitDownLoad").result);
    EXPECT_FALSE(Update("WaitDownLoad").result) << "asked again, it fails at once";
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "refused " + base +
                                                       "/update/later/l.txt: later/l.txt is 5 "
                                                       "bytes, not 2147483647"),
              1u);
    // The server's own record of requests. The version list was fetched from it too, so only
    // requests for this one path are counted.
    const auto state = nlohmann::json::parse(HttpClient::Send(HttpRequest::Get(base + "/sim/state")).Text());
    std::size_t fetches = 0;
    for (const auto& r : state["update"]["requests"])
        if (r["path"] == "/update/later/l.txt") ++fetches;
    EXPECT_EQ(fetches, 1u);
    EXPECT_FALSE(std::filesystem::exists(readWrite / "later/l.txt"));
}

// Lists never name the client's own files in the read-write folder: a list that does is refused,
// so nothing is fetched over them nor removed for them.
TEST_F(ResourceUpdaterTest, ListsNamingTheClientsOwnFilesAreRefused) {
    readWrite.Write("settings.ini", "mine");
    VersionList planted;
    // Describes other content than the file has. An ordinary entry that differs from its resource
    // gets the file removed, as the next test shows, so here only the refusal keeps "mine" in
    // place.
    planted.entries.push_back(VersionList::Describe("settings.ini", {"Base"}, RuBytes("theirs")));
    const auto bytes = planted.Write();
    readWrite.Write(ResourceUpdater::kReadWriteListName, std::string(bytes.begin(), bytes.end()));
    LogCapture log;
    // Stores a good version list first, so the read-write list is the only one refused in the
    // first check.
    FetchList();
    updater->CheckResources();
    EXPECT_EQ(RuSlurp(readWrite / "settings.ini"), "mine") << "a read-write list naming it removes nothing";
    EXPECT_TRUE(log.Contains("is a file of the client's own"));
    // The same bytes are now put straight in place as the version list. A refused read-write list
    // is logged and the check goes on, but without a version list there is nothing to check
    // against, so this one throws.
    readWrite.Write(ResourceUpdater::kVersionListName, std::string(bytes.begin(), bytes.end()));
    EXPECT_THROW(updater->CheckResources(), VersionListError) << "a version list naming it fetches nothing";
}

TEST_F(ResourceUpdaterTest, ReadWriteFilesTheListNoLongerHoldsAreRemoved) {
    FetchList();
    // A read-write list from an older version: a file since dropped, one since changed.
    VersionList older;
    // gone.txt has no entry in the new list. "old a" is as long as "alpha", so base/a.txt differs
    // by its hash alone.
    older.entries.push_back(VersionList::Describe("gone.txt", {"Base"}, RuBytes("gone")));
    older.entries.push_back(VersionList::Describe("base/a.txt", {"Base"}, RuBytes("old a")));
    const auto bytes = older.Write();
    readWrite.Write(ResourceUpdater::kReadWriteListName, std::string(bytes.begin(), bytes.end()));
    readWrite.Write("gone.txt", "gone");
    readWrite.Write("base/a.txt", "old a");
    const auto check = updater->CheckResources();
    // Both files are removed, and a.txt then has to be fetched again. It makes 4 together with
    // b.txt, w.txt and l.txt, while the shipped model stays current.
    EXPECT_EQ(check.removedCount, 2);
    EXPECT_EQ(check.updateCount, 4);
    EXPECT_FALSE(std::filesystem::exists(readWrite / "gone.txt"));
    EXPECT_FALSE(std::filesystem::exists(readWrite / "base/a.txt"));
}

TEST(ResourceUpdaterPrefixTest, ThePrefixEndsWithOneSlash) {
    DownloadComponent downloads;
    ResourceUpdater updater("ro", "rw", downloads);
    // The escaped pair is a single backslash, which becomes a forward slash before one is added at
    // the end. The second prefix already ends with a slash and gets no other. Nothing is fetched
    // here, so the two folders need not exist.
    updater.SetUpdatePrefixUri("http://h\\update");
    EXPECT_EQ(updater.UpdatePrefixUri(), "http://h/update/");
    updater.SetUpdatePrefixUri("http://h/u/");
    EXPECT_EQ(updater.UpdatePrefixUri(), "http://h/u/");
}

}  // namespace
}  // namespace engine
