/*
 * Times single calls of the matrix and quaternion functions with Google Benchmark, one registered
 * function for each operation. Starting inputs are built before the timed loop, and results go
 * through DoNotOptimize so the compiler cannot drop the work. To keep a call from being folded
 * into a constant, a loop nudges an input on each pass, feeds the result back in, or passes an
 * input through DoNotOptimize too.
 */
#include <benchmark/benchmark.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

// The operations a scene pays for every object and frame: building and inverting world matrices,
// rotating vectors, blending rotations and reading Euler angles for the dumps.
namespace engine {
namespace {

void BM_Trs(benchmark::State& state) {
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);
    Vector3 position{1, 2, 3};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Matrix4x4::TRS(position, rotation, {1, 2, 1}));
        position.x += 1e-3f;
    }
}
BENCHMARK(BM_Trs);

void BM_MatrixInverse(benchmark::State& state) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(m.Inverse());
    }
}
BENCHMARK(BM_MatrixInverse);

void BM_MatrixProduct(benchmark::State& state) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    const Matrix4x4 b = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b * a);
    }
}
BENCHMARK(BM_MatrixProduct);

void BM_RotateVector(benchmark::State& state) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    Vector3 v{1, 2, 3};
    for (auto _ : state) {
        // Each pass needs the previous result, so this times a chain of dependent rotations. A
        // rotation keeps length, so v stays near 3.74 (the root of 14) apart from rounding.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_RotateVector);

void BM_Slerp(benchmark::State& state) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 80, 5);
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Slerp(a, b, t));
        // Sweeps the blend in steps of 0.001, about a thousand passes from a to b. The first value
        // above 1 is still used once before t returns to 0.
        t = t > 1 ? 0 : t + 1e-3f;
    }
}
BENCHMARK(BM_Slerp);

void BM_EulerRoundTrip(benchmark::State& state) {
    Vector3 euler{10, 20, 30};
    for (auto _ : state) {
        euler = Quaternion::Euler(euler).EulerAngles();
        benchmark::DoNotOptimize(euler);
    }
}
BENCHMARK(BM_EulerRoundTrip);

void BM_LookRotation(benchmark::State& state) {
    Vector3 forward{1, 0.5f, 2};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quaternion::LookRotation(forward));
        forward.x += 1e-3f;
    }
}
BENCHMARK(BM_LookRotation);

}  // namespace
}  // namespace engine
