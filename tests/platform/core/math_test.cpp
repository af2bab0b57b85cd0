/*
 * Compares the direct ways of composing and multiplying transform matrices with glm's general
 * products, element by element, over cases that include negative and zero scales.
 */
#include <gtest/gtest.h>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {
namespace {

// glm indexes by column first, so got[3] is the translation column.
void expectMatrixNear(const Mat4& got, const Mat4& want) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-5f) << "column " << c << ", row " << r;
    }
}

struct Trs {
    Vec3 t;
    Quat r;
    Vec3 s;
};

// The reference result. Products apply from right to left: scale, then rotation, then translation.
Mat4 byProducts(const Trs& m) {
    return glm::translate(Mat4(1.0f), m.t) * glm::mat4_cast(m.r) * glm::scale(Mat4(1.0f), m.s);
}

// Plain, turned, squashed, mirrored and flattened transforms, as objects carry them.
const Trs kCases[] = {
    {Vec3(0.0f), identityRotation(), Vec3(1.0f)},
    {Vec3(1.0f, -2.0f, 3.5f), identityRotation(), Vec3(1.0f)},
    {Vec3(0.0f, 0.5f, 100.0f), glm::angleAxis(1.2f, glm::normalize(Vec3(1.0f, 2.0f, -0.5f))), Vec3(0.55f, 0.09f, 0.55f)},
    {Vec3(-4.0f, 0.0f, 7.0f), glm::angleAxis(3.14159265f, Vec3(0.0f, 1.0f, 0.0f)), Vec3(-1.0f, 2.0f, 1.0f)},
    {Vec3(2.0f), glm::angleAxis(-0.7f, Vec3(1.0f, 0.0f, 0.0f)), Vec3(3.0f, 0.0f, 1.0f)},
};

TEST(TransformMatrices, ComposingDirectlyMatchesTheThreeProducts) {
    for (const Trs& m : kCases) expectMatrixNear(composeTrs(m.t, m.r, m.s), byProducts(m));
}

TEST(TransformMatrices, TheAffineProductMatchesTheGeneralOne) {
    for (const Trs& parent : kCases) {
        for (const Trs& child : kCases) {
            // Both factors have 0, 0, 0, 1 as their bottom row, which is the condition for
            // treating a product as affine.
            const Mat4 a = byProducts(parent), b = byProducts(child);
            expectMatrixNear(affineProduct(a, b), a * b);
        }
    }
}

}  // namespace
}  // namespace tz::quarn::platform
