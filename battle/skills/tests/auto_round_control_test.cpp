// The icon wheel: which name each slot asks for, the handles it keeps and gives back, the angle a
// spin stops at, and the base seam that loads and spins nothing.
#include "battle/skills/auto_round_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/i_res_cache.h"
#include "battle/units/i_auto_round_links.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"

namespace {

// A handle nobody loaded.
class BareHandle : public IResCache {
public:
    // The handle claims to be usable but has no instance, parent or asset, so the tests can follow
    // the wheel's bookkeeping by pointer alone.
    bool IsUsable() const override { return true; }
    bool IsFastCache() const override { return true; }
    void SetInstanc(engine::GameObject*) override {}
    engine::GameObject* Instanc() override { return nullptr; }
    engine::Transform* Parent() override { return nullptr; }
    engine::Object* CacheAsset() const override { return nullptr; }
    void Recycle(bool) override {}
    void SetParent(engine::Transform*) override {}
    void OnRegisterComplete(const ResLoadCompleteCallback&) override {}
};

// Stands in for the loading and spinning seam and writes down each call. It owns the handles it
// gives out, so their addresses stay valid for comparison even after the wheel has released them.
class RecordingWheelLinks : public IAutoRoundLinks {
public:
    // Each load makes a new handle, even for a repeated name. The handles list is never cleared,
    // so its indexes run on across SetImage calls while a test may empty loads in between.
    IResCache* LoadIcon(engine::Ref<engine::Image> slot, const std::string& name) override {
        loads.emplace_back(slot.Get(), name);
        handles.push_back(std::make_unique<BareHandle>());
        return handles.back().get();
    }
    // Only the pointer is noted and the handle stays alive, which lets a test check which handle
    // came back and in what order.
    void ReleaseIcon(IResCache* handle) override { released.push_back(handle); }
    // The wheel isn't turned; the angle it asked for is all that is kept.
    void Spin(AutoRoundControl& wheel, float endAngle) override { spins.emplace_back(&wheel, endAngle); }

    std::vector<std::pair<engine::Image*, std::string>> loads;
    std::vector<std::pair<AutoRoundControl*, float>> spins;
    std::vector<std::unique_ptr<BareHandle>> handles;
    std::vector<IResCache*> released;
};

class AutoRoundControlTest : public ::testing::Test {
protected:
    AutoRoundControlTest() {
        links = std::make_shared<RecordingWheelLinks>();
        AutoRoundLinks::Set(links);
    }
    // The links member is destroyed before player, so the recorder is uninstalled first. Anything
    // the player still tears down then meets the base links.
    ~AutoRoundControlTest() override { AutoRoundLinks::Set(nullptr); }

    // A wheel whose children each hold their slot image on their first child.
    AutoRoundControl* Wheel(int slots) {
        engine::GameObject* go = engine::GameObject::Create("wheel");
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* holder = engine::GameObject::Create("slot" + std::to_string(i));
            holder->GetTransform()->SetParent(go->GetTransform(), false);
            engine::GameObject* icon = engine::GameObject::Create("icon");
            icon->GetTransform()->SetParent(holder->GetTransform(), false);
            // Images are appended in slot order and never cleared, so images[k] is slot k only for
            // the first wheel a test builds.
            images.push_back(icon->AddComponent<engine::Image>());
        }
        return go->AddComponent<AutoRoundControl>();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& load : links->loads)
            names.push_back(load.second);
        return names;
    }

    engine::Player player;
    std::shared_ptr<RecordingWheelLinks> links;
    std::vector<engine::Image*> images;
};

// Slot k takes name k modulo the number of names: five slots and two names give 1, 2, 1, 2, 1.
TEST_F(AutoRoundControlTest, NamesGoRoundRobinIntoTheSlotsInOrder) {
    AutoRoundControl* wheel = Wheel(5);
    wheel->SetImage({"1", "2"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"1", "2", "1", "2", "1"}));
    ASSERT_EQ(links->loads.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(links->loads[k].first, images[k]) << "slot " << k;
    EXPECT_EQ(wheel->mHeroIconImage.size(), 5u);
    EXPECT_EQ(wheel->mHeadIconCaches.size(), 5u);
    // The wheel keeps the two names it was given, not the five it asked for.
    EXPECT_EQ(wheel->ImagePaths(), (std::vector<std::string>{"1", "2"}));

    // More names than slots: the first ones only.
    links->loads.clear();
    // Seven names meet five slots, so f and g are never loaded.
    wheel->SetImage({"a", "b", "c", "d", "e", "f", "g"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    ASSERT_EQ(links->released.size(), 5u) << "the earlier icons were given back first";
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(links->released[k], links->handles[k].get());
    // The first call made handles 0 to 4 and the second 5 to 9, so slot 0 now holds number 5.
    EXPECT_EQ(wheel->mHeadIconCaches.at(0), links->handles[5].get());
    // Ten icons have been loaded by now, but SetImage was called twice and the count is two.
    EXPECT_EQ(wheel->SetCount(), 2);
}

// The default name is used for loading only and doesn't enter the stored list, so a reader of
// ImagePaths can still tell that no names were given.
TEST_F(AutoRoundControlTest, AnEmptyListShowsTheDefaultIconInEverySlot) {
    AutoRoundControl* wheel = Wheel(3);
    wheel->DefaultIcon = "head_default";
    wheel->SetImage({});
    EXPECT_EQ(Names(), (std::vector<std::string>(3, "head_default")));
    EXPECT_TRUE(wheel->ImagePaths().empty()) << "the names as given";
}

TEST_F(AutoRoundControlTest, SlotsAreFoundOnceAndAChildWithoutAnImageLoadsNothing) {
    AutoRoundControl* wheel = Wheel(2);
    engine::GameObject* bare = engine::GameObject::Create("bare");  // no child: no image
    bare->GetTransform()->SetParent(wheel->GetTransform(), false);
    engine::GameObject* plain = engine::GameObject::Create("plain");  // a child without an image
    plain->GetTransform()->SetParent(wheel->GetTransform(), false);
    engine::GameObject::Create("inner")->GetTransform()->SetParent(plain->GetTransform(), false);
    wheel->SetImage({"x", "y", "z"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"x", "y"}));
    // Children without an image keep their place as empty references: two full slots, bare and
    // plain make four entries. The third name, z, reaches no image.
    ASSERT_EQ(wheel->mHeroIconImage.size(), 4u);
    EXPECT_FALSE(wheel->mHeroIconImage[2]);
    EXPECT_FALSE(wheel->mHeroIconImage[3]);

    // A slot added later is not looked for again.
    engine::GameObject* late = engine::GameObject::Create("late");
    late->GetTransform()->SetParent(wheel->GetTransform(), false);
    engine::GameObject* icon = engine::GameObject::Create("icon");
    icon->GetTransform()->SetParent(late->GetTransform(), false);
    icon->AddComponent<engine::Image>();
    links->loads.clear();
    // Had the late slot been picked up, its image would show here as a third load. The slot list
    // from the first SetImage is used again.
    wheel->SetImage({"x", "y", "z"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(AutoRoundControlTest, TheHandlesGoBackWhenTheWheelIsDestroyed) {
    AutoRoundControl* wheel = Wheel(3);
    // One name fills three slots and each load has its own handle, hence three releases below.
    wheel->SetImage({"a"});
    EXPECT_TRUE(links->released.empty());
    engine::Destroy(wheel->GetGameObject());
    // Destroy takes effect with the frame, so the handles are counted only after one has run.
    player.RunFrame();
    EXPECT_EQ(links->released.size(), 3u);
}

// The degrees per slot are cut to a whole number before the index multiplies them. Seven slots
// give 360 / 7 = 51, so index 3 stops at 153 and not near 154.29. Half an index on five slots is
// 36, zero slots give 0 without a division, and a negative count turns the other way.
TEST_F(AutoRoundControlTest, ASpinStopsAtWholeDegreesPerSlotTimesTheIndex) {
    struct Case {
        std::int32_t slots;
        float endIndex;
        float angle;
    };
    for (const Case& c : {Case{8, 3.0f, 135.0f}, Case{7, 3.0f, 153.0f}, Case{7, 1.0f, 51.0f},
                          Case{0, 3.0f, 0.0f}, Case{5, 0.5f, 36.0f}, Case{-4, 1.0f, -90.0f}}) {
        // The wheel has no children at all, which shows that the angle rests on DefaultNum and not
        // on the slots found.
        AutoRoundControl* wheel = Wheel(0);
        wheel->DefaultNum = c.slots;
        // The recorder is shared by the cases, so old spins must go for the size check to hold.
        links->spins.clear();
        wheel->Play(c.endIndex);
        ASSERT_EQ(links->spins.size(), 1u);
        EXPECT_EQ(links->spins[0].first, wheel);
        EXPECT_FLOAT_EQ(links->spins[0].second, c.angle) << c.slots << " slots, index " << c.endIndex;
    }
}

TEST_F(AutoRoundControlTest, ResetTurnsTheWheelBackToZero) {
    AutoRoundControl* wheel = Wheel(1);
    // At 70 degrees w is about 0.82 and z about 0.57, so a Reset that did nothing would fail both
    // checks.
    wheel->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 70.0f});
    wheel->Reset();
    const engine::Quaternion q = wheel->GetTransform()->LocalRotation();
    EXPECT_FLOAT_EQ(q.w, 1.0f);
    EXPECT_FLOAT_EQ(q.z, 0.0f);
}

// A plain TEST without the fixture, because the fixture would install the recorder in place of the
// base links.
TEST(AutoRoundControlBase, TheBaseSeamLoadsAndSpinsNothingAndTheWheelKeepsOnlyTheNames) {
    engine::Player player;
    AutoRoundLinks::Set(nullptr);
    engine::GameObject* go = engine::GameObject::Create("wheel");
    engine::GameObject* holder = engine::GameObject::Create("slot");
    holder->GetTransform()->SetParent(go->GetTransform(), false);
    engine::GameObject* icon = engine::GameObject::Create("icon");
    icon->GetTransform()->SetParent(holder->GetTransform(), false);
    engine::Image* image = icon->AddComponent<engine::Image>();
    auto* wheel = go->AddComponent<AutoRoundControl>();
    wheel->SetImage({"a", "b"});
    wheel->Play(1.0f);
    EXPECT_EQ(wheel->ImagePaths(), (std::vector<std::string>{"a", "b"}));
    // The base links give no handle, and the wheel stores no empty entry for it.
    EXPECT_TRUE(wheel->mHeadIconCaches.empty());
    EXPECT_EQ(image->Sprite(), nullptr);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalRotation().w, 1.0f) << "no spin";
}

}  // namespace
