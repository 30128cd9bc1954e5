/*
 * Holds text constants and no behaviour: one asset path, and the sprite names to look up in the
 * atlas at that path. All members are static, so callers read them through the struct and need no
 * object of it.
 */
#pragma once
// The battle sample atlas and the names of the sprites the head displays of map armies and cities
// take from it.

#include <string>
#include <vector>

// Each single sprite constant has exactly its own name as its text, so a sprite renamed in the
// atlas needs the string changed, and the constant too if the two are to keep matching. Being
// static inline, each string exists once in the program however many sources include the header.
struct BattlingSampleAtlasKey {
    // A full project path with extension, unlike the bare sprite names below.
    static inline const std::string AtlasName = "Assets/Art/SpriteAtlas/BattlingSample.spriteatlas";
    static inline const std::string img_jwz_xtlan = "img_jwz_xtlan";
    static inline const std::string img_jwz_xtcheng = "img_jwz_xtcheng";
    static inline const std::string img_jwz_xthong = "img_jwz_xthong";
    static inline const std::string img_jwz_dsjls = "img_jwz_dsjls";
    static inline const std::string img_jwz_dsjcs = "img_jwz_dsjcs";
    static inline const std::string img_jwz_dsjhs = "img_jwz_dsjhs";
    static inline const std::string img_jwz_zz = "img_jwz_zz";
    static inline const std::string icon_qianwang = "icon_qianwang";
    static inline const std::string img_jwz_wjlswk = "img_jwz_wjlswk";
    static inline const std::string img_jwz_wjhswk = "img_jwz_wjhswk";
    static inline const std::string img_jwz_wjcswk = "img_jwz_wjcswk";
    static inline const std::string img_jwz_ztxlan = "img_jwz_ztxlan";
    static inline const std::string img_jwz_ztxcheng = "img_jwz_ztxcheng";
    static inline const std::string img_jwz_ztxhong = "img_jwz_ztxhong";
    static inline const std::string img_zh_biaoji06 = "img_zh_biaoji06";
    static inline const std::string img_zh_biaoji05 = "img_zh_biaoji05";
    static inline const std::string img_zh_biaoji04 = "img_zh_biaoji04";
    static inline const std::string img_zh_biaoji03 = "img_zh_biaoji03";
    static inline const std::string img_zh_biaoji02 = "img_zh_biaoji02";
    static inline const std::string img_zh_biaoji = "img_zh_biaoji";
    static inline const std::string img_yimin_quan = "img_yimin_quan";
    static inline const std::string img_yimin_kuang = "img_yimin_kuang";
    static inline const std::string img_jwz_fanweikuang = "img_jwz_fanweikuang";
    static inline const std::string img_jwz_heisefanweikuang = "img_jwz_heisefanweikuang";
    static inline const std::string img_jwz_wjheiswk = "img_jwz_wjheiswk";
    static inline const std::string img_hczb_xrjz = "img_hczb_xrjz";
    static inline const std::string icon_dz = "icon_dz";
    // The position equals the digit that ends the name: EnergyKeys[2] is img_jwz_nuqi2. Indexes
    // run from 0 to 3 and operator[] does not check them, so the caller must limit the value
    // first.
    static inline const std::vector<std::string> EnergyKeys = {"img_jwz_nuqi0", "img_jwz_nuqi1",
                                                               "img_jwz_nuqi2", "img_jwz_nuqi3"};
};
