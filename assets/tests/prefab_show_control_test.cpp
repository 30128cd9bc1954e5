/*
 * Checks how PrefabShowControl shows one prefab instance under its holder and gives the handle
 * back when the path is emptied, the load fails or the control is destroyed. Tests set a path with
 * a tagging callback, run frames, and then read the shared log and the instance behind the
 * control's current handle. The constructor must build the owner before the control, which lives
 * on it as a component.
 */
#include "assets/prefab_show_control.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/tests/res_cache_fixture.h"
#include "platform/core/transform.h"

namespace {

class PrefabShowControlTest : public asset_test::ResCacheFixture {
protected:
    PrefabShowControlTest() {
        owner = engine::GameObject::Create("Castle");
        control = owner->AddComponent<PrefabShowControl>();
    }
    PrefabShowControl::ShowCallback Shown(const std::string& tag) {
        auto log_ = heard;
        return [log_, tag] { log_->push_back(tag); };
    }
    engine::GameObject* Shown() const {
        // The handle is read anew on every call, since an empty path or a failed load leaves the
        // control with none.
        IResCache* cache = control->Cache();
        return cache ? cache->Instanc() : nullptr;
    }

    engine::GameObject* owner = nullptr;
    PrefabShowControl* control = nullptr;
};

TEST_F(PrefabShowControlTest, TheInstanceHangsUnderTheHolderAndTheSamePathKeepsIt) {
    ASSERT_NE(control->Holder(), nullptr);
    EXPECT_EQ(control->Holder()->GetTransform()->Parent(), owner->GetTransform());
    control->SetResPath(prefab, Shown("first"));
    RunUntilHeard(1);
    EXPECT_EQ(*heard, Heard{"first"});
    engine::GameObject* instance = Shown();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetTransform()->Parent(), control->Holder()->GetTransform());
    EXPECT_TRUE(instance->ActiveInHierarchy());

    // The same path: the instance stays, the callback is replaced (it runs at the next placing).
    IResCache* handle = control->Cache();
    control->SetResPath(prefab, Shown("second"));
    player.RunFrame();
    EXPECT_EQ(control->Cache(), handle);
    EXPECT_EQ(Shown(), instance);
    EXPECT_EQ(*heard, Heard{"first"});
}

TEST_F(PrefabShowControlTest, AnEmptyPathGivesTheInstanceBack) {
    control->SetResPath(prefab, Shown("shown"));
    RunUntilHeard(1);
    // The instance pointer is taken while the handle still exists; once the path is emptied,
    // Shown() returns null and could not reach it.
    engine::GameObject* instance = Shown();
    ASSERT_NE(instance, nullptr);
    control->SetResPath("", Shown("empty"));
    EXPECT_EQ(control->Cache(), nullptr);
    EXPECT_EQ(control->ResPath(), "");
    EXPECT_FALSE(instance->ActiveSelf()) << "parked for reuse";
    EXPECT_EQ(instance->GetTransform()->Parent(), ResCacheManager::ResCacheRecycleRoot());
    player.RunFrame();
    EXPECT_EQ(*heard, Heard{"shown"});
}

TEST_F(PrefabShowControlTest, AFailedLoadCallsNothingAndGivesTheHandleBack) {
    control->SetResPath("Assets/Art/Prefab/UI/Nowhere.prefab", Shown("never"));
    player.RunFrame();
    player.RunFrame();
    EXPECT_TRUE(heard->empty());
    EXPECT_EQ(control->Cache(), nullptr);
    EXPECT_EQ(control->Holder()->GetTransform()->ChildCount(), 0);
}

TEST_F(PrefabShowControlTest, DestroyingTheControlGivesItsHandleBack) {
    control->SetResPath(prefab, Shown("shown"));
    RunUntilHeard(1);
    // Kept in a local because the test looks at the organizer after the control has gone; giving
    // back the handle leaves the organizer itself in place.
    ResCacheOrganizer* organizer = ResCacheManager::Organizers.at(prefab);
    ASSERT_EQ(organizer->Caches.size(), 1u);
    engine::Object::Destroy(owner);
    // Destroy takes effect at the end of the frame, so the handle goes back only once this frame
    // has run.
    player.RunFrame();
    EXPECT_TRUE(organizer->Caches.empty());
}

}  // namespace
