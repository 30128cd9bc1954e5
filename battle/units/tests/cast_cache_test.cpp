#include "battle/units/cast_cache.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct CastRoot {
    virtual ~CastRoot() = default;
};
struct CastSide {
    virtual ~CastSide() = default;
};
struct CastLeft : CastRoot {};
struct CastRight : CastRoot {};
struct CastOnly : CastRoot {};
// Two CastRoot subobjects: which one a pointer names decides where a cast lands.
struct CastTwice : CastLeft, CastRight, CastSide {};
struct CastShared : virtual CastRoot {};
struct CastDiamond : CastShared, CastSide {};

// Every cast, asked twice (the second answer comes from what the first learnt), equals
// dynamic_cast; objects of one class share what was learnt.
template <class To>
void ExpectSameAsDynamicCast(const std::vector<CastRoot*>& from) {
    for (int round = 0; round < 2; ++round)
        for (CastRoot* p : from)
            EXPECT_EQ(CachedCast<To>(p), dynamic_cast<To*>(p)) << "round " << round;
}

TEST(CastCacheTest, AnswersAsDynamicCastForEveryLayout) {
    CastOnly only1, only2;
    CastTwice twice1, twice2;
    CastDiamond diamond1, diamond2;
    const std::vector<CastRoot*> from = {
        &only1,
        &only2,
        static_cast<CastLeft*>(&twice1),
        static_cast<CastRight*>(&twice1),
        static_cast<CastLeft*>(&twice2),
        static_cast<CastRight*>(&twice2),
        &diamond1,
        &diamond2,
    };
    ExpectSameAsDynamicCast<CastLeft>(from);
    ExpectSameAsDynamicCast<CastRight>(from);
    ExpectSameAsDynamicCast<CastSide>(from);
    ExpectSameAsDynamicCast<CastTwice>(from);
    ExpectSameAsDynamicCast<CastDiamond>(from);
    ExpectSameAsDynamicCast<CastOnly>(from);
    EXPECT_EQ(CachedCast<CastSide>(static_cast<CastRoot*>(nullptr)), nullptr);
}

TEST(CastCacheTest, ObjectsMadeLaterOfAKnownClassLandOnTheirOwnSubobject) {
    // Learnt on one object, answered for others at other addresses.
    auto first = std::make_unique<CastTwice>();
    CastRoot* right = static_cast<CastRight*>(first.get());
    EXPECT_EQ(CachedCast<CastSide>(right), static_cast<CastSide*>(first.get()));
    for (int i = 0; i < 4; ++i) {
        auto later = std::make_unique<CastTwice>();
        CastRoot* left = static_cast<CastLeft*>(later.get());
        CastRoot* r = static_cast<CastRight*>(later.get());
        EXPECT_EQ(CachedCast<CastSide>(left), static_cast<CastSide*>(later.get()));
        EXPECT_EQ(CachedCast<CastSide>(r), static_cast<CastSide*>(later.get()));
        EXPECT_EQ(CachedCast<CastRight>(left), static_cast<CastRight*>(later.get()));
        EXPECT_EQ(CachedCast<CastLeft>(r), static_cast<CastLeft*>(later.get()));
    }
    const CastRoot* constant = right;
    EXPECT_EQ(CachedCast<const CastSide>(constant), static_cast<const CastSide*>(first.get()));
}

TEST(CastCacheTest, TheLayoutAnsweredLastAnswersOnlyForItself) {
    // Runs of one layout, broken by others: each answer is the one for its own layout, whether the
    // layout before it was the same, another castable one or one that does not cast.
    CastOnly only;
    CastTwice twice;
    CastDiamond diamond;
    CastRoot* left = static_cast<CastLeft*>(&twice);
    CastRoot* right = static_cast<CastRight*>(&twice);
    const std::vector<CastRoot*> order = {left,  left,     right,    right, left,  &only, &only,
                                          right, &diamond, &diamond, left,  &only, right, &diamond};
    for (CastRoot* p : order) {
        EXPECT_EQ(CachedCast<CastSide>(p), dynamic_cast<CastSide*>(p));
        EXPECT_EQ(CachedCast<CastLeft>(p), dynamic_cast<CastLeft*>(p));
    }
}

}  // namespace
