// Sounds, remote content and JSON texts of GameUtility.
#include "util/game_utility_content.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "foundation/format_exception.h"
#include "foundation/patch_hook.h"
#include "platform/audio.h"
#include "platform/coroutine.h"
#include "platform/http_client.h"
#include "platform/mono_behaviour.h"
#include "platform/player_prefs.h"
#include "platform/raw_image.h"
#include "platform/settings.h"
#include "platform/texture.h"
#include "util/base64.h"
#include "util/fight_team_data.h"
#include "util/game_utility.h"
#include "util/game_utility_content_links.h"
#include "util/game_utility_ui_links.h"

namespace detail_game_utility_content {

std::string Dump(const nlohmann::ordered_json& tree) {
    return tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json Parse(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        throw Rw::FormatException(e.what());
    }
}

}  // namespace detail_game_utility_content

namespace {

constexpr std::string_view kStaticFileTimeoutSetting = "content.staticFileTimeoutSeconds";
constexpr double kStaticFileTimeoutDefault = 30.0;

// The asset layer's path forms (AssetUtility.GetMusicAsset / GetUIAsset).
std::string MusicAssetPath(std::string_view name) {
    return "Assets/Art/Music/" + std::string(name);
}
std::string UIAssetPath(std::string_view name) {
    return "Assets/Art/Atlas/" + std::string(name) + ".png";
}

double StaticFileTimeout() {
    const std::string text = engine::Settings::Get(kStaticFileTimeoutSetting);
    double seconds = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0.0)
        return kStaticFileTimeoutDefault;
    return seconds;
}

engine::GameObject* StartSound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    engine::GameObject* go = engine::GameObject::Create(clip->Name() + "_sound");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetSpatialBlend(0.0f);
    source->SetLoop(false);
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
    engine::Object::Destroy(go, clip->Length());
    return go;
}

struct PendingRequest {
    engine::HttpHandle handle;
    bool done = false;
    engine::HttpResponse response;
};

engine::Coroutine FetchStaticFile(std::string url, GameUtility::CallBack callback) {
    auto pending = std::make_shared<PendingRequest>();
    engine::HttpRequest request = engine::HttpRequest::Get(std::move(url));
    request.SetTimeout(StaticFileTimeout());
    pending->handle = engine::HttpClient::Shared().SendAsync(
        std::move(request), [weak = std::weak_ptr<PendingRequest>(pending)](engine::HttpResponse response) {
            if (auto p = weak.lock()) {
                p->response = std::move(response);
                p->done = true;
            }
        });
    // However the routine ends (also stopped with its component), the request goes with it.
    struct Release {
        std::shared_ptr<PendingRequest> p;
        ~Release() {
            if (!p->done) engine::HttpClient::Shared().Cancel(p->handle);
        }
    } release{pending};
    // A named wait: g++ 12 may destroy the temporaries of a co_await expression twice.
    engine::WaitUntil arrived([raw = pending.get()] { return raw->done; });
    co_await arrived;
    const engine::HttpResponse& r = pending->response;
    if (r.Succeeded() && r.status == 200 && callback) callback(std::string(r.Text()));
}

}  // namespace

void GameUtility::PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume) {
    RW_PATCH_STATIC(GameUtility, PlaySound, clip, volume);
    if (!clip) return;
    StartSound(clip, volume);
}

void GameUtility::PlaySound1(std::shared_ptr<engine::AudioClip> clip, float volume) {
    RW_PATCH_STATIC(GameUtility, PlaySound1, clip, volume);
    if (!clip) return;
    const std::string& name = clip->Name();
    if (auto it = soundGoList.find(name); it != soundGoList.end()) engine::Object::Destroy(it->second.Get());
    soundGoList[name] = engine::Ref<engine::GameObject>(StartSound(clip, volume));
}

void GameUtility::StopSound(std::optional<std::string_view> soundName) {
    RW_PATCH_STATIC(GameUtility, StopSound, soundName);
    if (soundName) {
        if (auto it = soundGoList.find(std::string(*soundName)); it != soundGoList.end())
            engine::Object::Destroy(it->second.Get());
        return;
    }
    for (auto& [name, go] : soundGoList)
        engine::Object::Destroy(go.Get());
}

void GameUtility::LoadAnysAudioClip(std::string_view path, std::function<void(engine::AudioClip*)> callback,
                                    eResCachePolicy cachePolicy) {
    RW_PATCH_STATIC(GameUtility, LoadAnysAudioClip, path, callback, cachePolicy);
    GameUtilityUILinks::ResourceLoader()->Load(
        MusicAssetPath(path),
        [callback = std::move(callback)](engine::Object* asset) {
            if (callback) callback(dynamic_cast<engine::AudioClip*>(asset));
        },
        cachePolicy);
}

void GameUtility::GetRemoteRawImg(std::string_view url, engine::Ref<engine::RawImage> icon,
                                  std::function<void(engine::RawImage*)> callback) {
    RW_PATCH_STATIC(GameUtility, GetRemoteRawImg, url, icon, callback);
    engine::HttpClient::Shared().SendAsync(
        engine::HttpRequest::Get(std::string(url)),
        [icon = std::move(icon), callback = std::move(callback)](engine::HttpResponse response) {
            if (!response.Succeeded() || response.status != 200) return;
            std::shared_ptr<engine::Texture2D> texture;
            try {
                texture = std::make_shared<engine::Texture2D>(engine::Texture2D::DecodePNG(response.body));
            } catch (const engine::TextureError&) {
                return;  // not an image: a failed download
            }
            engine::RawImage* image = icon.Get();
            if (!image) return;
            image->SetTexture(std::move(texture));
            if (callback) callback(image);
        });
}

void GameUtility::GetRemoteStaticFileContent(std::string_view url, CallBack callback) {
    RW_PATCH_STATIC(GameUtility, GetRemoteStaticFileContent, url, callback);
    engine::MonoBehaviour* entry = GameUtilityContentLinks::GameEntry()->Instance();
    if (!entry) return;
    entry->StartCoroutine(FetchStaticFile(std::string(url), std::move(callback)));
}

void GameUtility::GetPngAsset(std::string_view path, CallBack callback) {
    RW_PATCH_STATIC(GameUtility, GetPngAsset, path, callback);
    GameUtilityUILinks::ResourceLoader()->Load(
        UIAssetPath(path),
        [callback = std::move(callback)](engine::Object* asset) {
            const auto* texture = dynamic_cast<engine::Texture2D*>(asset);
            if (texture && callback) callback(Base64::Encode(texture->EncodeToPNG()));
        },
        eResCachePolicy::PermanentCache);
}

std::string GameUtility::TeamDataToJson(const std::vector<FightTeamSlotData>& l) {
    RW_PATCH_STATIC(GameUtility, TeamDataToJson, l);
    return ListToJson(l);
}

void GameUtility::SaveTeamData(std::int32_t userId, std::int32_t save_time) {
    RW_PATCH_STATIC(GameUtility, SaveTeamData, userId, save_time);
    FightTeamSaveData data;
    data.saveTime = save_time;
    data.teamData = ListToJson(GameUtilityContentLinks::FightTeam()->TeamData());
    engine::PlayerPrefs::SetString("teamData" + std::to_string(userId),
                                   detail_game_utility_content::Dump(nlohmann::ordered_json(data)));
}
