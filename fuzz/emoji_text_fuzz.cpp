// Chat text from other players through the chat label: tag parsing, the emoji and link mesh, the
// link boxes and a click; and the emoji sheet's JSON. Every unit of the laid-out text keeps its
// four vertices, and nothing reads outside the mesh.
#include <memory>
#include <string>

#include "fuzz/fuzz_common.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/text/emoji_asset.h"
#include "ui/controls/text/emoji_text.h"
#include "util/unicode_text.h"

namespace {

// Serves twice: as the sheet of the shared label and as the seed for the sheet reader. The text
// seeds use its sprite name smile, so renaming it here would leave their tags matching no sprite.
constexpr const char* kEmojiSheet = R"({"spriteSheet": "emoji.png", "emojiSize": 32, "column": 8,
    "spriteInfoList": [{"name": "smile", "index": 2, "frameCount": 3}, {"name": "0x02", "index": 1, "frameCount": 1}]})";

void Seeds(const fuzz::AddSeed& add) {
    const char* texts[] = {
        "[smile]",
        "[smile|40]",
        "[smile|40|60]",
        "a[0x01#abc=Press]b",
        "[0x01#ff0000#abc=Press]",
        "[0x01#FF0000#abc=Press]",
        "[0x01=Press]",
        "[smile#room1]",
        "xx[0x01#abc=aaaa bbbb]",
        "[smile|0]",
        "<color=#ff0000>[smile]</color><quad size=9 width=2 />",
    };
    // Names the seeds by position, text_0 to text_10; a text inserted in the middle renames those
    // after it.
    int i = 0;
    for (const char* text : texts)
        add("text_" + std::to_string(i++), fuzz::WithSelector(0, fuzz::AsBytes(text)));
    // A run far longer than a recursive regex engine's stack allows.
    add("long_run", fuzz::WithSelector(0, fuzz::AsBytes("[a#" + std::string(200000, 'x'))));
    add("sheet", fuzz::WithSelector(1, fuzz::AsBytes(kEmojiSheet)));
}
RW_FUZZ_SEEDS(Seeds);

// Builds one player and one label on the first call and hands the same label to later inputs, so
// what one text leaves in it is there for the next. The player is constructed before the game
// object is made. The object stays inactive until the sheet and font size are set, so it is
// switched on complete.
EmojiText* Label() {
    static engine::Player player;
    static EmojiText* label = [] {
        engine::GameObject* go = engine::GameObject::Create("Chat");
        go->SetActive(false);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
        rect->SetSizeDelta({120, 60});
        EmojiText* l = go->AddComponent<EmojiText>();
        l->emojiAsset = EmojiAsset::FromJson(kEmojiSheet);
        l->SetFontSize(12);
        go->SetActive(true);
        return l;
    }();
    return label;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::string_view text = fuzz::AsText(rest);
    // Odd selectors read the sheet. Nothing is caught here, so an exception out of FromJson ends
    // the run as a crash.
    if (selector % 2 == 1) {
        (void)EmojiAsset::FromJson(text);
        return 0;
    }
    EmojiText* label = Label();
    label->SetText(text);
    const engine::VertexHelper& mesh = label->Mesh();
    // Counts UTF-16 units, so a character above U+FFFF counts as two.
    const std::size_t units = UnicodeText::Utf16Length(label->OutputText());
    if (mesh.CurrentVertCount() % 4 != 0) fuzz::Fail("a label mesh has a partial quad");
    // Only shown links raise the bound. With 5 units and one shown link of two boxes, up to 4 * (5
    // - 1 + 2) = 24 vertices pass.
    std::size_t underlines = 0;
    for (const EmojiText::HrefInfo& href : label->Hrefs())
        if (href.show) underlines += href.boxes.size();
    if (static_cast<std::size_t>(mesh.CurrentVertCount()) > 4 * (units - 1 + underlines))
        fuzz::Fail("a label mesh has more quads than units and underlines");
    engine::PointerEventData click;
    // The input's size picks the point, x from 0 to 119 and y from 0 down to -59: 130 bytes click
    // at (10, -10).
    click.position = {static_cast<float>(size % 120), -static_cast<float>(size % 60)};
    label->OnPointerClick(click);
    (void)label->PreferredHeight();
    return 0;
}
