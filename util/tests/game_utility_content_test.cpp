// Sounds, asset loads and JSON texts of GameUtility.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "foundation/base/format_exception.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/tests/json_int32_cases.h"
#include "platform/audio/audio.h"
#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/io/player_prefs.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/graphic.h"
#include "util/base64.h"
#include "util/fight_team_data.h"
#include "util/game_utility_content.h"
#include "util/game_utility_content_links.h"
#include "util/game_utility_ui_links.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

// ---- sounds ------------------------------------------------------------------------------------

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { GameUtility::soundGoList.clear(); }
    void TearDown() override { GameUtility::soundGoList.clear(); }

    // One second at 30 frames a second.
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return AudioClip::Create(name, 8000, 1, 8000);
    }
    static AudioSource* SourceOf(const std::string& name) {
        GameObject* go = GameObject::Find(name + "_sound");
        return go ? go->GetComponent<AudioSource>() : nullptr;
    }
    engine::Ref<GameObject> Recorded(const std::string& name) { return GameUtility::soundGoList.at(name); }

    engine::Player player;
};

TEST_F(SoundTest, PlaySoundPlaysOnceIn2DAndGoesWhenTheClipEnds) {
    GameUtility::PlaySound(Clip("click"), 0.4f);
    AudioSource* source = SourceOf("click");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip()->Name(), "click");
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_EQ(source->SpatialBlend(), 0.0f);
    EXPECT_FALSE(source->Loop());
    EXPECT_TRUE(GameUtility::soundGoList.empty());  // only PlaySound1 records

    engine::Ref<GameObject> go = source->GetGameObject();
    player.RunFrames(20);
    EXPECT_TRUE(go);
    player.RunFrames(20);  // past the clip's second
    EXPECT_FALSE(go);
}

TEST_F(SoundTest, NullClipsPlayNothing) {
    GameUtility::PlaySound(nullptr, 1.0f);
    GameUtility::PlaySound1(nullptr, 1.0f);
    EXPECT_TRUE(GameUtility::soundGoList.empty());
    EXPECT_EQ(GameObject::Find("_sound"), nullptr);
}

TEST_F(SoundTest, PlaySound1ReplacesTheRecordedObjectOfTheSameClip) {
    auto clip = Clip("bgm");
    GameUtility::PlaySound1(clip, 1.0f);
    engine::Ref<GameObject> first = Recorded("bgm");
    ASSERT_TRUE(first);
    GameUtility::PlaySound1(clip, 1.0f);
    engine::Ref<GameObject> second = Recorded("bgm");
    player.RunFrame();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);

    GameUtility::StopSound("bgm");
    GameUtility::StopSound("unknown");  // nothing
    player.RunFrame();
    EXPECT_FALSE(second);
    EXPECT_EQ(GameUtility::soundGoList.count("bgm"), 1u);  // entries stay
}

TEST_F(SoundTest, StopSoundWithoutANameStopsEveryRecordedSoundAndKeepsTheEntries) {
    GameUtility::PlaySound1(Clip("a"), 1.0f);
    GameUtility::PlaySound1(Clip("b"), 1.0f);
    GameUtility::PlaySound(Clip("unrecorded"), 1.0f);
    GameUtility::StopSound(std::nullopt);
    player.RunFrame();
    EXPECT_FALSE(Recorded("a"));
    EXPECT_FALSE(Recorded("b"));
    EXPECT_EQ(GameUtility::soundGoList.size(), 2u);
    EXPECT_NE(SourceOf("unrecorded"), nullptr);

    engine::Ref<GameObject> v = GameObject::Create("placeholder");
    EXPECT_FALSE(GameUtility::TryGet(GameUtility::soundGoList, "a", v));  // its object is gone
    EXPECT_FALSE(v);
    EXPECT_FALSE(GameUtility::TryGet(GameUtility::soundGoList, "zzz", v));
    GameUtility::PlaySound1(Clip("a"), 1.0f);
    EXPECT_TRUE(GameUtility::TryGet(GameUtility::soundGoList, "a", v));
    EXPECT_EQ(v, Recorded("a"));
}

// ---- asset loads -------------------------------------------------------------------------------

// Answers every load with the asset it holds, at once, and records what was asked.
class FakeLoader : public IResourceLoader {
public:
    void Load(std::string_view path, std::function<void(engine::Object*)> onLoaded,
              eResCachePolicy policy) override {
        paths.emplace_back(path);
        policies.push_back(policy);
        onLoaded(asset);
    }
    engine::Object* asset = nullptr;
    std::vector<std::string> paths;
    std::vector<eResCachePolicy> policies;
};

class AssetLoadTest : public ::testing::Test {
protected:
    void SetUp() override { GameUtilityUILinks::SetResourceLoader(loader); }
    void TearDown() override { GameUtilityUILinks::SetResourceLoader(nullptr); }
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
};

TEST_F(AssetLoadTest, AudioClipLoadsGiveTheClipOrNull) {
    auto clip = AudioClip::Create("theme", 10, 1, 10);
    engine::Texture2D notAClip(1, 1);
    std::vector<AudioClip*> got;
    auto record = [&](AudioClip* c) { got.push_back(c); };

    loader->asset = clip.get();
    GameUtility::LoadAnysAudioClip("bgm/theme.ogg", record, static_cast<eResCachePolicy>(7));
    loader->asset = &notAClip;
    GameUtility::LoadAnysAudioClip("x", record, eResCachePolicy::NoCache);
    loader->asset = nullptr;  // failed
    GameUtility::LoadAnysAudioClip("y", record, eResCachePolicy::NoCache);

    EXPECT_EQ(got, (std::vector<AudioClip*>{clip.get(), nullptr, nullptr}));
    EXPECT_EQ(loader->paths.front(), "Assets/Art/Music/bgm/theme.ogg");
    EXPECT_EQ(loader->policies.front(), static_cast<eResCachePolicy>(7));  // passed through
}

TEST_F(AssetLoadTest, PngAssetGivesTheBase64OfThePngOfATextureOnly) {
    engine::Texture2D icon(2, 2);
    icon.SetPixel(1, 0, engine::Color32{10, 20, 30, 255});
    std::vector<std::string> got;
    loader->asset = &icon;
    GameUtility::GetPngAsset("hero/icon_1", [&](const std::string& b64) { got.push_back(b64); });
    auto clip = AudioClip::Create("c", 1, 1, 1);
    loader->asset = clip.get();
    GameUtility::GetPngAsset("not_a_texture", [&](const std::string& b64) { got.push_back(b64); });

    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(loader->paths.front(), "Assets/Art/Atlas/hero/icon_1.png");
    EXPECT_EQ(loader->policies.front(), eResCachePolicy::PermanentCache);
    const engine::Texture2D back = engine::Texture2D::DecodePNG(Base64::Decode(got.front()));
    EXPECT_EQ(back.Pixels(), icon.Pixels());
}

TEST_F(AssetLoadTest, ImageAssetSetsTheSpriteOrClearsIt) {
    engine::Player player;
    const auto sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8),
                               engine::Rect{0.0f, 0.0f, 8.0f, 8.0f}, engine::Vector2{0.5f, 0.5f});
    const auto other = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2),
                                              engine::Rect{0.0f, 0.0f, 2.0f, 2.0f}, engine::Vector2{});
    auto* image = GameObject::Create("icon")->AddComponent<engine::Image>();

    loader->asset = sprite.get();
    GameUtility::SetImageAsset("hero/icon_1", image);
    EXPECT_EQ(image->Sprite(), sprite);  // shared with the loader's cache, not copied
    EXPECT_EQ(loader->paths.back(), "Assets/Art/Atlas/hero/icon_1.png");
    EXPECT_EQ(loader->policies.back(), eResCachePolicy::PermanentCache);

    // An asset that is not a sprite, and a failed load, leave no sprite.
    engine::Texture2D notASprite(1, 1);
    for (engine::Object* asset :
         {static_cast<engine::Object*>(&notASprite), static_cast<engine::Object*>(nullptr)}) {
        image->SetSprite(other);
        loader->asset = asset;
        GameUtility::SetImageAsset("x", image);
        EXPECT_FALSE(image->Sprite());
    }
}

// Holds the completions until told to deliver, as a load that is not cached yet does.
class LaterLoader : public IResourceLoader {
public:
    void Load(std::string_view, std::function<void(engine::Object*)> onLoaded, eResCachePolicy) override {
        waiting.push_back(std::move(onLoaded));
    }
    std::vector<std::function<void(engine::Object*)>> waiting;
};

TEST(GameUtilityImageAssetTest, ImageDestroyedBeforeTheLoadEndsIsSkipped) {
    engine::Player player;
    auto loader = std::make_shared<LaterLoader>();
    GameUtilityUILinks::SetResourceLoader(loader);
    const auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1),
                                               engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}, engine::Vector2{});
    auto* image = GameObject::Create("icon")->AddComponent<engine::Image>();
    GameUtility::SetImageAsset("hero/icon_1", image);
    engine::Object::Destroy(image->GetGameObject());
    player.RunFrame();
    ASSERT_EQ(loader->waiting.size(), 1u);
    loader->waiting.front()(sprite.get());  // must not touch the freed image
    EXPECT_EQ(sprite.use_count(), 1);
    GameUtilityUILinks::SetResourceLoader(nullptr);
}

// ---- JSON texts --------------------------------------------------------------------------------

FightTeamSlotData TeamSlot(std::int32_t id) {
    return FightTeamSlotData{id, 2, 1, 1000 + id, 30, 4, 5, 1, 7};
}

constexpr char kSlotJson[] =
    R"({"id":1,"slotType":2,"status":1,"_soldierId":1001,"_soldierLv":30,"_soldierStarLv":4,)"
    R"("_soldierQualityLv":5,"_soldierBreachLv":1,"soldierDegree":7})";

TEST(GameUtilityJsonTest, ListsTravelInTheTargetField) {
    EXPECT_EQ(GameUtility::ListToJson(std::vector<int>{3, -1, 2}), R"({"target":[3,-1,2]})");
    EXPECT_EQ(GameUtility::ListToJson(std::vector<int>{}), R"({"target":[]})");
    // Floats with their own shortest digits, not those of their double.
    EXPECT_EQ(GameUtility::ListToJson(std::vector<float>{0.1f, 1.5f, -2.25f, 3.3f}),
              R"({"target":[0.1,1.5,-2.25,3.3]})");
    EXPECT_EQ(GameUtility::ListToJson(std::vector<std::string>{"英雄", "a\"b"}),
              R"({"target":["英雄","a\"b"]})");
    // Records field by field in declaration order.
    EXPECT_EQ(GameUtility::TeamDataToJson({TeamSlot(1)}), std::string(R"({"target":[)") + kSlotJson + "]}");
}

TEST(GameUtilityJsonTest, ListsReadBack) {
    EXPECT_EQ(GameUtility::ListFromJson<float>(GameUtility::ListToJson(std::vector<float>{0.1f, 3.3f})),
              (std::vector<float>{0.1f, 3.3f}));
    const std::vector<FightTeamSlotData> team{TeamSlot(1), TeamSlot(2)};
    EXPECT_EQ(GameUtility::ListFromJson<FightTeamSlotData>(GameUtility::TeamDataToJson(team)), team);
    EXPECT_EQ(GameUtility::ListFromJson<int>("{}"), std::vector<int>{});  // no field: the empty list
    EXPECT_THROW(GameUtility::ListFromJson<int>("{\"target\":[1,"), Rw::FormatException);
    EXPECT_THROW(GameUtility::ListFromJson<int>(R"({"target":["x"]})"), nlohmann::json::exception);
}

// An int32 field takes only an integer that fits: no truncation, wrap-around or undefined cast.
TEST(GameUtilityJsonTest, IntegerFieldsAreCheckedForKindAndRange) {
    for (const jsontest::Int32Case& c : jsontest::kInt32Cases) {
        const std::string list = std::string(R"({"target":[)") + c.number + "]}";
        const std::string slots = std::string(R"({"target":[{"id":1,"_soldierLv":)") + c.number + "}]}";
        const std::string dic = std::string(R"({"keys":[)") + c.number + R"(],"values":["v"]})";
        if (c.reads) {
            EXPECT_EQ(GameUtility::ListFromJson<int>(list), std::vector<int>{c.value}) << c.number;
            EXPECT_EQ(GameUtility::ListFromJson<FightTeamSlotData>(slots).at(0)._soldierLv, c.value)
                << c.number;
            EXPECT_EQ((GameUtility::DicFromJson<int, std::string>(dic).at(c.value)), "v") << c.number;
        } else {
            EXPECT_THROW(GameUtility::ListFromJson<int>(list), nlohmann::json::exception) << c.number;
            EXPECT_THROW(GameUtility::ListFromJson<FightTeamSlotData>(slots), nlohmann::json::exception)
                << c.number;
            EXPECT_THROW((GameUtility::DicFromJson<int, std::string>(dic)), nlohmann::json::exception)
                << c.number;
        }
    }
}

TEST(GameUtilityJsonTest, DictionariesTravelAsKeysAndValuesInTheirOrder) {
    SerializableDictionary<int, float> dic;
    dic.emplace(30, 0.5f);
    dic.emplace(1, 2.0f);
    dic.emplace(7, 0.1f);
    const std::string text = GameUtility::DicToJson(dic);
    EXPECT_EQ(text, R"({"keys":[30,1,7],"values":[0.5,2.0,0.1]})");
    const auto back = GameUtility::DicFromJson<int, float>(text);
    using Pairs = std::vector<std::pair<int, float>>;
    EXPECT_EQ(Pairs(back.begin(), back.end()), Pairs(dic.begin(), dic.end()));

    // The pairs up to the shorter list.
    const auto cut = GameUtility::DicFromJson<int, std::string>(R"({"keys":[1,2,3],"values":["a","b"]})");
    EXPECT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut.at(2), "b");
    EXPECT_THROW((GameUtility::DicFromJson<int, int>(R"({"keys":[1,1],"values":[1,2]})")),
                 Rw::ArgumentException);
    EXPECT_THROW((GameUtility::DicFromJson<int, int>("not json")), Rw::FormatException);
}

TEST(GameUtilityJsonTest, TheJsonHookSeesTheWrapperTree) {
    auto* slot = Rw::Patch::Registry::Instance().Find("GameUtility", "ListToJson");
    ASSERT_NE(slot, nullptr);
    slot->Set<std::string(GameUtility*, const nlohmann::ordered_json&)>(
        [](GameUtility*, const nlohmann::ordered_json& tree) { return "patched " + tree["target"].dump(); });
    const std::string patched = GameUtility::ListToJson(std::vector<int>{4, 5});
    slot->Clear();
    EXPECT_EQ(patched, "patched [4,5]");
}

TEST(GameUtilityJsonTest, SerializerCloneIsIndependent) {
    auto original = std::make_shared<std::vector<FightTeamSlotData>>(std::vector{TeamSlot(1)});
    auto copy = GameUtility::SerializerClone(original);
    ASSERT_NE(copy, original);
    EXPECT_EQ(*copy, *original);
    (*copy)[0].id = 99;
    EXPECT_EQ((*original)[0].id, 1);
    EXPECT_EQ(GameUtility::SerializerClone(std::shared_ptr<int>()), nullptr);
}

class TeamSource : public IFightTeam {
public:
    std::vector<FightTeamSlotData> TeamData() const override { return team; }
    std::vector<FightTeamSlotData> team;
};

TEST(GameUtilityJsonTest, SaveTeamDataStoresTheTeamUnderTeamDataAndTheUserId) {
    engine::test::ScratchDir dir;
    engine::Application::SetPersistentDataPath(dir.Path().string());
    auto source = std::make_shared<TeamSource>();
    source->team = {TeamSlot(1)};
    GameUtilityContentLinks::SetFightTeam(source);

    GameUtility::SaveTeamData(1001, 1700000000);
    const std::string stored = engine::PlayerPrefs::GetString("teamData1001");
    GameUtilityContentLinks::Reset();
    engine::PlayerPrefs::Close();
    engine::Application::Reset();

    const nlohmann::ordered_json inner =
        nlohmann::ordered_json::parse(std::string(R"({"target":[)") + kSlotJson + "]}");
    EXPECT_EQ(stored,
              R"({"saveTime":1700000000,"teamData":)" + nlohmann::ordered_json(inner.dump()).dump() + "}");
    const auto saved = nlohmann::ordered_json::parse(stored).get<FightTeamSaveData>();
    EXPECT_EQ(GameUtility::ListFromJson<FightTeamSlotData>(saved.teamData), source->team);
}

}  // namespace
