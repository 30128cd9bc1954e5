// The camera's render matrices against camera_matrices.json, which camera_matrices.py (numpy, in
// float64) writes for the same poses, and against the camera's own viewport conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/testing/test_paths.h"

namespace engine::testing {
namespace {

// Narrows the JSON numbers to float32, so the camera starts from slightly rounded poses, one
// reason the matrix comparison needs a tolerance.
Vector3 Vec3Of(const nlohmann::json& j) {
    return Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Sets both the field of view and the orthographic size whichever projection is chosen, so each
// case in the data must carry every key read here. The caller does not own the returned camera.
Camera* CameraOf(const nlohmann::json& c) {
    GameObject* go = GameObject::Create(c["name"].get<std::string>());
    go->GetTransform()->SetPositionAndRotation(Vec3Of(c["position"]), Quaternion::Euler(Vec3Of(c["euler"])));
    Camera* cam = go->AddComponent<Camera>();
    cam->SetOrthographic(c["orthographic"].get<bool>());
    cam->SetFieldOfView(c["fov"].get<float>());
    cam->SetOrthographicSize(c["size"].get<float>());
    cam->SetAspect(c["aspect"].get<float>());
    cam->SetNearClipPlane(c["near"].get<float>());
    cam->SetFarClipPlane(c["far"].get<float>());
    return cam;
}

class CameraMatrixTest : public PlayerTest {};

// Row-major expected values; float32 against float64, so relative to the matrix's scale.
void ExpectMatrix(const Matrix4x4& actual, const nlohmann::json& expected, const std::string& what) {
    // Starting at 1 keeps the tolerance from shrinking for small matrices. A largest entry of 300
    // allows an error of 6e-4 in every element, while entries all below 1 allow 2e-6.
    double scale = 1.0;
    for (const auto& v : expected)
        scale = std::max(scale, std::abs(v.get<double>()));
    // Row 1, column 2 is compared with element 6. EXPECT rather than ASSERT lets one run report
    // every element that differs.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual(r, c), expected[r * 4 + c].get<double>(), 2e-6 * scale)
                << what << " (" << r << ", " << c << ")";
}

TEST_F(CameraMatrixTest, CameraMatricesEqualTheNumpyOracle) {
    std::ifstream in(std::string(engine::test::TestDataDir()) + "/camera_matrices.json");
    ASSERT_TRUE(in) << "camera_matrices.json missing";
    const nlohmann::json cases = nlohmann::json::parse(in);
    // Without a minimum, an emptied data file would pass because the loop never ran.
    ASSERT_GE(cases.size(), 4u);
    for (const auto& c : cases) {
        const std::string name = c["name"].get<std::string>();
        const Camera* cam = CameraOf(c);
        // The matrices are compared separately and labelled with the case name, so a failure tells
        // which pose and which matrix is off.
        ExpectMatrix(cam->ProjectionMatrix(), c["projection"], name + " projection");
        ExpectMatrix(cam->WorldToCameraMatrix(), c["worldToCamera"], name + " world to camera");
        ExpectMatrix(cam->CullingMatrix(), c["culling"], name + " culling");
    }
}

// Clip space over w is the viewport remapped to -1..1; the camera distance is w (perspective).
TEST_F(CameraMatrixTest, CullingMatrixAgreesWithTheViewportConversion) {
    for (bool ortho : {false, true}) {
        GameObject* go = GameObject::Create("Camera");
        // All three angles and coordinates are non-zero, so a swapped axis or wrong sign is not
        // hidden by symmetry.
        go->GetTransform()->SetPositionAndRotation({3, 40, -7}, Quaternion::Euler(35, -20, 5));
        Camera* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(ortho);
        cam->SetAspect(1.6f);
        cam->SetOrthographicSize(9.0f);
        // Takes the centre, a corner and an off-centre distant point; z is the distance from the
        // camera. The last must come back as (0.8, -0.6) after the division by w.
        for (Vector3 viewport : {Vector3{0.5f, 0.5f, 20}, Vector3{0.0f, 1.0f, 5}, Vector3{0.9f, 0.2f, 300}}) {
            const Vector3 world = cam->ViewportToWorldPoint(viewport);
            const Vector4 clip = cam->CullingMatrix() * Vector4{world.x, world.y, world.z, 1.0f};
            EXPECT_NEAR(clip.x / clip.w, viewport.x * 2 - 1, 1e-4) << ortho;
            EXPECT_NEAR(clip.y / clip.w, viewport.y * 2 - 1, 1e-4) << ortho;
            // An orthographic w does not carry the distance, so only perspective is checked. The
            // tolerance grows with distance: 0.3 at 300.
            if (!ortho) {
                EXPECT_NEAR(clip.w, viewport.z, 1e-3 * viewport.z);
            }
        }
        // The near plane maps to -1 and the far plane to +1.
        const Vector3 onNear = cam->ViewportToWorldPoint({0.3f, 0.6f, cam->NearClipPlane()});
        const Vector3 onFar = cam->ViewportToWorldPoint({0.3f, 0.6f, cam->FarClipPlane()});
        // Depth depends only on the distance along the camera's forward axis, so an off-centre
        // point must give the same result as the centre. In perspective, n.z is about minus the
        // near distance before the division and f.z about the far distance.
        const Vector4 n = cam->CullingMatrix() * Vector4{onNear.x, onNear.y, onNear.z, 1.0f};
        const Vector4 f = cam->CullingMatrix() * Vector4{onFar.x, onFar.y, onFar.z, 1.0f};
        EXPECT_NEAR(n.z / n.w, -1.0f, 1e-3) << ortho;
        EXPECT_NEAR(f.z / f.w, 1.0f, 1e-3) << ortho;
    }
}

}  // namespace
}  // namespace engine::testing
