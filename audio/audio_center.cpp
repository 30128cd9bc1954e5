/*
 * Plays sounds by the id of a config row, either through one of three channels or as a positional
 * sound on a scene object. Play looks up the row, then starts the positional coroutine, plays a
 * cached clip, or loads the clip and lets OnClipArrived cache and play it. PlayCached plays on the
 * channel, lowers the other channels and notes the scene music. Positional sounds bypass the clip
 * cache; those with a token source are held in _dict3DSound, and cancelling it stops them. Awake
 * must come first, as the channels exist from then until OnDestroy.
 */
#include "audio/audio_center.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "audio/audio_clip_resource_manager.h"
#include "config/data_manager.h"
#include "config/generated/records/musicControl.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "util/e_res_cache_policy.h"
#include "util/game_utility_ui_links.h"

namespace audio_detail {

// What an asset load of a positional sound brought.
struct ClipArrival {
    // Set even when the load failed, so the coroutine stops waiting; clip then stays null.
    bool done = false;
    std::shared_ptr<engine::AudioClip> clip;
};

}  // namespace audio_detail

namespace {

const char* CentreKindName(std::int32_t type) {
    static constexpr const char* kNames[] = {"", "Other", "Scenes", "Queue"};
    return type >= 1 && type <= 3 ? kNames[type] : "";
}

// The slot of a row's Type, -1 outside the channels.
int CentreSlotOf(std::int32_t type) {
    return type >= 1 && type <= 3 ? type : -1;
}

}  // namespace

void AudioCenter::Awake() {
    RW_PATCH(AudioCenter, Awake);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    // The first centre to wake stays the instance; OnDestroy clears it only if it still points
    // here.
    if (!s_instance) s_instance = this;
    static constexpr const char* kNames[] = {"", "Other", "Scenes", "Queue"};
    // Slots 1 to 3 match a row's Type, so that number is the index; slot 0 is left empty.
    for (int kind = 1; kind <= 3; ++kind) {
        engine::GameObject* child = engine::GameObject::Create(kNames[kind]);
        child->GetTransform()->SetParent(GetTransform(), false);
        if (kind == 1) m_AudioSourceArray[1] = std::make_unique<AudioSourceOtherClip>(child);
        if (kind == 2) m_AudioSourceArray[2] = std::make_unique<AudioSourceSecneClip>(child);
        if (kind == 3) m_AudioSourceArray[3] = std::make_unique<AudioSourceQueueClip>(child);
        m_AudioSourceArray[static_cast<std::size_t>(kind)]->decisions = m_decisions;
    }
    m_DicAduioClip.clear();
    // Seeding the cache under the clip's own name means that a channel row whose MusicAdd equals
    // it plays without a load.
    if (NoramlClip) m_DicAduioClip[NoramlClip->Name()] = NoramlClip;
}

void AudioCenter::OnDestroy() {
    RW_PATCH(AudioCenter, OnDestroy);
    for (auto& channel : m_AudioSourceArray)
        channel.reset();
    if (s_instance.Get() == this) s_instance = nullptr;
}

// Null for a Type outside 1 to 3 and for a channel not yet made or already destroyed, so callers
// test the result.
AudioSourceClipBase* AudioCenter::ChannelOf(std::int32_t type) const {
    const int slot = CentreSlotOf(type);
    return slot < 0 ? nullptr : m_AudioSourceArray[static_cast<std::size_t>(slot)].get();
}

std::shared_ptr<engine::AudioClip> AudioCenter::CachedClip(const std::string& musicAdd) const {
    auto it = m_DicAduioClip.find(musicAdd);
    return it == m_DicAduioClip.end() ? nullptr : it->second;
}

// Builds the id index once, at first need. Without config rows it leaves the index unset, so the
// current Play ends quietly and the next one tries again.
void AudioCenter::OnReadMusicDic() {
    RW_PATCH(AudioCenter, OnReadMusicDic);
    if (m_MusicContrl) return;
    DataIndex::BoundList<musicControl> rows = DataManager::Instance().musicControls;
    if (!rows) return;
    // The index stores raw row pointers, and pending loads carry them too; keeping the list here
    // holds on to the rows behind them.
    m_rows = rows;
    m_MusicContrl.emplace();
    for (const auto& row : *rows)
        if (row) m_MusicContrl->insert_or_assign(row->Id, row.get());
    auto it = m_MusicContrl->find(AudioID);
    if (it != m_MusicContrl->end())
        if (AudioSourceClipBase* channel = ChannelOf(it->second->Type))
            channel->SetNowMusicControl(NoramlClip, it->second);
}

void AudioCenter::Play(std::int32_t _soundId, float soundV, engine::Transform* trans, float startTime,
                       TokenSource tokenSource) {
    RW_PATCH(AudioCenter, Play, _soundId, soundV, trans, startTime, tokenSource);
    OnReadMusicDic();
    if (!m_MusicContrl) return;
    auto it = m_MusicContrl->find(_soundId);
    if (it == m_MusicContrl->end()) return;
    const musicControl& row = *it->second;
    if (row.SpatialBlend > 0.0f) {
        Play3DAudio(row, trans, startTime, std::move(tokenSource), soundV);
        return;
    }
    if (std::shared_ptr<engine::AudioClip> clip = CachedClip(row.MusicAdd)) {
        PlayCached(row, clip, soundV);
        return;
    }
    // 1 loads through the url, 0 through the resource loader; another value plays nothing.
    if (row.UseUrl == 1)
        LoadAudioClipByUrl(row, soundV);
    else if (row.UseUrl == 0)
        LoadAudioClipByAb(row, soundV);
}

void AudioCenter::PlayCached(const musicControl& row, const std::shared_ptr<engine::AudioClip>& clip,
                             float soundV) {
    AudioSourceClipBase* channel = ChannelOf(row.Type);
    if (!channel) return;  // a Type without a channel plays nothing
    // drops is compared around PlayAudio: if the channel raised it, the play was dropped and no
    // play line is written.
    const std::int32_t drops = m_decisions->drops;
    channel->PlayAudio(row, clip, soundV);
    if (m_decisions->drops == drops)
        m_decisions->Play(fmt::format("audio: {} play {} {}{}", CentreKindName(row.Type), row.Id,
                                      row.MusicAdd, row.IsLoop == 1 ? " loop" : ""));
    SetVolume(clip->Length(), row);
    SetCurrentBGMId(row.Type, row.Id, soundV);
}

void AudioCenter::OnClipArrived(const musicControl& row, std::shared_ptr<engine::AudioClip> clip,
                                float soundV) {
    // A missing entry in soundLoadings means Stop came while the clip was loading, so it is
    // neither played nor cached. If two plays started two loads, the first arrival caches the clip
    // and plays, and the second ends here.
    if (!clip || !soundLoadings.contains(row.MusicAdd) || m_DicAduioClip.contains(row.MusicAdd)) return;
    m_DicAduioClip.emplace(row.MusicAdd, clip);
    PlayCached(row, clip, soundV);
}

void AudioCenter::LoadAudioClipByAb(const musicControl& music, float soundV) {
    RW_PATCH(AudioCenter, LoadAudioClipByAb, music, soundV);
    // Marks the load as wanted. It must precede Load, as OnClipArrived drops a clip whose mark is
    // missing, even when the answer comes inside the call.
    soundLoadings[music.MusicAdd] = true;
    // The centre may be destroyed before the answer comes; the Ref then tests false and the
    // callback does nothing.
    engine::Ref<AudioCenter> self(this);
    const musicControl* row = &music;
    GameUtilityUILinks::ResourceLoader()->Load(
        m_Path + music.MusicAdd + ".mp3",
        [self, row, soundV](engine::Object* asset) {
            auto* clip = dynamic_cast<engine::AudioClip*>(asset);
            if (!self || !clip) return;
            self->OnClipArrived(*row, clip->Copy(), soundV);
        },
        eResCachePolicy::PermanentCache);
}

void AudioCenter::LoadAudioClipByUrl(const musicControl& music, float soundV) {
    RW_PATCH(AudioCenter, LoadAudioClipByUrl, music, soundV);
    soundLoadings[music.MusicAdd] = true;
    engine::Ref<AudioCenter> self(this);
    const musicControl* row = &music;
    AudioClipResourceManager* manager = AudioClipResourceManager::Instance();
    manager->LoadAudioClip(manager->GetLoadAudioClipUrl(), music.MusicAdd + ".mp3",
                           [self, row, soundV](std::shared_ptr<engine::AudioClip> clip) {
                               if (self) self->OnClipArrived(*row, std::move(clip), soundV);
                           });
}

// Lowers the channels other than the row's own for _time seconds, which callers set to the clip's
// length. With Type 2, ratio 0.5 and a 3 s clip, channels 1 and 3 get OnSetVolume(0.5, 3) and the
// log names "Other,Queue".
void AudioCenter::SetVolume(float _time, const musicControl& _music) {
    RW_PATCH(AudioCenter, SetVolume, _time, _music);
    if (!(_music.LowerVolumeRatio > 0.0f)) return;
    std::string ducked;
    for (int slot = 1; slot <= 3; ++slot) {
        if (slot == _music.Type || !m_AudioSourceArray[static_cast<std::size_t>(slot)]) continue;
        m_AudioSourceArray[static_cast<std::size_t>(slot)]->OnSetVolume(_music.LowerVolumeRatio, _time);
        ducked += (ducked.empty() ? "" : ",") + std::string(CentreKindName(slot));
    }
    if (m_decisions->log)
        m_decisions->log(
            fmt::format("audio: duck {} x{} for {:.2f} s", ducked, _music.LowerVolumeRatio, _time));
}

void AudioCenter::Play3DAudio(const musicControl& musicControl, engine::Transform* _trs, float startTime,
                              TokenSource tokenSource, float volume) {
    RW_PATCH(AudioCenter, Play3DAudio, musicControl, _trs, startTime, tokenSource, volume);
    // The coroutine can outlive this call, so it gets a row pointer and a Ref instead of
    // references to the arguments.
    StartCoroutine(Play3DAudioRoutine(&musicControl, engine::Ref<engine::Transform>(_trs), startTime,
                                      std::move(tokenSource), volume));
}

engine::Coroutine AudioCenter::Play3DAudioRoutine(const musicControl* row, engine::Ref<engine::Transform> trs,
                                                  float startTime, TokenSource tokenSource, float volume) {
    if (!trs) {
        engine::Debug::LogError("Play3DAudio must set _trs");
        co_return;
    }
    auto arrival = std::make_shared<audio_detail::ClipArrival>();
    GameUtilityUILinks::ResourceLoader()->Load(
        m_Path + row->MusicAdd + ".mp3",
        [weak = std::weak_ptr<audio_detail::ClipArrival>(arrival)](engine::Object* asset) {
            // The coroutine owns the arrival; if it has ended, the late answer finds nothing to
            // fill.
            auto a = weak.lock();
            if (!a) return;
            if (auto* clip = dynamic_cast<engine::AudioClip*>(asset)) a->clip = clip->Copy();
            a->done = true;
        },
        eResCachePolicy::PermanentCache);
    // A load that answered inside the call has set done already, so the wait is skipped. The raw
    // pointer in the wait is valid because this coroutine's frame owns arrival.
    if (!arrival->done) {
        engine::WaitUntil loaded([raw = arrival.get()] { return raw->done; });
        co_await loaded;
    }
    // trs is tested again since its object may have been destroyed during the load; a cancellation
    // in that time also ends the routine, before a source is touched.
    if (!arrival->clip || !trs) co_return;
    if (tokenSource && tokenSource->IsCancellationRequested()) co_return;

    engine::GameObject* owner = trs->GetGameObject();
    engine::AudioSource* source = owner->GetComponent<engine::AudioSource>();
    if (!source) source = owner->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(arrival->clip);
    // 0 and above loops; a negative IsLoop plays once and is ended by the timer below.
    source->SetLoop(row->IsLoop >= 0);
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(row->minDistance);
    source->SetMaxDistance(row->maxDistance);
    source->SetRolloffMode(engine::AudioRolloffMode::Logarithmic);
    // A negative volume means keep the source's present one.
    if (volume >= 0.0f) source->SetVolume(volume);
    source->PlayScheduled(startTime);
    m_decisions->Play(fmt::format("audio: 3D play {} {}{} on {}", row->Id, row->MusicAdd,
                                  row->IsLoop >= 0 ? " loop" : "", owner->Name()));

    engine::Ref<engine::AudioSource> audio(source);
    // A sound without a token source is not entered in _dict3DSound, so the volume, mute and pause
    // calls for positional sounds pass it by.
    if (tokenSource) {
        Add3DSound(tokenSource, source);
        engine::Ref<AudioCenter> self(this);
        // The token source stores this callback, so capturing its own shared pointer would keep it
        // alive in a cycle; the raw key is enough for the erase.
        const engine::CancellationTokenSource* key = tokenSource.get();
        tokenSource->Register(engine::Unowned([self, key, audio] {
            if (self) self->Remove3DSound(key);
            if (audio) {
                audio->Stop();
                audio->SetClip(nullptr);
            }
        }));
    }
    if (row->IsLoop < 0) {
        // Length is in seconds: 2.5 becomes 2500 ms. With a token source the timed cancel runs the
        // callback above, so a finished sound and a cancelled one end the same way.
        const auto milliseconds = static_cast<std::int64_t>(arrival->clip->Length() * 1000.0f);
        if (tokenSource) {
            tokenSource->CancelAfter(milliseconds);
        } else {
            engine::WaitForSecondsRealtime wait(static_cast<float>(milliseconds) / 1000.0f);
            co_await wait;
            if (audio) {
                audio->Stop();
                audio->SetClip(nullptr);
            }
        }
    }
}

// Restarts a sound whose clip is cached and whose channel exists; otherwise it falls back to Play,
// which can load the clip first.
void AudioCenter::Replay(std::int32_t _soundId, float soundV, float startTime) {
    RW_PATCH(AudioCenter, Replay, _soundId, soundV, startTime);
    OnReadMusicDic();
    if (!m_MusicContrl) return;
    auto it = m_MusicContrl->find(_soundId);
    if (it != m_MusicContrl->end()) {
        const musicControl& row = *it->second;
        std::shared_ptr<engine::AudioClip> clip = CachedClip(row.MusicAdd);
        AudioSourceClipBase* channel = ChannelOf(row.Type);
        if (clip && channel) {
            channel->OnReplay(row, clip, soundV);
            SetVolume(clip->Length(), row);
            SetCurrentBGMId(row.Type, row.Id, soundV);
            return;
        }
    }
    Play(_soundId, soundV, nullptr, 0.0f, nullptr);
}

void AudioCenter::Stop(std::int32_t _musicId) {
    RW_PATCH(AudioCenter, Stop, _musicId);
    if (!m_MusicContrl) return;
    auto it = m_MusicContrl->find(_musicId);
    if (it == m_MusicContrl->end()) return;
    // Withdraws a load still under way, so its clip will not start after the stop; the channel is
    // then told to stop this id.
    soundLoadings.erase(it->second->MusicAdd);
    if (AudioSourceClipBase* channel = ChannelOf(it->second->Type)) channel->Stop(it->second->Id);
}

void AudioCenter::SetAudioVolume(std::int32_t _index, std::int32_t volume) {
    RW_PATCH(AudioCenter, SetAudioVolume, _index, volume);
    // Volume comes in percent: 80 becomes 0.8. The registered positional sounds take the value
    // whatever the index.
    const float value = static_cast<float>(volume) / 100.0f;
    if (AudioSourceClipBase* channel = ChannelOf(_index)) channel->SetVolume(value);
    for (engine::AudioSource* source : Live3DSounds())
        source->SetVolume(value);
}

void AudioCenter::SetAudioActive(std::int32_t _index, bool _active) {
    RW_PATCH(AudioCenter, SetAudioActive, _index, _active);
    if (AudioSourceClipBase* channel = ChannelOf(_index)) channel->SetEnabled(_active);
}

AudioSourceClipBase* AudioCenter::GetAudioSource(std::int32_t _index) const {
    RW_PATCH(AudioCenter, GetAudioSource, _index);
    return ChannelOf(_index);
}

void AudioCenter::SetCurrentBGMId(std::int32_t audioType, std::int32_t soundId, float soundValue) {
    RW_PATCH(AudioCenter, SetCurrentBGMId, audioType, soundId, soundValue);
    // Only scene music is remembered; sounds of other types leave the stored id and volume as they
    // were.
    if (audioType != static_cast<std::int32_t>(enAudioType::Scenes)) return;
    currentSceneSoundId = soundId;
    currentSceneSoundValue = soundValue;
}

void AudioCenter::GetCurrentBGMId(std::int32_t& soundId, float& soundValue) const {
    soundId = currentSceneSoundId;
    soundValue = currentSceneSoundValue;
}

void AudioCenter::PlayAudioClip() {
    RW_PATCH(AudioCenter, PlayAudioClip);
    if (AudioSourceClipBase* channel = ChannelOf(2)) channel->PlayClip(NoramlClip);
}

// An entry can stay in the map after its source was destroyed with its object, so such entries are
// filtered out here.
std::vector<engine::AudioSource*> AudioCenter::Live3DSounds() const {
    std::vector<engine::AudioSource*> live;
    for (const auto& entry : _dict3DSound)
        if (entry.second.audio) live.push_back(entry.second.audio.Get());
    return live;
}

void AudioCenter::Set3DSoundVolume(float volume) {
    RW_PATCH(AudioCenter, Set3DSoundVolume, volume);
    for (engine::AudioSource* source : Live3DSounds())
        if (source->Volume() != volume) source->SetVolume(volume);
}

void AudioCenter::Set3DSoundMute(bool isMute) {
    RW_PATCH(AudioCenter, Set3DSoundMute, isMute);
    for (engine::AudioSource* source : Live3DSounds())
        if (source->Mute() != isMute) source->SetMute(isMute);
}

void AudioCenter::Set3DSoundPauseState(bool isPause) {
    RW_PATCH(AudioCenter, Set3DSoundPauseState, isPause);
    for (engine::AudioSource* source : Live3DSounds()) {
        if (isPause && source->IsPlaying()) source->Pause();
        if (!isPause && !source->IsPlaying()) source->UnPause();
    }
}

void AudioCenter::Add3DSound(const TokenSource& cts, engine::AudioSource* audioSource) {
    RW_PATCH(AudioCenter, Add3DSound, cts, audioSource);
    if (!cts || !audioSource) return;
    // Keyed by the token source's address. The stored cts keeps that object alive, so the address
    // cannot be taken by another one while the entry exists.
    _dict3DSound.insert_or_assign(cts.get(), Sound3D{cts, engine::Ref<engine::AudioSource>(audioSource)});
}

void AudioCenter::Remove3DSound(const TokenSource& cts) {
    RW_PATCH_OVERLOAD(AudioCenter, Remove3DSound, 0, cts);
    Remove3DSound(cts.get());
}

void AudioCenter::Remove3DSound(const engine::CancellationTokenSource* cts) {
    _dict3DSound.erase(cts);
}

void AudioCenter::PlayVolumeRecall(engine::AudioSource* audioClip, std::int32_t index) {
    RW_PATCH(AudioCenter, PlayVolumeRecall, audioClip, index);
    StartCoroutine(StartVolumeRecall(engine::Ref<engine::AudioSource>(audioClip), index));
}

// Walks the source's volume along the curve picked by index for m_FlyTime seconds, one step per
// fixed update. With m_FlyTime at 0 or below the loop does not run and the volume stays.
engine::Coroutine AudioCenter::StartVolumeRecall(engine::Ref<engine::AudioSource> source,
                                                 std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= AnimCurvesVolume.size()) {
        engine::Debug::LogError("AudioCenter.PlayVolumeRecall: no volume curve " + std::to_string(index));
        co_return;
    }
    // Each recall keeps its own clock; m_Time shows the last step of any.
    float elapsed = 0.0f;
    m_Time = 0.0f;
    engine::WaitForFixedUpdate step;
    co_await step;
    while (elapsed < m_FlyTime) {
        elapsed += engine::Time::DeltaTime();
        m_Time = elapsed;
        if (!source) co_return;
        // The curve is read at the elapsed share: 0.5 s of 2 s gives 0.25, and a last step that
        // overshoots is held at 1. The result is limited to -1 to 1, then scaled by volume.
        const float shape = AnimCurvesVolume[static_cast<std::size_t>(index)].Evaluate(
            engine::Mathf::Clamp01(elapsed / m_FlyTime));
        source->SetVolume(std::clamp(shape, -1.0f, 1.0f) * volume);
        if (elapsed >= m_FlyTime) break;
        co_await step;
    }
}
