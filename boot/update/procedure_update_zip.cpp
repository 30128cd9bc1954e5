/*
 * Brings the installed resources from their present version to the target one by downloading and
 * unpacking zip packs. StartZipDownload begins a run whose main routine, ZipDownload, reads the
 * pack list, starts a DoDownload for each pack not yet flagged, and waits; a finished download
 * starts ExcractZip, which checks, stages, moves and flags the pack. Run tracks the routines and
 * OfThisRun silences callbacks of an earlier run. A failure ends in Failed, whose dialog starts a
 * new run that keeps flagged packs; success ends in Finish, which writes the version marker and
 * lets OnUpdate change state.
 */
#include "boot/update/procedure_update_zip.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "boot/procedures/boot_services.h"
#include "boot/procedures/procedure_utils.h"
#include "boot/update/procedure_preload_config.h"
#include "boot/update/rw_zip.h"
#include "boot/update/version_procedures.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "net/http/download_request.h"
#include "net/http/url_request.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/resource/resource_list.h"
#include "platform/resource/resource_updater.h"
#include "platform/resource/version_list.h"
#include "script/zlua_mgr.h"
#include "util/app_const.h"
#include "util/crypto_primitives.h"
#include "util/game_entry.h"
#include "util/game_utility.h"
#include "util/game_utility_links.h"
#include "util/p.h"
#include "util/unicode_text.h"

namespace Vornis {

namespace fs = std::filesystem;

// One pack during a run, shared by m_packs and the callbacks of its routines. downloaded and total
// are bytes, index and count the extraction's progress; final is the complete zip, temp the
// download in progress.
struct ProcedureUpdateZip::Pack {
    ZipPackInfo info;
    std::string url, final, temp;
    std::int64_t downloaded = 0;
    std::int64_t total = 0;
    std::int32_t index = 0;
    std::int32_t count = 0;
    // Why the pack did not apply; a pack is "not finished" until its extraction's completion says
    // otherwise, so a routine that ended by an exception never counts as applied.
    std::string error;
    engine::CoroutineHandle download;
    engine::CoroutineHandle extract;
};

// What one extraction hands back to its routine: outside the anonymous namespace, since the
// routine's frame holds it (a frame's field may not have internal linkage in a jumbo unit).
namespace update_zip_detail {
struct ZipExtraction {
    bool done = false;
    std::vector<std::string> entries;
    std::string error;
};
}  // namespace update_zip_detail
using update_zip_detail::ZipExtraction;

namespace {

// The name under which a pack's version list is stored in the read-write folder; its presence
// there is what makes ZipDownload run the zip check.
constexpr char kZipVersionList[] = "GafrexVersionZip.dat";
// The error of a pack until its extraction completes.
constexpr char kNotFinished[] = "the routines of this pack ended before it was applied: ";

// A pack name of the list: a relative "/" path inside the prefix whose last part names a file. No
// part ends like the work folder's own files: packs are kept there under their names, and "p.zip"
// beside "p.zip.flag" would share each other's flag, partial download or stage.
bool ZipSafePackName(std::string_view name) {
    if (!Rw::Tool::RwZip::SafeEntryName(name) || name.back() == '/') return false;
    // The name is appended to the download address as it is, where these characters would start a
    // query, a fragment or an escape.
    if (name.find_first_of("?#%") != std::string_view::npos) return false;
    // Each "/" part is tested, folders too: "a/b.zip" gives "a", then "b.zip", and from becomes 8,
    // past the size of 7, which ends the loop.
    for (std::size_t from = 0; from <= name.size();) {
        const std::size_t slash = std::min(name.find('/', from), name.size());
        const std::string_view part = name.substr(from, slash - from);
        for (std::string_view suffix : {".temp", ".flag", ".stage"})
            if (part.ends_with(suffix)) return false;
        from = slash + 1;
    }
    return true;
}

// The foundation's routine host when it is up, else the entry component (both outlive the
// procedure; making the host here would add an object to the scene).
engine::MonoBehaviour* ZipHost() {
    if (RwSingleMono* mono = RwSingleMono::GetInstance()) return mono;
    return GameEntry::Instance();
}

Rw::Tool::UrlRequest::RequestFactory ZipGet(std::string url) {
    return [url] { return engine::WebRequest::Get(url); };
}

// kept points into the caller's routine frame, so the request must be awaited there before the
// frame ends. Without bytes it stays empty, and ZipDownload then has no list to parse.
Rw::Tool::UrlRequest::Callback ZipKeepBytes(std::optional<std::vector<std::uint8_t>>* kept) {
    return [kept](engine::WebRequest&, const std::vector<std::uint8_t>* bytes) {
        if (bytes) *kept = *bytes;
    };
}

Rw::Tool::DownloadRequest::Callback ZipKeepOk(bool* ok) {
    return [ok](const std::string&, bool success) { *ok = success; };
}

// The name a pack's entry is written under in RW (a version list's own name), and whether it may
// be: a pack brings resources only, never a file the client keeps for itself.
bool ZipResourceEntry(const std::string& stored) {
    if (stored == "GafrexList.dat" || stored.starts_with("GafrexVersion")) return true;
    return !engine::VersionList::ClientOwnName(stored);
}

Rw::Tool::DownloadRequest::Progress ZipDownloadProgress(
    std::function<void(std::int64_t, std::int64_t)> onprogress) {
    return [onprogress = std::move(onprogress)](std::uint64_t done, std::uint64_t total, float) {
        if (onprogress) onprogress(static_cast<std::int64_t>(done), static_cast<std::int64_t>(total));
    };
}

// done is set last and only here: still false after the wait, it tells ExcractZip that the
// extraction ended without completing.
Rw::Tool::RwZip::Complete ZipKeepExtraction(ZipExtraction* into) {
    return [into](const std::vector<Rw::Tool::RwZip::FileData>& list, const std::string& error) {
        for (const auto& f : list)
            into->entries.push_back(f.entry);
        into->error = error;
        into->done = true;
    };
}

Rw::Tool::RwZip::Progress ZipExtractProgress(std::function<void(std::int32_t, std::int32_t)> onprogress) {
    return [onprogress = std::move(onprogress)](std::int32_t index, std::int32_t total) {
        if (onprogress && total > 0) onprogress(index, total);
    };
}

// The two version files of a pack land under their own names.
Rw::Tool::RwZip::NameFunc ZipVersionNames() {
    // Whatever follows "GafrexVersion" in the stored name, the file lands as kZipVersionList, the
    // one name ZipCheckExtracted and ZipDownload look for.
    return [](const std::string& name) -> std::optional<std::string> {
        if (name == "GafrexList.dat") return std::string("GafrexListZip.dat");
        if (name.starts_with("GafrexVersion")) return std::string(kZipVersionList);
        return std::nullopt;
    };
}

void ZipRemove(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

// Moves every file of the stage to its place in `into`; the reason it stopped, or empty. Throws
// nothing: its caller must always hear how it ended.
std::string ZipMoveIntoPlace(const fs::path& stage, const fs::path& into) {
    std::error_code ec;
    // Collected before the first move, because renaming files away while the iterator walks the
    // folder could disturb the walk.
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(stage, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind)) files.push_back(it->path());
    }
    if (ec) return "cannot read the stage " + stage.string() + ": " + ec.message();
    for (const fs::path& file : files) {
        // The path below the stage is kept: "p.zip.stage/a/b.dat" goes to "a/b.dat" under into.
        const fs::path target = into / file.lexically_relative(stage);
        fs::create_directories(target.parent_path(), ec);
        // A folder that could not be made shows up here as a failed rename. Files moved earlier
        // stay; the pack is not flagged, so the next run extracts it again over them.
        fs::rename(file, target, ec);
        if (ec) return "cannot move " + target.string() + " into place: " + ec.message();
    }
    return {};
}

std::string ZipReadWritePath() {
    std::string rw = GameUtilityLinks::Resource()->ReadWritePath();
    // One form for the paths built on it: "C:\rw\" becomes "C:/rw", while a lone "/" is kept.
    std::replace(rw.begin(), rw.end(), '\\', '/');
    while (rw.size() > 1 && rw.back() == '/')
        rw.pop_back();
    return rw;
}

}  // namespace

// ---- the pack list

ZipPackList ZipPackList::Parse(std::string_view json) {
    ZipPackList list;
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // Text that is no JSON array returns before kind is set to List, which tells it from an empty
    // array: that is a valid list with no packs.
    if (doc.is_discarded() || !doc.is_array()) return list;
    list.kind = Kind::List;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        const std::string at = "pack list element " + std::to_string(i);
        // One bad element refuses the list as a whole; the packs already read are dropped, so a
        // run never applies part of a list.
        const auto refuse = [&](const std::string& why) {
            list.kind = Kind::Refused;
            list.error = at + ": " + why;
            list.packs.clear();
            return list;
        };
        if (!e.is_object() || !e.contains("filename") || !e["filename"].is_string())
            return refuse("no \"filename\" text");
        ZipPackInfo info;
        info.filename = e["filename"].get<std::string>();
        if (!ZipSafePackName(info.filename))
            return refuse("the name \"" + info.filename + "\" is not a pack name");
        if (!e.contains("size") || !e["size"].is_number_integer() || e["size"].get<std::int64_t>() < 0)
            return refuse("no \"size\" count");
        info.size = e["size"].get<std::int64_t>();
        if (e.contains("sha256")) {
            if (!e["sha256"].is_string()) return refuse("\"sha256\" is not text");
            // Lower-cased before the test, so digests in capitals pass too. The key may be left
            // out; sha256 then stays empty and ZipCheckPack compares no digest.
            std::string digest = e["sha256"].get<std::string>();
            for (char& c : digest)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (digest.size() != 64 || digest.find_first_not_of("0123456789abcdef") != std::string::npos)
                return refuse("\"sha256\" is not 64 hexadecimal digits");
            info.sha256 = std::move(digest);
        }
        // Two packs of one name would share the same zip, partial file, stage and flag.
        if (std::find(names.begin(), names.end(), info.filename) != names.end())
            return refuse("a second pack named " + info.filename);
        names.push_back(info.filename);
        list.packs.push_back(std::move(info));
    }
    return list;
}

// ---- the procedure

std::string ProcedureUpdateZip::curr_resource_version() {
    RW_PATCH_STATIC(ProcedureUpdateZip, curr_resource_version);
    std::string name = "resource_version_" + engine::Application::Version();
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

std::string ProcedureUpdateZip::GetLengthString(std::int64_t length) {
    RW_PATCH_STATIC(ProcedureUpdateZip, GetLengthString, length);
    return ProcedureUtils::GetLengthString(length);
}

std::string ProcedureUpdateZip::FixStringLength(const std::string& s) {
    RW_PATCH(ProcedureUpdateZip, FixStringLength, s);
    // After a text of 5 units one of 4 gets one space, so the line keeps its width as the numbers
    // change.
    const auto units = static_cast<std::int32_t>(UnicodeText::Utf16Length(s));
    m_updateStringLength = std::max(m_updateStringLength, units);
    return s + std::string(static_cast<std::size_t>(m_updateStringLength - units), ' ');
}

std::string ProcedureUpdateZip::FixStringLength2(const std::string& s) {
    RW_PATCH(ProcedureUpdateZip, FixStringLength2, s);
    const auto units = static_cast<std::int32_t>(UnicodeText::Utf16Length(s));
    m_updateStringLength2 = std::max(m_updateStringLength2, units);
    return s + std::string(static_cast<std::size_t>(m_updateStringLength2 - units), ' ') + " ";
}

// Used three ways: the download limit of a pack with no listed size, the largest zip that is read
// into memory, and a limit handed to the extraction.
std::uint64_t ProcedureUpdateZip::MaxPackBytes() {
    RW_PATCH_STATIC(ProcedureUpdateZip, MaxPackBytes);
    return engine::PositiveNumberSetting<std::uint64_t>("update.maxPackBytes", kDefaultMaxPackBytes);
}

std::uint64_t ProcedureUpdateZip::MaxVersionListBytes() {
    RW_PATCH_STATIC(ProcedureUpdateZip, MaxVersionListBytes);
    return engine::PositiveNumberSetting<std::uint64_t>("update.maxVersionListBytes",
                                                        kDefaultMaxVersionListBytes);
}

std::int32_t ProcedureUpdateZip::PackRetryCount() {
    RW_PATCH_STATIC(ProcedureUpdateZip, PackRetryCount);
    return engine::PositiveNumberSetting<std::int32_t>("update.packRetryCount", kDefaultPackRetryCount);
}

bool ProcedureUpdateZip::UnpackVersion() {
    RW_PATCH_STATIC(ProcedureUpdateZip, UnpackVersion);
    return UnpackVersionAt(fs::path(ZipReadWritePath()) / kZipVersionList);
}

// Replaces a gzip file with its inflated content under the same name. On failure the gzip stays as
// it was and error, if given, gets the reason. It is meant to run once per file: a second call
// would meet the inflated bytes instead of gzip.
bool ProcedureUpdateZip::UnpackVersionAt(const fs::path& file, std::string* error) {
    RW_PATCH_STATIC(ProcedureUpdateZip, UnpackVersionAt, file, error);
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("it can't be read");
    // Inflated into a file beside it, a chunk at a time: a small gzip can claim gigabytes.
    const fs::path aside = file.string() + ".unpack";
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot write " + aside.string());
    const std::uint64_t limit = MaxVersionListBytes();
    // Zeroed, as zlib wants its allocator fields set before the init; an avail_in of 0 also makes
    // the loop read first.
    z_stream z{};
    // 15 is the largest window; adding 16 makes zlib accept the gzip wrapper alone, so raw deflate
    // or zlib data fails.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return fail("zlib does not start");
    std::vector<char> input(65536);
    std::vector<std::uint8_t> chunk(65536);
    std::uint64_t written = 0;
    bool any = false;
    bool ended = false;  // the last member read to its end
    std::string why;
    while (why.empty()) {
        if (z.avail_in == 0) {
            in.read(input.data(), static_cast<std::streamsize>(input.size()));
            const auto got = in.gcount();
            // The end of the file. It is a good end only if ended is still true, that is, if the
            // last inflate closed a member.
            if (got <= 0) break;
            any = true;
            z.next_in = reinterpret_cast<Bytef*>(input.data());
            z.avail_in = static_cast<uInt>(got);
        }
        // Input is left after a closed member, so it must start another one. A file that stops
        // right at the end of a member never gets here, since the read above breaks first.
        if (ended) {
            // The next gzip member follows.
            if (inflateReset(&z) != Z_OK) why = "zlib does not restart";
            ended = false;
            continue;
        }
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        const int rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t n = chunk.size() - z.avail_out;
        written += n;
        // Tested before the chunk is written and counted over the members together, so the side
        // file never grows past the limit.
        if (written > limit) {
            why = "it inflates to more than the " + std::to_string(limit) + " bytes a version list may";
            break;
        }
        out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(n));
        // Z_BUF_ERROR with no input left only asks for more and goes round again; with input left
        // it is a bad stream.
        if (rc == Z_STREAM_END)
            ended = true;
        else if (rc != Z_OK && !(rc == Z_BUF_ERROR && z.avail_in == 0))
            why = std::string("it is not gzip: ") + (z.msg ? z.msg : "a bad stream");
    }
    inflateEnd(&z);
    if (why.empty() && !any) why = "it is empty";
    if (why.empty() && !ended) why = "it is cut short";
    // A write that failed earlier, say on a full disk, also shows here, before the rename can put
    // a short file in place.
    if (why.empty() && !out.flush()) why = "cannot write " + aside.string();
    out.close();
    in.close();
    std::error_code ec;
    if (why.empty()) {
        fs::rename(aside, file, ec);
        if (ec) why = "cannot replace it: " + ec.message();
    }
    if (!why.empty()) {
        fs::remove(aside, ec);
        return fail(why);
    }
    return true;
}

ProcedureUpdateZip::~ProcedureUpdateZip() {
    StopRoutines();
}

// Starts a routine and remembers it for StopRoutines, dropping the finished ones as it goes. One
// that has already ended is not kept, and without a host the handle returned is empty.
engine::CoroutineHandle ProcedureUpdateZip::Run(engine::Coroutine routine) {
    engine::MonoBehaviour* host = ZipHost();
    if (!host) return {};
    engine::CoroutineHandle handle = host->StartCoroutine(std::move(routine));
    std::erase_if(m_routines, [](const Routine& r) { return !r.host || !r.handle.IsRunning(); });
    if (handle.IsRunning()) m_routines.push_back(Routine{engine::Ref<engine::MonoBehaviour>(host), handle});
    return handle;
}

void ProcedureUpdateZip::StopRoutines() {
    for (const Routine& r : m_routines)
        if (engine::MonoBehaviour* host = r.host.Get()) host->StopCoroutine(r.handle);
    m_routines.clear();
}

// Wraps a callback so that it acts only during the run it was made in. It holds m_run weakly: when
// StartZipDownload puts a new token there, or the procedure is destroyed, the old token expires
// and a late call does nothing.
template <class F>
auto ProcedureUpdateZip::OfThisRun(F action) {
    return [run = std::weak_ptr<int>(m_run), action = std::move(action)](auto&&... args) {
        if (!run.expired()) action(std::forward<decltype(args)>(args)...);
    };
}

void ProcedureUpdateZip::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureUpdateZip, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    m_target = owner.Data().GetInt("VersionListInternalResourceVersion").value_or(0);
    m_prefix = owner.Data().GetString("ZipPrefixUri").value_or("");
    m_NeedUpdateVersion = owner.Data().GetBool("NeedUpdateVersion").value_or(false);
    owner.RemoveData("VersionListInternalResourceVersion");
    owner.RemoveData("ZipPrefixUri");
    owner.RemoveData("NeedUpdateVersion");
    m_UpdateAllComplete = false;
    isShowReconnect = false;
    BootServices::SetLoadPro(0.055f, "资源更新检查...");
    StartZipDownload();
}

void ProcedureUpdateZip::StartZipDownload() {
    RW_PATCH(ProcedureUpdateZip, StartZipDownload);
    // A new run: whatever an old one still has running stops, and its callbacks do nothing.
    StopRoutines();
    // The new token expires the old callbacks and must be in place before Run, as ZipDownload
    // makes its own callbacks from it.
    m_run = std::make_shared<int>(0);
    Run(ZipDownload(m_prefix, m_target));
}

void ProcedureUpdateZip::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedureUpdateZip, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!m_UpdateAllComplete || isShowReconnect) return;
    BootServices::LoadingBar()->fSetLoadPro(0.0f, "", false);
    owner.SetData("IsStartDownloadZip", m_startDownFlag);
    owner.ChangeState(m_NeedUpdateVersion ? "Vornis.ProcedureUpdateVersion"
                                          : "Vornis.ProcedureCheckResources");
}

void ProcedureUpdateZip::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    RW_PATCH(ProcedureUpdateZip, OnLeave, owner, isShutdown);
    ProcedureBase::OnLeave(owner, isShutdown);
    BootServices::SetLoadPro(0.06f, "资源更新检查完成...");
}

// Ends a run but not the step: the dialog's callback starts over from the list, and packs flagged
// by then are skipped, so only the rest is fetched again.
void ProcedureUpdateZip::Failed(const std::string& why) {
    RW_PATCH(ProcedureUpdateZip, Failed, why);
    P::LogError("ZipDownload failed: " + why);
    isShowReconnect = true;
    BootServices::NetworkWindow()->Show(WhileAlive([this] {
        isShowReconnect = false;
        StartZipDownload();
    }));
}

// Called only after the packs and the zip check went through. The marker is what
// ProcedurePreloadConfig takes as the base resource version, so a number written too early would
// make the next start take the packs for applied.
bool ProcedureUpdateZip::Finish(std::int32_t target) {
    RW_PATCH(ProcedureUpdateZip, Finish, target);
    const auto name = ProcedurePreloadConfig::MarkerName(engine::Application::Version());
    if (!name) {
        Failed("the app version " + engine::Application::Version() + " names no marker file");
        return false;
    }
    const fs::path marker = fs::path(ZipReadWritePath()) / *name;
    std::error_code ec;
    fs::create_directories(marker.parent_path(), ec);
    // Written aside and renamed, so the marker holds either the old number or the new one, never
    // half a number.
    const fs::path aside = marker.string() + ".tmp";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << target;
        if (!out.flush()) {
            Failed("cannot write " + aside.string());
            return false;
        }
    }
    fs::rename(aside, marker, ec);
    if (ec) {
        Failed("cannot write " + marker.string() + ": " + ec.message());
        return false;
    }
    m_UpdateAllComplete = true;
    return true;
}

void ProcedureUpdateZip::ShowPackProgress() {
    RW_PATCH(ProcedureUpdateZip, ShowPackProgress);
    if (isShowReconnect) return;
    if (!m_downloadOver) {
        std::int64_t done = 0, total = 0;
        for (const auto& p : m_packs) {
            done += p->downloaded;
            // A listed size counts from the start, so the total doesn't jump as downloads begin;
            // without one, the total reported by the download is used. Packs of 100 and 300 bytes
            // with 50 and 150 done give 200/400, a bar at 0.5.
            total += p->info.size ? *p->info.size : p->total;
        }
        const float value =
            total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 0.0f;
        BootServices::SetLoadPro(
            value, FixStringLength2("正在更新..." +
                                    FixStringLength(GetLengthString(done) + "/" + GetLengthString(total))));
        return;
    }
    std::int64_t index = 0, count = 0;
    for (const auto& p : m_packs) {
        index += p->index;
        count += p->count;
    }
    // A pack skipped by its flag has 0 of 0 and adds nothing here; if no pack counts, the bar
    // stays at 0.
    const float value =
        count > 0 ? static_cast<float>(static_cast<double>(index) / static_cast<double>(count)) : 0.0f;
    BootServices::SetLoadPro(
        value, FixStringLength2("正在解压缩文件..." +
                                FixStringLength(std::to_string(index) + "/" + std::to_string(count))));
}

std::function<void(std::int64_t, std::int64_t)> ProcedureUpdateZip::PackDownloadProgress(
    std::shared_ptr<Pack> pack) {
    return OfThisRun([this, pack](std::int64_t done, std::int64_t total) {
        pack->downloaded = done;
        pack->total = total;
        ShowPackProgress();
    });
}

std::function<void(const std::string&)> ProcedureUpdateZip::PackDownloaded(std::shared_ptr<Pack> pack) {
    // A pack is extracted as soon as its own download ends.
    return OfThisRun([this, pack](const std::string& error) {
        if (!error.empty()) {
            pack->error = error;
            return;
        }
        // Started from inside the download's last step, so pack->extract is set by the time
        // ZipDownload finds the download ended.
        pack->extract = Run(ExcractZip(
            pack->final, pack->temp, pack->info, OfThisRun([this, pack](const std::string& error) {
                // An empty error replaces the not-finished text and is what marks the pack as
                // applied.
                pack->error = error;
                std::error_code ec;
                if (error.empty() && fs::exists(fs::path(ZipReadWritePath()) / kZipVersionList, ec))
                    m_doCheck = true;
            }),
            OfThisRun([this, pack](std::int32_t index, std::int32_t count) {
                pack->index = index;
                pack->count = count;
                if (m_downloadOver) ShowPackProgress();
            })));
    });
}

engine::Coroutine ProcedureUpdateZip::ZipDownload(std::string ZipPrefixUri, std::int32_t update_version) {
    const std::int32_t internal = GameUtility::GetInternalResourceVersion();
    const std::int32_t base = GameUtility::GetPackageBaseResourceVersion();
    // With internal 0 and base 5, a target of 8 asks for "5_to_8.json" and, without a list, for
    // "5_to_8.zip".
    const std::int32_t from = internal != 0 ? internal : base;
    const std::string basepath = ZipReadWritePath();
    // Reset here because a retry runs through the same object: old packs or a set m_downloadOver
    // would show wrong progress.
    m_doCheck = false;
    m_downloadOver = false;
    m_packs.clear();
    // A target equal to either version needs no packs; the run then goes straight to the check and
    // Finish.
    if (update_version != internal && update_version != base) {
        if (SDKManager* host = SDKManager::instance()) host->StartDownNotifyNative(AppConst::gatewayUrl);
        m_startDownFlag = 1;
        const std::string pair = std::to_string(from) + "_to_" + std::to_string(update_version);
        std::optional<std::vector<std::uint8_t>> listBytes;
        auto listTask = Rw::Tool::UrlRequest::RequestLoopAsync(ZipGet(ZipPrefixUri + "/" + pair + ".json"),
                                                               ZipKeepBytes(&listBytes), -1, 10);
        // listBytes is filled through a pointer during this wait and may be read only after it.
        co_await std::move(listTask);
        ZipPackList list;
        if (listBytes)
            list = ZipPackList::Parse(
                std::string_view(reinterpret_cast<const char*>(listBytes->data()), listBytes->size()));
        if (list.kind == ZipPackList::Kind::Refused) {
            Failed(list.error);
            co_return;
        }
        // No list at all means one pack named after the version pair, with neither size nor digest
        // to check.
        if (list.kind == ZipPackList::Kind::NoList)
            list.packs.push_back(ZipPackInfo{pair + ".zip", std::nullopt, {}});
        BootServices::SetLoadPro(0.0f, "开始下载资源...");
        for (const ZipPackInfo& info : list.packs) {
            auto pack = std::make_shared<Pack>();
            pack->info = info;
            pack->url = ZipPrefixUri + "/" + info.filename;
            // Keyed by the whole name: "2_to_3/update.zip" never finds the flag of "0_to_2/update.zip".
            pack->final = basepath + kWorkFolder + info.filename;
            pack->temp = pack->final + ".temp";
            pack->error = kNotFinished + pack->url;
            m_packs.push_back(pack);
            std::error_code ec;
            // The flag says an earlier run already put this pack in place. The error must be
            // cleared, or the check after the waits would take the pack for unfinished.
            if (fs::exists(pack->final + ".flag", ec)) {
                pack->downloaded = pack->total = info.size.value_or(0);
                pack->error.clear();
                continue;
            }
            const std::uint64_t maxBytes =
                info.size ? static_cast<std::uint64_t>(*info.size) : MaxPackBytes();
            pack->download = Run(DoDownload(pack->url, pack->final, pack->temp, PackDownloadProgress(pack),
                                            PackDownloaded(pack), maxBytes));
        }
        for (const auto& pack : m_packs) {
            // The downloads run side by side, so waiting for them in turn lasts about as long as
            // the slowest. One that has already ended costs a frame instead of a wait.
            if (pack->download.IsRunning()) {
                co_await pack->download;
            } else {
                auto frame = engine::NextFrame();
                co_await frame;
            }
        }
        m_downloadOver = true;
        BootServices::SetLoadPro(1.0f, "资源下载完毕...");
        BootServices::LoadingBar()->fSetLoadPro(0.0f, "", false);
        for (const auto& pack : m_packs) {
            // DoDownload starts the extraction before it ends, so after the first loop a handle
            // that is not running belongs to a pack that is extracted, has failed or was skipped.
            if (pack->extract.IsRunning()) {
                co_await pack->extract;
            } else {
                auto frame = engine::NextFrame();
                co_await frame;
            }
        }
        // Reported after the waits, when the routines of this run have stopped working on the
        // packs; the first error found stands for the run.
        for (const auto& pack : m_packs)
            if (!pack->error.empty()) {
                Failed(pack->error);
                co_return;
            }
    }
    // A version list a pack brought earlier counts too.
    std::error_code ec;
    if (fs::exists(fs::path(basepath) / kZipVersionList, ec)) m_doCheck = true;
    P::Log("ZipDownload Over=" + std::string(m_doCheck ? "True" : "False"));
    if (m_doCheck) {
        ZluaMgr::Instance().ClearLuaPersistent();
        engine::ResourceUpdater* updater = BootResourceUpdater();
        if (!updater) {
            Failed("no resource updater for the zip check");
            co_return;
        }
        // An exception leaving this routine would end it with neither dialog nor completion, and
        // the step would go on waiting.
        try {
            const auto r = updater->CheckResourcesZip();
            P::Log("ZipDownload check: " + std::to_string(r.movedCount) + " brought, " +
                   std::to_string(r.updateCount) + " still to update");
        } catch (const std::exception& e) {
            Failed(std::string("the zip check failed: ") + e.what());
            co_return;
        }
    }
    // Also reached without a download, so the marker names the target either way.
    Finish(update_version);
}

engine::Coroutine ProcedureUpdateZip::DoDownload(std::string url, std::string zip_final, std::string zip_temp,
                                                 std::function<void(std::int64_t, std::int64_t)> onprogress,
                                                 std::function<void(const std::string&)> over,
                                                 std::uint64_t maxBytes) {
    std::error_code ec;
    // The zip is there whole from an earlier run that did not finish extracting it; only a
    // complete download gets this name. ExcractZip still checks it.
    if (fs::is_regular_file(zip_final, ec)) {
        if (over) over("");
        co_return;
    }
    bool ok = false;
    Rw::Tool::DownloadRequest::Attempts attempts;
    auto request = Rw::Tool::DownloadRequest::Request(ZipGet(url), zip_temp, ZipKeepOk(&ok),
                                                      ZipDownloadProgress(std::move(onprogress)), true,
                                                      PackRetryCount(), 0, maxBytes, &attempts);
    co_await std::move(request);
    std::string error;
    if (!ok) {
        error = "the pack " + url + " could not be downloaded: " +
                (attempts.lastError.empty() ? std::string("no attempt was made") : attempts.lastError);
    } else if (fs::is_regular_file(zip_temp, ec)) {
        // The rename marks the download as complete. If there is no temp file despite ok, no error
        // is set here and ExcractZip reports the missing pack.
        fs::rename(zip_temp, zip_final, ec);
        if (ec) error = "cannot keep the pack " + zip_final + ": " + ec.message();
    }
    if (over) over(error);
}

namespace {

// Checks one downloaded pack's bytes against its list entry; the error, or empty.
std::string ZipCheckPack(const std::string& zip_final, const ZipPackInfo& info, std::uint64_t maxBytes,
                         std::vector<std::uint8_t>& data) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(zip_final, ec);
    if (ec) return "the pack " + zip_final + " can't be read: " + ec.message();
    // A file cut short or grown is refused by its size, before the costlier read and digest.
    if (info.size && size != static_cast<std::uintmax_t>(*info.size))
        return "the pack " + zip_final + " is " + std::to_string(size) + " bytes, not " +
               std::to_string(*info.size);
    // Its size is known before it is read whole.
    if (size > maxBytes)
        return "the pack " + zip_final + " is " + std::to_string(size) + " bytes, more than the " +
               std::to_string(maxBytes) + " allowed (update.maxPackBytes)";
    // A file of this size may not fit in memory; the exception becomes an ordinary error, so the
    // pack's completion is still called.
    try {
        std::ifstream in(zip_final, std::ios::binary);
        data.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (static_cast<std::uintmax_t>(in.gcount()) != size)
            return "the pack " + zip_final + " can't be read";
    } catch (const std::exception& e) {
        return "the pack " + zip_final + " can't be read: " + e.what();
    }
    if (!info.sha256.empty() && !Rw::Crypto::Sha256Matches(data, info.sha256))
        return "the pack " + zip_final + " has another SHA-256 than its list";
    return {};
}

// What an extracted pack holds, checked before anything of it is moved into place; the error, or
// empty.
std::string ZipCheckExtracted(const std::string& zip_final, const fs::path& stage,
                              const std::vector<std::string>& entries) {
    for (const std::string& entry : entries)
        if (!ZipResourceEntry(entry))
            return "the pack " + zip_final + " brings \"" + entry +
                   "\", a file of the client's own: a pack brings resources only";
    for (const std::string& entry : entries)
        if (entry.starts_with("GafrexVersion")) {
            std::string why;
            if (!ProcedureUpdateZip::UnpackVersionAt(stage / kZipVersionList, &why))
                return "the version list of the pack " + zip_final + " does not decompress: " + why;
            std::ifstream in(stage / kZipVersionList, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>()};
            try {
                // Parsed for its exceptions only; the result is dropped.
                engine::VersionList::Parse(bytes);
            } catch (const std::exception& e) {
                return "the version list of the pack " + zip_final + " does not read: " + e.what();
            }
            // One pass is enough: entries with this prefix share one file in the stage, and it is
            // no longer gzip.
            break;
        }
    return {};
}

}  // namespace

engine::Coroutine ProcedureUpdateZip::ExcractZip(std::string zip_final, std::string zip_temp,
                                                 ZipPackInfo info,
                                                 std::function<void(const std::string&)> complete,
                                                 std::function<void(std::int32_t, std::int32_t)> onprogress) {
    std::error_code ec;
    if (!fs::is_regular_file(zip_final, ec)) {
        if (complete) complete("the pack " + zip_final + " is missing");
        co_return;
    }
    auto data = std::make_shared<std::vector<std::uint8_t>>();
    std::string error = ZipCheckPack(zip_final, info, MaxPackBytes(), *data);
    const fs::path stage = zip_final + ".stage";
    // Leftovers of an interrupted run would otherwise be moved into place with this pack's files.
    ZipRemove(stage);
    ZipExtraction extraction;
    if (error.empty()) {
        const std::uint64_t maxEntryBytes = engine::PositiveNumberSetting<std::uint64_t>(
            "assets.maxEntryBytes", engine::ResourceList::kDefaultMaxEntryBytes);
        auto extract = Rw::Tool::RwZip::ExtractData(
            data, "", stage.string(), "", ZipKeepExtraction(&extraction),
            ZipExtractProgress(std::move(onprogress)), ZipVersionNames(), MaxPackBytes(), maxEntryBytes);
        co_await std::move(extract);
        data.reset();
        if (!extraction.done)
            error = "the pack " + zip_final + " was not extracted";
        else if (!extraction.error.empty())
            error = "the pack " + zip_final + ": " + extraction.error;
    }
    // From here a step runs only while error is empty; nothing leaves the stage before the entries
    // and the version list have passed.
    if (error.empty()) error = ZipCheckExtracted(zip_final, stage, extraction.entries);
    if (error.empty()) error = ZipMoveIntoPlace(stage, ZipReadWritePath());
    ZipRemove(stage);
    if (!error.empty()) {
        // A wrong pack is fetched again; nothing of it is flagged.
        fs::remove(zip_final, ec);
        fs::remove(zip_temp, ec);
        if (complete) complete(error);
        co_return;
    }
    {
        // Written only after the move, because ZipDownload skips a flagged pack. Its existence is
        // what counts there, not the byte in it. If the app stops between the move and the flag,
        // the zip is still there and is extracted again.
        std::ofstream flag(zip_final + ".flag", std::ios::binary | std::ios::trunc);
        flag.put('\0');
        if (!flag.flush()) error = "cannot write the flag of " + zip_final;
    }
    // The flag stands for the pack now, so its files can go. If the flag could not be written, the
    // next run has to fetch the pack again.
    fs::remove(zip_temp, ec);
    fs::remove(zip_final, ec);
    if (complete) complete(error);
}

}  // namespace Vornis
