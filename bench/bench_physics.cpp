// bench-deps: khutor_physics
// Look rays against a village-sized static world, one physics step of a busy village,
// and building the static world.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

using namespace kh;

namespace {

constexpr int kGrid = 500;       // heightfield samples a side, one a metre
constexpr int kBuildings = 300;  // half boxes, half triangle meshes
constexpr int kProps = 5000;
constexpr int kRaysPerFrame = 500;
constexpr float kRoadZ = 250;  // a clear road across the village, where the cars drive

bool OnRoad(float z) {
    return std::fabs(z - kRoadZ) < 40;
}

float GroundHeight(float x, float z) {
    return 3 * std::sin(x * 0.02f) + 2 * std::cos(z * 0.03f);
}

// A house shell of about 200 triangles: a box of subdivided walls.
std::shared_ptr<TriangleMesh> HouseMesh(float w, float h, float d) {
    auto m = std::make_shared<TriangleMesh>();
    const int n = 4;
    auto face = [&](Vec3 origin, Vec3 u, Vec3 v) {
        uint32_t base = uint32_t(m->vertices.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                m->vertices.push_back(origin + u * (float(i) / n) + v * (float(j) / n));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                uint32_t a = base + uint32_t(j * (n + 1) + i), b = a + 1, c = a + uint32_t(n + 1), e = c + 1;
                m->indices.insert(m->indices.end(), {a, c, b, b, c, e});
            }
    };
    Vec3 x{w, 0, 0}, y{0, h, 0}, z{0, 0, d}, o{-w / 2, 0, -d / 2};
    face(o, x, y);
    face(o + z + x, x * -1, y);
    face(o + z, z * -1, y);
    face(o + x, z, y);
    face(o + y, x, z);
    return m;
}

// The static village: terrain, buildings and props, as a scene would build it.
void BuildVillage(World& w) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(20, float(kGrid) - 20);
    auto grid = std::make_shared<HeightGrid>();
    grid->samplesX = grid->samplesZ = kGrid;
    grid->size = {float(kGrid - 1), float(kGrid - 1)};
    grid->heights.resize(size_t(kGrid) * kGrid);
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x)
            grid->heights[size_t(z) * kGrid + size_t(x)] = GroundHeight(float(x), float(z));
    Object& terrain = w.CreateObject("Terrain");
    terrain.SetTag("Terrain");
    terrain.AddComponent<TerrainCollider>().grid = grid;

    std::shared_ptr<TriangleMesh> houses[5];
    for (int i = 0; i < 5; ++i) houses[i] = HouseMesh(6 + float(i), 3 + 0.5f * float(i), 5 + float(i));
    Object& village = w.CreateObject("Village");
    for (int i = 0; i < kBuildings; ++i) {
        float x = at(rng), z = at(rng);
        if (OnRoad(z)) z += 80;
        Object& b = w.CreateObject("House", &village);
        b.SetPosition({x, GroundHeight(x, z), z});
        b.SetEulerAngles({0, float(i * 37 % 360), 0});
        if (i % 2)
            b.AddComponent<MeshCollider>().mesh = houses[i % 5];
        else {
            auto& box = b.AddComponent<BoxCollider>();
            box.size = {7, 4, 6};
            box.center = {0, 2, 0};
        }
    }
    Object& props = w.CreateObject("Props");
    for (int i = 0; i < kProps; ++i) {
        float x = at(rng), z = at(rng);
        if (OnRoad(z)) z += 80;
        Object& p = w.CreateObject("Prop", &props);
        p.SetPosition({x, GroundHeight(x, z), z});
        switch (i % 3) {
            case 0: {
                auto& fence = p.AddComponent<BoxCollider>();
                fence.size = {2, 1, 0.1f};
                fence.center = {0, 0.5f, 0};
                break;
            }
            case 1: {
                auto& trunk = p.AddComponent<CapsuleCollider>();
                trunk.radius = 0.3f;
                trunk.height = 6;
                trunk.center = {0, 3, 0};
                break;
            }
            default: {
                auto& bush = p.AddComponent<SphereCollider>();
                bush.radius = 0.8f;
                bush.center = {0, 0.5f, 0};
            }
        }
    }
}

struct Village {
    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    Village() {
        Log::SetQuiet(true);
        world.BuildScene("Village", BuildVillage);
    }
};

// 500 look rays a frame from walkers' eyes in all directions, 5 m long as the action
// button's are; the player moves between frames, so every frame starts by pushing poses.
void BM_LookRays(benchmark::State& state) {
    Village v;
    Object& player = v.world.CreateObject("Player");
    player.SetLayer(kIgnoreRaycastLayer);
    player.AddComponent<CapsuleCollider>();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(30, float(kGrid) - 30), turn(0, 2 * kPi), pitch(-0.6f, 0.4f);
    struct Ray {
        Vec3 origin, direction;
    };
    std::vector<Ray> rays(kRaysPerFrame * 16);
    for (Ray& r : rays) {
        float x = at(rng), z = at(rng), a = turn(rng), p = pitch(rng);
        r.origin = {x, GroundHeight(x, z) + 1.6f, z};
        r.direction = {std::cos(p) * std::sin(a), std::sin(p), std::cos(p) * std::cos(a)};
    }
    RaycastHit hit;
    Physics::Raycast({}, {0, -1, 0}, hit, 1);  // the scene joins the physics world
    size_t next = 0, hits = 0;
    float step = 0;
    for (auto _ : state) {
        player.SetPosition({100 + (step += 0.1f), 5, 100});
        for (int i = 0; i < kRaysPerFrame; ++i) {
            const Ray& r = rays[next++ % rays.size()];
            hits += Physics::Raycast(r.origin, r.direction, hit, 5);
        }
    }
    state.counters["per_ray"] = benchmark::Counter(
        kRaysPerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] = double(hits) / double(state.iterations() * kRaysPerFrame);
}
BENCHMARK(BM_LookRays)->Unit(benchmark::kMicrosecond);

// Drives its car round a circle at about 30 km/h, as a driver on the village road would.
struct Cruise : Component {
    KH_COMPONENT(Cruise)
    std::vector<Handle<WheelCollider>> wheels;
    Handle<Rigidbody> body;
    void FixedUpdate() override {
        bool slow = body->Velocity().Length() * 3.6f < 30;
        for (size_t i = 0; i < wheels.size(); ++i) {
            wheels[i]->motorTorque = i >= 2 && slow ? 1500.0f : 0.0f;
            if (i < 2) wheels[i]->SetSteerAngle(15);
        }
    }
};

Object& MakeCar(World& w, Vec3 at, float yaw) {
    Object& car = w.CreateObject("Car");
    car.SetPosition(at);
    car.SetEulerAngles({0, yaw, 0});
    auto& rb = car.AddComponent<Rigidbody>();
    rb.mass = 1500;
    auto& cruise = car.AddComponent<Cruise>();
    cruise.body = &rb;
    rb.SetCenterOfMass({0, -0.2f, 0});
    auto& hull = car.AddComponent<BoxCollider>();
    hull.size = {1.8f, 0.6f, 4.2f};
    hull.center = {0, 0.2f, 0};
    auto& cab = w.CreateObject("Cab", &car).AddComponent<BoxCollider>();
    cab.size = {1.6f, 0.7f, 2};
    cab.center = {0, 0.85f, -0.3f};
    const Vec3 corners[4] = {
        {-0.85f, -0.1f, 1.35f}, {0.85f, -0.1f, 1.35f}, {-0.85f, -0.1f, -1.35f}, {0.85f, -0.1f, -1.35f}};
    for (int i = 0; i < 4; ++i) {
        Object& wheel = w.CreateObject("Wheel", &car);
        wheel.SetLocalPosition(corners[i]);
        cruise.wheels.emplace_back(&wheel.AddComponent<WheelCollider>());
    }
    return car;
}

// One fixed step of the village with 10 cars driving in circles on the road, 200 loose
// items (fallen, some still tumbling, some asleep) and 50 trigger volumes.
void BM_BusyStep(benchmark::State& state) {
    Village v;
    World& w = v.world;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> at(60, 440), jitter(-3, 3);
    std::vector<Rigidbody*> cars;
    for (int i = 0; i < 10; ++i) {
        float x = 50 + 40 * float(i), z = kRoadZ;
        cars.push_back(
            MakeCar(w, {x, GroundHeight(x, z) + 0.8f, z}, float(i * 36)).GetComponent<Rigidbody>());
    }
    for (int i = 0; i < 200; ++i) {
        float x = 250 + jitter(rng) * 10, z = 150 + jitter(rng) * 10;
        Object& item = w.CreateObject("Item");
        item.SetPosition({x, GroundHeight(x, z) + 1 + float(i % 5), z});
        item.AddComponent<Rigidbody>().mass = 2;
        item.AddComponent<BoxCollider>().size = {0.4f, 0.3f, 0.5f};
    }
    for (int i = 0; i < 50; ++i) {
        float x = at(rng), z = at(rng);
        Object& zone = w.CreateObject("Zone");
        zone.SetPosition({x, GroundHeight(x, z) + 1, z});
        auto& box = zone.AddComponent<BoxCollider>();
        box.size = {4, 2, 4};
        box.SetTrigger(true);
    }
    for (int i = 0; i < 100; ++i) w.Frame(0.02f);  // cars under way, items landed
    for (auto _ : state) w.Frame(0.02f);
    float kmh = 0;
    for (Rigidbody* rb : cars) kmh += rb->Velocity().Length() * 3.6f / float(cars.size());
    state.counters["car_kmh"] = kmh;  // the cars' mean speed at the end
}
BENCHMARK(BM_BusyStep)->Unit(benchmark::kMicrosecond);

// Building the static village scene and bringing it into the physics world.
void BM_BuildStaticWorld(benchmark::State& state) {
    Log::SetQuiet(true);
    for (auto _ : state) {
        auto w = std::make_unique<World>();
        w->AddSystem<PhysicsWorld>();
        w->BuildScene("Village", BuildVillage);
        RaycastHit hit;
        Physics::Raycast({}, {0, -1, 0}, hit, 1);
        state.PauseTiming();  // tearing down is not part of the build
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildStaticWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
