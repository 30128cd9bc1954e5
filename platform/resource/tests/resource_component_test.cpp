/*
 * Drives asset loading through ResourceComponent from request to callback: files are written to a
 * scratch content folder, asked for by name and answered while a Player steps frames. Load ties a
 * request to an Answer through Into and runs frames until it is filled; the tests then look at the
 * object or at the status and message. The component is built on first use and keeps its cache and
 * counters for the rest of the test, so a ResourceList.json has to be written before the first
 * request. Sounds, JPEGs and packs are made on the spot by command line tools, which must be
 * installed.
 */
#include "platform/resource/resource_component.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "platform/ui/graphic.h"

namespace engine {
namespace {

// Makes each pixel tell its position: (3, 1) becomes {120, 40, 7, 255}. A coordinate above 6 would
// wrap in its 8 bits (7 * 40 = 280 is stored as 24); the pictures here are at most 4 by 2.
std::string PngBytes(int width, int height) {
    Texture2D t(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t.SetPixel(x, y, {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 40), 7, 255});
    const auto bytes = t.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

// Opened as binary so that picture and sound bytes come through unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An ASSERT may stand only in a function returning void, and it leaves just this function: after a
// failed command the test is marked failed but its body runs on. A tool that is not installed also
// ends here, as the shell then returns a nonzero status.
void Shell(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The two rects split the 4 by 2 picture the fixture writes into halves. Only "b" gives a pivot,
// so reading 0 back from it shows that the pivot was taken from the file.
constexpr const char* kAtlas =
    R"({"texture": "Assets/Art/Atlas/Hero/icons.png",
        "sprites": [{"name": "a", "rect": [0, 0, 2, 2]}, {"name": "b", "rect": [2, 0, 2, 2], "pivot": [0, 0]}]})";
// Loading this pulls in a chain: the template names the atlas, and the atlas names its picture.
// The two component entries also cover both spellings, an object with a "type" and a bare class
// name.
constexpr const char* kTemplate =
    R"({"name": "Badge", "components": [{"type": "Image", "atlas": "Assets/Art/SpriteAtlas/Hero.spriteatlas", "sprite": "b"}],
        "children": [{"name": "Label", "position": [1, 2, 3], "components": ["Button"]}]})";

// What one load answered.
struct Answer {
    // Set by both callbacks, so false means that no answer has come yet; a failed load is done
    // with a null asset.
    bool done = false;
    // Does not keep the asset alive. Tests that unload it watch it through a Ref, which turns null
    // when the object dies.
    Object* asset = nullptr;
    // Empty on success, so a load that wrongly succeeds cannot pass for any status a test expects.
    std::optional<LoadResourceStatus> status;
    std::string message;
    // The frame in which the callback ran; -1 until then.
    int frame = -1;
};

// Gives each test a small content folder with a text, a picture, an atlas over that picture, a
// template using the atlas and a material. The component is not made here, so a test can still add
// files and a resource list first.
class ResourceComponentTest : public ::testing::Test {
protected:
    ResourceComponentTest() {
        dir.Write("Assets/Text/a.txt", "hello");
        dir.Write("Assets/Art/Atlas/Hero/icons.png", PngBytes(4, 2));
        dir.Write("Assets/Art/SpriteAtlas/Hero.spriteatlas", kAtlas);
        dir.Write("Assets/Art/Prefab/UI/Badge.prefab", kTemplate);
        dir.Write("Assets/Art/Effect/Materials/gold.mat",
                  R"({"shader": "Demo/Gold", "renderQueue": 3000, "colors": {"_Color": [1, 0.5, 0, 1]},
                      "floats": {"_Glow": 2}})");
    }

    ResourceComponent& Component() {
        // Built once; later calls return the same one, which lets a test compare objects and
        // counters across several loads.
        if (!component) component.emplace(dir.Path(), AssetFolder::ReadOn::Caller);
        return *component;
    }

    // The callbacks hold a reference to answer, so it must live until the load has been answered.
    // Each callback replaces the whole record, leaving nothing over from an earlier load.
    LoadAssetCallbacks Into(Answer& answer) {
        LoadAssetCallbacks callbacks;
        callbacks.success = [&answer](const std::string&, Object* asset, float, const std::any&) {
            // The values go by position in the order of Answer's fields, so a field added or moved
            // there has to be followed here and in the failure callback.
            answer = {true, asset, std::nullopt, {}, Time::FrameCount()};
        };
        callbacks.failure = [&answer](const std::string&, LoadResourceStatus status,
                                      const std::string& message, const std::any&) {
            answer = {true, nullptr, status, message, Time::FrameCount()};
        };
        return callbacks;
    }

    // Without a kind, the request leaves it to the component to choose one from the name; with a
    // kind, the asset must be usable as that kind.
    Answer Load(const std::string& name, std::optional<AssetKind> kind = std::nullopt) {
        Answer answer;
        if (kind)
            Component().LoadAsset(name, *kind, Into(answer));
        else
            Component().LoadAsset(name, Into(answer));
        // Stops at the first frame that brings the answer. The limit of three keeps a load that is
        // never answered from hanging the test: it returns with done still false.
        for (int i = 0; i < 3 && !answer.done; ++i)
            player.RunFrame();
        return answer;
    }

    test::ScratchDir dir;
    Player player;
    // Declared last and so destroyed first, while the player and the folder it works with still
    // exist.
    std::optional<ResourceComponent> component;
};

TEST_F(ResourceComponentTest, JpegPicturesLoadAsTexturesAndSpritesAndABrokenOneFails) {
    test::ScratchDir work;
    {
        // The inner block closes the stream, so the whole picture is on disk before cjpeg opens
        // it.
        std::ofstream ppm(work / "pic.ppm", std::ios::binary);
        // Header of a binary PPM: 12 by 8 pixels with a maximum of 255, followed by three bytes a
        // pixel. The largest varying byte is 95 * 2 = 190, so none wraps.
        ppm << "P6\n12 8\n255\n";
        for (int i = 0; i < 12 * 8; ++i)
            ppm.put(static_cast<char>(i * 2)).put('\x40').put('\x80');
    }
    Shell("cjpeg -quality 90 -outfile '" + (work / "pic.jpg").string() + "' '" + (work / "pic.ppm").string() +
          "'");
    const std::string jpg = ReadAll(work / "pic.jpg");
    dir.Write("Assets/Art/Texture/loading_1.jpg", jpg);
    // The first 60 bytes still open like a JPEG but end before the picture data, so the failure
    // has to come from decoding.
    dir.Write("Assets/Art/Texture/broken.jpg", jpg.substr(0, 60));
    const Answer texture = Load("Assets/Art/Texture/loading_1.jpg");
    ASSERT_NE(texture.asset, nullptr) << texture.message;
    EXPECT_EQ(dynamic_cast<Texture2D*>(texture.asset)->Width(), 12);
    // The same file serves two kinds: by name alone it is a texture, and asked for as a Sprite it
    // becomes one covering the whole picture, hence the height of 8.
    const Answer sprite = Load("Assets/Art/Texture/loading_1.jpg", AssetKind::Sprite);
    ASSERT_NE(sprite.asset, nullptr) << sprite.message;
    EXPECT_EQ(dynamic_cast<Sprite*>(sprite.asset)->GetRect().height, 8.0f);
    const Answer broken = Load("Assets/Art/Texture/broken.jpg", AssetKind::Sprite);
    EXPECT_EQ(broken.asset, nullptr);
    EXPECT_EQ(broken.status, LoadResourceStatus::AssetError);
    EXPECT_NE(broken.message.find("JPEG decode failed"), std::string::npos) << broken.message;
}

TEST_F(ResourceComponentTest, EachKindArrivesInALaterFrame) {
    struct Case {
        const char* name;
        std::optional<AssetKind> kind;
        AssetKind expected;
    };
    const Case cases[] = {
        {"Assets/Text/a.txt", std::nullopt, AssetKind::TextAsset},
        {"Assets/Art/Atlas/Hero/icons.png", std::nullopt, AssetKind::Texture2D},
        {"Assets/Art/Atlas/Hero/icons.png", AssetKind::Sprite, AssetKind::Sprite},
        {"Assets/Art/SpriteAtlas/Hero.spriteatlas", AssetKind::SpriteAtlas, AssetKind::SpriteAtlas},
        {"Assets/Art/Prefab/UI/Badge.prefab", std::nullopt, AssetKind::GameObject},
        {"Assets/Art/Effect/Materials/gold.mat", std::nullopt, AssetKind::Material},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer answer;
        // Taken before the request, to show below that the answer came in a later frame.
        const int before = Time::FrameCount();
        if (c.kind)
            Component().LoadAsset(c.name, *c.kind, Into(answer));
        else
            Component().LoadAsset(c.name, Into(answer));
        // No callback may run inside LoadAsset, even for a small local file: callers can rely on
        // finishing their own set-up after the call. One frame must then be enough to bring the
        // answer, dependencies included.
        EXPECT_FALSE(answer.done) << "answered inside the request";
        player.RunFrame();
        ASSERT_TRUE(answer.done);
        EXPECT_GT(answer.frame, before);
        ASSERT_NE(answer.asset, nullptr) << answer.message;
        switch (c.expected) {
            case AssetKind::TextAsset:
                EXPECT_EQ(dynamic_cast<TextAsset*>(answer.asset)->Text(), "hello");
                EXPECT_EQ(answer.asset->Name(), "a");
                break;
            case AssetKind::Texture2D:
                EXPECT_EQ(dynamic_cast<Texture2D*>(answer.asset)->Width(), 4);
                break;
            case AssetKind::Sprite:
                EXPECT_EQ(dynamic_cast<Sprite*>(answer.asset)->GetRect().width, 4.0f);
                break;
            case AssetKind::SpriteAtlas: {
                auto* atlas = dynamic_cast<SpriteAtlas*>(answer.asset);
                ASSERT_NE(atlas, nullptr);
                EXPECT_EQ(atlas->SpriteCount(), 2);
                ASSERT_NE(atlas->GetSprite("b"), nullptr);
                // "b" is the right half of the picture, so its rect starts at x = 2.
                EXPECT_EQ(atlas->GetSprite("b")->GetRect().x, 2.0f);
                EXPECT_EQ(atlas->GetSprite("b")->Pivot().y, 0.0f);
                break;
            }
            case AssetKind::GameObject: {
                auto* tmpl = dynamic_cast<GameObject*>(answer.asset);
                ASSERT_NE(tmpl, nullptr);
                EXPECT_FALSE(tmpl->ActiveInHierarchy()) << "a template does not wake";
                // The loaded object is only a pattern and stays asleep; what is checked from here
                // on is a copy, which must carry over the components, the sprite and the child.
                GameObject* copy = Instantiate(tmpl);
                EXPECT_TRUE(copy->ActiveInHierarchy());
                auto* image = copy->GetComponent<Image>();
                ASSERT_NE(image, nullptr);
                ASSERT_NE(image->Sprite(), nullptr);
                // The name shows that the sprite was picked out of the atlas, which nobody but the
                // template asked for.
                EXPECT_EQ(image->Sprite()->Name(), "b");
                ASSERT_EQ(copy->GetTransform()->ChildCount(), 1);
                GameObject* label = copy->GetTransform()->GetChild(0)->GetGameObject();
                EXPECT_EQ(label->Name(), "Label");
                EXPECT_EQ(label->GetTransform()->LocalPosition().z, 3.0f);
                break;
            }
            case AssetKind::Material: {
                auto* material = dynamic_cast<Material*>(answer.asset);
                ASSERT_NE(material, nullptr);
                EXPECT_EQ(material->Name(), "gold");
                EXPECT_EQ(material->GetShader(), Shader::Find("Demo/Gold"));
                EXPECT_EQ(material->RenderQueue(), 3000);
                // Green of "_Color" [1, 0.5, 0, 1], the only colour in the file. 0.5 has an exact
                // float value, so plain equality will do.
                EXPECT_EQ(material->GetColor().g, 0.5f);
                EXPECT_EQ(material->GetFloat("_Glow"), 2.0f);
                break;
            }
            // No case above expects a clip; the label is here so that the switch names the kind.
            case AssetKind::AudioClip:
                ADD_FAILURE() << "sound assets have their own test";
                break;
        }
    }
}

TEST_F(ResourceComponentTest, SoundFilesLoadAsClips) {
    test::ScratchDir made;
    const std::string wav = (made / "tone.wav").string();
    Shell("sox -q -n -r 22050 -c 2 -b 16 '" + wav + "' synth 0.25 sine 440");
    // The MP3 is made from the WAV, so both files can be held to the same channels and frequency.
    Shell("lame --quiet -b 128 '" + wav + "' '" + (made / "tone.mp3").string() + "'");
    dir.Write("Assets/Art/Music/tone.mp3", ReadAll(made / "tone.mp3"));
    dir.Write("Assets/Art/Music/tone.wav", ReadAll(made / "tone.wav"));
    // The extension alone makes this a sound request; the contents then fail to decode, which is
    // an AssetError and not a missing file.
    dir.Write("Assets/Art/Music/bad.mp3", "not a sound");
    for (const char* name : {"Assets/Art/Music/tone.mp3", "Assets/Art/Music/tone.wav"}) {
        SCOPED_TRACE(name);
        const Answer answer = Load(name);
        auto* clip = dynamic_cast<AudioClip*>(answer.asset);
        ASSERT_NE(clip, nullptr) << answer.message;
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Frequency(), 22050);
        // A quarter of a second at 22050 Hz is about 5512 samples a channel. MP3 coding works in
        // whole blocks and may change the length a little, so only a lower bound is checked.
        EXPECT_GT(clip->Samples(), 5000);
    }
    const Answer bad = Load("Assets/Art/Music/bad.mp3");
    EXPECT_EQ(bad.status, LoadResourceStatus::AssetError);
}

// Tells apart the ways a load can fail: the asset is not there, its pack is not there yet, it is
// of another kind, it is broken itself, or something it needs is broken or absent.
TEST_F(ResourceComponentTest, FailuresGiveTheirStatus) {
    test::ScratchDir pngs;
    Shell("python3 '" + std::string(engine::test::SourceDir()) +
          "/platform/render/tests/data/make_test_pngs.py' '" + pngs.Path().string() + "'");
    const std::string good = ReadAll(pngs / "rgb8.png");
    // Half of a valid file keeps the PNG signature, so it is taken for a picture and fails only
    // while being decoded.
    dir.Write("Assets/Bad/corrupt.png", good.substr(0, good.size() / 2));
    // This atlas and the next are well formed themselves; the fault lies in the picture they name,
    // so both give DependencyError whether that picture is corrupt or absent.
    dir.Write("Assets/Bad/BadTexture.spriteatlas", R"({"texture": "Assets/Bad/corrupt.png", "sprites": []})");
    dir.Write("Assets/Bad/NoTexture.spriteatlas", R"({"texture": "Assets/Bad/none.png", "sprites": []})");
    dir.Write("Assets/Bad/Unknown.prefab", R"({"name": "X", "components": ["NoSuchComponent"]})");
    // The atlas loads, but it has no sprite "zz". That still counts against the dependency,
    // whereas an unknown component class is the template's own AssetError.
    dir.Write(
        "Assets/Bad/NoSprite.prefab",
        R"({"name": "X", "components": [{"type": "Image", "atlas": "Assets/Art/SpriteAtlas/Hero.spriteatlas", "sprite": "zz"}]})");
    dir.Write("Assets/Bad/notjson.prefab", "{");
    dir.Write("Assets/Bad/list.mat", "[]");
    dir.Write("Assets/Bad/shortcolor.mat", R"({"colors": {"_Color": [1, 0, 0]}})");
    dir.Write("Assets/Bad/textfloat.mat", R"({"floats": {"_Glow": "2"}})");
    dir.Write("Assets/Bad/floatlist.mat", R"({"floats": [2]})");
    // Lists a pack that is never written, so its asset is known but cannot be read: NotReady
    // instead of NotExist.
    dir.Write(
        "ResourceList.json",
        R"({"resources": [{"name": "Packs/late.zip", "length": 99, "assets": ["Assets/Late/a.txt"]}]})");
    struct Case {
        const char* name;
        std::optional<AssetKind> kind;
        LoadResourceStatus status;
    };
    // Paths leaving the folder, by ".." or by being absolute, are answered like a missing file,
    // even where the file exists on the machine. A wrong kind is a TypeError although the file
    // itself is good.
    const Case cases[] = {
        {"Assets/Text/missing.txt", std::nullopt, LoadResourceStatus::NotExist},
        {"../outside.txt", std::nullopt, LoadResourceStatus::NotExist},
        {"/etc/hostname", std::nullopt, LoadResourceStatus::NotExist},
        {"Assets/Text/a.txt", AssetKind::Texture2D, LoadResourceStatus::TypeError},
        {"Assets/Art/Atlas/Hero/icons.png", AssetKind::SpriteAtlas, LoadResourceStatus::TypeError},
        {"Assets/Bad/corrupt.png", std::nullopt, LoadResourceStatus::AssetError},
        {"Assets/Late/a.txt", std::nullopt, LoadResourceStatus::NotReady},
        {"Assets/Bad/BadTexture.spriteatlas", std::nullopt, LoadResourceStatus::DependencyError},
        {"Assets/Bad/NoTexture.spriteatlas", std::nullopt, LoadResourceStatus::DependencyError},
        {"Assets/Bad/NoSprite.prefab", std::nullopt, LoadResourceStatus::DependencyError},
        {"Assets/Bad/Unknown.prefab", std::nullopt, LoadResourceStatus::AssetError},
        {"Assets/Bad/notjson.prefab", std::nullopt, LoadResourceStatus::AssetError},
        {"Assets/Bad/list.mat", std::nullopt, LoadResourceStatus::AssetError},
        {"Assets/Bad/shortcolor.mat", std::nullopt, LoadResourceStatus::AssetError},
        {"Assets/Bad/textfloat.mat", std::nullopt, LoadResourceStatus::AssetError},
        {"Assets/Bad/floatlist.mat", std::nullopt, LoadResourceStatus::AssetError},
        {"Assets/Art/Effect/Materials/gold.mat", AssetKind::Texture2D, LoadResourceStatus::TypeError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = Load(c.name, c.kind);
        ASSERT_TRUE(answer.done);
        EXPECT_EQ(answer.asset, nullptr);
        ASSERT_TRUE(answer.status.has_value());
        // Compared by name so that a mismatch prints readable words instead of enum numbers.
        EXPECT_EQ(LoadResourceStatusName(*answer.status), LoadResourceStatusName(c.status)) << answer.message;
        EXPECT_FALSE(answer.message.empty());
    }
    // One failure for each request: a broken dependency is not counted again beside the asset that
    // needed it.
    EXPECT_EQ(Component().GetCounts().failures, static_cast<int>(std::size(cases)));
    // A template that failed halfway leaves nothing behind.
    EXPECT_EQ(GameObject::Find("X"), nullptr);
}

TEST(ResourceComponentStatus, NamesAndFolderReasons) {
    EXPECT_EQ(LoadResourceStatusName(LoadResourceStatus::DependencyError), "DependencyError");
    // A path outside the root is reported as not existing, which matches the "../outside.txt" case
    // above.
    EXPECT_EQ(ToLoadResourceStatus(AssetLoadStatus::OutsideRoot), LoadResourceStatus::NotExist);
    EXPECT_EQ(ToLoadResourceStatus(AssetLoadStatus::ReadError), LoadResourceStatus::AssetError);
    EXPECT_EQ(ToLoadResourceStatus(AssetLoadStatus::NotExist), LoadResourceStatus::NotExist);
}

TEST_F(ResourceComponentTest, ReadsFromPacksMadeByZip) {
    test::ScratchDir src;
    src.Write("Assets/Packed/p.txt", "packed bytes");
    src.Write("Assets/Packed/icons.png", PngBytes(2, 2));
    // zip does not create the folder of its archive, so the folder has to be there first.
    std::filesystem::create_directories(dir / "Packs");
    // Run from inside the source folder, so that entry names start with "Assets/" and match the
    // asset names in the list.
    Shell("cd '" + src.Path().string() + "' && zip -q -r '" + (dir / "Packs/ui.zip").string() + "' Assets");
    // Taken after zip has finished, so the list states the archive's real length.
    const auto length = std::filesystem::file_size(dir / "Packs/ui.zip");
    // Only ui.zip exists. late.zip and later.zip are listed but absent, and they depend on each
    // other, so collecting what an asset needs has to cope with a circle.
    dir.Write("ResourceList.json", R"({"resources": [
        {"name": "Packs/ui.zip", "length": )" +
                                       std::to_string(length) +
                                       R"(, "assets": ["Assets/Packed/p.txt", "Assets/Packed/icons.png"]},
        {"name": "Packs/late.zip", "length": 4000, "assets": ["Assets/Late/x.txt"], "dependencies": ["Packs/later.zip", "Packs/ui.zip"]},
        {"name": "Packs/later.zip", "length": 321, "assets": [], "dependencies": ["Packs/late.zip"]}]})");

    const Answer text = Load("Assets/Packed/p.txt");
    ASSERT_NE(text.asset, nullptr) << text.message;
    EXPECT_EQ(dynamic_cast<TextAsset*>(text.asset)->Text(), "packed bytes");
    const Answer png = Load("Assets/Packed/icons.png", AssetKind::Sprite);
    ASSERT_NE(png.asset, nullptr) << png.message;

    auto& c = Component();
    EXPECT_EQ(c.HasAsset("Assets/Packed/p.txt"), HasAssetResult::AssetInPack);
    EXPECT_EQ(c.HasAsset("Assets/Late/x.txt"), HasAssetResult::NotReady);
    EXPECT_EQ(c.HasAsset("Assets/Text/a.txt"), HasAssetResult::AssetOnDisk);
    // The result for an unknown asset has the value 0, so a caller can test it like a flag.
    EXPECT_EQ(static_cast<int>(c.HasAsset("Assets/none.txt")), 0);
    EXPECT_TRUE(c.CheckAssetReady("Assets/Packed/p.txt"));
    EXPECT_FALSE(c.CheckAssetReady("Assets/Late/x.txt"));
    EXPECT_FALSE(c.CheckAssetReady("Assets/none.txt"));

    // The walk starts at late.zip, adds later.zip and ui.zip in the order of its dependencies, and
    // passes over late.zip when later.zip names it again.
    const auto infos = c.GetResourceInfos("Assets/Late/x.txt");
    ASSERT_TRUE(infos.has_value());
    ASSERT_EQ(infos->size(), 3u);  // its pack, then the packs it needs, each once
    EXPECT_EQ((*infos)[0].fullName, "Packs/late.zip");
    EXPECT_EQ((*infos)[0].length, 4000);
    EXPECT_FALSE((*infos)[0].ready);
    EXPECT_EQ((*infos)[1].fullName, "Packs/later.zip");
    EXPECT_EQ((*infos)[2].fullName, "Packs/ui.zip");
    EXPECT_TRUE((*infos)[2].ready);
    // An empty list and no list mean different things: a loose file exists and needs no pack,
    // while an unknown asset has no answer at all.
    EXPECT_TRUE(c.GetResourceInfos("Assets/Text/a.txt")->empty());
    EXPECT_FALSE(c.GetResourceInfos("Assets/none.txt").has_value());

    // Unloading the pack frees what was read from it.
    Ref<Object> held = text.asset;
    // The text and the sprite were not unloaded before this: the pack takes its assets with it
    // even while they are held, so text.asset must not be used afterwards.
    c.UnloadResource("Packs/ui.zip");
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_EQ(c.LoadedAssetCount(), 0);
}

TEST_F(ResourceComponentTest, RefusesAPackWithAnEntryLeavingItsFolder) {
    test::ScratchDir src;
    src.Write("x", "escape");
    src.Write("sub/Assets/ok.txt", "fine");
    std::filesystem::create_directories(dir / "Packs");
    // Run inside "sub" and given "../x", zip stores an entry under that very name, one that would
    // land outside the folder if it were unpacked.
    Shell("cd '" + (src / "sub").string() + "' && zip -q '" + (dir / "Packs/evil.zip").string() +
          "' Assets/ok.txt ../x");
    const auto length = std::filesystem::file_size(dir / "Packs/evil.zip");
    dir.Write("ResourceList.json", R"({"resources": [{"name": "Packs/evil.zip", "length": )" +
                                       std::to_string(length) + R"(, "assets": ["Assets/ok.txt"]}]})");
    // The asset asked for is a harmless entry of the pack, and the list does not mention "../x".
    // One bad entry is enough to refuse the whole pack, and the message quotes its name.
    const Answer answer = Load("Assets/ok.txt");
    ASSERT_TRUE(answer.status.has_value());
    EXPECT_EQ(*answer.status, LoadResourceStatus::AssetError);
    EXPECT_NE(answer.message.find("'../x'"), std::string::npos) << answer.message;
}

TEST(ResourceListTest, MalformedListsNameTheirFault) {
    // Each list is paired with a piece of the message it must cause, and carries one fault. In the
    // last case, for example, the digest has its 64 digits, so only the path can be refused.
    const std::pair<std::string, const char*> cases[] = {
        {"[]", "expected"},
        {R"({"resources": [{"name": "../p.zip", "length": 1, "assets": []}]})", "outside the root"},
        {R"({"resources": [{"name": "p.zip", "length": -1, "assets": []}]})", "length"},
        {R"({"resources": [{"name": "p.zip", "length": 1, "assets": ["a", "a"]}]})", "listed twice"},
        {R"({"resources": [{"name": "p.zip", "length": 1, "assets": [], "dependencies": ["q.zip"]}]})",
         "not listed"},
        {"{", "not JSON"},
        {R"({"resources": [], "sha256": []})", "not an object"},
        {R"({"resources": [], "sha256": {"a.txt": 5}})", "not text"},
        {R"({"resources": [], "sha256": {"a.txt": "abc"}})", "64 hexadecimal"},
        {R"({"resources": [], "sha256": {"../a.txt": "')" + std::string(64, '0') + R"("}})",
         "outside the root"},
    };
    for (const auto& [json, fault] : cases) {
        SCOPED_TRACE(json);
        try {
            // Parse must throw; returning at all is the failure. An exception of another type is
            // not caught here and fails the test as well.
            ResourceList::Parse(json, "list");
            ADD_FAILURE() << "accepted";
        } catch (const ResourceListError& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

// The digests the build writes for scripts: read back (any case, kept lower), written as the file's
// JSON with the packs unchanged, and each asset read from its pack or as a loose file.
TEST_F(ResourceComponentTest, ScriptDigestsInTheList) {
    const std::string upper(64, 'A');
    const std::string lower(64, 'a');
    dir.Write("ResourceList.json",
              R"({"resources": [{"name": "Packs/lua.zip", "length": 7, "assets": ["Assets/Lua/p.lua.txt"]}],
        "sha256": {"Assets/Text/a.txt": ")" +
                  upper + R"("}})");
    auto& c = Component();
    EXPECT_EQ(c.AssetSha256("Assets/Text/a.txt"), lower);
    // Listed in a pack but without a digest: that is no error, just no value.
    EXPECT_EQ(c.AssetSha256("Assets/Lua/p.lua.txt"), std::nullopt);

    // A second list read from the same file, so setting a digest on it does not touch the one the
    // component uses.
    ResourceList list = ResourceList::Read(dir.Path());
    list.SetSha256("Assets/Lua/p.lua.txt", std::string(64, '1'));
    const ResourceList again = ResourceList::Parse(list.ToJson(), "again");
    ASSERT_EQ(again.Packs().size(), 1u);
    EXPECT_EQ(again.Packs()[0].name, "Packs/lua.zip");
    EXPECT_EQ(again.Packs()[0].assets, std::vector<std::string>{"Assets/Lua/p.lua.txt"});
    ASSERT_NE(again.Sha256Of("Assets/Lua/p.lua.txt"), nullptr);
    EXPECT_EQ(*again.Sha256Of("Assets/Lua/p.lua.txt"), std::string(64, '1'));
    EXPECT_EQ(*again.Sha256Of("Assets/Text/a.txt"), lower);
    // Setting a digest checks the path as parsing does: an absolute one is refused although the
    // digest itself is valid.
    EXPECT_THROW(list.SetSha256("/abs.txt", lower), ResourceListError);

    const auto bytes = list.ReadAsset(dir.Path(), "Assets/Text/a.txt");
    // The digest listed for this file is not that of "hello", yet its bytes are returned:
    // ReadAsset does not compare the two.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), ReadAll(dir / "Assets/Text/a.txt"));
    EXPECT_THROW(list.ReadAsset(dir.Path(), "Assets/Lua/p.lua.txt"), PackError);  // its pack is absent
    EXPECT_THROW(list.ReadAsset(dir.Path(), "../escape.txt"), PackError);
}

TEST_F(ResourceComponentTest, OneObjectPerAssetFreedByItsLastHolder) {
    const Answer first = Load("Assets/Text/a.txt");
    const Answer second = Load("Assets/Text/a.txt");
    ASSERT_NE(first.asset, nullptr);
    EXPECT_EQ(first.asset, second.asset);
    // Two loads, one read: the second was answered with the object already held and added a
    // holder.
    EXPECT_EQ(Component().GetCounts().reads, 1);
    Ref<Object> held = first.asset;
    // Each load needs its own unload. The first call takes the holders from two to one and the
    // object stays; the second takes the last one away and frees it.
    Component().UnloadAsset(first.asset);
    EXPECT_NE(held.Get(), nullptr);
    Component().UnloadAsset(first.asset);
    EXPECT_EQ(held.Get(), nullptr);
    // Unloading null is allowed and does nothing.
    Component().UnloadAsset(nullptr);

    const Answer tmpl = Load("Assets/Art/Prefab/UI/Badge.prefab");
    Ref<Object> held2 = tmpl.asset;
    Component().UnloadAllResources();
    // A template consists of scene objects; it is checked only after a frame has run, so it need
    // not vanish inside the unload call.
    player.RunFrame();
    EXPECT_EQ(held2.Get(), nullptr);
}

// A template read again is the file as it is now: the same bytes give the same objects, changed
// bytes (of the same length too) are read anew, and a file that became invalid fails.
TEST_F(ResourceComponentTest, ATemplateReadAgainFollowsItsFile) {
    const std::string name = "Assets/Art/Prefab/UI/Plain.prefab";
    // Loads the template, takes its first child's name and unloads everything, so that the next
    // call has to load again. When the load fails it returns the message instead, which lets the
    // caller compare either one.
    const auto childName = [&]() -> std::string {
        const Answer answer = Load(name);
        auto* go = dynamic_cast<GameObject*>(answer.asset);
        if (!go) return answer.message;
        // Copied into a string before the unload, because the object that owns the name goes away
        // with it.
        const std::string child = go->GetTransform()->GetChild(0)->GetGameObject()->Name();
        Component().UnloadAllResources();
        return child;
    };
    const auto plain = [](const char* child) {
        return std::string(R"({"name": "Plain", "children": [{"name": ")") + child + R"("}]})";
    };
    dir.Write(name, plain("Left"));
    EXPECT_EQ(childName(), "Left");
    EXPECT_EQ(childName(), "Left");
    // "Rite" is as long as "Left", so the file keeps its size and the change can be noticed only
    // by other means; "Middle" below changes the size too.
    dir.Write(name, plain("Rite"));
    EXPECT_EQ(childName(), "Rite");
    dir.Write(name, plain("Middle"));
    EXPECT_EQ(childName(), "Middle");
    dir.Write(name, "{");
    EXPECT_NE(childName().find("is not JSON"), std::string::npos);
    // A failed read must not stick: once the file is valid again, it loads again.
    dir.Write(name, plain("Left"));
    EXPECT_EQ(childName(), "Left");
}

TEST_F(ResourceComponentTest, SharedAssetKeepsALoadedAssetPastItsUnload) {
    const Answer texture = Load("Assets/Art/Atlas/Hero/icons.png");
    ASSERT_NE(texture.asset, nullptr);
    // Joins the owners of the loaded object instead of copying it, so the address stays the same.
    std::shared_ptr<Object> shared = Component().SharedAsset(texture.asset);
    EXPECT_EQ(shared.get(), texture.asset);
    Ref<Object> held = texture.asset;
    // The only load is given back, so the component forgets the object. The pointer can still be
    // passed in below because shared keeps the object alive, and resetting shared then ends it.
    Component().UnloadAsset(texture.asset);
    EXPECT_EQ(Component().SharedAsset(texture.asset), nullptr) << "freed by the component";
    EXPECT_NE(held.Get(), nullptr) << "the sharer keeps it";
    shared.reset();
    EXPECT_EQ(held.Get(), nullptr);

    const Answer tmpl = Load("Assets/Art/Prefab/UI/Badge.prefab");
    EXPECT_EQ(Component().SharedAsset(tmpl.asset), nullptr) << "templates are scene objects";
    // An object the component did not load, here one on the stack, gets null: a shared owner must
    // not be made for something that belongs to somebody else.
    Texture2D foreign(1, 1);
    EXPECT_EQ(Component().SharedAsset(&foreign), nullptr);
    EXPECT_EQ(Component().SharedAsset(nullptr), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ResourceComponentTest, WhatTheUpdateBroughtIsReadFromTheReadWriteFolderWithItsDigest) {
    test::ScratchDir rw;
    rw.Write("Assets/Text/a.txt", "brought");
    const std::string brought = "brought";
    VersionList list;
    list.entries.push_back(VersionList::Describe("Assets/Text/a.txt", {},
                                                 std::vector<std::uint8_t>(brought.begin(), brought.end())));
    // No such file is written to the folder; an entry without a file does not disturb the loading
    // of the others.
    list.entries.push_back(VersionList::Describe("base/other.txt", {}, {}));
    // From here on, an asset the list names is read from this folder, ahead of the shipped file of
    // the same name that says "hello".
    Component().SetReadWriteResources(rw.Path(), list);
    Answer answer = Load("Assets/Text/a.txt");
    auto* text = dynamic_cast<TextAsset*>(answer.asset);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "brought");
    // A fixed value worked out by a separate tool, so the digest is not merely compared with the
    // code that made it.
    EXPECT_EQ(Component().AssetSha256("Assets/Text/a.txt"),
              "553f3e2340aa69a85e9364fe3dcdaa3bd2f9a29eaf42af6e72584c9098895152")
        << "sha256sum of the brought file";
    // Frees the object read from the update, so the next load has to go to a file again.
    Component().UnloadAsset(answer.asset);
    // The brought file is still in the folder; with an empty list it is no longer used. The list
    // decides what is read from there, not the presence of a file, and the digest goes with it.
    Component().SetReadWriteResources(rw.Path(), VersionList{});
    answer = Load("Assets/Text/a.txt");
    text = dynamic_cast<TextAsset*>(answer.asset);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "hello") << "without the list the shipped file serves";
    EXPECT_EQ(Component().AssetSha256("Assets/Text/a.txt"), std::nullopt);
}

}  // namespace
}  // namespace engine
