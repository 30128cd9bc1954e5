/*
 * Checks the named value sets of DataManager, the replaceable factories of DataAssembly and
 * JsonAssembly, and the change tracking of CacheCompare. DataManager files a boxed value under a
 * set name and a key, and its typed Get unboxes it, so the tests write through Set and read back
 * through Get or Find. The sets and factories outlive a single test, which is why keys carry a
 * "dm." prefix. A CacheCompare is local to its test, and each expectation on it depends on the
 * Cache calls made before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/cache_compare.h"
#include "foundation/serialize/data_assembly.h"
#include "foundation/serialize/data_manager.h"
#include "foundation/serialize/json_assembly.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace {

using Rw::Reflection::Value;
using Rw::Tool::DataManager;

// The sets are process-wide: every test uses keys of its own.
TEST(DataManager, SetsByName) {
    DataManager::Set("dm.hit", 3, "default");
    DataManager::Set("dm.hit", std::string("other"), "skill");
    EXPECT_EQ(DataManager::Get<int>("dm.hit", "default"), 3);
    EXPECT_EQ(DataManager::Get<int>("dm.hit", ""), 3);  // an empty name reads "default"
    EXPECT_EQ(DataManager::Get<std::string>("dm.hit", "skill"), "other");
    DataManager::Set("dm.hit", 4, "default");  // replaces
    EXPECT_EQ(DataManager::Get<int>("dm.hit", "default"), 4);
}

// Set and Find take the empty name literally, while Get turns it into "default"; a value stored
// under "" therefore has to be fetched through Find.
TEST(DataManager, EmptyNameWritesASetOfItsOwn) {
    DataManager::Set("dm.empty", 9, "");
    EXPECT_EQ(DataManager::Get<int>("dm.empty", ""), 0);  // reads "default", which lacks the key
    ASSERT_NE(DataManager::Find(""), nullptr);
    EXPECT_EQ(DataManager::Find("")->Get<int>("dm.empty"), 9);
}

TEST(DataManager, MissingAndMismatched) {
    EXPECT_EQ(DataManager::Get<int>("dm.none", "no such set"), 0);
    EXPECT_EQ(DataManager::Get<std::string>("dm.none", "default"), "");
    DataManager::Set("dm.null", Value(), "default");
    EXPECT_EQ(DataManager::Get<int>("dm.null", "default"), 0);
    DataManager::Set("dm.text", std::string("7"), "default");
    // Text is not parsed into a number: "7" asked for as an int throws, whereas a missing set, a
    // missing key or a boxed null gives the default of the requested type.
    EXPECT_THROW(DataManager::Get<int>("dm.text", "default"), Rw::Reflection::ReflectionException);
    auto shared = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    DataManager::Set("dm.list", shared, "default");
    EXPECT_EQ(DataManager::Get<std::shared_ptr<std::vector<int>>>("dm.list", "default"),
              shared);  // the same object
}

TEST(FactoryRegistries, RegistReplaces) {
    Rw::Tool::DataAssembly::Regist("dm.factory", [](const std::vector<std::string>& a) {
        return Value::From(static_cast<int>(a.size()));
    });
    // The first factory would return 1 for the single argument "a", so the -1 below can only come
    // from this second registration.
    Rw::Tool::DataAssembly::Regist("dm.factory",
                                   [](const std::vector<std::string>&) { return Value::From(-1); });
    EXPECT_EQ(Rw::Tool::DataAssembly::dic().at("dm.factory")({"a"}).Get<int>(), -1);
    Rw::Tool::JsonAssembly::Regist("dm.factory", [](const Rw::Reflection::ValueDictionary& d) {
        return Value::From(static_cast<int>(d.size()));
    });
    EXPECT_EQ(Rw::Tool::JsonAssembly::dic().at("dm.factory")({}).Get<int>(), 0);
}

TEST(CacheCompare, ReportsChangesAndKeepsThePrevious) {
    Rw::Data::CacheCompare<engine::Vector3> position(
        [](const engine::Vector3& a, const engine::Vector3& b) { return a == b; });
    EXPECT_FALSE(position.Cache({0, 0, 0}));  // equal to the default: nothing changes
    EXPECT_TRUE(position.Cache({1, 0, 0}));
    // On a change the old curr moves into last, here the default zero vector.
    EXPECT_EQ(position.last, engine::Vector3::Zero());
    EXPECT_EQ(position.curr, (engine::Vector3{1, 0, 0}));
    EXPECT_FALSE(position.Cache({1, 0, 0}));
    // Repeating {1, 0, 0} must not shift the history; otherwise last would now hold {1, 0, 0} as
    // well.
    EXPECT_EQ(position.last, engine::Vector3::Zero());  // kept
    EXPECT_TRUE(position.Cache({2, 0, 0}));
    EXPECT_EQ(position.last, (engine::Vector3{1, 0, 0}));
    position.Clear();
    EXPECT_EQ(position.curr, engine::Vector3::Zero());
    EXPECT_EQ(position.last, engine::Vector3::Zero());

    int calls = 0;
    Rw::Data::CacheCompare<Value> object([&calls](const Value& a, const Value& b) {
        ++calls;
        return a == b;
    });
    // A boxed value starts out null, so the first 1 counts as a change and null moves into last.
    EXPECT_TRUE(object.Cache(Value::From(1)));
    EXPECT_TRUE(object.last.IsNull());
    EXPECT_FALSE(object.Cache(Value::From(1)));
    // The comparer runs once for each Cache call, even for the first one, where one side is still
    // null.
    EXPECT_EQ(calls, 2);
}

}  // namespace
