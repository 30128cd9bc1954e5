#pragma once
// Component-wise closeness checks of vectors for the tests of every library.

#include <gtest/gtest.h>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine::test {

inline void ExpectVectorNear(Vector2 actual, Vector2 expected, float tol, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

inline void ExpectVectorNear(Vector3 actual, Vector3 expected, float tol, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The same without a trace: for tests whose failure line says enough.
inline void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace engine::test
