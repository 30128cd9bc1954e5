/*
 * Fetches audio clips and texts by address, keeps finished clips in memory by name and downloaded
 * bodies on disk below the persistent folder. A clip request is answered from the memory cache,
 * then from the saved copy, then from the network. Both loading paths run through DownAudioClip,
 * which checks the name, fetches through ClipResGet, optionally saves the raw bytes and decodes
 * them with MelvoConvert. Coroutine and callbacks share a ClipResFetch for the result, and a null
 * clip is how failure reaches a clip callback. Awake must have set the persistent path before a
 * load starts.
 */
#include "audio/audio_clip_resource_manager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/http/web_request.h"
#include "util/game_utility_content_links.h"
#include "util/p.h"

namespace {

constexpr const char* kFileScheme = "file://";
constexpr int kTextTimeoutSeconds = 30;

// A name from outside, relative and without "..", else empty (logged).
std::filesystem::path ClipResConfined(const std::filesystem::path& folder, const std::string& name,
                                      const char* what) {
    // The check is on the path text only; the disk is not consulted. With folder "/data/Music/",
    // the name "bgm/a.mp3" gives "/data/Music/bgm/a.mp3", and an empty result means refused, so
    // callers must test for it.
    if (name.empty()) {
        P::LogError(std::string("AudioClipResourceManager: empty ") + what + " refused");
        return {};
    }
    std::filesystem::path path(name);
    const std::filesystem::path root = folder.lexically_normal();
    if (path.is_absolute()) {
        // An absolute path is taken only when it already lies in the folder.
        const std::filesystem::path normal = path.lexically_normal();
        // "/data/Music/a.mp3" becomes "a.mp3" and is accepted, while "/data/Other/a.mp3" becomes
        // "../Other/a.mp3" and is refused by its first part.
        const auto rel = normal.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") {
            P::LogError(std::string("AudioClipResourceManager: ") + what +
                        " outside the persistent folder refused: " + name);
            return {};
        }
        path = rel;
    }
    // A relative name is tested as written, not normalised, so "x/../a.mp3" is refused although it
    // would end up inside the folder.
    for (const auto& part : path)
        if (part == "..") {
            P::LogError(std::string("AudioClipResourceManager: ") + what + " with \"..\" refused: " + name);
            return {};
        }
    // On Windows "C:a.mp3" and "\a.mp3" are not absolute, yet operator/ would let them replace the
    // drive or directory of root, so they are turned away before the join.
    if (path.has_root_name() || path.has_root_directory()) return {};
    return root / path;
}

// Replaces the file at path, creating missing parent folders because names may contain subfolders.
// Errors from the folder and remove steps are ignored on purpose of the result: if they matter,
// the open fails, the write does nothing and the stream state returns false.
bool ClipResWrite(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::remove(path, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

namespace audio_detail {

// Held by shared_ptr so that the awaiting routine can read it after ClipResGet ends. The body is
// filled only on success, and error only on failure.
struct ClipResFetch {
    bool done = false;
    bool failed = false;
    std::string error;
    long status = 0;
    std::vector<std::uint8_t> body;
};

}  // namespace audio_detail

namespace {

using audio_detail::ClipResFetch;

// The per-file completion of one name of a list.
AudioClipResourceManager::ClipCallback ClipResNamed(std::string fileName,
                                                    AudioClipResourceManager::NamedClipCallback cb) {
    // Binds the name by value, since the clip arrives later and the list callback has to know
    // which file it belongs to. A null clip is passed on, and an empty callback is allowed.
    return [fileName = std::move(fileName), cb = std::move(cb)](std::shared_ptr<engine::AudioClip> clip) {
        if (cb) cb(fileName, std::move(clip));
    };
}

// One GET (or a read of a file:// address below the persistent folder) as a routine.
engine::Coroutine ClipResGet(std::string address, int timeoutSeconds, std::shared_ptr<ClipResFetch> result) {
    // File addresses are read at once, without suspending. The folder is not checked here, so a
    // caller must confine or refuse such an address first.
    if (address.rfind(kFileScheme, 0) == 0) {
        std::ifstream in(address.substr(std::char_traits<char>::length(kFileScheme)), std::ios::binary);
        if (!in) {
            result->failed = true;
            result->error = "Cannot connect to destination host";
        } else {
            result->body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            result->status = 200;
        }
        result->done = true;
        co_return;
    }
    auto request = engine::WebRequest::Get(address);
    // Zero means that no timeout is set here and the request keeps its own default; clip downloads
    // use this, texts pass 30.
    if (timeoutSeconds > 0) request->SetTimeout(timeoutSeconds);
    request->SendWebRequest();
    // The raw pointer stays valid during the wait because request lives in this coroutine's frame.
    engine::WaitUntil arrived([raw = request.get()] { return raw->IsDone(); });
    co_await arrived;
    result->status = request->ResponseCode();
    // A failure without its own text is reported by status, for example "HTTP/1.1 404".
    if (request->IsNetworkError() || request->IsHttpError() || !request->Error().empty()) {
        result->failed = true;
        result->error = !request->Error().empty() ? request->Error()
                                                  : "HTTP/1.1 " + std::to_string(request->ResponseCode());
    } else {
        result->body = request->DownloadedBytes();
    }
    result->done = true;
}

}  // namespace

AudioClipResBuffer::AudioClipResBuffer(std::string _hashCode, Invoker _callBack)
    : m_hashCode(std::move(_hashCode)) {
    if (_callBack) m_invoker = std::move(_callBack);
    RW_PATCH_CTOR(AudioClipResBuffer, _hashCode, _callBack);
}

// State is stored before the invoker runs, so the invoker already sees a complete buffer.
// Completing again replaces the stored object.
void AudioClipResBuffer::CompleteCallBack(std::shared_ptr<engine::Object> _obj) {
    RW_PATCH(AudioClipResBuffer, CompleteCallBack, _obj);
    m_isComplete = true;
    m_resObject = _obj;
    if (m_invoker) m_invoker(std::move(_obj));
}

AudioClipResourceManager* AudioClipResourceManager::Instance() {
    RW_PATCH_STATIC(AudioClipResourceManager, Instance);
    if (!mInstance) {
        engine::GameObject* obj = engine::GameObject::Create("AudioClipResourceManager");
        AudioClipResourceManager* found = obj->GetComponent<AudioClipResourceManager>();
        mInstance = found ? found : obj->AddComponent<AudioClipResourceManager>();
    }
    return mInstance.Get();
}

void AudioClipResourceManager::Awake() {
    RW_PATCH(AudioClipResourceManager, Awake);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    // The first component to wake is kept; a later one does not displace it.
    if (!mInstance) mInstance = this;
    mPersistentPath = engine::Application::PersistentDataPath() + "/Music/";
    std::error_code ec;
    std::filesystem::create_directories(mPersistentPath, ec);
}

const IResBuffer* AudioClipResourceManager::CachedBuffer(const std::string& name) const {
    auto it = mCacheAudioClips.find(name);
    return it == mCacheAudioClips.end() ? nullptr : it->second.get();
}

// Creates the entry on first use. The callers here ask for it only with a non-null clip in hand,
// which is why LoadAudioClip can treat a present name as loaded.
IResBuffer& AudioClipResourceManager::BufferOf(const std::string& name) {
    auto& slot = mCacheAudioClips[name];
    if (!slot) slot = std::make_unique<AudioClipResBuffer>(name, nullptr);
    return *slot;
}

// Returns the buffer only on a cache hit; null means either refused or still loading. On a hit or
// a refused name the callback runs before this returns, otherwise when the load ends. Requests
// still running are not joined: a second call for the same name starts its own load.
IResBuffer* AudioClipResourceManager::LoadAudioClip(const std::string& _url, const std::string& _name,
                                                    ClipCallback _callBack) {
    RW_PATCH(AudioClipResourceManager, LoadAudioClip, _url, _name, _callBack);
    auto it = mCacheAudioClips.find(_name);
    if (it != mCacheAudioClips.end()) {
        if (_callBack) _callBack(std::dynamic_pointer_cast<engine::AudioClip>(it->second->ResObject()));
        return it->second.get();
    }
    const std::filesystem::path local = ClipResConfined(mPersistentPath, _name, "clip name");
    if (local.empty()) {
        if (_callBack) _callBack(nullptr);
        return nullptr;
    }
    std::error_code ec;
    // A saved copy redirects the base address to the folder and turns saving off, so the file is
    // not rewritten with its own content.
    const bool haveCopy = std::filesystem::is_regular_file(local, ec);
    const std::string base = haveCopy ? kFileScheme + mPersistentPath : _url;
    engine::Ref<AudioClipResourceManager> self(this);
    StartCoroutine(DownAudioClip(
        base, _name,
        [self, _name, _callBack](std::shared_ptr<engine::AudioClip> clip) {
            // Cached before the caller hears of it, so a repeated request from inside the callback
            // is a hit. If the manager is gone, the cache step is skipped and the caller is still
            // answered.
            if (clip && self) self->BufferOf(_name).CompleteCallBack(clip);
            if (_callBack) _callBack(std::move(clip));
        },
        !haveCopy));
    return nullptr;
}

engine::Coroutine AudioClipResourceManager::DownAudioClip(std::string _url, std::string _name,
                                                          ClipCallback _callBack, bool _saveLocal) {
    // Parameters are taken by value because the routine outlives the call that started it. Every
    // path that runs to its end calls the callback once, with null on failure.
    const std::string address = _url + _name;
    const std::filesystem::path savePath = ClipResConfined(mPersistentPath, _name, "clip name");
    if (savePath.empty()) {
        if (_callBack) _callBack(nullptr);
        co_return;
    }
    auto fetch = std::make_shared<ClipResFetch>();
    if (address.rfind(kFileScheme, 0) == 0 &&
        ClipResConfined(mPersistentPath, address.substr(std::char_traits<char>::length(kFileScheme)),
                        "local copy")
            .empty()) {
        fetch->failed = true;
        fetch->error = "a local address outside the persistent folder";
    } else {
        co_await ClipResGet(address, 0, fetch);
    }
    if (fetch->failed) {
        P::LogError("DownAudioClip = " + fetch->error + " _path = " + address);
        if (_callBack) _callBack(nullptr);
        co_return;
    }
    // The undecoded body is saved, so a later load decodes it the same way. A failed save is only
    // logged; the clip is still delivered.
    if (_saveLocal && !ClipResWrite(savePath, fetch->body))
        P::LogError("DownAudioClip: could not save " + savePath.string());
    std::shared_ptr<engine::AudioClip> clip = MelvoConvert(fetch->body, _name);
    if (_callBack) _callBack(std::move(clip));
}

void AudioClipResourceManager::LoadAudioClips(const std::string& _url, std::vector<std::string> _names,
                                              std::function<void()> _callBack, bool _cache) {
    RW_PATCH(AudioClipResourceManager, LoadAudioClips, _url, _names, _callBack, _cache);
    // The routine runs on the game entry's component, not on this one, hence the Ref in the
    // callback below. Without an entry nothing starts and _callBack is not called.
    engine::MonoBehaviour* entry = GameUtilityContentLinks::GameEntry()->Instance();
    if (!entry) return;
    NamedClipCallback perFile;
    // Without _cache the per-file callback stays empty and the files are only saved to disk.
    // Neither the memory cache nor existing copies are consulted, so each listed name is fetched
    // from _url.
    if (_cache) {
        engine::Ref<AudioClipResourceManager> self(this);
        perFile = [self](const std::string& name, std::shared_ptr<engine::AudioClip> clip) {
            if (clip && self) self->BufferOf(name).CompleteCallBack(std::move(clip));
        };
    }
    entry->StartCoroutine(
        DownAudioClips(_url, std::move(_names), std::move(perFile), std::move(_callBack), true));
}

engine::Coroutine AudioClipResourceManager::DownAudioClips(std::string _url, std::vector<std::string> _names,
                                                           NamedClipCallback _completeCallBack,
                                                           std::function<void()> _allcompleteCb,
                                                           bool _saveLocal) {
    // Files are loaded one after another, and a failed one does not stop the rest. The final
    // callback therefore signals the end of the list, not success, and an empty list reaches it
    // directly.
    for (const std::string& name : _names) {
        ClipCallback perFile = ClipResNamed(name, _completeCallBack);
        co_await DownAudioClip(_url, name, std::move(perFile), _saveLocal);
    }
    if (_allcompleteCb) _allcompleteCb();
}

std::shared_ptr<engine::AudioClip> AudioClipResourceManager::MelvoConvert(std::span<const std::uint8_t> body,
                                                                          const std::string& name) {
    RW_PATCH_STATIC(AudioClipResourceManager, MelvoConvert, body, name);
    // The engine's own decoding takes WAV bodies; everything else goes to the MP3 decoder.
    if (body.size() >= 12 && std::equal(body.begin(), body.begin() + 4, "RIFF"))
        if (std::shared_ptr<engine::AudioClip> clip = MelvoPlayer::ClipFromWav(body, name)) return clip;
    return MelvoPlayer::FromMp3Data(body, name);
}

void AudioClipResourceManager::VexaWebRequestText(
    const std::string& url, std::function<void(const std::vector<std::uint8_t>&)> callback) {
    RW_PATCH(AudioClipResourceManager, VexaWebRequestText, url, callback);
    engine::MonoBehaviour* entry = GameUtilityContentLinks::GameEntry()->Instance();
    if (!entry) return;
    // A static function receives its values as parameters, which are copied into the coroutine
    // frame; captures of a temporary lambda would be gone after the first suspension.
    struct TextRoutine {
        static engine::Coroutine Run(std::string url,
                                     std::function<void(const std::vector<std::uint8_t>&)> cb) {
            auto fetch = std::make_shared<ClipResFetch>();
            co_await ClipResGet(url, kTextTimeoutSeconds, fetch);
            // Only an exact 200 reaches the callback. Any other outcome, a 204 or a timeout
            // included, ends without a call.
            if (!fetch->failed && fetch->status == 200 && cb) cb(fetch->body);
        }
    };
    if (url.rfind(kFileScheme, 0) == 0) return;  // texts come from the network only
    entry->StartCoroutine(TextRoutine::Run(url, std::move(callback)));
}

void AudioClipResourceManager::VexaWebRequestTextByLua(const std::string& _url, TextCallback _callback,
                                                       const std::string& _svaePath, bool _save) {
    RW_PATCH(AudioClipResourceManager, VexaWebRequestTextByLua, _url, _callback, _svaePath, _save);
    std::filesystem::path savePath;
    if (_save) {
        // Relative to the persistent data folder itself, not its Music subfolder. A refused path
        // cancels the whole request before anything is sent.
        savePath = ClipResConfined(engine::Application::PersistentDataPath(), _svaePath, "save path");
        if (savePath.empty()) return;
    }
    // The file is written before the callback runs, so the callback can already open it, and a
    // failed save still delivers the text. The string is built from the byte range, so zero bytes
    // are kept.
    VexaWebRequestText(_url, [savePath, _callback, _save](const std::vector<std::uint8_t>& body) {
        if (_save && !ClipResWrite(savePath, body))
            P::LogError("VexaWebRequestTextByLua: could not save " + savePath.string());
        if (_callback) _callback(std::string(body.begin(), body.end()));
    });
}
