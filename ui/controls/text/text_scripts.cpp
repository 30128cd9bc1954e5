// The script surface of the text controls, and their start-up.
#include <cstdint>
#include <string>

#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "ui/controls/text/emoji_text.h"
#include "ui/controls/text/number_fonts.h"
#include "ui/controls/text/text_controls_startup.h"
#include "ui/controls/text/text_effects.h"

// The "text" property calls the base class's SetText explicitly, while the "SetText" method calls
// EmojiText's own. The two are separate paths for a script and must not be merged.
void EmojiText::BindScript(ScriptBinder& b) {
    b.Class<EmojiText>()
        .Property(
            "text", [](EmojiText& self) { return self.text(); },
            [](EmojiText& self, const std::string& value) { self.engine::Text::SetText(value); })
        .Method("SetText", [](EmojiText& self, const std::string& msg) { self.SetText(msg); })
        .Method("SetText_W_H",
                [](EmojiText& self, const std::string& msg, bool h, bool w) { self.SetText_W_H(msg, h, w); })
        .Property("preferredWidth", [](EmojiText& self) { return self.PreferredWidth(); })
        .Property("preferredHeight", [](EmojiText& self) { return self.PreferredHeight(); })
        .Method("GetRealHeight", &EmojiText::GetRealHeight)
        .Property("OutShowMsg", [](EmojiText& self) { return self.OutShowMsg(); })
        .Property("LinkKey", [](EmojiText& self) { return self.LinkKey(); })
        .Property("BaskLink", [](EmojiText& self) { return self.BaskLink(); })
        .Event("OnHrefClick", &EmojiText::m_OnHrefClick)
        .Static("GetSuperLinkImage",
                [](const std::string& url, const std::string& img) { return GetSuperLinkImage(url, img); })
        .Static("GetSuperLinkImage_Full",
                [](int w, int h, const std::string& color, const std::string& url, const std::string& img) {
                    return GetSuperLinkImage_Full(w, h, color, url, img);
                });
}

// Plain fields: a value written by a script takes effect when ModifyMesh next reads it.
void TextSpacing::BindScript(ScriptBinder& b) {
    b.Class<TextSpacing>()
        .Field("spacing_x", &TextSpacing::spacing_x)
        .Field("spacing_y", &TextSpacing::spacing_y);
}

// IsGrey is bound through its setter, because the switch must also save or restore OutlineColor;
// writing the flag alone would leave the colour unchanged.
void OutlineEx::BindScript(ScriptBinder& b) {
    b.Class<OutlineEx>()
        .Field("OutlineColor", &OutlineEx::OutlineColor)
        .Field("OutlineWidth", &OutlineEx::OutlineWidth)
        .Property("IsGrey", &OutlineEx::IsGrey, &OutlineEx::SetIsGrey);
}

// The colour goes through SetColor, so one set by a script while the label is grey is remembered
// and shown as its grey. It appears in full once the grey is switched off.
void TextEx::BindScript(ScriptBinder& b) {
    b.Class<TextEx>()
        .Property("IsGrey", &TextEx::IsGrey, &TextEx::SetIsGrey)
        .Property("color", &TextEx::color, &TextEx::SetColor)
        .Property(
            "text", [](TextEx& self) { return self.text(); },
            [](TextEx& self, const std::string& value) { self.SetText(value); });
}

void DynamicAtlasText::BindScript(ScriptBinder& b) {
    b.Class<DynamicAtlasText>()
        .Method("Init",
                [](DynamicAtlasText& self, engine::SpriteAtlas* atlas) {
                    // The script passes a bare pointer, and shared_from_this turns it into shared
                    // ownership, which requires that the atlas is already held by a shared_ptr. A
                    // null atlas is passed on as an empty pointer.
                    self.Init(atlas ? atlas->shared_from_this() : nullptr);
                })
        .Method("SetText", [](DynamicAtlasText& self, std::int64_t value, bool unitType,
                              bool isforce) { self.SetText(value, unitType ? 1 : 0, isforce); })
        .Field("fontWidth", &DynamicAtlasText::fontWidth);
}

void Font3DUV_ST::BindScript(ScriptBinder& b) {
    b.Class<Font3DUV_ST>()
        .Method("SetBlackIndex", &Font3DUV_ST::SetBlackIndex)
        .Field("Index", &Font3DUV_ST::Index);
}

// Takes the text to show as a string, unlike DynamicAtlasText, which takes a whole number and a
// flag that becomes unit type 1 or 0.
void Dynamic3DFontText::BindScript(ScriptBinder& b) {
    b.Class<Dynamic3DFontText>()
        .Method("SetText", [](Dynamic3DFontText& self, const std::string& text) { self.SetText(text); })
        .Field("interval", &Dynamic3DFontText::interval);
}

namespace TextControls {

// The work sits in the initialiser of a static, so it runs on the first call and later calls skip
// it. That lets each caller, such as every test, call Startup without registering anything twice.
void Startup() {
    static const bool once = [] {
        // The string is what a template writes as "type". The same spelling is used again for the
        // type's field list below, so a rename has to change both, and the templates too.
        engine::ComponentTypes::Register<EmojiText>("EmojiText");
        engine::ComponentTypes::Register<TextSpacing>("TextSpacing");
        engine::ComponentTypes::Register<OutlineEx>("OutlineEx");
        engine::ComponentTypes::Register<TextEx>("TextEx");
        engine::ComponentTypes::Register<DynamicAtlasText>("DynamicAtlasText");
        engine::ComponentTypes::Register<Font3DUV_ST>("Font3DUV_ST");
        engine::ComponentTypes::Register<Dynamic3DFontText>("Dynamic3DFontText");
        // The fields a template sets.
        using engine::resource_detail::TemplateFields;
        // The template holds only the path of a text asset; the function given here turns that
        // asset's text into the EmojiAsset stored in the field. Text that cannot be decoded makes
        // loading the template fail.
        TemplateFields<EmojiText>("EmojiText")
            .DecodedText("emojiAsset", &EmojiText::emojiAsset,
                         [](std::string_view json) { return EmojiAsset::FromJson(json); });
        TemplateFields<TextSpacing>("TextSpacing")
            .Float("spacing_x", &TextSpacing::spacing_x)
            .Float("spacing_y", &TextSpacing::spacing_y);
        // The colour is written as a list of red, green, blue and alpha: [0, 0, 1, 0.5] is a
        // half-transparent blue.
        TemplateFields<OutlineEx>("OutlineEx")
            .Int("OutlineWidth", &OutlineEx::OutlineWidth)
            .ColorField("OutlineColor", &OutlineEx::OutlineColor);
        using A = DynamicAtlasText;
        // original and Company are written as the names of objects in the template, and the Image
        // on the named object is what gets stored. A copy refers to its own children, not to the
        // template's.
        TemplateFields<A>("DynamicAtlasText")
            .ComponentOf<engine::Image>("original", &A::original)
            .ComponentOf<engine::Image>("Company", &A::Company)
            .Text("key", &A::key)
            .Text("AtlasName", &A::AtlasName)
            .Int("fontWidth", &A::fontWidth)
            .Byte("unitType", &A::unitType)
            .Atlas(&A::atlas);
        // Here original refers to a Font3DUV_ST on the named object, not to an Image as in
        // DynamicAtlasText.
        TemplateFields<Dynamic3DFontText>("Dynamic3DFontText")
            .ComponentOf<Font3DUV_ST>("original", &Dynamic3DFontText::original)
            .Float("interval", &Dynamic3DFontText::interval);
        // Tiling is written as a pair of whole numbers, such as [8, 4].
        TemplateFields<Font3DUV_ST>("Font3DUV_ST")
            .Vector2IntField("Tiling", &Font3DUV_ST::Tiling)
            .Int("Index", &Font3DUV_ST::Index);
        // Types and fields are registered once for the process, but script classes belong to a Lua
        // environment. The binding is therefore handed over as a callback that receives the
        // environment to fill. A class left out of this list stays unknown to scripts even if
        // templates can use it.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            EmojiText::BindScript(env.Binder());
            TextSpacing::BindScript(env.Binder());
            OutlineEx::BindScript(env.Binder());
            TextEx::BindScript(env.Binder());
            DynamicAtlasText::BindScript(env.Binder());
            Font3DUV_ST::BindScript(env.Binder());
            Dynamic3DFontText::BindScript(env.Binder());
        });
        return true;
    }();
    (void)once;
}

}  // namespace TextControls
