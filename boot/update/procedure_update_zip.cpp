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

struct ProcedureUpdateZip::Pack {
    ZipPackInfo info;
    std::string url, final, temp;
    std::int64_t downloaded = 0;
    std::int64_t total = 0;
    std::int32_t index = 0;
    std::int32_t count = 0;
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

constexpr char kZipVersionList[] = "GafrexVersionZip.dat";

// A pack name of the list: a relative "/" path inside the prefix whose last part names a file.
bool ZipSafePackName(std::string_view name) {
    if (!Rw::Tool::RwZip::SafeEntryName(name) || name.back() == '/') return false;
    return name.find_first_of("?#%") == std::string_view::npos;
}

std::string ZipFileNamePart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

Rw::Tool::UrlRequest::Callback ZipKeepBytes(std::optional<std::vector<std::uint8_t>>* kept) {
    return [kept](engine::WebRequest&, const std::vector<std::uint8_t>* bytes) {
        if (bytes) *kept = *bytes;
    };
}

Rw::Tool::DownloadRequest::Callback ZipKeepOk(bool* ok) {
    return [ok](const std::string&, bool success) { *ok = success; };
}

Rw::Tool::DownloadRequest::Progress ZipDownloadProgress(
    std::function<void(std::int64_t, std::int64_t)> onprogress) {
    return [onprogress = std::move(onprogress)](std::uint64_t done, std::uint64_t total, float) {
        if (onprogress) onprogress(static_cast<std::int64_t>(done), static_cast<std::int64_t>(total));
    };
}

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

// Moves every file of the stage to its place in `into`; the reason it stopped, or empty.
std::string ZipMoveIntoPlace(const fs::path& stage, const fs::path& into) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(stage, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) return "cannot read the stage " + stage.string() + ": " + ec.message();
    for (const fs::path& file : files) {
        const fs::path target = into / fs::relative(file, stage);
        fs::create_directories(target.parent_path(), ec);
        fs::rename(file, target, ec);
        if (ec) return "cannot move " + target.string() + " into place: " + ec.message();
    }
    return {};
}

std::string ZipReadWritePath() {
    std::string rw = GameUtilityLinks::Resource()->ReadWritePath();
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
    if (doc.is_discarded() || !doc.is_array()) return list;
    list.kind = Kind::List;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        const std::string at = "pack list element " + std::to_string(i);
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
            std::string digest = e["sha256"].get<std::string>();
            for (char& c : digest)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (digest.size() != 64 || digest.find_first_not_of("0123456789abcdef") != std::string::npos)
                return refuse("\"sha256\" is not 64 hexadecimal digits");
            info.sha256 = std::move(digest);
        }
        const std::string file = ZipFileNamePart(info.filename);
        if (std::find(names.begin(), names.end(), file) != names.end())
            return refuse("a second pack named " + file);
        names.push_back(file);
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

std::uint64_t ProcedureUpdateZip::MaxPackBytes() {
    RW_PATCH_STATIC(ProcedureUpdateZip, MaxPackBytes);
    return engine::PositiveNumberSetting<std::uint64_t>("update.maxPackBytes", kDefaultMaxPackBytes);
}

bool ProcedureUpdateZip::UnpackVersion() {
    RW_PATCH_STATIC(ProcedureUpdateZip, UnpackVersion);
    return UnpackVersionAt(fs::path(ZipReadWritePath()) / kZipVersionList);
}

bool ProcedureUpdateZip::UnpackVersionAt(const fs::path& file) {
    RW_PATCH_STATIC(ProcedureUpdateZip, UnpackVersionAt, file);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::vector<std::uint8_t> in;
    {
        std::ifstream f(file, std::ios::binary);
        in.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        if (f.bad()) return false;
    }
    const std::uint64_t limit = MaxPackBytes();
    std::vector<std::uint8_t> out;
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return false;
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(in.size());
    std::uint8_t chunk[65536];
    bool ok = !in.empty();
    while (ok) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        const int rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        if (out.size() > limit) ok = false;
        if (rc == Z_STREAM_END) {
            if (z.avail_in == 0) break;
            // The next gzip member follows.
            if (inflateReset(&z) != Z_OK) ok = false;
        } else if (rc != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) {
            ok = false;
        }
    }
    inflateEnd(&z);
    if (!ok) return false;
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f.flush());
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
    if (engine::MonoBehaviour* host = ZipHost()) host->StartCoroutine(ZipDownload(m_prefix, m_target));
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

void ProcedureUpdateZip::Failed(const std::string& why) {
    RW_PATCH(ProcedureUpdateZip, Failed, why);
    P::LogError("ZipDownload failed: " + why);
    isShowReconnect = true;
    BootServices::NetworkWindow()->Show(WhileAlive([this] {
        isShowReconnect = false;
        StartZipDownload();
    }));
}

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
    const float value =
        count > 0 ? static_cast<float>(static_cast<double>(index) / static_cast<double>(count)) : 0.0f;
    BootServices::SetLoadPro(
        value, FixStringLength2("正在解压缩文件..." +
                                FixStringLength(std::to_string(index) + "/" + std::to_string(count))));
}

std::function<void(std::int64_t, std::int64_t)> ProcedureUpdateZip::PackDownloadProgress(
    std::shared_ptr<Pack> pack) {
    return [this, pack](std::int64_t done, std::int64_t total) {
        pack->downloaded = done;
        pack->total = total;
        ShowPackProgress();
    };
}

std::function<void(bool)> ProcedureUpdateZip::PackDownloaded(std::shared_ptr<Pack> pack) {
    // A pack is extracted as soon as its own download ends.
    return [this, pack](bool ok) {
        if (!ok) {
            pack->error = "the pack " + pack->url + " could not be downloaded";
            return;
        }
        engine::MonoBehaviour* host = ZipHost();
        if (!host) {
            pack->error = "no routine host";
            return;
        }
        pack->extract = host->StartCoroutine(ExcractZip(
            pack->final, pack->temp, pack->info,
            [this, pack](const std::string& error) {
                pack->error = error;
                std::error_code ec;
                if (error.empty() && fs::exists(fs::path(ZipReadWritePath()) / kZipVersionList, ec))
                    m_doCheck = true;
            },
            [this, pack](std::int32_t index, std::int32_t count) {
                pack->index = index;
                pack->count = count;
                if (m_downloadOver) ShowPackProgress();
            }));
    };
}

engine::Coroutine ProcedureUpdateZip::ZipDownload(std::string ZipPrefixUri, std::int32_t update_version) {
    const std::int32_t internal = GameUtility::GetInternalResourceVersion();
    const std::int32_t base = GameUtility::GetPackageBaseResourceVersion();
    const std::int32_t from = internal != 0 ? internal : base;
    const std::string basepath = ZipReadWritePath();
    m_doCheck = false;
    m_downloadOver = false;
    m_packs.clear();
    if (update_version != internal && update_version != base) {
        if (SDKManager* host = SDKManager::instance()) host->StartDownNotifyNative(AppConst::gatewayUrl);
        m_startDownFlag = 1;
        const std::string pair = std::to_string(from) + "_to_" + std::to_string(update_version);
        std::optional<std::vector<std::uint8_t>> listBytes;
        auto listTask = Rw::Tool::UrlRequest::RequestLoopAsync(ZipGet(ZipPrefixUri + "/" + pair + ".json"),
                                                               ZipKeepBytes(&listBytes), -1, 10);
        co_await std::move(listTask);
        ZipPackList list;
        if (listBytes)
            list = ZipPackList::Parse(
                std::string_view(reinterpret_cast<const char*>(listBytes->data()), listBytes->size()));
        if (list.kind == ZipPackList::Kind::Refused) {
            Failed(list.error);
            co_return;
        }
        if (list.kind == ZipPackList::Kind::NoList)
            list.packs.push_back(ZipPackInfo{pair + ".zip", std::nullopt, {}});
        BootServices::SetLoadPro(0.0f, "开始下载资源...");
        engine::MonoBehaviour* host = ZipHost();
        for (const ZipPackInfo& info : list.packs) {
            auto pack = std::make_shared<Pack>();
            pack->info = info;
            pack->url = ZipPrefixUri + "/" + info.filename;
            pack->final = basepath + kWorkFolder + ZipFileNamePart(info.filename);
            pack->temp = pack->final + ".temp";
            m_packs.push_back(pack);
            std::error_code ec;
            if (fs::exists(pack->final + ".flag", ec)) {
                pack->downloaded = pack->total = info.size.value_or(0);
                continue;
            }
            if (!host) {
                pack->error = "no routine host";
                continue;
            }
            pack->download = host->StartCoroutine(DoDownload(
                pack->url, pack->final, pack->temp, PackDownloadProgress(pack), PackDownloaded(pack)));
        }
        for (const auto& pack : m_packs) {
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
            if (pack->extract.IsRunning()) {
                co_await pack->extract;
            } else {
                auto frame = engine::NextFrame();
                co_await frame;
            }
        }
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
        try {
            const auto r = updater->CheckResourcesZip();
            P::Log("ZipDownload check: " + std::to_string(r.movedCount) + " brought, " +
                   std::to_string(r.updateCount) + " still to update");
        } catch (const std::exception& e) {
            Failed(std::string("the zip check failed: ") + e.what());
            co_return;
        }
    }
    Finish(update_version);
}

engine::Coroutine ProcedureUpdateZip::DoDownload(std::string url, std::string zip_final, std::string zip_temp,
                                                 std::function<void(std::int64_t, std::int64_t)> onprogress,
                                                 std::function<void(bool)> over) {
    std::error_code ec;
    if (fs::is_regular_file(zip_final, ec)) {
        if (over) over(true);
        co_return;
    }
    bool ok = false;
    auto request = Rw::Tool::DownloadRequest::Request(
        ZipGet(url), zip_temp, ZipKeepOk(&ok), ZipDownloadProgress(std::move(onprogress)), true, -1, 0);
    co_await std::move(request);
    if (ok && fs::is_regular_file(zip_temp, ec)) {
        fs::rename(zip_temp, zip_final, ec);
        if (ec) ok = false;
    }
    if (over) over(ok && !ec);
}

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
    {
        std::ifstream in(zip_final, std::ios::binary);
        data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string error;
    if (info.size && static_cast<std::int64_t>(data->size()) != *info.size)
        error = "the pack " + zip_final + " is " + std::to_string(data->size()) + " bytes, not " +
                std::to_string(*info.size);
    else if (!info.sha256.empty() && !Rw::Crypto::Sha256Matches(*data, info.sha256))
        error = "the pack " + zip_final + " has another SHA-256 than its list";
    const fs::path stage = zip_final + ".stage";
    ZipRemove(stage);
    ZipExtraction extraction;
    if (error.empty()) {
        auto extract = Rw::Tool::RwZip::ExtractData(
            data, "", stage.string(), "", ZipKeepExtraction(&extraction),
            ZipExtractProgress(std::move(onprogress)), ZipVersionNames(), MaxPackBytes());
        co_await std::move(extract);
        data.reset();
        if (!extraction.error.empty()) error = "the pack " + zip_final + ": " + extraction.error;
    }
    if (error.empty()) {
        for (const std::string& entry : extraction.entries)
            if (entry.starts_with("GafrexVersion")) {
                if (!UnpackVersionAt(stage / kZipVersionList))
                    P::LogError("ZipDownload: the version list of " + zip_final + " does not decompress");
                break;
            }
        error = ZipMoveIntoPlace(stage, ZipReadWritePath());
    }
    ZipRemove(stage);
    if (!error.empty()) {
        // A wrong pack is fetched again; nothing of it is flagged.
        fs::remove(zip_final, ec);
        fs::remove(zip_temp, ec);
        if (complete) complete(error);
        co_return;
    }
    if (complete) complete("");
    {
        std::ofstream flag(zip_final + ".flag", std::ios::binary | std::ios::trunc);
        flag.put('\0');
    }
    fs::remove(zip_temp, ec);
    fs::remove(zip_final, ec);
}

}  // namespace Vornis
