// Sounds, remote content and JSON texts of GameUtility.
#include "util/game_utility_content.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "foundation/base/format_exception.h"
#include "foundation/patch/patch_hook.h"
#include "platform/audio/audio.h"
#include "platform/base/settings.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/http/http_client.h"
#include "platform/io/player_prefs.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/raw_image.h"
#include "util/asset_utility.h"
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
        // One complete JSON value is expected: an empty text, or characters left over after the
        // value, also end in the catch below.
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& e) {  // a number beyond double is out_of_range
        // Callers meet one exception type for bad text instead of the JSON library's own. A field
        // of the wrong type is not caught here, as it comes to light later, in ListField.
        throw Rw::FormatException(e.what());
    }
}

}  // namespace detail_game_utility_content

namespace {

constexpr std::string_view kStaticFileTimeoutSetting = "content.staticFileTimeoutSeconds";
constexpr std::string_view kRemoteImageTimeoutSetting = "content.remoteImageTimeoutSeconds";
// The waits of remote downloads, in real time.
constexpr double kRemoteTimeoutDefault = 30.0;

// A positive number of seconds; the default when unset or not one.
double TimeoutSetting(std::string_view key) {
    const std::string text = engine::Settings::Get(key);
    double seconds = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Falls back when there is no number or one out of range, when characters follow it, for inf
    // and nan (which from_chars accepts), and for zero or less. "2.5" gives 2.5; "30s" stops
    // before the s, so end falls short of the text's end and the default applies.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0.0)
        return kRemoteTimeoutDefault;
    return seconds;
}

// Plays the clip once on a game object of its own, so several sounds can overlap. The clip is
// dereferenced unchecked: PlaySound and PlaySound1 both return early on null.
engine::GameObject* StartSound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    engine::GameObject* go = engine::GameObject::Create(clip->Name() + "_sound");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetSpatialBlend(0.0f);
    source->SetLoop(false);
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
    // The object is destroyed after the clip's length, so a sound cleans up after itself without
    // being tracked. This fits because looping is off.
    engine::Object::Destroy(go, clip->Length());
    // The object goes away after that delay, so a caller that keeps the pointer needs a Ref, as
    // PlaySound1 does.
    return go;
}

// State shared by a running Fetch and the HTTP callback. The routine's frame owns it and the
// callback holds just a weak_ptr, so an answer that comes after the routine has ended finds
// nothing to write to.
struct PendingRequest {
    engine::HttpHandle handle;
    bool done = false;
    engine::HttpResponse response;
};

// One request as a routine: onDone gets the response once it has arrived. However the routine
// ends (also stopped with its component), the request goes with it.
engine::Coroutine Fetch(engine::HttpRequest request,
                        std::function<void(const engine::HttpResponse&)> onDone) {
    auto pending = std::make_shared<PendingRequest>();
    // The handle is kept so that Release can cancel the request later.
    pending->handle = engine::HttpClient::Shared().SendAsync(
        std::move(request),
        engine::Unowned([weak = std::weak_ptr<PendingRequest>(pending)](engine::HttpResponse response) {
            if (auto p = weak.lock()) {
                // The response is stored before done is set, because done is what lets the routine
                // go on and read it.
                p->response = std::move(response);
                p->done = true;
            }
        }));
    // Its destructor runs when the routine's frame goes, be it after the last line or while
    // suspended at the wait. done tells the cases apart: a request that has been answered is not
    // cancelled.
    struct Release {
        std::shared_ptr<PendingRequest> p;
        ~Release() {
            if (!p->done) engine::HttpClient::Shared().Cancel(p->handle);
        }
    } release{pending};
    // A named wait: g++ 12 may destroy the temporaries of a co_await expression twice.
    engine::WaitUntil arrived([raw = pending.get()] { return raw->done; });
    // A routine stopped during this wait never reaches onDone.
    co_await arrived;
    onDone(pending->response);
}

// The status must be exactly 200: a 204 or 206 counts as not delivered, even when the transfer
// itself succeeded.
bool Delivered(const engine::HttpResponse& r) {
    return r.Succeeded() && r.status == 200;
}

// A sprite over the whole downloaded picture, pivot at its centre; null when the body is not one.
std::shared_ptr<engine::Sprite> SpriteFromDownload(const engine::HttpResponse& r) {
    std::shared_ptr<engine::Texture2D> texture;
    try {
        texture = std::make_shared<engine::Texture2D>(engine::Texture2D::DecodePNG(r.body));
    } catch (const engine::TextureError&) {
        // A body that cannot be decoded ends like a failed download: DownloadSprite tests for null
        // and does not call back.
        return nullptr;
    }
    // Measured before the texture is moved into the sprite. A 64 by 32 picture gives the rectangle
    // 0, 0, 64, 32; the pivot is a fraction of it, here the point 32, 16.
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()),
                             static_cast<float>(texture->Height())};
    return engine::Sprite::Create(std::move(texture), whole, engine::Vector2{0.5f, 0.5f});
}

}  // namespace

// The sound is not recorded in soundGoList, so StopSound cannot reach it and repeated calls play
// on top of each other.
void GameUtility::PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume) {
    RW_PATCH_STATIC(GameUtility, PlaySound, clip, volume);
    if (!clip) return;
    StartSound(clip, volume);
}

// Keeps one sound per clip name: a new call ends the earlier one and takes over its entry in
// soundGoList, where StopSound looks it up.
void GameUtility::PlaySound1(std::shared_ptr<engine::AudioClip> clip, float volume) {
    RW_PATCH_STATIC(GameUtility, PlaySound1, clip, volume);
    if (!clip) return;
    const std::string& name = clip->Name();
    // An entry outlives its sound, since the object is destroyed by itself after the clip's
    // length; a hit here does not mean the sound is still playing.
    if (auto it = soundGoList.find(name); it != soundGoList.end()) engine::Object::Destroy(it->second.Get());
    soundGoList[name] = engine::Ref<engine::GameObject>(StartSound(clip, volume));
}

// With a name, stops that sound, and an unknown name does nothing; with nullopt, stops every
// recorded one. The name is the clip's, without the "_sound" suffix of the game object. An empty
// string is still a name, not a request to stop them all.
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
        AssetUtility::GetMusicAsset(path),
        [callback = std::move(callback)](engine::Object* asset) {
            // The cast gives null for a missing asset and for one of another type, and callback is
            // run all the same, so it must check its argument.
            if (callback) callback(dynamic_cast<engine::AudioClip*>(asset));
        },
        cachePolicy);
}

bool ISpriteMerizer::DownloadSprite(std::string_view url, SpriteCallback onSprite) {
    // The routine belongs to the boot entry, not to the view that asked. Closing that view does
    // not stop the download, so receivers check their own target, as GetRemoteImg does through its
    // Ref.
    engine::MonoBehaviour* entry = GameUtilityContentLinks::GameEntry()->Instance();
    if (!entry) return false;
    engine::HttpRequest request = engine::HttpRequest::Get(std::string(url));
    request.SetTimeout(TimeoutSetting(kRemoteImageTimeoutSetting));
    entry->StartCoroutine(
        Fetch(std::move(request), [onSprite = std::move(onSprite)](const engine::HttpResponse& r) {
            if (!Delivered(r)) return;
            std::shared_ptr<engine::Sprite> sprite = SpriteFromDownload(r);
            if (sprite && onSprite) onSprite(std::move(sprite));
        }));
    return true;
}

bool ISpriteMerizer::TryGetValue(std::string_view url, SpriteCallback callback) {
    // The result is dropped because false from this method just means "not cached", whether or not
    // a download was started.
    DownloadSprite(url, std::move(callback));
    return false;
}

// Short form that leaves spPlayerHead alone. The 0 and 1 in the patch lines tell the two overloads
// apart.
void GameUtility::GetRemoteImg(std::string_view url, engine::Ref<engine::Image> icon,
                               std::function<void(engine::Image*)> callback) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, GetRemoteImg, 0, url, icon, callback);
    GetRemoteImg(url, std::move(icon), false, std::move(callback));
}

// The image is held as a Ref because the download may end after its screen is gone. callback runs
// after a sprite has been put on a living image, and not otherwise.
void GameUtility::GetRemoteImg(std::string_view url, engine::Ref<engine::Image> icon, bool bGetPlayerHead,
                               std::function<void(engine::Image*)> callback) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, GetRemoteImg, 1, url, icon, bGetPlayerHead, callback);
    GameUtilityContentLinks::SpMerizer()->TryGetValue(
        url, [icon = std::move(icon), bGetPlayerHead,
              callback = std::move(callback)](std::shared_ptr<engine::Sprite> sprite) {
            engine::Image* image = icon.Get();
            if (!image) return;
            // Must come before the next line, which moves the sprite away; the other way round
            // spPlayerHead would become null.
            if (bGetPlayerHead) spPlayerHead = sprite;
            image->SetSprite(std::move(sprite));
            // An image kept disabled until its picture is there appears now; after a failed
            // download its enabled state stays as it was.
            image->SetEnabled(true);
            if (callback) callback(image);
        });
}

// Downloads when icon is "remote" and a URL is given; otherwise looks up a preloaded icon under
// "head" plus icon, so "12" asks for "head12". "remote" with an empty URL takes the lookup too, as
// "headremote".
void GameUtility::SetPlayerHead(engine::Ref<engine::Image> img, std::string_view icon,
                                std::string_view iconUrl, bool bNativeSize) {
    RW_PATCH_STATIC(GameUtility, SetPlayerHead, img, icon, iconUrl, bNativeSize);
    if (icon == "remote" && !iconUrl.empty()) {
        GetRemoteImg(iconUrl, std::move(img), false, nullptr);
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    // When the icon is not preloaded, the image keeps the sprite it had.
    if (!GameUtilityContentLinks::PreLoadIcon()->TryGetModelIcon("head" + std::string(icon), sprite)) return;
    engine::Image* image = img.Get();
    if (!image) return;
    image->SetSprite(std::move(sprite));
    // The native size comes from the sprite, so this has to follow SetSprite.
    if (bNativeSize) image->SetNativeSize();
}

// Sends the request directly instead of through Fetch, so it needs no boot entry and does not end
// with one. It also bypasses the sprite cache: each call downloads again.
void GameUtility::GetRemoteRawImg(std::string_view url, engine::Ref<engine::RawImage> icon,
                                  std::function<void(engine::RawImage*)> callback) {
    RW_PATCH_STATIC(GameUtility, GetRemoteRawImg, url, icon, callback);
    engine::HttpClient::Shared().SendAsync(
        engine::HttpRequest::Get(std::string(url)),
        engine::Unowned([icon = std::move(icon),
                         callback = std::move(callback)](engine::HttpResponse response) {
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
        }));
}

// callback gets the body as text on status 200. It is not called on failure or without a boot
// entry, so it cannot serve as a signal that the request is over.
void GameUtility::GetRemoteStaticFileContent(std::string_view url, CallBack callback) {
    RW_PATCH_STATIC(GameUtility, GetRemoteStaticFileContent, url, callback);
    engine::MonoBehaviour* entry = GameUtilityContentLinks::GameEntry()->Instance();
    if (!entry) return;
    engine::HttpRequest request = engine::HttpRequest::Get(std::string(url));
    request.SetTimeout(TimeoutSetting(kStaticFileTimeoutSetting));
    entry->StartCoroutine(
        Fetch(std::move(request), [callback = std::move(callback)](const engine::HttpResponse& r) {
            // callback receives a string of its own, independent of the response, which goes with
            // Fetch's frame.
            if (Delivered(r) && callback) callback(std::string(r.Text()));
        }));
}

void GameUtility::GetPngAsset(std::string_view path, CallBack callback) {
    RW_PATCH_STATIC(GameUtility, GetPngAsset, path, callback);
    GameUtilityUILinks::ResourceLoader()->Load(
        AssetUtility::GetUIAsset(path),
        [callback = std::move(callback)](engine::Object* asset) {
            const auto* texture = dynamic_cast<engine::Texture2D*>(asset);
            // The texture is encoded as PNG again and passed on as Base64 text. Unlike in
            // LoadAnysAudioClip, a missing asset or one of another type means no call.
            if (texture && callback) callback(Base64::Encode(texture->EncodeToPNG()));
        },
        eResCachePolicy::PermanentCache);
}

void GameUtility::SetImageAsset(std::string_view path, engine::Ref<engine::Image> image) {
    RW_PATCH_STATIC(GameUtility, SetImageAsset, path, image);
    GameUtilityUILinks::ResourceLoader()->Load(
        AssetUtility::GetUIAsset(path),
        [image = std::move(image)](engine::Object* asset) {
            engine::Image* target = image.Get();
            if (!target) return;
            auto* sprite = dynamic_cast<engine::Sprite*>(asset);
            // A missing asset, or one that is no sprite, clears the image. shared_from_this joins
            // the ownership the sprite already has; a new shared_ptr made from the raw pointer
            // would delete it a second time.
            target->SetSprite(sprite ? sprite->shared_from_this() : nullptr);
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
    // The list becomes JSON text inside the outer JSON, so its quotes are escaped there. A reader
    // decodes twice: first the save data, then this field, for which ListFromJson fits.
    data.teamData = ListToJson(GameUtilityContentLinks::FightTeam()->TeamData());
    // One entry per user: user 7 is stored under "teamData7", and saving again replaces it.
    engine::PlayerPrefs::SetString("teamData" + std::to_string(userId),
                                   detail_game_utility_content::Dump(nlohmann::ordered_json(data)));
}
