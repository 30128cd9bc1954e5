// A kept caster lookup answers what the index answers now, after every change that could move it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/kept_caster_lookup.h"
#include "battle/units/tests/units_fixture.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

namespace {

using units_test::TestFighter;

// The steps in the table are lambdas held in std::function, not members of the fixture, so they
// can only call Attach and Frames if these are made public here.
class KeptCasterLookupTest : public units_test::UnitsFixture {
public:
    // For the table's steps.
    using UnitsFixture::Attach;
    using UnitsFixture::Frames;

protected:
    // The patch registry is a singleton. Clearing it here also covers a test that stopped at a
    // failed assertion with a patch still set, which would otherwise answer lookups in later
    // tests.
    void TearDown() override { Rw::Patch::Registry::Instance().ClearAll(); }
};

// One object asked about, a change made after the kept answer, and the answer expected then.
struct Change {
    std::string name;
    // Makes the object and returns it; `first` and `second` are the fighters it made (or null).
    std::function<engine::GameObject*(KeptCasterLookupTest&, FakeCharacter*& first, FakeCharacter*& second)>
        make;
    // The change (which may make the first fighter anew); returns the object asked about afterwards.
    std::function<engine::GameObject*(KeptCasterLookupTest&, engine::GameObject* go, FakeCharacter*& first,
                                      FakeCharacter* second)>
        change;
    // Which answer is expected after the change: 0 none, 1 the first fighter, 2 the second.
    int after;
};

TEST_F(KeptCasterLookupTest, EveryChangeThatMovesTheAnswerIsSeen) {
    const auto oneFighter = [](KeptCasterLookupTest& t, FakeCharacter*& first, FakeCharacter*&) {
        auto* go = engine::GameObject::Create("unit");
        first = t.Attach<TestFighter>(go);
        return go;
    };
    const auto twoFighters = [](KeptCasterLookupTest& t, FakeCharacter*& first, FakeCharacter*& second) {
        auto* go = engine::GameObject::Create("unit");
        first = t.Attach<TestFighter>(go);
        second = t.Attach<TestFighter>(go);
        return go;
    };
    const auto twoObjects = [](KeptCasterLookupTest& t, FakeCharacter*& first, FakeCharacter*& second) {
        auto* go = engine::GameObject::Create("unit");
        first = t.Attach<TestFighter>(go);
        second = t.Attach<TestFighter>(engine::GameObject::Create("other"));
        return go;
    };
    // A FakeCaster is indexed but is not a FakeCharacter, so the lookup answers null and `first`
    // stays null. This makes "none" the kept answer, which has to give way like any other when a
    // fighter is added.
    const auto bulletOnly = [](KeptCasterLookupTest& t, FakeCharacter*&, FakeCharacter*&) {
        auto* go = engine::GameObject::Create("bullet");
        t.Attach<FakeCaster>(go);
        return go;
    };
    const std::vector<Change> changes{
        {"the answering fighter destroyed", oneFighter,
         [](KeptCasterLookupTest&, engine::GameObject* go, FakeCharacter* first, FakeCharacter*) {
             FakeBehaviourManager::Destroy(first);
             return go;
         },
         0},
        {"the first of two destroyed: the second answers", twoFighters,
         [](KeptCasterLookupTest&, engine::GameObject* go, FakeCharacter* first, FakeCharacter*) {
             FakeBehaviourManager::Destroy(first);
             return go;
         },
         2},
        {"the host let go of the fighter, the index unchanged", oneFighter,
         [](KeptCasterLookupTest& t, engine::GameObject* go, FakeCharacter* first, FakeCharacter*) {
             // Only the host drops the fighter and nothing tells the index, so a kept answer that
             // watched the index alone would miss it. A frame is run before asking again, so that
             // the host has gone through an update since the removal.
             FakeBehaviourManager::GetMono(go)->Remove(first);
             t.Frames(1);
             return go;
         },
         0},
        {"the host let go of the first of two", twoFighters,
         [](KeptCasterLookupTest& t, engine::GameObject* go, FakeCharacter* first, FakeCharacter*) {
             FakeBehaviourManager::GetMono(go)->Remove(first);
             t.Frames(1);
             return go;
         },
         2},
        {"a fighter added where there was none", bulletOnly,
         [](KeptCasterLookupTest& t, engine::GameObject* go, FakeCharacter*& first, FakeCharacter*) {
             // The parameter is a reference here so that the new fighter reaches the loop, where
             // an `after` of 1 is compared with it. Steps that only read the pointer take it by
             // value, which std::function accepts.
             first = t.Attach<TestFighter>(go);
             return go;
         },
         1},
        {"a fighter destroyed behind the index's back, then swept", oneFighter,
         [](KeptCasterLookupTest&, engine::GameObject* go, FakeCharacter* first, FakeCharacter*) {
             // Marks the fighter dead directly, without Destroy, so the index still lists it until
             // ClearMissing sweeps it out.
             first->is_alvie = false;
             FastCasterCacheExtend::ClearMissing();
             return go;
         },
         0},
        {"the index forgotten", oneFighter,
         [](KeptCasterLookupTest&, engine::GameObject* go, FakeCharacter*, FakeCharacter*) {
             // The fighter itself is alive and still attached. The expected answer is none all the
             // same, because the kept lookup stands for the index and not for the state of the
             // object.
             FastCasterCacheExtend::Reset();
             return go;
         },
         0},
        {"another object asked about in the same place", twoObjects,
         [](KeptCasterLookupTest&, engine::GameObject*, FakeCharacter*&, FakeCharacter* second) {
             // The same lookup is now asked about a different object, so an answer must not be
             // reused without checking which object it belonged to.
             return second->GameObject();
         },
         2},
        {"the object gone and a bullet made in its stead", oneFighter,
         [](KeptCasterLookupTest& t, engine::GameObject* go, FakeCharacter*, FakeCharacter*) {
             // The new object may be given the memory of the old one, so equal addresses do not
             // prove it is the same object. A lookup that compared pointers alone could answer
             // with the fighter that is gone.
             engine::Object::DestroyImmediate(go);
             auto* other = engine::GameObject::Create("unit");
             t.Attach<FakeCaster>(other);
             return other;
         },
         0},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        FakeCharacter* first = nullptr;
        FakeCharacter* second = nullptr;
        engine::GameObject* go = c.make(*this, first, second);
        KeptCasterLookup<FakeCharacter> kept;
        // The first call fills the kept answer, and the next one checks that it is repeated
        // unchanged. Without this the change below would have nothing stale to expose.
        ASSERT_EQ(kept.Get(go), FastCasterCacheExtend::FastGetCache<FakeCharacter>(go));
        EXPECT_EQ(kept.Get(go), first) << "asked again, unchanged";
        go = c.change(*this, go, first, second);
        // Worked out after the change, because the change may have set `first`. A destroyed
        // fighter's pointer is not followed here, since rows that destroy the first expect null or
        // the second.
        FakeCharacter* const expected = c.after == 0 ? nullptr : c.after == 1 ? first : second;
        // The index is checked on its own first, so a failure tells whether the index or the kept
        // lookup gave the wrong answer.
        EXPECT_EQ(FastCasterCacheExtend::FastGetCache<FakeCharacter>(go), expected) << "the index itself";
        EXPECT_EQ(kept.Get(go), expected);
        EXPECT_EQ(kept.Get(go), expected) << "asked again after the change";
    }
}

TEST_F(KeptCasterLookupTest, APatchedLookupIsAskedEveryTime) {
    auto* go = engine::GameObject::Create("unit");
    FakeCharacter* fighter = Attach<TestFighter>(go);
    // The decoy's fighter sits on another object, so it can only come back for `go` through a
    // patch.
    auto* decoy = engine::GameObject::Create("decoy");
    FakeCharacter* other = Attach<TestFighter>(decoy);
    using List = FastCasterCacheExtend::CasterList;
    // Each of the three lookups the kept one stands for, patched in turn to answer the decoy.
    const std::vector<std::function<void(Rw::Patch::Registry&)>> patches{
        [other](Rw::Patch::Registry& r) {
            r.Find("FastCasterCacheExtend", "FastGetCache<FakeCharacter>", 0)
                ->Set<FakeCharacter*(FastCasterCacheExtend*, std::int32_t)>(
                    [other](FastCasterCacheExtend*, std::int32_t) { return other; });
        },
        [other](Rw::Patch::Registry& r) {
            r.Find("FastCasterCacheExtend", "FastGetCache<FakeCharacter>", 1)
                ->Set<FakeCharacter*(FastCasterCacheExtend*, engine::GameObject*)>(
                    [other](FastCasterCacheExtend*, engine::GameObject*) { return other; });
        },
        [other](Rw::Patch::Registry& r) {
            r.Find("FastCasterCacheExtend", "FindInList<FakeCharacter>", 0)
                ->Set<FakeCharacter*(FastCasterCacheExtend*, const List&)>(
                    [other](FastCasterCacheExtend*, const List&) { return other; });
        },
    };
    auto& registry = Rw::Patch::Registry::Instance();
    for (std::size_t i = 0; i < patches.size(); ++i) {
        SCOPED_TRACE(i);
        KeptCasterLookup<FakeCharacter> kept;
        // The true answer is kept before the patch is set, so a lookup that trusted it without
        // looking for patches would return the fighter instead of the decoy.
        ASSERT_EQ(kept.Get(go), fighter);
        patches[i](registry);
        EXPECT_EQ(kept.Get(go), other);
        registry.ClearAll();
        // The patched answer must not be kept either: once the registry is cleared, the same
        // lookup has to find the real fighter again.
        EXPECT_EQ(kept.Get(go), fighter) << "unpatched again";
    }
}

}  // namespace
