/*
 * Checks the registry that maps a prefab URL and an id to one control, and the AutoPrefab
 * component that borrows an instance while it is enabled. Create registers the control at once,
 * but its game object arrives some frames later, and the load and data callbacks fire then. A
 * second Create on the same key reuses the control, and a release removes it and gives its cache
 * handle back. Callbacks append tagged lines to a shared list, so tests compare their order as
 * well as their number.
 */
#include "assets/prefab_pool_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "assets/auto_prefab.h"
#include "assets/city_locate_arrow_control.h"
#include "assets/tests/res_cache_fixture.h"
#include "platform/core/transform.h"

namespace {

// CreateType takes a class and no URL, so the template must lie at the path registered for
// CityLocateArrowControl.
constexpr const char* kArrow = "Assets/Art/Prefab/UI/CityLocateArrow/CityLocateArrowPrefab.prefab";

class PrefabPoolControllerTest : public asset_test::ResCacheFixture {
protected:
    PrefabPoolControllerTest() {
        dir.Write(kArrow, R"({"name": "Arrow"})");
        Reopen();
    }
    // The registry is a single shared instance, so controls left by one test would be found by the
    // next.
    ~PrefabPoolControllerTest() override { PrefabPoolController::ClearAll(); }

    BasePrefabControl::LoadCallback OnLoad(const std::string& tag) {
        // The list is captured through a local copy instead of the fixture, so a late callback
        // does not reach through this object.
        auto log_ = heard;
        return [log_, tag](BasePrefabControl*) { log_->push_back(tag + ":load"); };
    }
    BasePrefabControl::DataCallback OnData(const std::string& tag) {
        auto log_ = heard;
        return [log_, tag](BasePrefabControl*, const std::any& data) {
            // The cast throws if the data is not an int, so tests using this callback must pass
            // ints.
            log_->push_back(tag + ":data " + std::to_string(std::any_cast<int>(data)));
        };
    }
    BasePrefabControl* Registered(const std::string& url, int id) {
        auto& pools = PrefabPoolController::Instance().mPrefabPools;
        // Uses find because indexing would insert an empty table and spoil the later checks on the
        // registry's size.
        const auto table = pools.find(url);
        if (table == pools.end()) return nullptr;
        const auto it = table->second.find(id);
        return it == table->second.end() ? nullptr : it->second;
    }
};

TEST_F(PrefabPoolControllerTest, ASecondCreateFiresTheNewDataCallbackAtOnceAndNotTheLoadCallback) {
    PrefabPoolController::Create(prefab, 1, std::any(), OnLoad("a"), OnData("a"));
    BasePrefabControl* control = Registered(prefab, 1);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->gameObject(), nullptr) << "nothing before the instance arrives";
    EXPECT_EQ(control->GetComponent<engine::Transform>(), nullptr);
    EXPECT_EQ(control->widget(), nullptr);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // A parent set before the instance arrives is not remembered, so the call has to be repeated
    // after the load.
    control->SetParent(parent->GetTransform());
    RunUntilHeard(1);
    EXPECT_EQ(*heard, Heard{"a:load"}) << "no data: no data callback";
    ASSERT_NE(control->gameObject(), nullptr);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0) << "placed before arrival: nothing";
    control->SetParent(parent->GetTransform());
    EXPECT_EQ(control->gameObject()->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(control->GetComponentByType(typeid(engine::Transform)), control->gameObject()->GetTransform());

    // The instance is already there, so the new data callback runs inside Create with 7. The load
    // callback "b" is dropped, since no load happens.
    PrefabPoolController::Create(prefab, 1, std::any(7), OnLoad("b"), OnData("b"));
    EXPECT_EQ(Registered(prefab, 1), control) << "the same control";
    EXPECT_EQ(*heard, (Heard{"a:load", "b:data 7"}));

    // The script-table form: the table comes back first.
    auto log_ = heard;
    // The first std::any is the data and the second the caller's own table, which the callback
    // gets back as its first argument.
    PrefabPoolController::CreateSelf(prefab, 1, std::any(8), std::any(std::string("table")), nullptr,
                                     [log_](const std::any& self, BasePrefabControl*, const std::any& data) {
                                         log_->push_back(std::any_cast<std::string>(self) + ":data " +
                                                         std::to_string(std::any_cast<int>(data)));
                                     });
    EXPECT_EQ(heard->back(), "table:data 8");
    EXPECT_TRUE(control->isSelf);
}

TEST_F(PrefabPoolControllerTest, DataBeforeTheInstanceFiresOnArrival) {
    // Data given before arrival is kept. Nothing fires inside Create; when the instance comes, the
    // load callback runs first and the data callback second.
    PrefabPoolController::Create(prefab, 2, std::any(5), OnLoad("c"), OnData("c"));
    EXPECT_TRUE(heard->empty());
    RunUntilHeard(2);
    EXPECT_EQ(*heard, (Heard{"c:load", "c:data 5"}));
}

TEST_F(PrefabPoolControllerTest, ReleaseThenCreateGivesAFreshControlAndANewLoad) {
    PrefabPoolController::Create(prefab, 3, std::any(1), OnLoad("d"), OnData("d"));
    RunUntilHeard(2);
    BasePrefabControl* first = Registered(prefab, 3);
    PrefabPoolController::Release(prefab, 3);
    EXPECT_EQ(Registered(prefab, 3), nullptr);
    // Release gives up the cache handle and empties the URL, so the old control no longer refers
    // to the prefab.
    EXPECT_EQ(first->cache, nullptr);
    EXPECT_TRUE(first->_Url.empty());

    heard->clear();
    PrefabPoolController::Create(prefab, 3, std::any(2), OnLoad("e"), OnData("e"));
    BasePrefabControl* fresh = Registered(prefab, 3);
    ASSERT_NE(fresh, nullptr);
    // Incomplete again after a release: the same URL and id start a new load instead of inheriting
    // the finished state.
    EXPECT_FALSE(fresh->_IsComplete);
    RunUntilHeard(2);
    EXPECT_EQ(*heard, (Heard{"e:load", "e:data 2"}));
    PrefabPoolController::Release("Assets/Never/Seen.prefab", 3);  // nothing registered: nothing
}

TEST_F(PrefabPoolControllerTest, ControlsByClassAndTheUnregisteredClass) {
    PrefabPoolController::CreateType(4, typeid(CityLocateArrowControl), std::any(), OnLoad("arrow"), nullptr);
    BasePrefabControl* arrow = Registered(kArrow, 4);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(dynamic_cast<CityLocateArrowControl*>(arrow), nullptr);
    RunUntilHeard(1);
    EXPECT_EQ(*heard, Heard{"arrow:load"});
    ASSERT_NE(arrow->gameObject(), nullptr);
    EXPECT_EQ(arrow->gameObject()->Name(), "Arrow(Clone)");

    // Caught by hand because the message is checked too; it must name the class that has no
    // registration.
    try {
        PrefabPoolController::CreateType(5, typeid(AutoPrefab), std::any(), nullptr, nullptr);
        FAIL() << "an unregistered class throws";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "PrefabPoolController not register Type AutoPrefab to CreateCls");
    }
    PrefabPoolController::ReleaseTypeAll(typeid(CityLocateArrowControl));
    // The URL's whole table is gone, not merely emptied, because count looks at the outer key.
    EXPECT_EQ(PrefabPoolController::Instance().mPrefabPools.count(kArrow), 0u);
}

TEST_F(PrefabPoolControllerTest, ReleaseAllAndClearAllEmptyTheRegistry) {
    // Three ids under one URL share one table, which ReleaseAll drops in one call. The arrow's
    // table stays for ClearAll to remove.
    for (int id = 10; id < 13; ++id)
        PrefabPoolController::Create(prefab, id, std::any(id), nullptr, nullptr);
    PrefabPoolController::Create(kArrow, 1, std::any(), nullptr, nullptr);
    PrefabPoolController::ReleaseAll(prefab);
    EXPECT_EQ(PrefabPoolController::Instance().mPrefabPools.count(prefab), 0u);
    EXPECT_TRUE(ResCacheManager::Organizers.at(prefab)->Caches.empty()) << "every handle given back";
    PrefabPoolController::ClearAll();
    EXPECT_TRUE(PrefabPoolController::Instance().mPrefabPools.empty());
}

class AutoPrefabTest : public asset_test::ResCacheFixture {
protected:
    AutoPrefab* Make(bool active) {
        engine::GameObject* owner = engine::GameObject::Create("Owner");
        // The owner is inactive while the component is added, so the prefab path is set before
        // enabling starts the load. Otherwise the component would be enabled with no path.
        owner->SetActive(false);
        auto* a = owner->AddComponent<AutoPrefab>();
        a->prefab = prefab;
        owner->SetActive(active);
        return a;
    }
};

TEST_F(AutoPrefabTest, EnabledItHangsTheInstanceUnderItsHolderAndDisabledGivesItBack) {
    AutoPrefab* a = Make(true);
    ASSERT_NE(a->go.Get(), nullptr);
    // The component makes a holder object under this name, and the loaded instance becomes its
    // child.
    EXPECT_EQ(a->go->Name(), "AutoPrefab");
    ASSERT_NE(a->cache, nullptr);
    player.RunFrame();
    player.RunFrame();
    ASSERT_NE(a->cache->Instanc(), nullptr);
    EXPECT_EQ(a->cache->Instanc()->GetTransform()->Parent(), a->go->GetTransform());
    a->GetGameObject()->SetActive(false);
    // Disabling gives the handle back at once; no frame runs between the call and this check.
    EXPECT_EQ(a->cache, nullptr);
    EXPECT_TRUE(ResCacheManager::Organizers.at(prefab)->Caches.empty());
}

TEST_F(AutoPrefabTest, InactiveItLoadsNothing) {
    const int before = Requests();
    AutoPrefab* a = Make(false);
    player.RunFrame();
    EXPECT_EQ(a->cache, nullptr);
    // An unchanged request count shows that no load was even started, which a null cache alone
    // would not prove.
    EXPECT_EQ(Requests(), before);
}

TEST_F(AutoPrefabTest, AFailedTemplateIsGivenBackOnce) {
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    owner->SetActive(false);
    auto* a = owner->AddComponent<AutoPrefab>();
    a->prefab = "Assets/Art/Prefab/UI/NoSuch.prefab";
    owner->SetActive(true);
    player.RunFrame();
    player.RunFrame();
    // The failure itself gives the handle back and clears the field. Disabling and destroying the
    // owner afterwards must then find nothing left to return.
    EXPECT_EQ(a->cache, nullptr);
    owner->SetActive(false);  // nothing more to give back
    engine::Object::Destroy(owner);
    player.RunFrame();
}

}  // namespace
