/*
 * Checks a gradient whose colour and alpha come from two separate key lists, each blended linearly
 * between neighbouring keys and held beyond its ends. An empty colour list gives white and an
 * empty alpha list gives full opacity. The tests fill the lists directly, as value then time, and
 * read the result with Evaluate.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

testing::AssertionResult NearColor(Color actual, Color expected) {
    const float tolerance = 1e-6f;
    // Asking for all four channels to be within tolerance makes a NaN channel fail.
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << Show(actual) << " is not " << Show(expected);
}

TEST(GradientTest, WithoutKeysItIsOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
    Gradient onlyAlpha;
    onlyAlpha.alphaKeys = {{0.25f, 0}};
    EXPECT_EQ(onlyAlpha.Evaluate(0.5f), (Color{1, 1, 1, 0.25f}));
}

TEST(GradientTest, BlendsColourAndAlphaSeparatelyAtKeysBetweenAndOutside) {
    Gradient g;
    g.colorKeys = {{Color::Red(), 0.2f}, {Color::Blue(), 0.6f}, {Color::Green(), 1.0f}};
    g.alphaKeys = {{1, 0}, {0, 0.5f}};
    struct Case {
        float t;
        Color expected;
    };
    // At t = 0.4 red to blue is (0.4 - 0.2) / 0.4 = half way, while alpha is 1 - 0.4 / 0.5 = 0.2.
    const Case cases[] = {
        {0.0f, {1, 0, 0, 1}},                                 // before the first colour key: held
        {0.2f, {1, 0, 0, 0.6f}},                              // at a colour key, between alpha keys
        {0.4f, {0.5f, 0, 0.5f, 0.2f}}, {0.6f, {0, 0, 1, 0}},  // at a colour key, after the last alpha key
        {0.7f, {0, 0.25f, 0.75f, 0}},  {1.0f, {0, 1, 0, 0}}, {2.0f, {0, 1, 0, 0}}, {-1.0f, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_TRUE(NearColor(g.Evaluate(c.t), c.expected)) << "at t = " << c.t;
}

TEST(GradientTest, KeyOrderDoesNotMatter) {
    Gradient sorted;
    sorted.colorKeys = {{Color::Black(), 0}, {Color::Gray(), 0.5f}, {Color::White(), 1}};
    Gradient shuffled;
    // The list is assigned out of order with no call to sort it, so Evaluate has to give the right
    // result anyway.
    shuffled.colorKeys = {{Color::White(), 1}, {Color::Black(), 0}, {Color::Gray(), 0.5f}};
    for (float t : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_TRUE(NearColor(shuffled.Evaluate(t), sorted.Evaluate(t))) << "at t = " << t;
    }
    // Comparing the two gradients would miss an error they share, so one value is checked
    // outright: halfway from 0.5 to 1 is 0.75.
    EXPECT_TRUE(NearColor(sorted.Evaluate(0.75f), {0.75f, 0.75f, 0.75f, 1}));
}

}  // namespace
}  // namespace engine
