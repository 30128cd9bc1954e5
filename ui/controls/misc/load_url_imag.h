#pragma once
// Web pictures as sprites (player avatars and other images by URL), cached in memory for the
// component's life and on disk in the persistent data folder. The first instance made becomes
// Instance and its object is kept across scene loads.
//
// Records are keyed by the URL text. The disk file keeps its text-hash name
// ("<hash>.png", TextHash of the URL), so two URLs of one hash share a file name: the file carries
// its URL in a PNG text chunk ("rw.url"), and a file of another URL, or one that does not decode,
// counts as absent (downloaded again and replaced). A download counts only with a 2xx status and a
// body that decodes as a picture (TextureDownload); any failure ends the request silently (no
// callback, nothing cached).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/render/sprite.h"
#include "util/abs_com_mono.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class LoadUrlImag : public AbsComMono {
public:
    using CallBack = Delegate<void(engine::Sprite*)>;

    // One finished request.
    struct LoadModel {
        std::int32_t urlHash = 0;
        std::shared_ptr<engine::Sprite> sprite;
        CallBack mCallBack;
    };

    static inline engine::Ref<LoadUrlImag> Instance;

    LoadUrlImag() = default;
    // A copy starts with an empty memory cache.
    LoadUrlImag(const LoadUrlImag& other) : AbsComMono(other) {}
    void Awake() override;
    void OnDestroy() override;

    // The sprite of url: from memory before this returns, else after the disk file or the
    // download arrived (a null callback is allowed).
    void LoadRes(const std::string& url, const CallBack& callback);

    // The 32-bit text hash of the text's UTF-16 code units: h1 = h2 = 5381, pairs of units into
    // h1 = h1 * 33 ^ first and h2 = h2 * 33 ^ second up to the end or a unit of value 0, then
    // h1 + h2 * 1566083941, wrapping, as a signed number.
    static std::int32_t TextHash(std::string_view text);
    // persistent data folder + "/" + TextHash(url) in decimal + ".png".
    static std::string CachePath(const std::string& url);
    // The PNG with a text chunk "rw.url" holding url after its header chunk; the URL kept in one.
    static std::vector<std::uint8_t> WithUrlChunk(std::span<const std::uint8_t> png, const std::string& url);
    static std::optional<std::string> UrlChunk(std::span<const std::uint8_t> png);

    // --- camera captures, after the frame's end: the camera renders once into a texture of the
    // screen's size; the rectangle of rectT's size (at the canvas's scale), centred across the
    // screen 3 pixels to the right, at rectT's height on the canvas, is read less 3 columns and 1
    // row and written PNG-encoded to "CameraScreenshot.jpg" in the persistent data folder (each
    // capture replaces the last); action gets the path.
    using CaptureAction = Delegate<void(std::string)>;
    using CopyAction = Delegate<void(engine::GameObject*)>;
    void CaptureCamera(engine::Camera* camera, engine::Canvas* canvas, engine::RectTransform* rectT,
                       const CaptureAction& action);
    // A copy of obj under the canvas (pivot centred, at the canvas's origin) handed to action to
    // fill, then captured as above with callback; the copy stays under the canvas.
    void CaptureCamera(engine::Camera* camera, engine::Canvas* canvas, engine::GameObject* obj,
                       const CopyAction& action, const CaptureAction& callback);
    // current's position in the canvas's local space, through the canvas's camera and back.
    static engine::Vector2 TransformToCanvasLocal(engine::Canvas* canvas, engine::Transform* current);

    // Records by URL, one per finished URL.
    std::unordered_map<std::string, std::unique_ptr<LoadModel>> modelDIc;

private:
    engine::Coroutine CaptureRoutine(engine::Ref<engine::Camera> camera, engine::Ref<engine::Canvas> canvas,
                                     engine::Ref<engine::RectTransform> rectT, CaptureAction action);
    void Finish(const std::string& url, std::shared_ptr<engine::Texture2D> texture, const CallBack& callback,
                bool writeFile);
};
