#pragma once
// The game layer's static grab-bag of helpers, called by the core and above all by the scripts.
// Every operation starts with its patch hook.
//
// One class, several concerns: each block below is implemented in its own game_utility_*.cpp.
// Owners of a block add its declarations inside the block only; includes and forward declarations
// a block needs go in the marked place above the class. Keep this header light: the scripts'
// binding and much of the game layer include it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- forward declarations and includes of the other blocks -------------------------------------
// (crypto, content and screen blocks: add yours here)
// sounds, remote content and JSON texts (templates in util/game_utility_content.h):
#include <functional>
#include <memory>
#include <unordered_map>

#include "util/e_res_cache_policy.h"

namespace engine {
class AudioClip;
class Image;
class RawImage;
class Sprite;
}  // namespace engine
template <class TKey, class TValue>
class SerializableDictionary;
struct FightTeamSlotData;
// scene objects, components and UI listeners; screen shape and UI positions:
#include <optional>

#include "platform/core/ref.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "util/game_utility_ui_links.h"

namespace engine {
class Button;
class Camera;
class Component;
class GameObject;
class Image;
class Object;
class ParticleSystem;
class RectTransform;
class Renderer;
class SkinnedMeshRenderer;
class Transform;
class Tween;
struct Color;
}  // namespace engine
// host device services:
namespace engine {
class HostActivity;
}  // namespace engine

class GameUtility {
public:
    GameUtility() = delete;

    // ==== platform flags and one-line services: game_utility_platform.cpp ======================

    // Fixed for this build (Android, joint-operation channel).
    static bool IsAndroid();
    static bool IsWindowsPC();
    static bool IsEditor();
    static bool IsIOS();
    static bool IsMaJia();
    static bool IsSimulation();
    static bool IsRecord();
    static bool IsAiClient();
    static bool IsLianYun();
    static bool IsDestroyWindow();
    // The application's input focus at the moment of the call.
    static bool IsAppFocused();

    // Writes `error` to the engine's error log.
    static void DebugError(std::string_view error);
    // Asks the host application to end the process (nothing without a host bridge).
    static void ExitGame();
    // Unloads the engine's unused assets (there is no collector to ask beyond that).
    static void GC();
    static bool IsFileExist(std::string_view path);
    // Names (before their first '.') of the files under "<data folder>/<path>" ending in `pattern`
    // (all files when empty), ".meta" skipped; with `isSubcatalog` one level of sub-folders too.
    // A missing folder gives what was found so far; a path that leaves the data folder gives none.
    static std::vector<std::string> GetObjectNameToArray(std::string_view path, std::string_view pattern,
                                                         bool isSubcatalog);

    // ==== versions: game_utility_version.cpp ===================================================

    // Compares the parts between the separators `s` as decimal int32, the shorter padded with 0:
    // 1, 0 or -1. A part that is not a decimal int32 throws Rw::FormatException (or
    // Rw::OverflowException when out of range).
    static std::int32_t CompareVersion(std::string_view str1, std::string_view str2, char s);
    static void SetPackageBaseResourceVersion(std::int32_t version);
    static std::int32_t GetPackageBaseResourceVersion();
    static void SetInternelResourceVersion(std::int32_t version);
    // The resource component's version, else the cached one, else the one in the version list
    // "GafrexVersion.dat" of the read-write folder (then cached); 0 when none is known.
    static std::int32_t GetInternalResourceVersion();

    // Resource version shipped inside the installed package (set by the boot procedures).
    static inline std::int32_t m_packageBaseResourceVersion = 0;
    // Cached internal resource version; 0 = not known yet.
    static inline std::int32_t m_internelResourceVersion = 0;

    // ==== clocks and count-downs: game_utility_time.cpp ========================================

    // Milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t GetCurrentTimestamp();
    static std::int64_t CurrentTimestamp();
    // "2天3小时" from a day on, else "00:05:09"; negative (and NaN) counts as 0.
    static std::string CountdownTime(float time);

    // ==== numbers and random picks: game_utility_number.cpp ====================================

    // `nNum` cut (not rounded, toward minus infinity) to `n` decimals, in float.
    static float GetPreciseDecimal(float nNum, std::int32_t n);
    // Short amounts with the units K, 万, 百万 and 亿 ("123.45K", "1.23亿").
    static std::string GetFormatMoneyString(float nNum);
    // Short amounts with the units 万 and 亿 only ("2.5万").
    static std::string GetFormatMoneyToString(float nNum);
    static bool IsValidFloat(float f);
    static float GetScale();
    // Both ends included; drawn from the engine's shared generator.
    static std::int32_t RandomInt(std::int32_t min, std::int32_t max);
    static float RandomFloat(float min, float max);
    // Weighted pick of an index of `rate` with a draw from 1 to `total`; 0 when none qualifies.
    static std::int32_t Rand(std::span<const std::int32_t> rate, std::int32_t total);

    // ==== texts: game_utility_text.cpp =========================================================

    static std::string GetStarText(std::int32_t starLv);
    // `name` with every occurrence of `delete_` removed.
    static std::string getShortName(std::string_view name, std::string_view delete_);
    // `date` without its last `delCount` characters (UTF-16 units, never cutting a character);
    // empty when `date` is shorter than that.
    static std::string DelString(std::string_view date, std::int32_t delCount);
    // Pieces between the occurrences of `splitString`, empty ones kept; an empty separator gives
    // the whole text.
    static std::vector<std::string> SplitWithString(std::string_view sourceString,
                                                    std::string_view splitString);
    static std::string GetFilenameFromUrl(std::string_view url);
    // The rich-text link markup: "[0x01" normalColor clickColor "#" usePanel "_" url "=" showTatial "]".
    static std::string GetSuperLinkText_Full(std::string_view usePanel, std::string_view url,
                                             std::string_view showTatial, std::string_view normalColor,
                                             std::string_view clickColor);
    static std::string GetSuperLinkText(std::string_view usePanel, std::string_view url,
                                        std::string_view showTatial);
    // Standard base64 with padding of the text's bytes (byte-level helpers: util/base64.h).
    static std::string Base64Encode(std::string_view input);
    // Throws Rw::FormatException on text that is not base64; bytes that are not UTF-8 read as U+FFFD.
    static std::string Base64Decode(std::string_view input);

    // ==== scene objects, components and UI listeners: game_utility_scene.cpp ===================
    // The template operations are defined in util/game_utility_scene.h. Nodes, objects and
    // components that may be absent or destroyed come in as Refs; results are valid this frame.

    // True when the engine object does not exist (empty or destroyed).
    static bool IsNull(const engine::Ref<engine::Object>& obj);
    // True when the plain reference is empty (a raw pointer only lives while its object does).
    static bool IsNull(const void* obj);

    // The engine's lookup below `parent` (a direct child, or a "/"-separated path), else the same
    // search below each child in index order, depth first; null when nothing matches.
    static engine::Transform* FindChild(engine::Ref<engine::Transform> parent, std::string_view childName);
    // The T of the node FindChild finds.
    template <class T>
    static T* FindChild(engine::Ref<engine::Transform> parent, std::string_view childName);
    // The first descendant (depth first, a child before its children) whose name contains
    // childName.
    static engine::Transform* TransformFindChild(engine::Ref<engine::Transform> target,
                                                 std::string_view childName);
    // The first component of the type named `type` (engine::ComponentTypes) on root or below it;
    // a name no class is registered under throws std::invalid_argument.
    static engine::Component* GetComponentInChildren(engine::Ref<engine::Transform> root,
                                                     std::string_view type, bool includeInactive);
    // The particle systems on target and its active descendants.
    static std::vector<engine::ParticleSystem*> GetPsCompentsInChildren(
        engine::Ref<engine::Transform> target);
    // The T of parent and its descendants, in the engine's order. Without includeParent the
    // parent's own are left out, and the answer is none (nullopt) when that leaves nothing of a
    // list of fewer than two.
    template <class T>
    static std::optional<std::vector<T*>> GetComponentsInChildren(engine::Ref<engine::GameObject> parent,
                                                                  bool includeInactive, bool includeParent);
    // Destroys (at the end of the frame) what GetComponentsInChildren<T> gives for the same
    // arguments.
    template <class T>
    static void RemoveComponentsInChildren(engine::Ref<engine::GameObject> target, bool includeInactive,
                                           bool includeParent);
    // Whether the node's object has a component of the registered type named `type`.
    static bool HasComponent(engine::Ref<engine::Transform> tran, std::string_view type);
    // Adds a UI image for "Image" and a ScaleAnimButton (registered by the UI controls) for
    // "ScaleAnimButton"; null for any other name or an object that does not exist.
    static engine::Component* AddComponent(engine::Ref<engine::GameObject> obj, std::string_view typeName);
    static engine::GameObject* NewGameObject();
    // Destroys the object at the end of the frame.
    static void DestoryGameObect(engine::Ref<engine::GameObject> obj);
    // Nothing for an object that does not exist; at once with `immediate`, else at the end of the
    // frame.
    static void Destroy(engine::Ref<engine::Object> obj, bool immediate);
    // A new object "awardItemtest" with a UI image and a ScaleAnimButton.
    static engine::GameObject* TestGameObject();
    // A copy of the reward item template, which is loaded on first use; null while it is not
    // loaded (the asset loader had not cached it, or it is not an object template).
    static engine::GameObject* GetAnAwardItem();
    // A node of the shared map template ("Map_ZS" only) when the pool manager says the map is not
    // a scene, else the recruit scene's node; null when there is none.
    static engine::Transform* GetContainerS(std::string_view sceneName, std::string_view nodeName);
    // The skinned mesh renderers of the body `model` and of `model`+"_w", "_w2" and "_h" below the
    // first child of mtransform: always four entries, null where one is missing.
    static std::vector<engine::SkinnedMeshRenderer*> getModelMeshRenderList(
        engine::Ref<engine::Transform> mtransform, std::string_view model);
    // Turns tran in its own space by `duration` degrees (the angle) about the axis v3.
    static void AllRotate(engine::Ref<engine::Transform> tran, engine::Vector3 v3, float duration);
    // Shadows, probes and dynamic occlusion off; motion vectors from the camera only.
    static void CloseLightingSetting(engine::Ref<engine::Renderer> renderer);
    // Every active skinned mesh renderer on t and below gets one empty material slot.
    static void RemoveMaterialsBySkinnedMeshRenderer(engine::Ref<engine::Transform> t);
    // Pauses the particle systems on t and its active descendants (with their child systems), or
    // plays each that is not playing.
    static void PauseParticles(engine::Ref<engine::Transform> t, bool isPause);
    // The button's clicks call the script function with args (through the UILuaButton on its
    // object, added when missing).
    static void AddButtonClick(engine::Ref<engine::Button> btn, const ScriptFunction& func,
                               std::vector<Rw::Reflection::Value> args);
    // Strips the click listeners of the buttons and the edit listeners of the input fields of a
    // scene object (or a component's object) and its active descendants.
    static void RemoveListeners(engine::Ref<engine::Object> obj);
    // The click callback of the node's EventTriggerListener; empty when there is none.
    static EventTriggerClick GetEventTriggerClickAction(engine::Ref<engine::Transform> tran);
    // The preferred width and height of the object's UI rectangle after an immediate layout
    // rebuild; zero without a rectangle.
    static engine::Vector2 GetPreferredSize(engine::Ref<engine::GameObject> obj);

    // The reward item template once loaded.
    static inline engine::Ref<engine::GameObject> awardItemObj;
    // Kept for the scripts; nothing here reads it.
    static inline bool isCanCloseUI = false;

    // ==== sounds, remote content and JSON texts: game_utility_content.cpp ======================
    // The template operations are defined in util/game_utility_content.h. The boot entry, the
    // battle team and the asset loader are reached through GameUtilityContentLinks and
    // GameUtilityUILinks::ResourceLoader().

    using CallBack = std::function<void(const std::string&)>;

    // Nothing for a null clip; otherwise a new object clip name + "_sound" whose 2D audio source
    // plays the clip once at `volume`; the object is destroyed when the clip's length has passed.
    static void PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume);
    // PlaySound, recorded in soundGoList under the clip's name; the object recorded before under
    // that name is destroyed first.
    static void PlaySound1(std::shared_ptr<engine::AudioClip> clip, float volume);
    // Destroys the object recorded under the name, or every recorded one for none; the entries
    // stay.
    static void StopSound(std::optional<std::string_view> soundName);
    // Loads "Assets/Art/Music/" + path through the asset loader; callback gets the clip, or null
    // when the load failed or the asset is not an audio clip (valid during the call).
    static void LoadAnysAudioClip(std::string_view path, std::function<void(engine::AudioClip*)> callback,
                                  eResCachePolicy cachePolicy);
    // True with the entry when dic has one under soundName whose object still exists; else false
    // with an empty v. (No patch hook: a hook could not see a T it does not know.)
    template <class T>
    static bool TryGet(const std::unordered_map<std::string, engine::Ref<T>>& dic, std::string_view soundName,
                       engine::Ref<T>& v);
    // GetRemoteImg(url, icon, false, callback).
    static void GetRemoteImg(std::string_view url, engine::Ref<engine::Image> icon,
                             std::function<void(engine::Image*)> callback);
    // The URL's sprite from the shared sprite cache (GameUtilityContentLinks::SpMerizer(), cached
    // or downloaded); when it arrives and the icon still exists it becomes the icon's sprite, the
    // icon is enabled, the sprite is kept in spPlayerHead with bGetPlayerHead, and callback gets
    // the icon.
    static void GetRemoteImg(std::string_view url, engine::Ref<engine::Image> icon, bool bGetPlayerHead,
                             std::function<void(engine::Image*)> callback);
    // "remote" with a URL: GetRemoteImg(iconUrl, img, false, none). Otherwise the preloaded model
    // icon "head" + icon, when there is one, becomes img's sprite (at its native size with
    // bNativeSize); nothing when there is none.
    static void SetPlayerHead(engine::Ref<engine::Image> img, std::string_view icon, std::string_view iconUrl,
                              bool bNativeSize);
    // An HTTP GET of a PNG (not cached); on status 200 with a decodable image the texture is set
    // on the icon, when it still exists, and callback gets the icon. Nothing on any failure.
    static void GetRemoteRawImg(std::string_view url, engine::Ref<engine::RawImage> icon,
                                std::function<void(engine::RawImage*)> callback);
    // A routine on the boot entry (nothing without one): an HTTP GET with a time-out (setting
    // "content.staticFileTimeoutSeconds", default 30); on status 200 callback gets the body as
    // text. Nothing on failure, time-out or another status; stopping the routine cancels the
    // request.
    static void GetRemoteStaticFileContent(std::string_view url, CallBack callback);
    // Loads "Assets/Art/Atlas/" + path + ".png" (permanent cache); when it is a texture, callback
    // gets the standard base64 of its PNG bytes. Nothing otherwise.
    static void GetPngAsset(std::string_view path, CallBack callback);
    // Loads "Assets/Art/Atlas/" + path + ".png" (permanent cache) and sets it as the image's sprite,
    // when the image still exists: none when the load failed or the asset is not a sprite.
    static void SetImageAsset(std::string_view path, engine::Ref<engine::Image> image);

    // {"target":[...]}: the list in its wrapper's JSON form (elements through their to_json,
    // floats with their own shortest digits).
    template <class T>
    static std::string ListToJson(const std::vector<T>& l);
    // Malformed text throws Rw::FormatException; elements of the wrong shape the reader's error.
    template <class T>
    static std::vector<T> ListFromJson(std::string_view str);
    // {"keys":[...],"values":[...]} in the dictionary's order.
    template <class TKey, class TValue>
    static std::string DicToJson(const SerializableDictionary<TKey, TValue>& dic);
    // The pairs up to the shorter list; a repeated key throws Rw::ArgumentException.
    template <class TKey, class TValue>
    static SerializableDictionary<TKey, TValue> DicFromJson(std::string_view str);
    // An equal, independent copy (what a shared_ptr points to is copied too). No patch hook.
    template <class T>
    static T SerializerClone(const T& obj);
    static std::string TeamDataToJson(const std::vector<FightTeamSlotData>& l);
    // Stores {"saveTime":save_time,"teamData":TeamDataToJson(current team)} in the stored
    // preferences under "teamData" + userId.
    static void SaveTeamData(std::int32_t userId, std::int32_t save_time);

    // The kept sound objects of PlaySound1 by clip name; they may have been destroyed since.
    static inline std::unordered_map<std::string, engine::Ref<engine::GameObject>> soundGoList;
    // The last sprite fetched with the player-head flag; kept for the scripts.
    static inline std::shared_ptr<engine::Sprite> spPlayerHead;

    // ==== cryptographic helpers: game_utility_crypto.cpp =======================================
    // The keys are the installation's settings (util/crypto_settings.h); the algorithms and byte
    // forms are what the servers speak. Failures throw Rw::CryptographicException
    // (Rw::FormatException for text that is not base64); no message carries a key or a plain text.

    // rijndaelKey = the bytes of the configured symmetric key. A key that is not configured or not
    // 32 bytes is reported through P and leaves rijndaelKey empty, so Encrypt/Decrypt fail.
    static void CreateRijndaelKey();
    // Base64 of AES-256-ECB (PKCS#7) of the text's UTF-8 bytes under rijndaelKey.
    static std::string Encrypt(std::string_view toE);
    // The reverse; plain bytes that are not UTF-8 read as U+FFFD.
    static std::string Decrypt(std::string_view toD);
    // Base64 DER SubjectPublicKeyInfo -> the public XML form
    // "<RSAKeyValue><Modulus>..</Modulus><Exponent>..</Exponent></RSAKeyValue>".
    static std::string RSAPublicKeyJava2DotNet(std::string_view publicKey);
    // Base64 DER PKCS#8 private key -> the private XML form (with P, Q, DP, DQ, InverseQ, D).
    static std::string RSAPrivateKeyJava2DotNet(std::string_view privateKey);
    // Both keys to their XML forms (the public one first); a second call fails on the public
    // key's XML form and changes nothing.
    static void InitRSAKey();
    // Base64 of one PKCS#1 v1.5 block (172 characters for a 1024-bit key) under rsaPublicKey's
    // XML form; more than 117 bytes of UTF-8 (1024-bit key) fail.
    static std::string RSAEncrypt(std::string_view content);
    static std::string RSADecrypt(std::string_view content);
    // RSAEncrypt under the given base64 DER public key.
    static std::string RSAJavaEncrypt(std::string_view publickey, std::string_view content);
    // A new 1024-bit pair as "PrivateKey.xml" and "PublicKey.xml" (XML form, one line each) in the
    // application's data folder, replacing what is there; both files owner-only.
    static void CreateRSAKey();
    // 32 lower-case hexadecimal digits of the MD5 of the UTF-8 bytes; empty for an empty text.
    static std::string MD5Encrypt(std::string_view password);
    static std::string MD5Sign(std::string_view sign);

    // Empty until CreateRijndaelKey.
    static inline std::vector<std::uint8_t> rijndaelKey;
    // Empty stands for the configured key (its base64 DER form); InitRSAKey stores the XML forms.
    static inline std::string rsaPublicKey;
    static inline std::string rsaPrivateKey;

    // ==== screen shape and UI positions: game_utility_screen.cpp ===============================
    // The root canvas and the cameras are the boot entry's (GameUtilityUILinks::GameEntry()). A
    // conversion whose node, rectangle or camera does not exist gives zero.

    // The pointer's screen position as a local point in tran's UI rectangle, through the UI camera.
    static engine::Vector2 GetMouseUIPos(engine::Ref<engine::Transform> tran);
    // The node's world position on the screen through the UI camera.
    static engine::Vector3 WorldToScreenPoint(engine::Ref<engine::Transform> current);
    // The node's world position through the main camera, as a local point of the root canvas.
    static engine::Vector2 WorldToUIPoint(engine::Ref<engine::Transform> worldGo);
    // worldPoint through seeCamera, as a local point in uiRectTransform through uiCamera.
    static engine::Vector2 WorldToRectUIPoint(engine::Ref<engine::RectTransform> uiRectTransform,
                                              engine::Vector3 worldPoint,
                                              engine::Ref<engine::Camera> seeCamera,
                                              engine::Ref<engine::Camera> uiCamera);
    // screenPos as a local point in uiRectTransform through uiCamera.
    static engine::Vector2 ScreenPosToUIPos(engine::Ref<engine::RectTransform> uiRectTransform,
                                            engine::Vector2 screenPos, engine::Ref<engine::Camera> uiCamera);
    // The node's world position through the root canvas's camera, as a local point of the canvas.
    static engine::Vector2 TransformToCanvasLocalPosition(engine::Ref<engine::Transform> current);
    // The same as a world point on the canvas plane.
    static engine::Vector3 TransformToCanvasWorldPosition(engine::Ref<engine::Transform> current);
    // worldPoint through mainCamera, as a local point in parent through uiCamera, becomes the
    // anchored position of `transform`; nothing when an argument does not exist.
    static void WorldPointToLocalPoint(engine::Vector3 worldPoint, engine::Ref<engine::RectTransform> parent,
                                       engine::Ref<engine::Camera> mainCamera,
                                       engine::Ref<engine::Camera> uiCamera,
                                       engine::Ref<engine::RectTransform> transform);
    // The root canvas's scale factor (1 without a canvas).
    static float GetScaleFactor();
    // The screen's aspect ratio over the root canvas scaler's reference one (1 without a scaler).
    static float ScaleScreenHeightToRef();
    // Where image p shows over obj seen through camera p2 (UIExtendEngine.WorldReferToUI), z 0.
    static engine::Vector3 WorldReferToUI(engine::Ref<engine::Image> p, engine::Ref<engine::Transform> obj,
                                          engine::Ref<engine::Camera> p2);
    // The same through the idle-battle scene's "HangUpCamera".
    static engine::Vector3 WorldReferToUI(engine::Ref<engine::Image> p, engine::Ref<engine::Transform> obj);
    // Places UI elements over the 3D anchors of the idle-battle scene; elements that do not exist
    // are skipped.
    static void SetTargetBind3DPotion(engine::Ref<engine::Image> leftWorldAnchor,
                                      engine::Ref<engine::RectTransform> topLeft,
                                      engine::Ref<engine::Image> rightWorldAnchor,
                                      engine::Ref<engine::RectTransform> topRight,
                                      engine::Ref<engine::Image> leftEye, engine::Ref<engine::Image> rightEye,
                                      engine::Ref<engine::Image> grp_pvp,
                                      engine::Ref<engine::Image> grp_goldboss,
                                      engine::Ref<engine::Image> grp_troop);

    // Whether the point, shifted by the pivot's offset from the centre, lies in the local rect.
    static bool IsAnchorsContains(engine::Ref<engine::RectTransform> rect, engine::Vector2 point);
    // Minimum edges included, maximum edges excluded.
    static bool IsContains(engine::Rect rect, engine::Vector2 point);

    static bool IsIphoneXOrMore();
    static bool IsPlus();
    // A notch by the iPhone model, the host bridge's report, or else the device list (decided once).
    static bool HasNotch();
    // The lower-case device models treated as notched; a decision already taken is kept.
    static void SetNotchDeviceList(std::optional<std::vector<std::string>> deviceList);
    // Screen width / height >= 0.7.
    static bool isPad();
    // Screen width / height > 0.6.
    static bool isWideScreen();
    // The root canvas scaler matches halfway between width and height on a wide screen, else the
    // width.
    static void SetScaleMatch();

    // 1 notched, 0 not, above 1 not decided yet (from the device list).
    static inline std::int32_t g_HasNotchByDevice = 99;
    static inline std::optional<std::vector<std::string>> g_NotchDeviceList;

    // ==== tweens: game_utility_tween.cpp =======================================================
    // Moves the node to endValue over duration seconds: its local position with ease Linear when
    // isLocal, else its world position with the default ease; callback (may be empty) when the
    // move ends. A missing node does nothing.
    static void DoMove(engine::Ref<engine::Transform> tran, engine::Vector3 endValue, float duration,
                       bool isLocal, std::function<void()> callback);
    // One tween (or sequence) each, started at once in scaled time with the default ease unless
    // told otherwise; callbacks (may be empty) run when the tween completes, never when it is
    // killed. Ease numbers follow the script table (0 Unset .. 35 InOutFlash); any other number
    // is the default ease. A missing or destroyed target does nothing and returns none.
    using TweenHandle = std::shared_ptr<engine::Tween>;
    // The local rotation to rato (Euler degrees) the shortest way.
    static TweenHandle DOLocalRotate(engine::Ref<engine::Transform> tran, engine::Vector3 rato,
                                     float duration, std::function<void()> callback);
    static void DOLocalRotate(engine::Ref<engine::Transform> tran, engine::Vector3 rato, float duration,
                              std::function<void()> callback, std::int32_t easeType);
    // Endless linear turns by rato about the local axes, each loop adding rato again; isLoop is
    // not read and the callback never runs (the tween never completes).
    static void DOLocalRotate(engine::Ref<engine::Transform> tran, engine::Vector3 rato, float duration,
                              bool isLoop, std::function<void()> callback);
    // The local position along a Catmull-Rom curve through path (resolution 10), linear.
    static void DoLocalPath(engine::Ref<engine::Transform> tran, std::vector<engine::Vector3> path,
                            float duration, std::function<void()> callback);
    // count yoyo loops (-1 endless).
    static void DoLocalScale(engine::Ref<engine::Transform> tran, engine::Vector3 scale, float duration,
                             std::int32_t easeType, std::int32_t count);
    // Kills every tween whose target is the component, without completing them.
    static void ClearTween(engine::Ref<engine::Component> tran);
    // The colour (all four channels) of the UI graphic on tran's object; nothing without one.
    static void DoAlpha(engine::Ref<engine::Component> tran, engine::Color toColor, float duration,
                        std::function<void()> callback);
    // A local jump in numJump hops of jumpPower, eased InCirc as a whole.
    static void DoJump(engine::Ref<engine::Transform> tran, engine::Vector3 endValue, float jumpPower,
                       std::int32_t numJump, float duration, std::function<void()> callback);
    static TweenHandle DoMoveUIX(engine::Ref<engine::RectTransform> tran, float endValue, float duration,
                                 std::function<void()> callback);
    static void DoLocalScaleCallback(engine::Ref<engine::Transform> tran, engine::Vector3 endValue,
                                     float duration, std::function<void()> callback);
    // The fill amount from its current value, linear; the tween has no target (its handle stops it).
    static void ValueTo(engine::Ref<engine::Image> img, float duration, float endValue);
    static TweenHandle ValueToCallBack(engine::Ref<engine::Image> img, float duration, float endValue,
                                       std::function<void()> callback);
    // The size delta to (x, y); no target.
    static void FlittTo(engine::Ref<engine::RectTransform> transform, float x, float y, float m_time);
    static void DoEaseMove(engine::Ref<engine::Transform> tran, engine::Vector3 endValue, float duration,
                           bool isLocal, std::int32_t idx, std::function<void()> callback);
    // Endless 3 s rotation shakes (vibrato 10, randomness 90, fading), linear.
    static void DoShake(engine::Ref<engine::Transform> tran, engine::Vector3 rotation);
    // count yoyo loops there and back; the callback after the last (never for -1).
    static void DoRoundMove(engine::Ref<engine::Transform> tran, engine::Vector3 endValue, float duration,
                            bool islocal, std::int32_t count, std::function<void()> callback);
    // The anchored position from (x, y) to (x, y + toY) as it stands at the call, linear.
    static void AnchorePosTo(engine::Ref<engine::RectTransform> tran, float toY, float duration);
    // The anchored position to endValue after delay (when above 0); updateCb is not called.
    static TweenHandle RectDoMove(engine::Ref<engine::RectTransform> tran, engine::Vector2 endValue,
                                  float duration, std::int32_t easeType, float delay,
                                  std::function<void()> callback, std::function<void()> updateCb);
    // Endless yoyo loops whatever loop says.
    static TweenHandle RectDoYoyo(engine::Ref<engine::RectTransform> tran, engine::Vector2 endValue,
                                  float duration, std::int32_t easeType, float delay, std::int32_t loop);
    // As RectDoMove, with updateCb after every update.
    static void RectDoMoveWithUpdate(engine::Ref<engine::RectTransform> tran, engine::Vector2 endValue,
                                     float duration, std::int32_t easeType, float delay,
                                     std::function<void()> callback, std::function<void()> updateCb);
    // Keeps source inside (0, 0, canvas width, canvas height) through the UI controls
    // (UIExtendEngine.FixedPositionInCanvas).
    static void FixedPositionInCanvas(engine::Ref<engine::RectTransform> source,
                                      engine::Ref<engine::RectTransform> canvas);

    // ==== host device services: game_utility_device.cpp ========================================
    // Synchronous calls of the Android host (platform/host); a call the host cannot serve throws
    // engine::HostError to the caller. Main thread only.

    // The current activity, read from the engine once and kept in `activity`.
    static const engine::HostActivity* GetActivity();
    // UnionApplication.setVibrate(); the type is not passed on.
    static void SetVibrate(std::int32_t type);
    // UnionApplication.showNotifictionIcon(activity); the texts and the delay are not passed on.
    static void AddLocalPushTitle(std::string_view nid, std::string_view title, std::string_view subTitle,
                                  std::string_view body, std::int32_t seconed);
    // No effect on this host.
    static void RemoveAllNotification();
    // No effect on this host.
    static void UpdateVersion();
    // UnionApplication.showUpdateDialog(url, activity).
    static void UpdateVersion(std::string_view url);
    static std::string getUpid();
    // Always empty: there is no advertising id off iOS (and no host call).
    static std::string getIosIdfa();
    static std::string getPhoneOAID();
    static std::string getPhoneIMEI();
    static std::string getANDROID_ID();
    // VexaBridgingJava.testLog(log), its text answer dropped.
    static void testLog(std::string_view log);

    // The host's activity once GetActivity read it.
    static inline const engine::HostActivity* activity = nullptr;
};
