// The zip update against the demo server's update route, serving packs made by zip and Python's
// zipfile (version lists gzipped by gzip): the list path and the single pack, flags and the marker,
// what a second run skips, and the mends: a pack applies whole or not at all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "boot/procedures/tests/boot_fixture.h"
#include "boot/update/procedure_update_zip.h"
#include "boot/update/tests/zip_tools.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/resource/resource_updater.h"
#include "platform/testing/scratch_dir.h"
#include "util/crypto_primitives.h"
#include "util/game_utility.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;
namespace fs = std::filesystem;

// SetUp makes a client at version 1 and a server with two packs that lead to version 2. Start sets
// the machine's data and enters the zip step; the tests then read the outcome from the files in
// readWrite, the server's request log, the captured log and the progress tips. A pack's state is
// all on disk: ".temp" while downloading, the bare name when whole, ".stage" while unpacking and
// ".flag" once applied. Fresh keeps the folders, so tests can start from any of these states.
class UpdateZipTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        engine::Application::SetPersistentDataPath(readWrite.Path().string());
        // Together with Start's target of 2 this gives the pair "1_to_2", the name under which
        // list and packs are looked up.
        GameUtility::SetPackageBaseResourceVersion(1);
        // The new version's files: two come in pack A with the version list, one in pack B.
        files = {{"Assets/new.txt", "the new text"}, {"b/y.txt", "why, the new one"}, {"c/z.txt", "zed"}};
        engine::VersionList list;
        list.internalResourceVersion = 2;
        for (const auto& [name, text] : files)
            list.entries.push_back(engine::VersionList::Describe(
                name, {"Base"}, std::vector<std::uint8_t>(text.begin(), text.end())));
        listBytes = list.Write();
        // The pack carries the list gzipped but under its plain name, so the step has to
        // decompress it after unpacking. The plain bytes stay in listBytes for comparison.
        work.Write("GafrexVersion.dat", std::string(listBytes.begin(), listBytes.end()));
        ziptest::Shell("cd '" + work.Path().string() +
                       "' && gzip -c GafrexVersion.dat > GafrexVersion.dat.gz");
        const std::string gz = ziptest::ReadText(work / "GafrexVersion.dat.gz");
        // Pack A is made by Python and has an entry for a folder, "Assets/", which has no content
        // and must not be taken for a file.
        ziptest::PythonZip(served / "packs/1_to_2/a.zip", {{"Assets/", ""},
                                                           {"Assets/new.txt", files[0].second},
                                                           {"b/y.txt", files[1].second},
                                                           {"GafrexVersion.dat", gz},
                                                           {"GafrexList.dat", "the list"}});
        // Pack B is made by the zip tool, so the reader meets archives from two different writers.
        work.Write("src/c/z.txt", files[2].second);
        ziptest::Shell("cd '" + work.Path().string() + "/src' && mkdir -p '" +
                       (served / "packs/1_to_2").string() + "' && zip -qr '" +
                       (served / "packs/1_to_2/b.zip").string() + "' c");
        // Entry reads the packs from disk, so the list can be written only after both exist.
        WriteList({Entry("1_to_2/a.zip"), Entry("1_to_2/b.zip")});
        server = std::make_unique<boot_test::BootDemoServer>(
            std::vector<std::string>{"--update", served.Path().string()});
        base = server->Base();
        downloads = std::make_shared<engine::DownloadComponent>();
        Fresh();
    }
    // The base version is kept outside the fixture, so it is set back for the tests that follow.
    void TearDown() override {
        GameUtility::SetPackageBaseResourceVersion(0);
        BootTest::TearDown();
    }
    // Size and digest are taken from the pack as it is served at this moment. After changing a
    // pack a test must build its entry again, or the step refuses the pack for its size or digest
    // and not for what the test is about.
    nlohmann::json Entry(const std::string& name) const {
        const auto bytes = ziptest::ReadBytes(served / "packs" / name);
        return {{"filename", name},
                {"size", bytes.size()},
                {"sha256", Rw::Crypto::ToHex(Rw::Crypto::Sha256(bytes), false)}};
    }
    void WriteList(const nlohmann::json& list) { served.Write("packs/1_to_2.json", list.dump()); }
    // A new run: machine, updater and procedure over the same folders.
    void Fresh() {
        // The updater is made anew over the same folders, so only what is on disk carries over
        // from the last run.
        updater = std::make_shared<engine::ResourceUpdater>(readOnly.Path(), readWrite.Path(), *downloads);
        engine::ComponentRegistry::Register(updater);
        machine = std::make_shared<engine::ProcedureComponent>();
        GameEntry::SetProcedure(machine);
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureUpdateZip>());
        for (const char* name : {"Vornis.ProcedureUpdateVersion", "Vornis.ProcedureCheckResources"})
            machine->RegisterProcedure(std::make_unique<Arrived>(name));
        // Frames drive a machine only through the stepper. Without this line the new machine would
        // start and then stand still while the old one was stepped.
        player->GetService<engine::ProcedureStepper>().Step(machine.get());
    }
    // The target is compared with the base version set in SetUp. needVersion chooses the way out:
    // ProcedureUpdateVersion when true, ProcedureCheckResources when false.
    void Start(std::int32_t target = 2, bool needVersion = false) {
        machine->SetData("VersionListInternalResourceVersion", target);
        machine->SetData("ZipPrefixUri", base + "/update/packs");
        machine->SetData("NeedUpdateVersion", needVersion);
        machine->SetEntranceProcedureName("Vornis.ProcedureUpdateZip");
        machine->StartProcedure();
    }
    bool Arrive(const char* name) {
        return RunUntil([&] { return machine->CurrentProcedureName() == name; });
    }
    std::vector<std::string> Paths() const {
        const auto r = engine::HttpClient::Send(engine::HttpRequest::Get(base + "/sim/state"));
        // ADD_FAILURE and not an ASSERT, because the ASSERT macros return without a value and
        // cannot stand in a function that returns one.
        if (!r.Succeeded()) ADD_FAILURE() << r.error << r.Text();
        const nlohmann::json state = nlohmann::json::parse(r.Text());
        std::vector<std::string> paths;
        // In the order in which the server received them. Packs may be asked for in either order,
        // so tests with two of them sort or count.
        for (const auto& q : state["update"]["requests"])
            paths.push_back(q["path"].get<std::string>());
        return paths;
    }
    // Tells the server to misbehave for one path. It lasts until it is changed, as the mended pack
    // further down shows with a count of 0.
    void Switch(const std::string& path, nlohmann::json s) const {
        s["path"] = path;
        engine::HttpClient::Send(engine::HttpRequest::PostJson(base + "/sim/update/switch", s.dump()));
    }
    // The file that records the version reached, as decimal text. It is written only when the
    // whole step has succeeded, so its absence is the sign of a failed or unfinished step.
    fs::path Marker() const { return readWrite / Vornis::ProcedureUpdateZip::curr_resource_version(); }
    std::vector<std::string> Tips(const std::string& prefix) const {
        std::vector<std::string> tips;
        for (const auto& step : bar->steps)
            if (step.tip.rfind(prefix, 0) == 0) tips.push_back(step.tip);
        return tips;
    }

    // The server is declared after these folders and so is destroyed before them.
    engine::test::ScratchDir served, readOnly, readWrite, work;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::uint8_t> listBytes;
    std::unique_ptr<boot_test::BootDemoServer> server;
    std::string base;
    std::shared_ptr<engine::DownloadComponent> downloads;
    std::shared_ptr<engine::ResourceUpdater> updater;
};

TEST_F(UpdateZipTest, ThePacksOfTheListApplyThenTheMarkerAndASecondRunSkipsThem) {
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedureCheckResources"));
    for (const auto& [name, text] : files)
        EXPECT_EQ(ziptest::ReadText(readWrite / name), text) << name;
    // The pack's GafrexVersion.dat and GafrexList.dat arrive under names with "Zip" in them, so
    // they do not replace the client's own files of those names.
    EXPECT_EQ(ziptest::ReadBytes(readWrite / "GafrexVersionZip.dat"), listBytes) << "gunzipped in place";
    EXPECT_EQ(ziptest::ReadText(readWrite / "GafrexListZip.dat"), "the list");
    EXPECT_FALSE(fs::exists(readWrite / "GafrexVersion.dat"));
    for (const char* pack : {"a.zip", "b.zip"}) {
        // The flag's content is a single zero byte; its existence is what marks the pack as
        // applied.
        EXPECT_EQ(ziptest::ReadText(readWrite / "RwDownload/1_to_2" / (std::string(pack) + ".flag")),
                  std::string(1, '\0'));
        // The empty suffix stands for the pack itself: once it is applied neither the archive nor
        // any working file remains.
        for (const char* gone : {"", ".temp", ".stage"})
            EXPECT_FALSE(fs::exists(readWrite / "RwDownload/1_to_2" / (std::string(pack) + gone)))
                << pack << gone;
    }
    EXPECT_EQ(ziptest::ReadText(Marker()), "2");
    EXPECT_EQ(machine->Data().GetInt("IsStartDownloadZip"), 1);
    // The zip check took the brought files as read-write resources.
    const auto rw = engine::VersionList::Parse(ziptest::ReadBytes(readWrite / "GafrexReadWrite.dat"));
    // Three files came in the two packs, and each must be known to the updater, or the resource
    // check would fetch them again.
    EXPECT_EQ(rw.entries.size(), files.size());
    EXPECT_TRUE(updater->Group("Base").ready);
    EXPECT_FALSE(Tips("正在更新...").empty());
    EXPECT_FALSE(Tips("正在解压缩文件...").empty());
    EXPECT_FALSE(Tips("资源下载完毕...").empty());
    auto paths = Paths();
    EXPECT_EQ(paths.front(), "/update/packs/1_to_2.json");
    // The list has to come first, so only the rest is sorted: the two packs download without a
    // fixed order.
    std::sort(paths.begin() + 1, paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/update/packs/1_to_2.json", "/update/packs/1_to_2/a.zip",
                                               "/update/packs/1_to_2/b.zip"}));

    machine->Shutdown();
    // With the marker gone the second run cannot stop at the version reached and has to look at
    // each pack's flag.
    fs::remove(Marker());
    Fresh();
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedureCheckResources"));
    // Three requests from the first run and one for the list make four. A fifth would mean that a
    // flagged pack was fetched again.
    EXPECT_EQ(Paths().size(), 4u) << "only the list again: both packs are flagged";
    EXPECT_EQ(ziptest::ReadText(Marker()), "2");
}

TEST_F(UpdateZipTest, APackThatDiffersOrDoesNotReadAppliesNothingAndShowsTheDialog) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // In every case pack A is good and pack B is not, which shows that a refusal stays with its
    // pack. The spoiling runs inside the loop, one case after the other, so a case starts from
    // what the one before left on the server.
    const std::vector<Case> cases = {
        {"a size that differs",
         [&] {
             auto list = nlohmann::json::array({Entry("1_to_2/a.zip"), Entry("1_to_2/b.zip")});
             // One byte more than the pack has: the download itself succeeds and the size check
             // alone must refuse it.
             list[1]["size"] = list[1]["size"].get<std::int64_t>() + 1;
             WriteList(list);
         }},
        {"a digest that differs",
         [&] {
             auto list = nlohmann::json::array({Entry("1_to_2/a.zip"), Entry("1_to_2/b.zip")});
             // Of the right length and form, so the list is accepted and only the comparison with
             // the downloaded bytes fails.
             list[1]["sha256"] = std::string(64, '0');
             WriteList(list);
         }},
        {"an entry outside the folder",
         [&] {
             ziptest::PythonZip(served / "packs/1_to_2/b.zip",
                                {{"c/z.txt", "zed"}, {"../../escape.txt", "x"}});
             // The list is written again for the changed pack, so size and digest agree and the
             // name of the entry is the only ground for refusing it.
             WriteList({Entry("1_to_2/a.zip"), Entry("1_to_2/b.zip")});
         }},
        {"a pack that is gone",
         [&] {
             Switch("/update/packs/1_to_2/b.zip", {{"notFound", true}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pack A replaces this file in each case, so the old text is put back to show that A is
        // applied anew.
        readWrite.Write("b/y.txt", "the old y");
        readWrite.Write("c/z.txt", "the old z");
        c.spoil();
        machine->Shutdown();
        // The wait below ends as soon as the dialog has an action, so one left from the case
        // before would end it at once.
        dialog->actions.clear();
        Fresh();
        Start();
        ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
        EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureUpdateZip");
        EXPECT_FALSE(fs::exists(Marker()));
        // Without its flag the pack is taken up again on the next try. A flag written for a
        // refused pack would make later runs skip it for good.
        EXPECT_FALSE(fs::exists(readWrite / "RwDownload/1_to_2/b.zip.flag"));
        EXPECT_FALSE(fs::exists(readWrite / "RwDownload/1_to_2/b.zip.stage"));
        EXPECT_FALSE(fs::exists(readWrite / "RwDownload/1_to_2/b.zip")) << "nothing takes the pack's name";
        EXPECT_EQ(ziptest::ReadText(readWrite / "c/z.txt"), "the old z") << "the failed pack applied nothing";
        EXPECT_FALSE(fs::exists(readWrite / "escape.txt"));
        EXPECT_FALSE(fs::exists(readWrite.Path().parent_path() / "escape.txt"));
        // Its sound twin: pack A applied whole.
        EXPECT_EQ(ziptest::ReadText(readWrite / "b/y.txt"), files[1].second);
        // Otherwise the next case would skip pack A, and b/y.txt would keep its old text.
        fs::remove(readWrite / "RwDownload/1_to_2/a.zip.flag");
    }
    // Mended on the server, the dialog's press completes the step.
    Switch("/update/packs/1_to_2/b.zip", {{"count", 0}});
    // The old archive is removed first because zip adds to an archive that exists, and the entry
    // outside the folder would stay in it.
    ziptest::Shell("cd '" + work.Path().string() + "/src' && rm -f '" +
                   (served / "packs/1_to_2/b.zip").string() + "' && zip -qr '" +
                   (served / "packs/1_to_2/b.zip").string() + "' c");
    WriteList({Entry("1_to_2/a.zip"), Entry("1_to_2/b.zip")});
    // The same step goes on after the press, without a new machine.
    dialog->Press();
    ASSERT_TRUE(Arrive("Vornis.ProcedureCheckResources"));
    EXPECT_EQ(ziptest::ReadText(readWrite / "c/z.txt"), "zed");
    EXPECT_EQ(ziptest::ReadText(Marker()), "2");
}

TEST_F(UpdateZipTest, WithoutAListTheSinglePackAppliesAndAnEmptyListFetchesNothing) {
    // The single pack has the pair's name next to where the list was. The list is asked for first,
    // and its absence leads to the single pack.
    fs::copy_file(served / "packs/1_to_2/a.zip", served / "packs/1_to_2.zip");
    fs::remove(served / "packs/1_to_2.json");
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedureCheckResources"));
    EXPECT_EQ(ziptest::ReadText(readWrite / "Assets/new.txt"), files[0].second);
    EXPECT_TRUE(fs::exists(readWrite / "RwDownload/1_to_2.zip.flag"));
    // Here the order is fixed, as the second request follows from the answer to the first, so the
    // paths are compared unsorted.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/update/packs/1_to_2.json", "/update/packs/1_to_2.zip"}));

    // An empty list is still a list: it says that nothing needs fetching, and must not lead to the
    // single pack as a missing list does.
    WriteList(nlohmann::json::array());
    machine->Shutdown();
    fs::remove(Marker());
    Fresh();
    Start(2, true);
    ASSERT_TRUE(Arrive("Vornis.ProcedureUpdateVersion"));
    // Two requests from the first run and one for the empty list.
    EXPECT_EQ(Paths().size(), 3u);
    EXPECT_FALSE(Tips("资源下载完毕...").empty());
    EXPECT_EQ(ziptest::ReadText(Marker()), "2");
}

TEST_F(UpdateZipTest, TheTargetVersionAtHandAsksNothing) {
    // Target and base are both 1, so there is no pair to fetch. The marker is written all the
    // same, and the way out follows needVersion as usual.
    Start(1, true);
    ASSERT_TRUE(Arrive("Vornis.ProcedureUpdateVersion"));
    EXPECT_TRUE(Paths().empty());
    EXPECT_EQ(ziptest::ReadText(Marker()), "1");
    EXPECT_EQ(machine->GetProcedure<Vornis::ProcedureUpdateZip>()->m_startDownFlag, 0);
}

TEST_F(UpdateZipTest, APackLeftWholeByACutRunIsAppliedWithoutBeingFetchedAgain) {
    // A run cut off while unpacking leaves the whole pack beside a half-filled stage. The stray
    // file in that stage must not be taken over with the pack's own files.
    fs::create_directories(readWrite / "RwDownload/1_to_2/b.zip.stage/c");
    readWrite.Write("RwDownload/1_to_2/b.zip.stage/c/half.txt", "a stage the cut run left");
    fs::copy_file(served / "packs/1_to_2/b.zip", readWrite / "RwDownload/1_to_2/b.zip");
    const auto a = ziptest::ReadBytes(served / "packs/1_to_2/a.zip");
    // The first 100 bytes of pack A, as a download that was cut off leaves them. The rest is
    // fetched and joined to them, and the digest in the list covers the joined whole.
    readWrite.Write("RwDownload/1_to_2/a.zip.temp", std::string(a.begin(), a.begin() + 100));
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedureCheckResources"));
    EXPECT_EQ(ziptest::ReadText(readWrite / "c/z.txt"), "zed");
    EXPECT_FALSE(fs::exists(readWrite / "c/half.txt")) << "the old stage is dropped";
    const auto paths = Paths();
    // b.zip is there under its bare name, so it is checked against the list and applied without
    // any request for it.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/update/packs/1_to_2/b.zip"), 0);
    EXPECT_EQ(ziptest::ReadText(readWrite / "Assets/new.txt"), files[0].second) << "the partial one resumed";
}

// The pack tool names every pack "<F>_to_<T>/update.zip": the pack of 2 -> 3 has the name of the
// pack of 1 -> 2, and is fetched and applied all the same.
TEST_F(UpdateZipTest, ALaterPackOfTheSameNameInAnotherPairIsFetchedAndApplied) {
    // A copy of pack A under the common name, so the first step leaves an applied "update.zip"
    // behind for the second to be confused with.
    fs::copy_file(served / "packs/1_to_2/a.zip", served / "packs/1_to_2/update.zip");
    WriteList(nlohmann::json::array({Entry("1_to_2/update.zip")}));
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedureCheckResources"));
    ASSERT_EQ(ziptest::ReadText(readWrite / "Assets/new.txt"), files[0].second);

    engine::VersionList three;
    three.internalResourceVersion = 3;
    three.entries.push_back(
        engine::VersionList::Describe("Assets/new.txt", {"Base"}, std::vector<std::uint8_t>{'3', 'r', 'd'}));
    const auto threeBytes = three.Write();
    work.Write("v3/GafrexVersion.dat", std::string(threeBytes.begin(), threeBytes.end()));
    work.Write("v3/Assets/new.txt", "3rd");
    fs::create_directories(served / "packs/2_to_3");
    // The compressed list is moved over the plain one before zipping, so it enters the pack
    // gzipped but named GafrexVersion.dat, as in SetUp.
    ziptest::Shell(
        "cd '" + (work / "v3").string() +
        "' && gzip -k GafrexVersion.dat && mv GafrexVersion.dat.gz GafrexVersion.dat && zip -qr '" +
        (served / "packs/2_to_3/update.zip").string() + "' Assets GafrexVersion.dat");
    served.Write("packs/2_to_3.json", nlohmann::json::array({Entry("2_to_3/update.zip")}).dump());
    machine->Shutdown();
    // The client now stands at version 2, so with target 3 the pair becomes "2_to_3".
    GameUtility::SetPackageBaseResourceVersion(2);
    Fresh();
    Start(3);
    ASSERT_TRUE(Arrive("Vornis.ProcedureCheckResources"));
    EXPECT_EQ(ziptest::ReadText(readWrite / "Assets/new.txt"), "3rd");
    EXPECT_EQ(ziptest::ReadText(Marker()), "3");
    const auto paths = Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/update/packs/2_to_3/update.zip"), 1);
    // Flags are kept in a folder for each pair. Kept by the file name alone, the flag of the first
    // update.zip would have hidden this one.
    EXPECT_TRUE(fs::exists(readWrite / "RwDownload/2_to_3/update.zip.flag"));
}

// A pack whose routine ends by an exception is not applied: its error stands until its completion.
TEST_F(UpdateZipTest, APackWhoseRoutineEndsByAnExceptionIsNotApplied) {
    // Replaces UnpackVersionAt for this test by a function that throws. Only pack A holds a
    // version list, so it is pack A whose routine ends there.
    Rw::Patch::SlotBase* unpack =
        Rw::Patch::Registry::Instance().Find("Vornis.ProcedureUpdateZip", "UnpackVersionAt");
    ASSERT_NE(unpack, nullptr);
    unpack->Set<bool(Vornis::ProcedureUpdateZip*, const fs::path&, std::string*)>(
        [](Vornis::ProcedureUpdateZip*, const fs::path&, std::string*) -> bool { throw std::bad_alloc(); });
    engine::LogCapture log;
    Start();
    // Kept in a variable so that the replacement is cleared before ASSERT_TRUE can leave the test;
    // otherwise it would stay in force for the tests that follow.
    const bool shown = RunUntil([&] { return !dialog->actions.empty(); });
    unpack->Clear();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(fs::exists(Marker()));
    // The files may have been unpacked by then, but without the flag the pack does not count as
    // applied.
    EXPECT_FALSE(fs::exists(readWrite / "RwDownload/1_to_2/a.zip.flag"));
    EXPECT_TRUE(log.Contains("ZipDownload failed: the routines of this pack ended before it was applied: " +
                             base + "/update/packs/1_to_2/a.zip"));
}

// The procedure machine goes while a pack still downloads: the step's routines end with it.
TEST_F(UpdateZipTest, TheStepsRoutinesEndWithTheProcedure) {
    // The server sends 50 bytes of pack B and then pauses for a second, which leaves time to stop
    // the machine in the middle of the transfer.
    Switch("/update/packs/1_to_2/b.zip", {{"stallAfter", 50}, {"stallSeconds", 1}});
    Start();
    // Waits until the server has seen the request, so the shutdown surely meets a running download
    // and not one still to begin.
    ASSERT_TRUE(RunUntil([&] {
        const auto paths = Paths();
        return std::count(paths.begin(), paths.end(), "/update/packs/1_to_2/b.zip") > 0;
    }));
    machine->Shutdown();
    // Fresh replaces the machine and lets go of the old one with its procedure, while the old
    // transfer may still be open.
    Fresh();
    // Until every request and routine has ended: an old routine would go on into the freed procedure.
    EXPECT_TRUE(engine::test::SettleFrames(*player));
    EXPECT_FALSE(fs::exists(Marker()));
    EXPECT_FALSE(fs::exists(readWrite / "c/z.txt")) << "nothing of the old run is applied";
}

// A pack is fetched to its list's size at most, the single pack to "update.maxPackBytes": a longer
// body ends the transfer at once, with a line saying why.
TEST_F(UpdateZipTest, ATransferStopsAtThePacksSize) {
    auto list = nlohmann::json::array({Entry("1_to_2/a.zip"), Entry("1_to_2/b.zip")});
    // Far below the pack's real size, so the body goes past the limit. The digest is taken out of
    // the entry, which leaves the size as the only check named in the list.
    list[1]["size"] = 100;
    list[1].erase("sha256");
    WriteList(list);
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    EXPECT_TRUE(log.Contains("could not be downloaded: refused a body of more than the 100 bytes allowed"));
    auto paths = Paths();
    // A body that is too long would be so again, so it is refused at once and not retried like a
    // lost connection.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/update/packs/1_to_2/b.zip"), 1) << "never asked again";
    EXPECT_FALSE(fs::exists(readWrite / "RwDownload/1_to_2/b.zip.temp"));

    fs::copy_file(served / "packs/1_to_2/a.zip", served / "packs/1_to_2.zip");
    fs::remove(served / "packs/1_to_2.json");
    // The single pack has no list entry to give its size, so this setting is its only limit. It
    // holds until the end of the test.
    const engine::ScopedSetting limit("update.maxPackBytes", "200");
    machine->Shutdown();
    dialog->actions.clear();
    Fresh();
    Start();
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    // The same capture covers both runs, so the line is looked up with the pack's name and the
    // limit of 200, which the first run cannot have logged.
    EXPECT_TRUE(log.Contains(
        "1_to_2.zip could not be downloaded: refused a body of more than the 200 bytes allowed"));
    EXPECT_FALSE(fs::exists(Marker()));
}

// What a hostile update server sends: each pack is refused whole with a line saying why, the
// client's files stay as they were, and nothing of the pack is applied or flagged.
TEST_F(UpdateZipTest, HostilePacksAreRefusedWholeAndTheClientsFilesStay) {
    // Gives the gzipped bytes of some content. -f replaces an earlier result and -k keeps the
    // input file.
    const auto gzipped = [&](const std::string& name, const std::string& bytes) {
        work.Write(name, bytes);
        ziptest::Shell("cd '" + work.Path().string() + "' && gzip -f -k '" + name + "'");
        return ziptest::ReadText(work / (name + ".gz"));
    };
    const std::string goodList = gzipped("good.dat", std::string(listBytes.begin(), listBytes.end()));
    std::string dotted(listBytes.begin(), listBytes.end());
    // Three characters are replaced by three, turning "b/y.txt" into "../.txt". As the length
    // stays the same, the list still reads as a list and is refused for the name alone.
    dotted.replace(dotted.find("b/y.txt"), 3, "../");
    const std::string dottedList = gzipped("dotted.dat", dotted);
    // 65536 zero bytes shrink to a very small gzip file. It passes the limit on a pack's entry and
    // goes past the list's limit of 4096 only while being decompressed.
    const std::string hugeList = gzipped("huge.dat", std::string(1 << 16, '\0'));
    // Each case puts one bad entry in pack B, beside a good one that must not be applied either.
    // The expected line tells the grounds apart, so a refusal for some other reason fails the
    // case.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> b;  // pack B's entries
        const char* line;
    };
    const std::string own = "the client's own";
    std::vector<Case> cases;
    // Settings, preferences, the updater's own lists, the marker, the cache and the flag of
    // another pack. The last name differs from the first only in case, so the comparison has to
    // ignore case.
    for (const std::string name :
         {"settings.ini", "playerprefs.db", "GafrexReadWrite.dat", "GafrexListZip.dat",
          "resource_version_1_0_0", "cache/ab/config", "RwDownload/1_to_2/a.zip.flag", "SETTINGS.ini"})
        cases.push_back({"an entry of the client's own",
                         {{"c/z.txt", "zed"}, {name, "planted"}},
                         "a file of the client's own: a pack brings resources only"});
    // 20000 bytes against the limit of 16384 set below.
    cases.push_back(
        {"an entry past the entry limit", {{"c/z.txt", std::string(20000, 'z')}}, "bytes an entry may"});
    cases.push_back({"a version list that is not gzip",
                     {{"c/z.txt", "zed"}, {"GafrexVersion.dat", "plain bytes"}},
                     "does not decompress: it is not gzip"});
    // The first half of a good gzip file: its header is right, so the fault shows only when the
    // data ends too early.
    cases.push_back({"a version list cut short",
                     {{"c/z.txt", "zed"}, {"GafrexVersion.dat", goodList.substr(0, goodList.size() / 2)}},
                     "does not decompress: it is cut short"});
    cases.push_back({"a version list naming ..",
                     {{"c/z.txt", "zed"}, {"GafrexVersion.dat", dottedList}},
                     "does not read: version list: unsafe name"});
    cases.push_back({"a version list past its limit",
                     {{"c/z.txt", "zed"}, {"GafrexVersion.dat", hugeList}},
                     "does not decompress: it inflates to more than the 4096 bytes"});
    // Both limits are made small so that small packs can exceed them. They are set back when the
    // test ends.
    const engine::ScopedSetting entryLimit("assets.maxEntryBytes", "16384");
    const engine::ScopedSetting listLimit("update.maxVersionListBytes", "4096");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + (" " + c.b.back().first));
        // The client's files are written again for each case, because pack A replaces
        // GafrexListZip.dat every time it is applied.
        for (const std::string name : {"settings.ini", "playerprefs.db", "GafrexReadWrite.dat",
                                       "GafrexListZip.dat", "resource_version_1_0_0", "cache/ab/config"})
            readWrite.Write(name, own);
        readWrite.Write("c/z.txt", "the old z");
        ziptest::PythonZip(served / "packs/1_to_2/b.zip", c.b);
        WriteList({Entry("1_to_2/a.zip"), Entry("1_to_2/b.zip")});
        machine->Shutdown();
        dialog->actions.clear();
        Fresh();
        // A new capture for each case, so that a line logged by an earlier case cannot satisfy
        // this one.
        engine::LogCapture log;
        Start();
        ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
        EXPECT_TRUE(log.Contains(c.line)) << (log.Lines().empty() ? "" : log.Lines().back().text);
        // Pack A, applied, brings its own "GafrexListZip.dat" as "GafrexList.dat".
        for (const std::string name : {"settings.ini", "playerprefs.db", "GafrexReadWrite.dat",
                                       "GafrexListZip.dat", "resource_version_1_0_0", "cache/ab/config"})
            EXPECT_EQ(ziptest::ReadText(readWrite / name), name == "GafrexListZip.dat" ? "the list" : own)
                << name;
        EXPECT_EQ(ziptest::ReadText(readWrite / "c/z.txt"), "the old z");
        EXPECT_FALSE(fs::exists(readWrite / "RwDownload/1_to_2/b.zip.flag"));
        EXPECT_FALSE(fs::exists(readWrite / "SETTINGS.ini"));
        // Without its flag pack A is fetched and applied again in the next case, so each case
        // starts from the same state; the list it brought goes too.
        fs::remove(readWrite / "RwDownload/1_to_2/a.zip.flag");
        fs::remove(readWrite / "GafrexVersionZip.dat");
    }
}

// A server answering every range with a wrong 206: the pack's download backs off, gives up after
// its passes with a line naming the URL and why, and the step waits for the dialog.
TEST_F(UpdateZipTest, AWrongRangeAnswerEndsInTheDialogNotInAStorm) {
    const engine::ScopedSetting retries("update.packRetryCount", "2");
    const auto b = ziptest::ReadBytes(served / "packs/1_to_2/b.zip");
    // With 100 bytes already there the download resumes and asks for a range, which is the request
    // that the server answers wrongly.
    readWrite.Write("RwDownload/1_to_2/b.zip.temp", std::string(b.begin(), b.begin() + 100));
    Switch("/update/packs/1_to_2/b.zip", {{"wrongRange", true}});
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    const auto paths = Paths();
    // The number is exact: giving up after fewer requests fails the test just as a flood of them
    // does.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/update/packs/1_to_2/b.zip"), 4);
    EXPECT_TRUE(
        log.Contains("download " + base + "/update/packs/1_to_2/b.zip gave up: refused a partial answer"));
    // The reason given by the download is passed on in the step's own line, so one line of the log
    // names both the pack and the cause.
    EXPECT_TRUE(log.Contains("ZipDownload failed: the pack " + base +
                             "/update/packs/1_to_2/b.zip could not be downloaded: refused a partial answer"));
}

TEST(UpdateZipUnpackTest, GzipMembersDecompressInPlaceAndOtherBytesStay) {
    engine::test::ScratchDir dir;
    dir.Write("one", "first ");
    dir.Write("two", "second");
    // Two gzip members one after the other form a valid gzip file, whose content is both parts
    // joined: "first " and "second" give "first second". A reader that stops after the first
    // member would lose the rest.
    ziptest::Shell("cd '" + dir.Path().string() + "' && gzip -c one > v && gzip -c two >> v");
    EXPECT_TRUE(Vornis::ProcedureUpdateZip::UnpackVersionAt(dir / "v"));
    EXPECT_EQ(ziptest::ReadText(dir / "v"), "first second");
    dir.Write("plain", "not gzip");
    // False means that nothing was changed: bytes that are not gzip stay as they were, and a
    // missing file is a plain false, not an exception.
    EXPECT_FALSE(Vornis::ProcedureUpdateZip::UnpackVersionAt(dir / "plain"));
    EXPECT_EQ(ziptest::ReadText(dir / "plain"), "not gzip");
    EXPECT_FALSE(Vornis::ProcedureUpdateZip::UnpackVersionAt(dir / "missing"));
}

TEST(UpdateZipListTest, ListsReadAsListsNoListOrRefusedWhole) {
    using Kind = Vornis::ZipPackList::Kind;
    // Written in capitals; the parser gives it back in small letters, so a comparison with a
    // computed digest does not depend on how the list was written.
    const std::string digest(64, 'A');
    struct Case {
        std::string json;
        Kind kind;
    };
    // NoList is for text that is no array at all, List for an array whose entries are all good,
    // even an empty one, and Refused for an array with any bad entry. A bad path, a missing or
    // negative size, a digest of the wrong length or a repeated name refuses the whole list, and
    // no part of it is used.
    for (const Case& c : std::vector<Case>{
             {"not json", Kind::NoList},
             {"{\"filename\": \"a.zip\"}", Kind::NoList},
             {"[]", Kind::List},
             {"[{\"filename\": \"p/a.zip\", \"size\": 5000000000, \"sha256\": \"" + digest + "\"}]",
              Kind::List},
             {"[{\"filename\": \"../a.zip\", \"size\": 1}]", Kind::Refused},
             {"[{\"filename\": \"/a.zip\", \"size\": 1}]", Kind::Refused},
             {"[{\"filename\": \"C:\\\\a.zip\", \"size\": 1}]", Kind::Refused},
             {"[{\"filename\": \"a.zip\"}]", Kind::Refused},
             {"[{\"filename\": \"a.zip\", \"size\": -1}]", Kind::Refused},
             {"[{\"filename\": \"a.zip\", \"size\": 1, \"sha256\": \"abc\"}]", Kind::Refused},
             {"[{\"filename\": \"x/a.zip\", \"size\": 1}, {\"filename\": \"x/a.zip\", \"size\": 1}]",
              Kind::Refused},
             // Packs are kept under their whole names: one name in two pairs is two packs.
             {"[{\"filename\": \"x/a.zip\", \"size\": 5000000000, \"sha256\": \"" + digest +
                  "\"}, {\"filename\": \"y/a.zip\", \"size\": 1}]",
              Kind::List},
             // Names like the work folder's own files would share their flag, download or stage.
             {"[{\"filename\": \"p.zip\", \"size\": 1}, {\"filename\": \"p.zip.flag\", \"size\": 1}]",
              Kind::Refused},
             {"[{\"filename\": \"p.zip.temp\", \"size\": 1}]", Kind::Refused},
             {"[{\"filename\": \"p.zip.stage/q.zip\", \"size\": 1}]", Kind::Refused},
         }) {
        SCOPED_TRACE(c.json);
        const auto list = Vornis::ZipPackList::Parse(c.json);
        EXPECT_EQ(list.kind, c.kind) << list.error;
        // An empty list has no first pack to look at. The other lists that are accepted begin with
        // an entry of 5000000000 bytes and the digest above; that size is more than 32 bits can
        // hold.
        if (c.kind == Kind::List && !list.packs.empty()) {
            EXPECT_EQ(*list.packs[0].size, 5000000000) << "64-bit sizes";
            EXPECT_EQ(list.packs[0].sha256, std::string(64, 'a'));
        }
    }
}

TEST(UpdateZipTextTest, SizesAndTipsNeverShrink) {
    // The unit changes exactly at each power of 1024. 1048575 is still below 1024 * 1024, so it
    // stays in K, and 1023.999 rounds to 1024.00K.
    for (const auto& [n, text] : std::vector<std::pair<std::int64_t, std::string>>{{1023, "1023B"},
                                                                                   {1024, "1.00K"},
                                                                                   {1048575, "1024.00K"},
                                                                                   {1048576, "1.00M"},
                                                                                   {1073741824, "1.00G"}})
        EXPECT_EQ(Vornis::ProcedureUpdateZip::GetLengthString(n), text);
    // One object for all the calls, because it remembers the widest text so far and pads shorter
    // ones to it, which keeps the bar's text from jumping. After "12/34", 5 wide, "1/2" gets two
    // spaces.
    Vornis::ProcedureUpdateZip zip;
    EXPECT_EQ(zip.FixStringLength("12/34"), "12/34");
    EXPECT_EQ(zip.FixStringLength("1/2"), "1/2  ");
    // This width is kept apart from the one above. The first text has 7 units and comes back 8
    // wide; the second has 2 and gets 6 spaces, which is 8 again. Counted in UTF-8 bytes, at 3 for
    // each Chinese character, the padding would come out wrong.
    EXPECT_EQ(zip.FixStringLength2("正在更新..."), "正在更新... ");
    EXPECT_EQ(zip.FixStringLength2("更新"), "更新      ") << "widths in UTF-16 units";
}

}  // namespace
