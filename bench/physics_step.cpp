// Cost of a physics step through our layer (components, transform sync, contact gathering
// and delivery) against plain Box2D stepping the same world, in two scenes of 500 boxes:
//   pile:   falling into a container across a trigger band, most of them ending at rest on
//           each other (many resting contacts);
//   flight: thrown upward on a wide grid through a trigger band and falling freely, never
//           touching (no resting contacts: what is left is the layer's own cost per body).
// The sides run in turns (kRounds rounds, which side goes first alternating), each round
// building both worlds untimed and timing kSteps steps of each; the median of the rounds'
// ratios is the figure (goal <= 1.2), printed at the end with the medians of the step times.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Engine.h"

namespace {

constexpr int kColumns = 20, kRows = 25;  // 500 bodies
constexpr int kBodies = kColumns * kRows;
constexpr int kSteps = 300;
constexpr int kRounds = 9;
constexpr float kBox = 0.25f, kGap = 0.35f, kWidth = 8, kHeight = 12;
constexpr float kDt = 1.0f / 50;
// In flight: a grid spaced wider than the spread of the throws over kSteps, all thrown up at
// once with the same speed and a small sideways one that grows with the column.
constexpr float kFlightGap = 2.0f, kThrowUp = 30, kSideways = 0.04f;

enum class Scene { Pile, Flight };

b2Vec2 BoxPosition(Scene scene, int i) {
    if (scene == Scene::Flight)
        return {(float(i % kColumns) - kColumns / 2) * kFlightGap,
                2 + float(i / kColumns) * kFlightGap};
    return {-kWidth / 2 + 0.5f + float(i % kColumns) * kGap + (i / kColumns % 2) * 0.05f,
            1.5f + float(i / kColumns) * kGap};
}

b2Vec2 Throw(Scene scene, int i) {
    if (scene == Scene::Pile) return {0, 0};
    return {float(i % kColumns - kColumns / 2) * kSideways, kThrowUp};
}

// The band the bodies cross: the pile's above the container's floor, the flight's above the
// grid, which every body passes on its way up and again on its way down.
b2Vec2 BandCentre(Scene scene) {
    return scene == Scene::Pile ? b2Vec2{0, 1} : b2Vec2{0, 2 + kRows * kFlightGap + 4};
}
float BandWidth(Scene scene) {
    return scene == Scene::Pile ? kWidth : kColumns * kFlightGap + 4;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Gives each box a receiver, so contact delivery is part of the measured cost. The counter is
// borrowed and must outlive the engine holding the component.
struct CountContacts : eng::Component {
    int* count;
    explicit CountContacts(int* c) : count(c) {}
    void OnCollisionStart(eng::Object&) override { ++*count; }
    void OnTriggerEnter(eng::Object&) override { ++*count; }
};

// Our side: the scene built from objects, then kSteps steps; seconds a step.
double OursPerStep(Scene scene, int& contacts) {
    auto engine = std::make_unique<eng::Engine>();
    if (scene == Scene::Pile) {
        eng::Object& box = engine->CreateObject("Container");
        box.add<eng::EdgeCollider2D>(std::vector<eng::Vec2>{
            {-kWidth / 2, kHeight}, {-kWidth / 2, 0}, {kWidth / 2, 0}, {kWidth / 2, kHeight}});
    }
    eng::Object& band = engine->CreateObject("Band");
    band.localPosition = {BandCentre(scene).x, BandCentre(scene).y};
    band.add<eng::BoxCollider2D>(eng::Vec2{BandWidth(scene), 0.3f}).SetTrigger(true);
    for (int i = 0; i < kBodies; ++i) {
        eng::Object& o = engine->CreateObject("Box");
        b2Vec2 p = BoxPosition(scene, i);
        o.localPosition = {p.x, p.y};
        o.add<eng::BoxCollider2D>(eng::Vec2{kBox, kBox});
        b2Vec2 v = Throw(scene, i);
        o.add<eng::RigidBody2D>().SetVelocity({v.x, v.y});
        o.add<CountContacts>(&contacts);
    }
    engine->Frame(0);  // creates the bodies, steps nothing
    auto& world = engine->service<eng::PhysicsWorld>();
    auto t0 = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) world.Step(kDt);
    const double sec = Seconds(t0);
    benchmark::DoNotOptimize(contacts);
    return sec / kSteps;
}

// Plain Box2D: the same world made directly, stepped as our layer steps it.
double PlainPerStep(Scene scene) {
    b2World world({0, -9.8f});
    if (scene == Scene::Pile) {
        b2BodyDef sd;
        b2Body* container = world.CreateBody(&sd);
        b2Vec2 corners[4] = {
            {-kWidth / 2, kHeight}, {-kWidth / 2, 0}, {kWidth / 2, 0}, {kWidth / 2, kHeight}};
        for (int i = 0; i < 3; ++i) {
            b2EdgeShape e;
            e.SetTwoSided(corners[i], corners[i + 1]);
            b2FixtureDef fd;
            fd.shape = &e;
            fd.friction = 0.4f;
            container->CreateFixture(&fd);
        }
    }
    b2BodyDef bd;
    bd.position = BandCentre(scene);
    b2Body* band = world.CreateBody(&bd);
    b2PolygonShape bandShape;
    bandShape.SetAsBox(BandWidth(scene) / 2, 0.15f);
    b2FixtureDef bf;
    bf.shape = &bandShape;
    bf.isSensor = true;
    band->CreateFixture(&bf);
    b2PolygonShape shape;
    shape.SetAsBox(kBox / 2, kBox / 2);
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position = BoxPosition(scene, i);
        d.linearVelocity = Throw(scene, i);
        d.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&d);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1 / (kBox * kBox);  // mass 1, as our bodies
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
    }
    auto t0 = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) world.Step(kDt, 8, 3);
    return Seconds(t0) / kSteps;
}

struct Result {
    const char* scene;
    double oursMs, plainMs, ratio;
    int contacts;
};
std::vector<Result> gResults;

// One iteration is one round of both sides.
void BM_StepInTurns(benchmark::State& state, Scene scene) {
    std::vector<double> ours, plain, ratio;
    int contacts = 0, round = 0;
    for (auto _ : state) {
        double o = 0, p = 0;
        contacts = 0;
        if (round++ % 2 == 0) {
            o = OursPerStep(scene, contacts);
            p = PlainPerStep(scene);
        } else {
            p = PlainPerStep(scene);
            o = OursPerStep(scene, contacts);
        }
        ours.push_back(o * 1e3);
        plain.push_back(p * 1e3);
        ratio.push_back(o / p);
        state.SetIterationTime(o);
    }
    const Result r{scene == Scene::Pile ? "pile" : "flight", Median(ours), Median(plain),
                   Median(ratio), contacts};
    state.counters["ours_ms"] = r.oursMs;
    state.counters["plain_ms"] = r.plainMs;
    state.counters["ratio"] = r.ratio;
    state.counters["contacts"] = contacts;
    gResults.push_back(r);
}
BENCHMARK_CAPTURE(BM_StepInTurns, pile, Scene::Pile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);
BENCHMARK_CAPTURE(BM_StepInTurns, flight, Scene::Flight)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("medians of %d rounds in turns, ms per step of %d bodies:\n", kRounds, kBodies);
    for (const Result& r : gResults)
        std::printf(
            "%-6s plain Box2D %.3f, our layer %.3f, ratio %.3f (goal <= 1.2), %d contact "
            "events a round\n",
            r.scene, r.plainMs, r.oursMs, r.ratio, r.contacts);
    benchmark::Shutdown();
    return 0;
}
