/*
 * Pins the exact path that each tested AssetUtility function builds from a name. A table runs the
 * functions with the name "N" and compares whole strings, so a changed folder or extension shows
 * up at once. A second test feeds unusual names, such as an empty one or one with a slash, to show
 * that they go into the pattern unchanged.
 */
#include "util/asset_utility.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(AssetUtility, EveryPatternFillsItsName) {
    struct Case {
        const char* operation;
        // Functions that take just a name are stored directly. Lambdas fix the image format for
        // GetUIImageAsset and choose the text call of GetMusicAsset, which also accepts a number.
        std::function<std::string(std::string_view)> build;
        const char* expected;  // for the name "N"
    };
    // Some rows break the common pattern and must stay that way: jpeg gives ".jpg", a format
    // outside the known ones (7) falls back to ".png", GetUILuaAsset has neither the "Assets/"
    // root nor an extension, and the server tables start at "Table/".
    const Case cases[] = {
        {"GetUIPrefabAsset", AssetUtility::GetUIPrefabAsset, "Assets/Art/Prefab/UI/N.prefab"},
        {"GetUIAsset", AssetUtility::GetUIAsset, "Assets/Art/Atlas/N.png"},
        {"GetUIImageAsset png",
         [](std::string_view n) { return AssetUtility::GetUIImageAsset(n, ImageFormatType::png); },
         "Assets/Art/Atlas/N.png"},
        {"GetUIImageAsset jpeg",
         [](std::string_view n) { return AssetUtility::GetUIImageAsset(n, ImageFormatType::jpeg); },
         "Assets/Art/Atlas/N.jpg"},
        {"GetUIImageAsset other",
         [](std::string_view n) { return AssetUtility::GetUIImageAsset(n, static_cast<ImageFormatType>(7)); },
         "Assets/Art/Atlas/N.png"},
        {"GetJpgAsset", AssetUtility::GetJpgAsset, "Assets/Art/Atlas/N.jpg"},
        {"GetAtlasAsset", AssetUtility::GetAtlasAsset, "Assets/Art/SpriteAtlas/N.spriteatlas"},
        {"GetLuaAsset", AssetUtility::GetLuaAsset, "Assets/Lua/N.lua"},
        {"GetUILuaAsset", AssetUtility::GetUILuaAsset, "UI/N"},
        {"GetMusicAsset", [](std::string_view n) { return AssetUtility::GetMusicAsset(n); },
         "Assets/Art/Music/N"},
        {"GetTableAsset", AssetUtility::GetTableAsset, "Assets/Art/TableAsset/N.bytes"},
        {"GetServerTable", AssetUtility::GetServerTable, "Table/N.bin"},
        {"GetServerSensitiveWords", AssetUtility::GetServerSensitiveWords, "Table/N.txt"},
        {"GetConfig", AssetUtility::GetConfig, "Assets/Configs/N.txt"},
        {"GetPreLoadPrefab", AssetUtility::GetPreLoadPrefab, "Assets/Art/Prefab/PreLoad/N.prefab"},
        {"GetModelPrefabAsset", AssetUtility::GetModelPrefabAsset, "Assets/Art/Prefab/Models/N.prefab"},
        {"GetEffectPrefabAsset", AssetUtility::GetEffectPrefabAsset, "Assets/Art/Effect/Prefab/N.prefab"},
        {"GetAttachmentPrefabAsset", AssetUtility::GetAttachmentPrefabAsset,
         "Assets/Art/Effect/Attachment/N.prefab"},
        {"GetDragonPrefabAsset", AssetUtility::GetDragonPrefabAsset, "Assets/Art/Prefab/DragonAnim/N.prefab"},
        {"GetModelTextrueAsset", AssetUtility::GetModelTextrueAsset, "Assets/Art/Texture/N.png"},
        {"GetScenesAsset", AssetUtility::GetScenesAsset, "Assets/Scenes/N.vexa"},
        {"GetIFixAsset", AssetUtility::GetIFixAsset, "Assets/Art/IFix/N.bytes"},
        {"GetGridLoadPrefab", AssetUtility::GetGridLoadPrefab, "Assets/Art/Prefab/Grid/N.prefab"},
        {"GetUITempletePrefab", AssetUtility::GetUITempletePrefab, "Assets/Art/Prefab/UITemplete/N.prefab"},
        {"GetEffectMat", AssetUtility::GetEffectMat, "Assets/Art/Effect/Materials/N.mat"},
        {"GetEffectAnim", AssetUtility::GetEffectAnim, "Assets/Art/Effect/Anim/N.anim"},
    };
    for (const auto& c : cases) {
        // The rows share one EXPECT line, so the trace is what names the failing operation.
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.build("N"), c.expected);
    }
}

TEST(AssetUtility, NamesAreTakenAsTheyCome) {
    EXPECT_EQ(AssetUtility::GetAtlasAsset("Hero_Head"), "Assets/Art/SpriteAtlas/Hero_Head.spriteatlas");
    // Music paths get no extension from the pattern, so the caller's name has to bring its own.
    EXPECT_EQ(AssetUtility::GetMusicAsset("battle.ogg"), "Assets/Art/Music/battle.ogg");
    EXPECT_EQ(AssetUtility::GetMusicAsset(1001), "Assets/Art/Music/1001");
    // An empty name is not refused: the folder and the extension are simply joined.
    EXPECT_EQ(AssetUtility::GetUIAsset(""), "Assets/Art/Atlas/.png");
    // A slash in the name is kept and so selects a subfolder.
    EXPECT_EQ(AssetUtility::GetUIAsset("Common/icon"), "Assets/Art/Atlas/Common/icon.png");
    EXPECT_EQ(AssetUtility::GetTableAsset("heroSerialize"), "Assets/Art/TableAsset/heroSerialize.bytes");
}
