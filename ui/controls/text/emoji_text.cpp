/*
 * Rewrites bracket tags as rich-text markup, then finds their quads again once the text is laid
 * out. Parse walks the tags with one TagScanner, writes the markup through Append and records in
 * emojis and hrefs where each piece begins, counted in UTF-16 units. Those counts hold the halves
 * together: one unit is one quad of four vertices, so unit k owns vertices 4k to 4k+3.
 * OnPopulateMesh parses again, lays out outputText, recodes the emoji quads and calls
 * BuildLinkBoxes before BuildUnderlines, which draws from the boxes. OnPointerClick tests the same
 * boxes, so it depends on the last mesh build.
 */
#include "ui/controls/text/emoji_text.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/math/bounds.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "util/unicode_text.h"

namespace {

// Hands out the pointer itself by reference, so that Awake can fill it and ResetEmojiData can drop
// it for every label at once.
std::unique_ptr<std::unordered_map<std::string, SpriteInfo>>& EmojiTable() {
    static std::unique_ptr<std::unordered_map<std::string, SpriteInfo>> table;
    return table;
}

// A run of digits as a 32-bit int; false (value untouched) when it is not one.
bool EmojiParseInt(std::string_view digits, int& value) {
    int parsed = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // Both tests are needed: ec catches an empty run and a number too large for int, end catches
    // trailing characters. For "99999999999" the caller keeps the default it passed in.
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    value = parsed;
    return true;
}

int EmojiHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Compares ASCII ranges directly, so the locale has no say and no byte of a multi-byte UTF-8
// character can count as part of a title.
bool EmojiIsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EmojiIsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Matches kRegexTag from left to right. Each optional group after the sizes is decided by its
// first character except the colour (`#` and six hex digits, else a `#` url), which is tried both
// ways. The ends of the url and link runs are cached, so a search over the whole text stays linear
// however many `[` a long run holds.
class TagScanner {
public:
    explicit TagScanner(std::string_view text) : m_text(text) {}

    std::optional<EmojiText::TagMatch> Find(std::size_t from) {
        // A '[' that starts no tag costs only itself: in "[[a]" the first bracket fails and the
        // match begins at the second.
        for (std::size_t p = m_text.find('[', from); p != std::string_view::npos; p = m_text.find('[', p + 1))
            if (auto match = MatchAt(p)) return match;
        return std::nullopt;
    }

private:
    std::optional<EmojiText::TagMatch> MatchAt(std::size_t p) {
        const std::size_t n = m_text.size();
        EmojiText::TagMatch m;
        m.text = m_text;
        std::size_t i = p + 1;
        // Taking the longest run needs no backtracking, because none of the characters that may
        // follow a title is itself alphanumeric. The digit runs below rely on the same property.
        while (i < n && EmojiIsAlnum(m_text[i]))
            ++i;
        if (i == p + 1) return std::nullopt;
        Set(m, 1, p + 1, i);
        const std::size_t sizes = i;
        // At most two sizes are taken. A third '|' stays unread and makes Rest fail, as does a '|'
        // without a digit after it. Group 3 ends up holding the last size, as a repeated regex
        // group does: for "[a|20|30]" it is "|30" and group 2 is "|20|30".
        for (int rep = 0; rep < 2 && i + 1 < n && m_text[i] == '|' && EmojiIsDigit(m_text[i + 1]); ++rep) {
            std::size_t j = i + 1;
            while (j < n && EmojiIsDigit(m_text[j]))
                ++j;
            Set(m, 3, i, j);
            i = j;
        }
        Set(m, 2, sizes, i);
        // The colour is tried on a copy, so that a failed attempt leaves no group 4 behind in m.
        // "[a#abcdef]" succeeds here as a colour; in "[a#abcdef1]" Rest meets the '1' and fails,
        // and the second attempt reads "#abcdef1" as a url.
        if (i + 7 <= n && m_text[i] == '#' &&
            std::all_of(m_text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                        m_text.begin() + static_cast<std::ptrdiff_t>(i + 7),
                        [](char c) { return EmojiIsDigit(c) || (c >= 'a' && c <= 'f'); })) {
            EmojiText::TagMatch coloured = m;
            Set(coloured, 4, i, i + 7);
            if (Rest(coloured, i + 7)) {
                // Rest has left the end of the match in position[0]. It is passed by value, so it
                // is read before Set overwrites the slot with the start.
                Set(coloured, 0, p, coloured.position[0]);
                return coloured;
            }
        }
        if (!Rest(m, i)) return std::nullopt;
        Set(m, 0, p, m.position[0]);
        return m;
    }

    // The url, the link and the closing bracket from `k`; leaves the match's end in position[0].
    bool Rest(EmojiText::TagMatch& m, std::size_t k) {
        const std::size_t n = m_text.size();
        if (k < n && m_text[k] == '#') {
            // The url runs to the first '=' or ']'. An empty one fails the whole tag, since a '#'
            // can't be skipped; with no stop character the run reaches the end of the text and the
            // bracket test below fails.
            const std::size_t stop = NextOf(m_urlEnd, "=]", k + 1);
            if (stop == k + 1) return false;
            Set(m, 5, k, stop);
            k = stop;
        }
        if (k < n && m_text[k] == '=') {
            // Only ']' ends the link text, so it may itself contain '=', '#' or '['.
            const std::size_t stop = NextOf(m_linkEnd, "]", k + 1);
            if (stop == k + 1) return false;
            Set(m, 6, k, stop);
            k = stop;
        }
        if (k >= n || m_text[k] != ']') return false;
        m.position[0] = k + 1;
        return true;
    }

    // Where a run of characters outside `stops` that begins at `from` ends (the text's size when
    // none stops it).
    struct RunEnd {
        // npos means that nothing is cached yet. Otherwise no stop character lies in [from, at),
        // and at is the first stop or the size of the text.
        std::size_t from = std::string_view::npos;
        std::size_t at = 0;
    };
    std::size_t NextOf(RunEnd& cache, std::string_view stops, std::size_t from) {
        if (cache.from != std::string_view::npos && from <= cache.at) {
            // Starting inside the known run gives the same end, so nothing is read again.
            if (from >= cache.from) return cache.at;
            // Only the stretch before the cached run is new.
            const std::size_t found = m_text.substr(0, cache.from).find_first_of(stops, from);
            // A start before the cached run happens when the colour attempt has searched from
            // further right and the url attempt then begins at the colour's '#'. If the new
            // stretch holds no stop, the old end still holds for the longer run.
            cache.from = from;
            if (found != std::string_view::npos) cache.at = found;
            return cache.at;
        }
        const std::size_t found = m_text.find_first_of(stops, from);
        cache.from = from;
        cache.at = found == std::string_view::npos ? m_text.size() : found;
        return cache.at;
    }

    static void Set(EmojiText::TagMatch& m, std::size_t group, std::size_t begin, std::size_t end) {
        m.position[group] = begin;
        m.length[group] = end - begin;
        m.matched[group] = true;
    }

    // Only a view: the searched text must outlive the scanner and the matches it returns.
    std::string_view m_text;
    // Each set of stop characters needs its own cache, because the end found for "=]" is wrong for
    // "]" alone.
    RunEnd m_urlEnd;
    RunEnd m_linkEnd;
};

}  // namespace

// Each call starts with empty caches. Parse keeps one scanner for its whole loop instead, so that
// the run ends carry over from tag to tag.
std::optional<EmojiText::TagMatch> EmojiText::FindTag(std::string_view text, std::size_t from) {
    return TagScanner(text).Find(from);
}

// color keeps its earlier value, so take the colour of a tag from what GetColor returns, not from
// the field.
void EmojiText::MatchResult::Reset() {
    type = MatchType::None;
    title.clear();
    url.clear();
    link.clear();
    strColor.clear();
    height = 0;
    width = 0;
}

// Starts with Reset because one object serves all tags of a label; a match without group 0
// therefore leaves type None and empty strings.
void EmojiText::MatchResult::Parse(const TagMatch& match, int fontSize) {
    RW_PATCH(EmojiText::MatchResult, Parse, match, fontSize);
    Reset();
    if (!match.matched[0]) return;
    title = std::string(match.Group(1));
    // "|h|w": pieces "", h, w.
    const std::string_view sizes = match.Group(2);
    // The leading bar yields an empty first piece, so the height sits at index 1 and the width at
    // index 2. Without sizes there is just the one empty piece.
    std::vector<std::string_view> pieces;
    std::string_view rest = sizes;
    for (;;) {
        const std::size_t bar = rest.find('|');
        pieces.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    // Each number falls back on the one before: "[a]" is font size by font size, "[a|30]" is 30 by
    // 30, "[a|20|40]" is 20 high and 40 wide. A number too large for int falls back in the same
    // way.
    int size = fontSize;
    if (pieces.size() >= 2) EmojiParseInt(pieces[1], size);
    height = size;
    if (pieces.size() == 3) EmojiParseInt(pieces[2], size);
    width = size;
    if (match.matched[4]) strColor = "#" + std::string(match.Group(4).substr(1));
    // The groups include their marker, '#' or '='. The scanner rejects empty runs, so at least one
    // character remains after substr(1).
    if (match.matched[5]) url = std::string(match.Group(5).substr(1));
    if (match.matched[6]) link = std::string(match.Group(6).substr(1));
    // A "0x01" tag that lacks the url or the link text counts as an emoji and is looked up in the
    // table by that title.
    type = title == "0x01" && !url.empty() && !link.empty() ? MatchType::HyperLink : MatchType::Emoji;
}

std::string EmojiText::MatchResult::GetHexColor(engine::Color textColor) const {
    RW_PATCH(EmojiText::MatchResult, GetHexColor, textColor);
    if (!strColor.empty()) return strColor;
    const engine::Color32 c = engine::Color32::FromColor(textColor);
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

// Returns textColor unless the tag carried a valid colour; then it also stores the result in
// color. For "#ff8000" the pairs give 255, 128 and 0, with alpha fixed at 255.
engine::Color EmojiText::MatchResult::GetColor(engine::Color textColor) {
    RW_PATCH(EmojiText::MatchResult, GetColor, textColor);
    // The length test also keeps the indices 1 to 6 below in range.
    if (strColor.size() != 7) return textColor;
    std::uint8_t bytes[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int hi = EmojiHexDigit(strColor[static_cast<std::size_t>(1 + 2 * i)]);
        const int lo = EmojiHexDigit(strColor[static_cast<std::size_t>(2 + 2 * i)]);
        if (hi < 0 || lo < 0) return textColor;
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    color = engine::Color32{bytes[0], bytes[1], bytes[2], 255}.ToColor();
    return color;
}

// The pointer must not be kept across ResetEmojiData, which destroys the map.
const std::unordered_map<std::string, SpriteInfo>* EmojiText::EmojiData() {
    return EmojiTable().get();
}

void EmojiText::ResetEmojiData() {
    EmojiTable().reset();
}

void EmojiText::Awake() {
    RW_PATCH(EmojiText, Awake);
    auto& table = EmojiTable();
    // The first label with an asset decides the contents; later labels leave the table alone even
    // if their asset differs.
    if (table || !emojiAsset) return;
    table = std::make_unique<std::unordered_map<std::string, SpriteInfo>>();
    for (const SpriteInfo& info : emojiAsset->spriteInfoList) {
        // The first entry of a name wins and a duplicate only logs a warning.
        if (table->count(info.name)) {
            engine::Debug::LogWarning("key " + info.name + " has exist!");
            continue;
        }
        table->emplace(info.name, info);
    }
}

// Parses at once, because the preferred sizes are measured from outputText and would otherwise
// wait for the next mesh build.
void EmojiText::OnTextChanged() {
    Parse(text());
}

void EmojiText::SetText(std::string_view msg) {
    RW_PATCH(EmojiText, SetText, msg);
    engine::Text::SetText(std::string(msg) + "\n");
}

// A set flag replaces that side with the preferred size, a clear one keeps the current side of the
// rectangle. The text has to be set first, since both measurements read the parsed result.
void EmojiText::SetText_W_H(std::string_view msg, bool restrictHight, bool restrictWidth) {
    RW_PATCH(EmojiText, SetText_W_H, msg, restrictHight, restrictWidth);
    SetText(msg);
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(GetGameObject());
    engine::Vector2 size{rect->GetRect().width, rect->GetRect().height};
    if (restrictHight) size.y = PreferredHeight();
    if (restrictWidth) size.x = PreferredWidth();
    rect->SetSizeDelta(size);
}

float EmojiText::PreferredWidth() const {
    RW_PATCH(EmojiText, PreferredWidth);
    return CachedTextGeneratorForLayout().GetPreferredWidth(outputText,
                                                            GetGenerationSettings(engine::Vector2{})) /
           PixelsPerUnit();
}

float EmojiText::PreferredHeight() const {
    RW_PATCH(EmojiText, PreferredHeight);
    return CachedTextGeneratorForLayout().GetPreferredHeight(
               outputText, GetGenerationSettings(engine::Vector2{PreferredWidth(), 0.0f})) /
           PixelsPerUnit();
}

// Unlike PreferredHeight, which measures at the preferred width, this takes the width from the
// caller.
float EmojiText::GetRealHeight(float realWidth) const {
    RW_PATCH(EmojiText, GetRealHeight, realWidth);
    return CachedTextGeneratorForLayout().GetPreferredHeight(
               outputText, GetGenerationSettings(engine::Vector2{realWidth, 0.0f})) /
           PixelsPerUnit();
}

std::string EmojiText::GetSuperLinkImage(std::string_view url, std::string_view imgName) {
    RW_PATCH_STATIC(EmojiText, GetSuperLinkImage, url, imgName);
    return GetSuperLinkImage_Full(0, 0, "", url, imgName);
}

// color goes in as given and must bring its own '#'. Zero sizes are left out, so the parser uses
// the font size; a single nonzero size sets both sides. The url must be non-empty and free of '='
// and ']' for the tag to be read back whole. Sizes 30 and 20 with "#ff0000", "u" and "img" give
// "[0x02|30|20#ff0000#u=img]".
std::string EmojiText::GetSuperLinkImage_Full(int wight, int hight, std::string_view color,
                                              std::string_view url, std::string_view imgName) {
    RW_PATCH_STATIC(EmojiText, GetSuperLinkImage_Full, wight, hight, color, url, imgName);
    std::string tag = "[0x02";
    if (wight != 0) tag += "|" + std::to_string(wight);
    if (hight != 0) tag += "|" + std::to_string(hight);
    tag += color;
    tag += "#";
    tag += url;
    tag += "=";
    tag += imgName;
    tag += "]";
    return tag;
}

// All writes to builder during Parse go through here, which keeps m_builderUnits equal to its
// UTF-16 length without counting the whole string again.
void EmojiText::Append(std::string_view piece) {
    builder += piece;
    m_builderUnits += UnicodeText::Utf16Length(piece);
}

void EmojiText::Parse(const std::string& source) {
    // Chat text is outside bytes: the indices below count UTF-16 units of well-formed text.
    const std::string text =
        UnicodeText::InvalidUtf8At(source) == std::string::npos ? source : UnicodeText::ToValidUtf8(source);
    const auto* table = EmojiTable().get();
    // Until a label has filled the table nothing is converted, links included.
    if (!table) {
        outputText = text;
        return;
    }
    // Parse runs again for each mesh build, so everything it appends to has to start empty.
    builder.clear();
    m_builderUnits = 0;
    m_outShowMsg.clear();
    emojis.clear();
    hrefs.clear();
    TagScanner scanner(text);
    std::optional<TagMatch> tag = scanner.Find(0);
    if (!tag) {
        outputText = text;
        return;
    }
    // First byte of text not yet copied to builder. A tag with an unknown title doesn't move it,
    // so the tag goes out as typed with the next piece or the tail.
    std::size_t cursor = 0;
    const engine::Color labelColor = GetColor();
    for (; tag; tag = scanner.Find(tag->position[0] + tag->length[0])) {
        const TagMatch& match = *tag;
        matchResult.Parse(match, FontSize());
        const std::size_t at = match.position[0];
        const std::string before = at >= cursor ? text.substr(cursor, at - cursor) : std::string();
        if (matchResult.type == MatchType::HyperLink) {
            Append(before);
            Append("<color=" + matchResult.GetHexColor(labelColor) + ">");
            const std::size_t l0 = m_builderUnits;
            Append(matchResult.link);
            const std::size_t l1 = m_builderUnits;
            HrefInfo href;
            href.show = true;
            // Vertex range of the link text, both ends included. When "[0x01#ff0000#u=abc]" opens
            // the text, the colour markup takes 15 units, so l0 is 15, l1 is 18 and the range is
            // 60 to 71.
            href.startIndex = static_cast<int>(4 * l0);
            href.endIndex = static_cast<int>(4 * l1) - 1;
            href.url = matchResult.url;
            href.color = matchResult.GetColor(labelColor);
            hrefs.push_back(std::move(href));
            Append("</color>");
            m_outShowMsg += before + "[" + matchResult.link + "]";
            // These two keep the last converted tag of the text, as each one overwrites them.
            m_linkKey = matchResult.link;
            m_baskLink = std::string(match.Group(0));
            cursor = at + match.length[0];
        } else if (const auto found = table->find(matchResult.title); found != table->end()) {
            Append(before);
            // Taken before the markup is appended: the emoji is drawn on the quad of the markup's
            // first character.
            const auto k = static_cast<int>(m_builderUnits);
            // A zero height would make the ratio infinite; such a quad is as wide as it is high.
            const float ratio = matchResult.height != 0 ? static_cast<float>(matchResult.width) /
                                                              static_cast<float>(matchResult.height)
                                                        : 0.0f;
            // The width is written relative to the size: 20 high and 30 wide gives "<quad size=20
            // width=1.50 />".
            Append(fmt::format("<quad size={} width={:.2f} />", matchResult.height, ratio));
            m_outShowMsg += before + "[" + matchResult.title + "]";
            m_linkKey = matchResult.title;
            m_baskLink = std::string(match.Group(0));
            EmojiInfo info;
            info.type = MatchType::Emoji;
            info.sprite = found->second;
            info.width = matchResult.width;
            info.height = matchResult.height;
            emojis[k] = std::move(info);
            if (matchResult.HasUrl()) {
                HrefInfo href;
                // The emoji can be clicked but gets no underline.
                href.show = false;
                href.startIndex = 4 * k;
                href.endIndex = 4 * k + 3;
                href.url = matchResult.url;
                href.color = matchResult.GetColor(labelColor);
                hrefs.push_back(std::move(href));
            }
            cursor = at + match.length[0];
        }
    }
    Append(std::string_view(text).substr(cursor));
    outputText = builder;
}

void EmojiText::OnPopulateMesh(engine::VertexHelper& vh) {
    if (!Font()) return;
    if (text().empty()) {
        engine::Text::OnPopulateMesh(vh);
        return;
    }
    // Parsed again because the result also depends on the font size and the label colour, which
    // can change while the text stays the same.
    Parse(text());
    const engine::Rect rect = GetPixelAdjustedRect();
    const engine::TextGenerationSettings settings =
        GetGenerationSettings(engine::Vector2{rect.width, rect.height});
    engine::TextGenerator& generator = CachedTextGenerator();
    generator.Populate(outputText, settings);
    const std::vector<engine::UIVertex>& verts = generator.Verts();
    // The cast comes before the subtraction, so an empty vertex list gives -4 and ends below
    // instead of wrapping round.
    const int count = static_cast<int>(verts.size()) - 4;
    vh.Clear();
    if (count <= 0) return;

    const float unitsPerPixel = 1.0f / PixelsPerUnit();
    const engine::Vector2 first{verts[0].position.x * unitsPerPixel, verts[0].position.y * unitsPerPixel};
    const engine::Vector2 snapped = PixelAdjustPoint(first);
    const engine::Vector2 offset{snapped.x - first.x, snapped.y - first.y};
    // Compares the squared length with a small tolerance, so that rounding noise doesn't count as
    // an offset.
    if (offset.x * offset.x + offset.y * offset.y > 1e-10f) {
        for (int i = 0; i < count; ++i) {
            const int corner = i & 3;
            m_TempVerts[corner] = verts[static_cast<std::size_t>(i)];
            m_TempVerts[corner].position = m_TempVerts[corner].position * unitsPerPixel;
            m_TempVerts[corner].position.x += offset.x;
            m_TempVerts[corner].position.y += offset.y;
            if (corner == 3) vh.AddUIVertexQuad(m_TempVerts);
        }
        return;
    }
    const float fontSize = static_cast<float>(FontSize());
    for (int i = 0; i < count; ++i) {
        const int corner = i & 3;
        engine::UIVertex& v = m_TempVerts[corner];
        v = verts[static_cast<std::size_t>(i)];
        // i / 4 is the quad number, the same count of units that Parse used as the key.
        if (const auto found = emojis.find(i / 4); found != emojis.end()) {
            // The shift is in the generator's pixels, so it has to come before the scaling below;
            // at font size 20 the emoji moves down by 2.
            v.position.y -= fontSize * 0.1f;
            const SpriteInfo& sprite = found->second.sprite;
            // With index 3, frame count 4 and texture coordinates (0.5, 0.25) this stores (30.5,
            // 40.25).
            v.uv0 = engine::Vector4{static_cast<float>(sprite.index) * 10.0f + v.uv0.x,
                                    static_cast<float>(sprite.frameCount) * 10.0f + v.uv0.y, 0.0f, 0.0f};
        }
        v.position = v.position * unitsPerPixel;
        if (corner == 3) vh.AddUIVertexQuad(m_TempVerts);
    }
    BuildLinkBoxes(vh);
    if (!hrefs.empty()) BuildUnderlines(vh, settings);
}

void EmojiText::BuildLinkBoxes(const engine::VertexHelper& vh) {
    const int vertexCount = vh.CurrentVertCount();
    for (HrefInfo& href : hrefs) {
        href.boxes.clear();
        // A link whose first vertex isn't in the mesh gets no boxes, and so neither an underline
        // nor clicks.
        if (href.startIndex < 0 || href.startIndex >= vertexCount) continue;
        engine::UIVertex v;
        vh.PopulateUIVertex(v, href.startIndex);
        engine::Bounds bounds{v.position, engine::Vector3{}};
        for (int j = href.startIndex; j < href.endIndex && j < vertexCount; ++j) {
            vh.PopulateUIVertex(v, j);
            // Within a line the quads run to the right, so a vertex left of the whole box so far
            // means that the link has wrapped. The box is closed and a new one starts at this
            // vertex.
            if (v.position.x < bounds.Min().x) {
                href.boxes.push_back(
                    engine::Rect{bounds.Min().x, bounds.Min().y, bounds.Size().x, bounds.Size().y});
                bounds = engine::Bounds{v.position, engine::Vector3{}};
            } else {
                bounds.Encapsulate(v.position);
            }
        }
        // The loop stores a box only at a wrap, so the last line is still open here.
        href.boxes.push_back(engine::Rect{bounds.Min().x, bounds.Min().y, bounds.Size().x, bounds.Size().y});
    }
}

// Lays out a lone "_" with the label's settings and uses its quad as the template for vertex
// attributes and line thickness. It has a generator of its own, so the label's laid-out text isn't
// replaced.
void EmojiText::BuildUnderlines(engine::VertexHelper& vh, const engine::TextGenerationSettings& settings) {
    m_underlineGenerator.Populate("_", settings);
    const std::vector<engine::UIVertex>& line = m_underlineGenerator.Verts();
    if (line.size() < 4) return;
    const float y1 = line[1].position.y;
    const float y2 = line[2].position.y;
    const float h = y1 - y2;
    engine::Vector2 uv{0.3f, 0.4f};
    engine::CharacterInfo info;
    // All four corners of a line get the glyph's centre as texture coordinate, so stretching the
    // quad to any width still samples one point. The constant above serves when the font can't
    // supply the glyph.
    if (Font()->GetCharacterInfo(U'_', info, std::min(FontSize(), 27), FontStyle()))
        uv = (info.uvBottomLeft + info.uvBottomRight + info.uvTopRight + info.uvTopLeft) / 4.0f;
    for (const HrefInfo& href : hrefs) {
        if (!href.show) continue;
        const engine::Color32 color = engine::Color32::FromColor(href.color);
        for (const engine::Rect& box : href.boxes) {
            // Written as a negation so that a NaN size is skipped too.
            if (!(box.width > 0.0f && box.height > 0.0f)) continue;
            // The line covers the full width of the box and rises by h from its lower edge.
            const engine::Vector3 corners[4] = {{box.x, box.y, 0.0f},
                                                {box.x + box.width, box.y, 0.0f},
                                                {box.x + box.width, box.y + h, 0.0f},
                                                {box.x, box.y + h, 0.0f}};
            for (int k = 0; k < 4; ++k) {
                m_TempVerts[k] = line[static_cast<std::size_t>(k)];
                m_TempVerts[k].color = color;
                m_TempVerts[k].uv0 = engine::Vector4{uv.x, uv.y, 0.0f, 0.0f};
                m_TempVerts[k].position = corners[k];
            }
            vh.AddUIVertexQuad(m_TempVerts);
        }
    }
}

void EmojiText::OnPointerClick(engine::PointerEventData& eventData) {
    RW_PATCH(EmojiText, OnPointerClick, eventData);
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        GetGameObject()->GetComponent<engine::RectTransform>(), eventData.position,
        eventData.pressEventCamera, local);
    // The first box in text order that holds the point wins.
    for (const HrefInfo& href : hrefs) {
        for (const engine::Rect& box : href.boxes) {
            if (box.Contains(local)) {
                m_OnHrefClick.Invoke(href.url);
                // Returns at once because a handler may set new text, which rebuilds hrefs and
                // would invalidate both loops.
                return;
            }
        }
    }
}
