#pragma once
// Sound files fetched from a web server: AudioClipResourceManager downloads MP3 files from the
// audio base address the scripts set, keeps a copy of each in "<persistent data>/Music/" so later
// runs read the copy, turns the bytes into a clip and keeps the clips by file name. Beside sound
// it fetches texts by HTTP GET for the scripts, optionally saving them. File names and save paths
// from outside stay below the persistent folder (absolute paths elsewhere, ".." and empty names
// are refused and logged). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/pcm.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

// A result buffer: the key, whether it completed, the object it holds and who wants it.
class IResBuffer {
public:
    using Invoker = std::function<void(std::shared_ptr<engine::Object>)>;

    virtual ~IResBuffer() = default;
    virtual const std::string& HashCode() const = 0;
    virtual void SetHashCode(std::string value) = 0;
    virtual bool IsComplete() const = 0;
    virtual void SetIsComplete(bool value) = 0;
    virtual const std::shared_ptr<engine::Object>& ResObject() const = 0;
    virtual void SetResObject(std::shared_ptr<engine::Object> value) = 0;
    virtual const Invoker& IntMethodInvoker() const = 0;
    virtual void SetIntMethodInvoker(Invoker value) = 0;
    virtual void CompleteCallBack(std::shared_ptr<engine::Object> _obj) = 0;
};

class AudioClipResBuffer : public IResBuffer {
public:
    AudioClipResBuffer(std::string _hashCode, Invoker _callBack);

    const std::string& HashCode() const override { return m_hashCode; }
    void SetHashCode(std::string value) override { m_hashCode = std::move(value); }
    bool IsComplete() const override { return m_isComplete; }
    void SetIsComplete(bool value) override { m_isComplete = value; }
    const std::shared_ptr<engine::Object>& ResObject() const override { return m_resObject; }
    void SetResObject(std::shared_ptr<engine::Object> value) override { m_resObject = std::move(value); }
    const Invoker& IntMethodInvoker() const override { return m_invoker; }
    void SetIntMethodInvoker(Invoker value) override { m_invoker = std::move(value); }
    void CompleteCallBack(std::shared_ptr<engine::Object> _obj) override;

private:
    std::string m_hashCode;
    bool m_isComplete = false;
    std::shared_ptr<engine::Object> m_resObject;
    Invoker m_invoker;
};

// MP3 bytes to a clip: decoded to 16-bit PCM, written as an in-memory WAV file, read back.
class MelvoPlayer {
public:
    MelvoPlayer() = delete;
    // The setting that caps a decode, seconds, and its default.
    static constexpr const char* kMaxClipSecondsSetting = "audio.maxClipSeconds";
    static constexpr double kDefaultMaxClipSeconds = 900.0;

    // A one-channel clip of the left channel; null (logged) for bytes that give no clip.
    static std::shared_ptr<engine::AudioClip> FromMp3Data(std::span<const std::uint8_t> data,
                                                          const std::string& name);
    // The PCM as a WAV file in memory.
    static std::vector<std::uint8_t> AudioMemStream(const engine::Pcm16& waveStream);
    // Step 3 of FromMp3Data: the WAV bytes as a clip; null (logged) when the bytes are not one.
    static std::shared_ptr<engine::AudioClip> ClipFromWav(std::span<const std::uint8_t> wav,
                                                          const std::string& name);
};

class AudioClipResourceManager : public AbsComMono {
public:
    using ObjectCallback = std::function<void(std::shared_ptr<engine::Object>)>;
    using ClipCallback = std::function<void(std::shared_ptr<engine::AudioClip>)>;
    using NamedClipCallback = std::function<void(const std::string&, std::shared_ptr<engine::AudioClip>)>;
    using TextCallback = std::function<void(const std::string&)>;

    // Made on first use on a new object "AudioClipResourceManager".
    static AudioClipResourceManager* Instance();

    AudioClipResourceManager() = default;
    AudioClipResourceManager(const AudioClipResourceManager&) = delete;
    AudioClipResourceManager& operator=(const AudioClipResourceManager&) = delete;
    // Whether a manager exists (without making one).
    static AudioClipResourceManager* Existing() { return mInstance.Get(); }
    static void BindScript(ScriptBinder& b);

    void Awake() override;

    void InitUrl(std::string _url) { mUrl = std::move(_url); }
    const std::string& GetLoadAudioClipUrl() const { return mUrl; }
    std::string GetPersistentPath(const std::string& _name) const { return mPersistentPath + _name; }
    const std::string& PersistentPath() const { return mPersistentPath; }

    // From the cache (callback at once, the buffer answered), else from the local copy or the
    // network (callback once it arrived, null on failure; null answered).
    IResBuffer* LoadAudioClip(const std::string& _url, const std::string& _name, ClipCallback _callBack);
    // Every file downloaded again in array order and saved; kept when _cache; then _callBack.
    // Nothing while there is no boot entry.
    void LoadAudioClips(const std::string& _url, std::vector<std::string> _names,
                        std::function<void()> _callBack, bool _cache);
    engine::Coroutine DownAudioClip(std::string _url, std::string _name, ClipCallback _callBack,
                                    bool _saveLocal);
    engine::Coroutine DownAudioClips(std::string _url, std::vector<std::string> _names,
                                     NamedClipCallback _completeCallBack,
                                     std::function<void()> _allcompleteCb, bool _saveLocal);
    // The engine's decoding (a WAV body) first, else MelvoPlayer.
    static std::shared_ptr<engine::AudioClip> MelvoConvert(std::span<const std::uint8_t> body,
                                                           const std::string& name);
    // GET with a 30-second time-out; callback gets the body on status 200 only. Nothing while
    // there is no boot entry.
    void VexaWebRequestText(const std::string& url,
                            std::function<void(const std::vector<std::uint8_t>&)> callback);
    void VexaWebRequestTextByLua(const std::string& _url, TextCallback _callback,
                                 const std::string& _svaePath, bool _save);

    const IResBuffer* CachedBuffer(const std::string& name) const;

private:
    static inline engine::Ref<AudioClipResourceManager> mInstance;

    // The buffer under name, made when missing.
    IResBuffer& BufferOf(const std::string& name);

    std::unordered_map<std::string, std::unique_ptr<IResBuffer>> mCacheAudioClips;
    std::string mUrl;
    std::string mPersistentPath;
};
