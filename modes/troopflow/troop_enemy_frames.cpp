// The enemy animation frames: one image per frame under "Assets/Art/Anim/Troop01/", collected per
// animation name (the callback runs once when every frame has been reported), or the sprites of one
// built-in atlas per animation name.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "platform/base/debug_log.h"
#include "platform/render/sprite_atlas.h"
#include "platform/resource/resources.h"

namespace {

// Reduces the loaded texture to a success flag. The manager stores the frame's path and not the
// texture, and the load asks for the permanent cache.
void TroopDefaultFrameLoad(const std::string& path, std::function<void(bool)> done) {
    ResourceManager::Load(path,
                          engine::Unowned([done](engine::Object* texture) { done(texture != nullptr); }),
                          eResCachePolicy::PermanentCache);
}

// The number that follows the last "_" of a sprite name, before "(Clone)"; none when absent.
std::optional<long> TroopSpriteNumber(std::string_view name) {
    // Cut before parsing, or "run_12(Clone)" would fail the whole-text check below instead of
    // giving 12.
    if (const std::size_t clone = name.find("(Clone)"); clone != std::string_view::npos)
        name = name.substr(0, clone);
    const std::size_t us = name.rfind('_');
    if (us == std::string_view::npos) return std::nullopt;
    std::string_view digits = name.substr(us + 1);
    long v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The digits must reach the end of the name: "a_12b", "a_" and a number too large for long all
    // give none.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return v;
}

}  // namespace

// The 0 is a fixed prefix and not padding: frame 3 becomes "03.png" and frame 13 "013.png".
// FrameArrived relies on it when it reads the number back.
std::string TroopEnemyManager::FramePath(const std::string& name, std::int32_t k) {
    return fmt::format("Assets/Art/Anim/Troop01/sprites_gui_{}/0{}.png", name, k);
}

// The returned reference is to the live list, which is still empty while a load is under way and
// fills when the last frame is reported.
std::vector<TroopEnemyManager::SpriteArray>& TroopEnemyManager::GetAnimSprites(
    std::function<void()> callBack) {
    RW_PATCH(TroopEnemyManager, GetAnimSprites, callBack);
    // Stored before the load starts, because a loader may answer at once and the last answer runs
    // it. A later call replaces the callback of an earlier one.
    loadSpriteCallBack = std::move(callBack);
    if (sprites_anims.empty()) {
        if (count == 0) loadSprites_Art();  // one load at a time
    } else if (loadSpriteCallBack) {
        loadSpriteCallBack();
    }
    return sprites_anims;
}

std::vector<TroopEnemyManager::SpriteArray>& TroopEnemyManager::GetBulletSprites() {
    RW_PATCH(TroopEnemyManager, GetBulletSprites);
    if (sprites_damages.empty()) loadSprites_Art();
    return sprites_damages;
}

void TroopEnemyManager::loadSprites_Art() {
    RW_PATCH(TroopEnemyManager, loadSprites_Art);
    // The full total has to stand before the first request, or a loader that answers at once would
    // have its answers dropped as late. The initial maxFrams give 13 + 13 + 5 * 8 = 66.
    count = 0;
    for (std::int32_t n : maxFrams)
        count += n;
    m_frameArrays.clear();
    std::vector<std::string> paths;
    for (std::size_t a = 0; a < anim_names.size(); ++a) {
        // Every frame gets an empty place up front, so answers may come in any order and a failed
        // frame leaves a gap without shifting the others.
        m_frameArrays["sprites_gui_" + anim_names[a]].assign(static_cast<std::size_t>(maxFrams[a]),
                                                             std::string());
        for (std::int32_t k = 1; k <= maxFrams[a]; ++k)
            paths.push_back(FramePath(anim_names[a], k));
    }
    const FrameLoader& loader = LoaderSlot();
    for (const std::string& path : paths) {
        auto done = [this, path](bool loaded) { FrameArrived(path, loaded); };
        if (loader)
            loader(path, done);
        else
            TroopDefaultFrameLoad(path, done);
    }
}

void TroopEnemyManager::FrameArrived(const std::string& path, bool loaded) {
    if (count <= 0) return;  // a late answer of a load that Clear dropped
    if (loaded) {
        // For ".../Troop01/sprites_gui_run1/013.png" the 8 skips "Troop01/", the key is
        // "sprites_gui_run1" and the number, read after "/0", is 13, stored at index 12.
        const std::size_t from = path.find("Troop01/") + 8;
        const std::size_t slash = path.find("/0", from);
        const std::size_t dot = path.rfind(".png");
        const std::string key = path.substr(from, slash - from);
        const std::string number = path.substr(slash + 2, dot - slash - 2);
        std::int32_t frame = 0;
        std::from_chars(number.data(), number.data() + number.size(), frame);
        auto it = m_frameArrays.find(key);
        // A number that did not parse leaves frame at 0 and is refused here, as is one past the
        // animation's length.
        if (it != m_frameArrays.end() && frame >= 1 && static_cast<std::size_t>(frame) <= it->second.size()) {
            it->second[static_cast<std::size_t>(frame - 1)] = path;
        }
    } else {
        // Counted as reported, or the entry would wait for ever.
        engine::Debug::LogError(fmt::format("troop enemy frame did not load: {}", path));
    }
    if (--count == 0) FinishFrameLoad();
}

void TroopEnemyManager::FinishFrameLoad() {
    if (loadSpriteCallBack) {
        // A copy is called, so the callback may replace or clear the member without destroying the
        // function that is running.
        auto callBack = loadSpriteCallBack;
        callBack();
    }
    // Walks anim_names and not the map, whose key order differs ("attack" before "run1"), so an
    // index in sprites_anims matches the one in anim_names.
    for (const std::string& name : anim_names)
        sprites_anims.push_back(m_frameArrays["sprites_gui_" + name]);
}

// Runs to its end in one call, without count or the callback. It appends, so positions match
// anim_names only when sprites_anims starts empty.
void TroopEnemyManager::loadSprites() {
    RW_PATCH(TroopEnemyManager, loadSprites);
    for (const std::string& name : anim_names) {
        // A missing atlas is logged by the resources; its animation keeps its place, empty.
        const auto* atlas = engine::Resources::Load<engine::SpriteAtlas>(AtlasPath(name));
        SpriteArray frames;
        if (atlas)
            for (const auto& sprite : atlas->GetSprites())
                frames.push_back(sprite->Name());
        SortSpriteNames(frames);
        sprites_anims.push_back(std::move(frames));
    }
}

std::string TroopEnemyManager::AtlasPath(const std::string& name) {
    return "Troop/sprites_gui_" + name + "_atlas";
}

void TroopEnemyManager::SortSpriteNames(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Comparing numbers puts "run_2" before "run_10", which text order would reverse. A name
        // without a number counts as 0.
        const long na = TroopSpriteNumber(a).value_or(0);
        const long nb = TroopSpriteNumber(b).value_or(0);
        if (na != nb) return na < nb;
        return a < b;
    });
}
