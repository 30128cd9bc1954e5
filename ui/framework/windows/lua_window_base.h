#pragma once
// The script window: a window bound, when it is created, to the global script table named after
// its template. It forwards its lifecycle, the frame step and application focus to the table,
// binds the controls' events to script functions, and handles the back key for the whole UI (each
// active script window checks it every frame; the top window closes itself or hands the key to
// the scripts as a named message).

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "script/lua/lua_ref.h"
#include "ui/framework/windows/window_base.h"
#include "util/e_res_cache_policy.h"

namespace engine {
class Image;
class InputField;
class RectTransform;
class Transform;
struct Rect;
struct Vector2;
}  // namespace engine

class LuaWindowBase : public WindowBase {
public:
    LuaWindowBase() = default;
    LuaWindowBase(const LuaWindowBase& other) : WindowBase(other) {}

    static void BindScript(ScriptBinder& b);

    // Engine steps.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Lifecycle.
    void OnOpen(const WindowArgs& args) override;
    void OnClose() override;
    void OnActive() override;
    void OnDeactive() override;
    void OnOpenAnimationEnd() override;
    void CheckAwake() override;
    void OnLuaEnable() override;
    void OnLuaDisable() override;

    // Binds func with the argument array (a script array, or nil) to the click of go's button.
    void OnClick(engine::GameObject* go, const lua::LuaRef& func, const lua::LuaRef& _args);
    // Adds a listener calling func on every change of go's scroll position (they accumulate).
    void OnDragScroll(engine::GameObject* go, const lua::LuaRef& func);
    // Replaces the input field's value-changed (end-edit) listeners by one calling func with the
    // field's object.
    void OnValueChanged(engine::InputField* input, const lua::LuaRef& func);
    void OnEndEdit(engine::InputField* input, const lua::LuaRef& func);
    // Drops every script reference and the controls' listeners, then tells "DestroyWindowLogic".
    void OnClearRefer();

    // The back key, checked every frame.
    void CheckEscape();

    // --- loaders for the scripts. Each loads with the caller's cache policy and, once the asset
    // has arrived, adds this window to the asset's cache record (so the UI-window policy keeps it
    // while a window that loaded it remains), then calls back (a null callback is skipped).
    using CallBack = Delegate<void(engine::Sprite*)>;
    using CallBackModel = Delegate<void(engine::GameObject*)>;
    // The sprite "Assets/Art/Atlas/<path>.png", or null.
    void LoadRes(const std::string& path, const CallBack& callback, eResCachePolicy cachePolicy);
    // As LoadRes, answered at once from imgDic while it holds the sprite; null at once without an
    // image (which only guards the call: the script sets the sprite).
    void LoadImage(const std::string& path, engine::Image* image, const CallBack& callback,
                   eResCachePolicy cachePolicy);
    // The sprite "Assets/Art/Atlas/<path>.jpg", or null.
    void LoadResJpg(const std::string& path, const CallBack& callback, eResCachePolicy cachePolicy);
    // A pooled instance of the model key in its "Hero" variant.
    void LoadModel(const std::string& path, const CallBackModel& callback, eResCachePolicy cachePolicy);
    // A new instance of "Assets/Art/Prefab/Models/<path>.prefab" (a preloaded template of the
    // window manager's UIModelDict at once), or null.
    void LoadGodGeneral(const std::string& path, const CallBackModel& callback, eResCachePolicy cachePolicy);
    // The same for an effect: `path` as given when it holds "Assets/", else
    // "Assets/Art/Effect/Prefab/<path>.prefab".
    void LoadEffect(const std::string& path, const CallBackModel& callback, eResCachePolicy cachePolicy);
    // A new instance of the skeletal-animation template (`path`, or
    // "Assets/Art/Prefab/DragonAnim/<path>.prefab"), never a preloaded one.
    void LoadDragon(const std::string& path, const CallBackModel& callback, eResCachePolicy cachePolicy);
    // Clears every trail renderer on tran and below it, inactive ones included.
    void ResetTrailRenderer(engine::Transform* tran);

    // --- screen captures, run as a routine of the window after the frame's end: the screen's
    // pixels of a rectangle with rectT's height and vertical place, centred across the screen,
    // saved PNG-encoded under a ".jpg" name; action gets the path (not when the routine stops).
    using CaptureAction = Delegate<void(std::string)>;
    // Into the persistent data folder as "Screenshot.jpg" (replaced).
    void CaptureScreen(engine::RectTransform* rectT, engine::Vector2 offset, const CaptureAction& action);
    // Into the device's photo folder under its "tamrel<time>.jpg" name (a taken name gets "_1",
    // "_2", ... before ".jpg"), then the media scanner is told 0.1 s later. Without "Android" in the
    // persistent data path nothing is written.
    void SaveImg(engine::RectTransform* rectT, engine::Vector2 offset, const CaptureAction& action);
    // The capture rectangle on a screen of sw x sh pixels for a UI rectangle of w x h at scale s
    // whose canvas-local vertical place is y.
    static engine::Rect CaptureRect(int sw, int sh, float w, float h, float s, float y);
    // "tamrel{year}{month}{day}{hour}{minute}{second}.jpg", plain numbers without padding.
    static std::string PhotoFileName(const std::tm& local);
    // The photo folder for a persistent data path: up to its first "Android", then
    // "/DCIM/Screenshots" when that folder exists, else "/DCIM/Camera" (made). Empty without
    // "Android".
    static std::string PhotoFolder(const std::string& persistentDataPath);
    // folder + "/" + name, or the first of name's "_1", "_2", ... forms not taken.
    static std::string FreePhotoPath(const std::string& folder, const std::string& name);
    // Tells the Android media scanner about the files (through the host bridge).
    static void ScanFile(const std::vector<std::string>& paths);

    lua::LuaRef mScriptEnv;
    std::string mLuaName;
    lua::LuaRef mAwake;
    lua::LuaRef mStart;
    lua::LuaRef mluaOnOpen;
    lua::LuaRef mluaOnClose;
    lua::LuaRef mluaOnActive;
    lua::LuaRef mluaOnDeactive;
    lua::LuaRef mluaOnLuaEnable;
    lua::LuaRef mluaOnLuaDisable;
    lua::LuaRef mluaUpdate;
    lua::LuaRef mluaOnApplicationFocus;
    lua::LuaRef mluaOpenAnimationEnd;
    lua::LuaRef mOnDestroy;
    lua::LuaRef mOnQuit;
    lua::LuaRef mCloseWithAnimation;
    // Images loaded for the scripts, by asset path; emptied when the window closes.
    std::map<std::string, std::shared_ptr<engine::Sprite>> imgDic;

    // Milliseconds of Unix time at which a window last closed itself on the back key.
    static inline std::int64_t lastCloseWindowTs = 0;
    // Whether the back key is handled at all (off while the loading screen shows its mask).
    static inline bool enableEscape = true;

private:
    void FireWindowMessage(const char* message);
    // Adds this window to the cache record of the asset, when there is one.
    void AddWindowReference(const std::string& assetPath) const;
    void LoadSprite(const std::string& fullPath, const CallBack& callback, eResCachePolicy cachePolicy,
                    bool keepInImgDic);
    void LoadTemplate(const std::string& fullPath, const CallBackModel& callback, eResCachePolicy cachePolicy,
                      bool usePreloaded);
    engine::Coroutine CaptureRoutine(engine::Ref<engine::RectTransform> rectT, CaptureAction action,
                                     bool toPhotos);
};
