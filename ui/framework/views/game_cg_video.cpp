/*
 * Drives a video player that draws into a render texture, on calls from script. SetCGVideo resets
 * the state of the previous video, sets up the components once through InitData and picks the
 * source. OnPlayCG then starts or seeks through GotoPlay, while a clip loaded by the coroutine
 * starts by itself. The player's started event sets IsStarted; until then Update does nothing, and
 * afterwards it watches for a still picture and fires the timed events. Events have to be added
 * after SetCGVideo, which empties their list.
 */
#include "ui/framework/views/game_cg_video.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "foundation/patch/patch_hook.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/render_texture_state.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

// A copy sets itself up again.
GameCGVideo::GameCGVideo(const GameCGVideo& other)
    : engine::MonoBehaviour(other),
      image(other.image),
      m_IsLooping(other.m_IsLooping),
      TimeOut(other.TimeOut) {}

// OnDestroy clears renderTexture after giving it back, so the texture is released once even when
// both run.
GameCGVideo::~GameCGVideo() {
    if (renderTexture) engine::RenderTextureState::ReleaseTemporary(renderTexture.Get());
}

void GameCGVideo::InitData() {
    RW_PATCH(GameCGVideo, InitData);
    if (!renderTexture) {
        engine::RenderTexture* texture =
            engine::RenderTextureState::GetTemporary(engine::Screen::Width(), engine::Screen::Height());
        texture->SetName("CG_RT");
        renderTexture = engine::Ref<engine::RenderTexture>(texture);
    }
    if (!image) {
        engine::RawImage* own = GetGameObject()->GetComponent<engine::RawImage>();
        if (!own) own = GetGameObject()->AddComponent<engine::RawImage>();
        image = engine::Ref<engine::RawImage>(own);
    }
    image->SetRenderTexture(renderTexture.Get());
    engine::VideoPlayer* player = GetGameObject()->GetComponent<engine::VideoPlayer>();
    if (!player) {
        // Made quiet: it must not start by itself on waking.
        player = GetGameObject()->AddComponent<engine::VideoPlayer>();
    }
    player->playOnAwake = false;
    player->SetTargetTexture(renderTexture.Get());
    // InitData is the one place in this class that hands m_IsLooping to the player, so a change
    // made after the set-up does not reach it.
    player->isLooping = m_IsLooping;
    player->aspectRatio = engine::VideoAspectRatio::Stretch;
    player->renderMode = engine::VideoRenderMode::RenderTexture;
    // The listeners test this reference before use, so a player event that comes after the
    // component is gone does nothing.
    const engine::Ref<GameCGVideo> self(this);
    player->started.AddListener(engine::Unowned([self](engine::VideoPlayer*) {
        if (self) self->OnStarted();
    }));
    player->errorReceived.AddListener(engine::Unowned([self](engine::VideoPlayer*, std::string message) {
        if (self) self->OnError(message);
    }));
    videoPlayer = engine::Ref<engine::VideoPlayer>(player);
    isInit = true;
}

void GameCGVideo::SetCGVideo(const ErrAction& action, const std::string& ResUrl, CGVideoLoadType type) {
    RW_PATCH(GameCGVideo, SetCGVideo, action, ResUrl, type);
    errAction = action;
    loadType = type;
    IsStarted = false;
    frameTime = engine::Time::RealtimeSinceStartup();
    // No frame from 0 on equals -1, so the first frame Update sees counts as new and restarts the
    // stall clock, however long the preparation took.
    curFrame = -1;
    if (!isInit) InitData();
    frameEventActions.clear();
    frameEvented.clear();
    // The count goes up for each type, so a Url or Resource request also cancels a clip load still
    // waiting from an earlier call.
    const std::uint64_t ticket = ++m_ticket;
    engine::VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    switch (type) {
        // Url and Resource only set the source here; playback waits for OnPlayCG or GotoPlay.
        case CGVideoLoadType::Url:
            player->SetUrl(ResUrl);
            break;
        case CGVideoLoadType::Resource: {
            std::string error;
            player->SetClip(engine::VideoClip::Load(ResUrl, error));
            if (!player->Clip()) P::LogError("GameCGVideo: " + error);
            break;
        }
        case CGVideoLoadType::AB:
            player->SetClip(nullptr);  // the earlier video does not play meanwhile
            StartCoroutine(LoadClipLater(ResUrl, ticket));
            break;
        default:
            P::LogError("GameCGVideo: unknown load type for " + ResUrl);
            break;
    }
}

// The asset cache answers in a later frame; the clip then plays from frame 0.
engine::Coroutine GameCGVideo::LoadClipLater(std::string path, std::uint64_t ticket) {
    // The path is a by-value parameter and so lives in the coroutine; a reference to the caller's
    // string could dangle once SetCGVideo has returned.
    auto nextFrame = engine::NextFrame();
    co_await nextFrame;
    // Two requests in one frame get, say, tickets 1 and 2; the first coroutine resumes with 1
    // against m_ticket 2 and leaves the player alone.
    if (ticket != m_ticket || !videoPlayer) co_return;
    std::string error;
    videoPlayer->SetClip(engine::VideoClip::Load(path, error));
    if (!videoPlayer->Clip()) {
        P::LogError("GameCGVideo: " + error);
        co_return;
    }
    GotoPlay(0);
}

// Scales the time by the frame count over the length: with 300 frames in 10 seconds, 2.5 gives
// frame 75, 12 gives 360 and is cut to 300, and a negative time gives 0. Without a player or a
// known length the answer is 0.
std::int64_t GameCGVideo::FrameOf(float time) const {
    const engine::VideoPlayer* player = videoPlayer.Get();
    if (!player || player->Length() <= 0.0) return 0;
    const double count = static_cast<double>(player->FrameCount());
    const double frame = std::floor(static_cast<double>(time) / player->Length() * count);
    return static_cast<std::int64_t>(frame < 0.0 ? 0.0 : (frame > count ? count : frame));
}

void GameCGVideo::OnPlayCG(float time) {
    RW_PATCH(GameCGVideo, OnPlayCG, time);
    engine::VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    if (IsStarted) {
        SkipTime = 0.0f;
        GotoPlay(FrameOf(time));
    } else {
        // The time cannot be turned into a frame reliably before the video has started, so it is
        // kept in SkipTime and OnStarted makes the jump.
        SkipTime = time;
        GotoPlay(0);
    }
}

void GameCGVideo::OnStarted() {
    IsStarted = true;
    if (SkipTime > 0.0f && videoPlayer) videoPlayer->SetFrame(FrameOf(SkipTime));
}

void GameCGVideo::OnError(const std::string& message) {
    Report(1, message);
}

// An exception from the script's callback is passed to the error reporter and goes no further, so
// it cannot break out into the player's event or into Update.
void GameCGVideo::Report(std::int32_t code, const std::string& message) {
    if (!errAction) return;
    try {
        errAction(code, message);
    } catch (...) {
        Rw::ReportCallbackError(std::current_exception());
    }
}

void GameCGVideo::AddEvent(float time, const TimeAction& action) {
    RW_PATCH(GameCGVideo, AddEvent, time, action);
    frameEventActions.emplace(time, action);
}

void GameCGVideo::GotoPlay(std::int64_t frame) {
    RW_PATCH(GameCGVideo, GotoPlay, frame);
    engine::VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    // A player that cannot prepare is left as it is: no seek, no play and no report from here.
    if (!player->Prepare()) return;
    player->SetFrame(frame);
    player->Play();
}

void GameCGVideo::Stop() {
    RW_PATCH(GameCGVideo, Stop);
    if (videoPlayer) videoPlayer->Stop();
}

void GameCGVideo::Pause() {
    RW_PATCH(GameCGVideo, Pause);
    if (videoPlayer) videoPlayer->Pause();
}

// Does two jobs per tick: the stall check, which runs only while the player is playing, and the
// timed events, which are checked in a paused video as well.
void GameCGVideo::Update() {
    RW_PATCH(GameCGVideo, Update);
    engine::VideoPlayer* player = videoPlayer.Get();
    if (!player || !IsStarted) return;
    const double now = engine::Time::RealtimeSinceStartup();
    if (player->IsPlaying()) {
        if (player->Frame() != curFrame) {
            curFrame = player->Frame();
            frameTime = now;
        }
        if (now - frameTime > static_cast<double>(TimeOut)) {
            // Restarting the clock spaces the reports out: with TimeOut 5, a picture still since
            // second 10 is reported just after 15 and, if nothing moves, again just after 20.
            frameTime = now;
            Report(2, kStuck);
        }
    }
    for (const auto& [time, action] : frameEventActions) {
        // Times are compared as frames, so an event fires on the first tick at or past its frame,
        // even when playback jumped over it.
        if (frameEvented.count(time) || player->Frame() < FrameOf(time)) continue;
        // Marked before the call, so an action that throws is not run again on the next tick.
        frameEvented.insert(time);
        if (!action) continue;
        try {
            action();
        } catch (...) {
            Rw::ReportCallbackError(std::current_exception());
        }
    }
}

void GameCGVideo::OnDestroy() {
    RW_PATCH(GameCGVideo, OnDestroy);
    if (renderTexture) {
        // The player lets go of the texture first; otherwise it would still target one that has
        // already been given back.
        if (videoPlayer) videoPlayer->SetTargetTexture(nullptr);
        engine::RenderTextureState::ReleaseTemporary(renderTexture.Get());
        renderTexture = nullptr;
    }
    if (videoPlayer) videoPlayer->SetClip(nullptr);
}

void GameCGVideo::BindScript(ScriptBinder& b) {
    b.Class<GameCGVideo>()
        .Method("SetCGVideo", &GameCGVideo::SetCGVideo)
        .Method("OnPlayCG", &GameCGVideo::OnPlayCG)
        .Method("AddEvent", &GameCGVideo::AddEvent)
        .Method("GotoPlay", &GameCGVideo::GotoPlay)
        .Method("Stop", &GameCGVideo::Stop)
        .Method("Pause", &GameCGVideo::Pause)
        .Field("IsStarted", &GameCGVideo::IsStarted)
        .Field("TimeOut", &GameCGVideo::TimeOut)
        .Field("SkipTime", &GameCGVideo::SkipTime)
        .Field("m_IsLooping", &GameCGVideo::m_IsLooping);
}
