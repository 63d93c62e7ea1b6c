// Each collider tells whether its fields still give the shape it was built with; this is the check the
// physics system makes at the step after a field was written, so a field it overlooks would never take
// effect.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

struct FieldCase {
    const char* name;
    std::function<std::unique_ptr<Collider>()> make;
    std::function<void(Collider&)> change;
};

Mesh& OtherMesh() {
    static Mesh mesh;
    return mesh;
}

template <class T>
std::function<std::unique_ptr<Collider>()> Make() {
    return [] { return std::make_unique<T>(); };
}

template <class T>
std::function<void(Collider&)> Change(std::function<void(T&)> f) {
    return [f](Collider& c) { f(static_cast<T&>(c)); };
}

class ColliderFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ColliderFieldTest, ChangedFieldNoLongerGivesTheBuiltShape) {
    const std::unique_ptr<Collider> collider = GetParam().make();
    const ColliderShape built = collider->Shape();
    EXPECT_TRUE(collider->Gives(built));
    GetParam().change(*collider);
    EXPECT_FALSE(collider->Gives(built));
    EXPECT_TRUE(collider->Gives(collider->Shape()));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ColliderFieldTest,
    ::testing::Values(FieldCase{"Trigger", Make<BoxCollider>(), [](Collider& c) { c.isTrigger = true; }},
                      FieldCase{"Center", Make<SphereCollider>(), [](Collider& c) { c.center = {0, 0, 0.5f}; }},
                      FieldCase{"BoxSize", Make<BoxCollider>(),
                                Change<BoxCollider>([](BoxCollider& b) { b.size = {1, 2, 1}; })},
                      FieldCase{"SphereRadius", Make<SphereCollider>(),
                                Change<SphereCollider>([](SphereCollider& s) { s.radius = 1; })},
                      FieldCase{"CapsuleRadius", Make<CapsuleCollider>(),
                                Change<CapsuleCollider>([](CapsuleCollider& c) { c.radius = 1; })},
                      FieldCase{"CapsuleHeight", Make<CapsuleCollider>(),
                                Change<CapsuleCollider>([](CapsuleCollider& c) { c.height = 3; })},
                      FieldCase{"CapsuleDirection", Make<CapsuleCollider>(),
                                Change<CapsuleCollider>([](CapsuleCollider& c) { c.direction = 2; })},
                      FieldCase{"Mesh", Make<MeshCollider>(),
                                Change<MeshCollider>([](MeshCollider& m) { m.mesh = &OtherMesh(); })},
                      FieldCase{"NegativeZero", Make<BoxCollider>(),
                                Change<BoxCollider>([](BoxCollider& b) { b.center = {-0.0f, 0, 0}; })}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// A value that never equals itself (a NaN written by code) must not count as a change at every later step.
TEST(ColliderShape, NotANumberStillGivesTheShapeBuiltFromIt) {
    BoxCollider box;
    box.size = {std::numeric_limits<float>::quiet_NaN(), 1, 1};
    EXPECT_TRUE(box.Gives(box.Shape()));
}

}  // namespace
}  // namespace engine
