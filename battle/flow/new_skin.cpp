// GameCtrl: the list of newly activated hero skins, built on first read from the scripts'
// "Player"."NewSkinInfo" (a table of entries with "heroId", "isWear", "heroSkinId" and the
// optional "skinLev"), one collection per hero in order of first appearance.

#include <exception>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "config/data_manager_links.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

std::vector<HeroSkinCollection>* GameCtrl::newSkinInfo() {
    RW_PATCH(GameCtrl, newSkinInfo);
    if (!pri_newSkinInfo) UpdateNewSkinActiveInfo();
    return pri_newSkinInfo.get();
}

void GameCtrl::UpdateNewSkinActiveInfo() {
    RW_PATCH(GameCtrl, UpdateNewSkinActiveInfo);
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return;
    try {
        const lua::LuaRef player = env->Global("Player");
        if (!player.IsTable()) return;
        const lua::LuaRef info = player.Get("NewSkinInfo");
        if (!info.IsTable()) return;
        auto list = std::make_unique<std::vector<HeroSkinCollection>>();
        for (const lua::LuaRef& entry : info.Values()) {
            if (!entry.IsTable()) continue;
            const lua::LuaRef heroId = entry.Get("heroId");
            const lua::LuaRef isWear = entry.Get("isWear");
            const lua::LuaRef heroSkinId = entry.Get("heroSkinId");
            if (heroId.IsNil() || isWear.IsNil() || heroSkinId.IsNil()) continue;
            const lua::LuaRef skinLev = entry.Get("skinLev");
            HeroSkin skin(heroSkinId.As<std::int32_t>(), skinLev.IsNil() ? 1 : skinLev.As<std::int32_t>(),
                          isWear.As<bool>());
            const std::int32_t id = heroId.As<std::int32_t>();
            HeroSkinCollection* collection = nullptr;
            for (HeroSkinCollection& c : *list)
                if (c.heroId == id) {
                    collection = &c;
                    break;
                }
            if (!collection) collection = &list->emplace_back(id);
            collection->skinList.push_back(skin);
        }
        pri_newSkinInfo = std::move(list);
    } catch (const std::exception& e) {
        // An entry of the wrong kind: the list stays as it was.
        P::LogException(e);
    }
}

void GameCtrl::NewSkinInfo() {
    RW_PATCH(GameCtrl, NewSkinInfo);
    pri_newSkinInfo = std::make_unique<std::vector<HeroSkinCollection>>();
}
