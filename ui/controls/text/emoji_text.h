#pragma once
// The chat label: a text label whose bracket tags become inline emojis from the emoji sheet and
// underlined, clickable links. Before the text is laid out each recognised tag is replaced by
// rich-text markup (a quad placeholder for an emoji, a colour span for a link); after layout the
// placeholder quads get coded texture coordinates (sheet index × 10 + u, frame count × 10 + v)
// for the emoji material, the link areas are measured into boxes (one a line) and underlined, and
// a click inside a box fires OnHrefClick with the link's address.
//
// Tags: [title|height|width#rrggbb#address=link text]; a title "0x01" with an address and a link
// text is a link, any other title an emoji of the sheet (kept as typed when the sheet lacks it).
// Chat text comes from other players: it is read as UTF-8 (bad bytes as U+FFFD), and the link
// addresses go to the scripts as typed.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/event.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/text.h"
#include "ui/controls/text/emoji_asset.h"

class ScriptBinder;

class EmojiText : public engine::Text, public engine::IPointerClickHandler {
public:
    enum class MatchType { None = 0, Emoji = 1, HyperLink = 2 };

    // One tag of kRegexTag found in a text: the whole match (group 0) and its six groups, as byte
    // offsets into the text searched.
    struct TagMatch {
        std::string_view text;
        std::size_t position[7] = {};
        std::size_t length[7] = {};
        bool matched[7] = {};

        std::string_view Group(std::size_t i) const {
            return matched[i] ? text.substr(position[i], length[i]) : std::string_view();
        }
    };

    // One parsed tag (one per label, reused).
    class MatchResult {
    public:
        MatchType type = MatchType::None;
        std::string title;
        std::string url;
        std::string link;
        int height = 0;
        int width = 0;
        std::string strColor;
        engine::Color color{};

        bool HasUrl() const { return !url.empty(); }
        void Parse(const TagMatch& match, int fontSize);
        // strColor, else "#" and the text colour as RRGGBBAA.
        std::string GetHexColor(engine::Color textColor) const;
        engine::Color GetColor(engine::Color textColor);
        void Reset();
    };

    class EmojiInfo {
    public:
        MatchType type = MatchType::None;
        int width = 0;
        int height = 0;
        SpriteInfo sprite;
    };

    class HrefInfo {
    public:
        bool show = false;
        int startIndex = 0;
        int endIndex = 0;
        engine::Color color{};
        std::vector<engine::Rect> boxes;
        std::string url;
    };

    using HrefClickEvent = engine::Event<std::string>;

    EmojiText() = default;
    EmojiText(const EmojiText& other) : engine::Text(other), emojiAsset(other.emojiAsset) {}

    static void BindScript(ScriptBinder& b);

    void Awake() override;

    // The text followed by a line feed (the label's mesh leaves out the quad of the last unit).
    void SetText(std::string_view msg);
    void SetText_W_H(std::string_view msg, bool restrictHight, bool restrictWidth);
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float GetRealHeight(float realWidth) const;

    static std::string GetSuperLinkImage(std::string_view url, std::string_view imgName);
    // With both numbers given the first becomes the height (the parser reads height first).
    static std::string GetSuperLinkImage_Full(int wight, int hight, std::string_view color,
                                              std::string_view url, std::string_view imgName);

    void OnPointerClick(engine::PointerEventData& eventData) override;

    HrefClickEvent& OnHrefClick() { return m_OnHrefClick; }
    const std::string& OutShowMsg() const { return m_outShowMsg; }
    const std::string& LinkKey() const { return m_linkKey; }
    const std::string& BaskLink() const { return m_baskLink; }
    const std::string& OutputText() const { return outputText; }
    const std::map<int, EmojiInfo>& Emojis() const { return emojis; }
    const std::vector<HrefInfo>& Hrefs() const { return hrefs; }

    // The tag pattern, exactly as the chat servers and scripts compose tags. FindTag matches it
    // by hand in linear time: a backtracking regex engine recurses once a character of a run, and
    // chat text from other players can hold runs long enough to overflow the stack.
    static constexpr const char* kRegexTag =
        R"(\[([0-9A-Za-z]+)((\|[0-9]+){0,2})(#[0-9a-f]{6})?(#[^=\]]+)?(=[^\]]+)?\])";

    // The emoji table shared by every label, filled by the first label with an asset; null until
    // then.
    static const std::unordered_map<std::string, SpriteInfo>* EmojiData();
    // The leftmost match of kRegexTag starting at or after `from`, as a regex search finds it.
    static std::optional<TagMatch> FindTag(std::string_view text, std::size_t from);
    // Forgets the table (tests).
    static void ResetEmojiData();

    std::shared_ptr<EmojiAsset> emojiAsset;  // set on the template

protected:
    void OnTextChanged() override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void Parse(const std::string& text);
    void Append(std::string_view piece);
    void BuildLinkBoxes(const engine::VertexHelper& vh);
    void BuildUnderlines(engine::VertexHelper& vh, const engine::TextGenerationSettings& settings);

    std::string builder;
    std::size_t m_builderUnits = 0;  // UTF-16 length of builder
    std::map<int, EmojiInfo> emojis;
    engine::UIVertex m_TempVerts[4];
    MatchResult matchResult;
    std::string outputText;
    std::vector<HrefInfo> hrefs;
    HrefClickEvent m_OnHrefClick;
    std::string m_outShowMsg;
    std::string m_linkKey;
    std::string m_baskLink;
    mutable engine::TextGenerator m_underlineGenerator;
};
