// The UI text hot paths: a 200-message chat parsed and meshed by the chat label against the plain
// text generator on the same characters; 10^5 widget SetSprite calls of a cached path against
// Image::SetSprite; and the sticker lookup of a 7-character text over 2,000 phrases against the
// subsequence tables alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/ui_atlas_mgr.h"
#include "config/data_manager.h"
#include "config/generated/records/chatImgDate.h"
#include "platform/base/utf8.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_generator.h"
#include "ui/controls/text/emoji_asset.h"
#include "ui/controls/text/emoji_text.h"
#include "ui/framework/views/image_matching.h"
#include "util/ui_widget.h"

namespace {

// Times three text and sprite paths, each beside a bare version of its core work. Fixtures are
// static and built on first use, outside the timed loops; the label and the sprite fixture first
// ask for the one shared player, so it exists before their objects. Chat messages feed both the
// label and the plain generator, and the phrase list feeds both the sticker lookup and the table
// loop. Each pair reports the same item count per iteration, so their rates can be compared
// directly.
engine::Player& BenchPlayer() {
    // Statics are destroyed in reverse order of construction, so this player outlives the sprite
    // fixture that is built after it.
    static engine::Player player;
    return player;
}

std::vector<std::string> Chat() {
    std::vector<std::string> chat;
    // Message 7 reads "player 7: see [smile] at [0x01#room7=the gate] tonight [cry|40|60]". The
    // number makes each message different, so the label never receives the text it already holds,
    // not even when a new pass begins.
    for (int i = 0; i < 200; ++i)
        chat.push_back("player " + std::to_string(i) + ": see [smile] at [0x01#room" + std::to_string(i) +
                       "=the gate] tonight [cry|40|60]");
    return chat;
}

EmojiText* Label() {
    BenchPlayer();
    static EmojiText* label = [] {
        engine::GameObject* go = engine::GameObject::Create("Chat");
        // Kept inactive until the size, the emoji asset and the font size are set, so the label
        // does not start without them.
        go->SetActive(false);
        engine::RectTransform::GetOrAdd(go)->SetSizeDelta({600, 80});
        EmojiText* l = go->AddComponent<EmojiText>();
        // The names must match the tags written in Chat, or the benchmark would no longer exercise
        // emoji.
        l->emojiAsset = EmojiAsset::FromJson(
            R"({"spriteInfoList": [{"name": "smile", "index": 1, "frameCount": 1},
                                   {"name": "cry", "index": 2, "frameCount": 1}]})");
        l->SetFontSize(24);
        go->SetActive(true);
        return l;
    }();
    return label;
}

void BM_EmojiTextChat(benchmark::State& state) {
    const std::vector<std::string> chat = Chat();
    EmojiText* label = Label();
    for (auto _ : state) {
        for (const std::string& message : chat) {
            label->SetText(message);
            // Reading the vertex count after each SetText makes the mesh part of the measured
            // work.
            benchmark::DoNotOptimize(label->Mesh().CurrentVertCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_EmojiTextChat);

void BM_PlainGeneratorChat(benchmark::State& state) {
    const std::vector<std::string> chat = Chat();
    engine::TextGenerationSettings settings;
    settings.font = engine::Font::BuiltIn();
    // Font size and extents repeat the label's 24 and 600 x 80; change them together or the two
    // results stop being comparable.
    settings.fontSize = 24;
    settings.generationExtents = {600, 80};
    engine::TextGenerator generator;
    for (auto _ : state) {
        for (const std::string& message : chat) {
            // Tags go in as ordinary characters here. Joining the newline builds a temporary
            // string, which is timed too.
            generator.Populate(message + "\n", settings);
            benchmark::DoNotOptimize(generator.VertexCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PlainGeneratorChat);

struct SpriteBench {
    UIWidget* widget = nullptr;
    engine::Image* image = nullptr;
    std::shared_ptr<engine::Sprite> sprite;
};

SpriteBench& Sprites() {
    BenchPlayer();
    static SpriteBench bench = [] {
        SpriteBench b;
        engine::GameObject* go = engine::GameObject::Create("Cell");
        b.widget = go->AddComponent<UIWidget>();
        b.image = go->AddComponent<engine::Image>();
        // The image is the one component bound to the widget, and the timed calls address it with
        // index 0.
        b.widget->Bind(b.image);
        b.sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), engine::Rect{0, 0, 8, 8},
                                          {0.5f, 0.5f});
        auto entry = std::make_shared<SpriteLoader>();
        entry->sprite = b.sprite;  // a path already loaded
        // Placed in the shared table under the very path the timed loop passes; with a different
        // key the loop would no longer meet a loaded sprite.
        UIWidget::SpriteComs()["Icon/bench"] = entry;
        return b;
    }();
    return bench;
}

void BM_WidgetSetSpriteCached(benchmark::State& state) {
    SpriteBench& b = Sprites();
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i)
            b.widget->SetSprite(0, "Icon/bench", nullptr, false, ImageFormatType::png);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_WidgetSetSpriteCached);

void BM_ImageSetSprite(benchmark::State& state) {
    SpriteBench& b = Sprites();
    for (auto _ : state) {
        // The same sprite is set each time, so after the first call the image already holds it,
        // just as in the widget loop.
        for (int i = 0; i < 100000; ++i)
            b.image->SetSprite(b.sprite);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ImageSetSprite);

// 2,000 phrases of 2 to 7 characters (Chinese and Latin), none equal to the typed text.
const std::vector<std::string>& StickerPhrases() {
    static const std::vector<std::string> phrases = [] {
        const char* parts[] = {"你", "好", "哈", "早", "安", "a", "b", "c", "d", "e", "谢", "啊"};
        std::vector<std::string> out;
        unsigned seed = 12345;
        for (int i = 0; i < 2000; ++i) {
            std::string phrase;
            // Lengths cycle from 2 to 7 parts: i = 0 gives 2, i = 5 gives 7, i = 6 gives 2 again.
            const int length = 2 + i % 6;
            for (int k = 0; k < length; ++k) {
                // A linear congruential step with a fixed seed, so the phrases are the same on
                // each run. Unsigned overflow wraps by definition, and the upper bits are used
                // because the low bits of such a generator repeat quickly.
                seed = seed * 1103515245u + 12345u;
                phrase += parts[(seed >> 16) % 12];
            }
            // The index makes each phrase unique and, as the typed text has no digits, different
            // from it. It also adds length: phrase 1001 has 7 parts and 4 digits.
            out.push_back(phrase + std::to_string(i));
        }
        return out;
    }();
    return phrases;
}

constexpr const char* kStickerText = "你好哈早安ab";

void BM_StickerGetImgIds(benchmark::State& state) {
    auto rows = std::make_shared<DataIndex::RowList<::chatImgDate>>();
    int id = 1;
    for (const std::string& phrase : StickerPhrases()) {
        auto row = std::make_unique<::chatImgDate>();
        row->Id = id++;
        row->Key = phrase;
        row->Des = {"s1", "s2", "s3", "s4"};
        rows->push_back(std::move(row));
    }
    // The rows go into the data manager before ResetConf, so that the matching starts afresh with
    // them.
    DataManager::Instance().chatImgs = rows;
    ImageMatching::ResetConf();
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageMatching::GetImgIds(kStickerText, 3));
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_StickerGetImgIds);

void BM_StickerLcsTablesAlone(benchmark::State& state) {
    std::vector<std::u16string> phrases;
    for (const std::string& phrase : StickerPhrases()) {
        std::u16string u;
        for (const char32_t c : engine::DecodeUtf8(phrase))
            u.push_back(static_cast<char16_t>(c));
        phrases.push_back(u);
    }
    std::u16string typed;
    for (const char32_t c : engine::DecodeUtf8(kStickerText))
        typed.push_back(static_cast<char16_t>(c));
    const LongestCommonSubsequence lcs;
    for (auto _ : state) {
        // Keeping the largest length gives the loop a result to hand over, so the calls cannot be
        // optimized away.
        int best = 0;
        for (const std::u16string& phrase : phrases)
            best = std::max(best, lcs.length(typed, phrase));
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_StickerLcsTablesAlone);

}  // namespace

BENCHMARK_MAIN();
