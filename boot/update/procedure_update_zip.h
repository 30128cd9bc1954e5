#pragma once
// The zip update: brings the local resources from the installed resource version F to the target
// T of the version file by the update packs built for that pair, "{P}/{F}_to_{T}.json" (a list of
// {"filename", "size", "sha256"}) or, without a list, the one pack "{P}/{F}_to_{T}.zip".
//
// Layout in the read-write folder RW, each pack under its whole name in the list ("2_to_3/update.zip"),
// so packs of one name in two pairs never meet: "RwDownload/<pack>.temp" (the partial download,
// resumed across runs), "RwDownload/<pack>" (a whole download not yet applied),
// "RwDownload/<pack>.stage/" (its extraction), "RwDownload/<pack>.flag" (one byte 0: applied), and
// the marker "resource_version_<app version with '.' as '_'>" holding T once every pack and the zip
// check are done. A pack's transfer stops at the list's "size" (the setting "update.maxPackBytes",
// default 4 GiB, for the single pack), and a download gives up after "update.packRetryCount"
// (default 4) passes of as many attempts, waiting longer after each failure. A pack applies only
// whole: its size must be the list's "size", its SHA-256 the list's "sha256" when given, every entry
// must read with its CRC, stay inside RW (no absolute path, "..", drive or backslash) and not be a
// file of the client's own (settings, preferences, version lists, marker, work and cache folders:
// VersionList::ClientOwnName), each entry must fit "assets.maxEntryBytes" and all together
// "update.maxPackBytes". It is extracted into its stage, its version list ("GafrexVersion*" ->
// "GafrexVersionZip.dat", gunzipped to at most "update.maxVersionListBytes", default 256 MiB, and
// read as a list; "GafrexList.dat" -> "GafrexListZip.dat") made ready there, and only then moved into
// RW file by file; the flag follows the move. A failed pack (404, a size or digest that differs, a
// bad entry or version list, a routine that ended without finishing) drops its stage, leaves no flag
// and no marker, and the network dialog's press runs the step again; a run cut in the middle applies
// the unflagged packs again. The step's routines run on the foundation's routine host and end with
// the procedure.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boot/procedures/procedure_base.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace Vornis {

// A record of an update download's description; nothing fills or reads it.
struct DownloadData {
    std::string version;
    float minResVersion = 0.0f;
    float maxResVersion = 0.0f;
    std::string describe;
    std::string path;
};

// One pack of the pack list.
struct ZipPackInfo {
    std::string filename;              // its path relative to the prefix
    std::optional<std::int64_t> size;  // the list's "size"; none for the single pack
    std::string sha256;                // 64 lower-case hex digits, or empty
};

// The pack list's reading: a list, no list (404, not JSON, not an array: the single pack), or a
// list refused with the reason (an element without a safe "filename", one named twice or like the
// work folder's own files (a part ending ".temp", ".flag" or ".stage"), or with a bad "size" or
// "sha256"; nothing of it is fetched).
struct ZipPackList {
    enum class Kind { List, NoList, Refused };
    Kind kind = Kind::NoList;
    std::vector<ZipPackInfo> packs;
    std::string error;
    static ZipPackList Parse(std::string_view json);
};

class ProcedureUpdateZip : public ProcedureBase {
public:
    static constexpr char kWorkFolder[] = "/RwDownload/";
    static constexpr std::uint64_t kDefaultMaxPackBytes = 4ull << 30;
    static constexpr std::uint64_t kDefaultMaxVersionListBytes = 256ull << 20;
    static constexpr std::int32_t kDefaultPackRetryCount = 4;

    ProcedureUpdateZip() = default;
    // Routines still running stop with the procedure.
    ~ProcedureUpdateZip() override;
    ProcedureUpdateZip(const ProcedureUpdateZip&) = delete;
    ProcedureUpdateZip& operator=(const ProcedureUpdateZip&) = delete;

    std::string TypeName() const override { return "Vornis.ProcedureUpdateZip"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    // The whole step, a frame task on the foundation's routine host.
    engine::Coroutine ZipDownload(std::string ZipPrefixUri, std::int32_t update_version);
    // Fetches one pack of at most maxBytes: over(error) once the pack file is whole (or was already
    // there) with an empty error, else with why it could not be fetched.
    engine::Coroutine DoDownload(std::string url, std::string zip_final, std::string zip_temp,
                                 std::function<void(std::int64_t, std::int64_t)> onprogress,
                                 std::function<void(const std::string&)> over, std::uint64_t maxBytes);
    // Checks, extracts and applies one pack: complete(error), error empty when applied.
    engine::Coroutine ExcractZip(std::string zip_final, std::string zip_temp, ZipPackInfo info,
                                 std::function<void(const std::string&)> complete,
                                 std::function<void(std::int32_t, std::int32_t)> onprogress);
    // Decompresses RW/"GafrexVersionZip.dat" in place (gzip, members one after the other), streamed
    // through a file beside it and held to "update.maxVersionListBytes"; false (why in *error when
    // given) leaves the file as it was.
    static bool UnpackVersion();
    static bool UnpackVersionAt(const std::filesystem::path& file, std::string* error = nullptr);
    // "resource_version_" + the application version with "." as "_".
    static std::string curr_resource_version();
    static std::string GetLengthString(std::int64_t length);
    std::string FixStringLength(const std::string& s);
    std::string FixStringLength2(const std::string& s);
    // The settings "update.maxPackBytes", "update.maxVersionListBytes", "update.packRetryCount".
    static std::uint64_t MaxPackBytes();
    static std::uint64_t MaxVersionListBytes();
    static std::int32_t PackRetryCount();

    bool m_UpdateAllComplete = false;
    bool m_NeedUpdateVersion = false;
    std::int32_t m_startDownFlag = 0;
    std::int32_t m_updateStringLength = 0;
    std::int32_t m_updateStringLength2 = 0;
    bool isShowReconnect = false;

private:
    struct Pack;
    void StartZipDownload();
    void ShowPackProgress();
    std::function<void(std::int64_t, std::int64_t)> PackDownloadProgress(std::shared_ptr<Pack> pack);
    std::function<void(const std::string&)> PackDownloaded(std::shared_ptr<Pack> pack);
    void Failed(const std::string& why);
    bool Finish(std::int32_t target);
    // Starts a routine of the step on the routine host and keeps it, to stop it with the procedure.
    engine::CoroutineHandle Run(engine::Coroutine routine);
    void StopRoutines();
    // An action of this run's routines: nothing once the run is over (the procedure gone, or a
    // new run begun).
    template <class F>
    auto OfThisRun(F action);

    std::string m_prefix;
    std::int32_t m_target = 0;
    std::vector<std::shared_ptr<Pack>> m_packs;
    bool m_downloadOver = false;
    bool m_doCheck = false;
    std::shared_ptr<int> m_run;  // a new one per run of the step: callbacks of an old run do nothing
    struct Routine {
        engine::Ref<engine::MonoBehaviour> host;
        engine::CoroutineHandle handle;
    };
    std::vector<Routine> m_routines;
};

}  // namespace Vornis
