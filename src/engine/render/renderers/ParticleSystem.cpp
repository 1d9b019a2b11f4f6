/*
 * Simulates particles on the CPU and turns them into one mesh of quads for each camera. Each late
 * frame, `Simulate` cuts the time into steps that first move the living and then let the emitter
 * spawn more. Particles are kept in the emitter's axes or the world's, as `space` says, and
 * `SpaceToWorld` brings them into the world for bounds and drawing. Spawning and removal together
 * keep every age below its lifetime, which the curves over life rely on.
 */
#include "engine/render/renderers/ParticleSystem.h"

#include "base/Numbers.h"
#include "engine/render/Camera.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"

namespace {

// Caps `maxParticles`, however high it is set.
constexpr int32_t kMostParticles = 20000;
// Keeps a duration of 0 from reaching `fmod` as its divisor.
constexpr float kShortestCycle = 0.01f;
/// Longer times are simulated in pieces, so that what is let out meanwhile has different ages.
constexpr float kLongestStep = 0.05f;
// Past 200 * 0.05 = 10 seconds the steps grow longer instead: 20 seconds take steps of 0.1.
constexpr int32_t kMostSteps = 200;

Vector2 RandomHeading() {
    const float angle = Random::Range(0.0f, 2 * kPi);
    return {std::cos(angle), std::sin(angle)};
}

/// Where a particle starts and its heading, before the shape's scale.
Ray DrawFrom(const ParticleShape& shape) {
    switch (shape.kind) {
        case ParticleShape::Kind::Cone: {
            // The square root spreads starts evenly over the disc instead of crowding its middle.
            // The tilt grows with the distance from the axis: for an angle of 25, a value of 0.25
            // gives half the radius and 12.5 degrees.
            const Vector2 across = RandomHeading() * std::sqrt(Random::Value());
            const float tilt = glm::radians(shape.angle) * glm::length(across);
            return {{across * shape.radius, 0}, {Normalized(across) * std::sin(tilt), std::cos(tilt)}};
        }
        case ParticleShape::Kind::Circle: {
            const Vector3 outwards(RandomHeading(), 0);
            return {outwards * shape.radius, outwards};
        }
        case ParticleShape::Kind::Box: return {Vector3{Random::Value(), Random::Value(), Random::Value()} - 0.5f};
        case ParticleShape::Kind::Mesh: {
            if (!shape.mesh || shape.mesh->VertexCount() == 0) return {};
            const MeshData& data = shape.mesh->Data();
            const auto vertex = static_cast<size_t>(Random::Range(0, shape.mesh->VertexCount()));
            return {data.positions[vertex], vertex < data.normals.size() ? data.normals[vertex] : kForward};
        }
        // Sphere and point. An even height with an even heading gives directions spread evenly
        // over a sphere, and the cube root fills its volume evenly. A point has radius 0, so only
        // the direction remains.
        default: {
            const float height = Random::Range(-1.0f, 1.0f);
            const Vector3 outwards(RandomHeading() * std::sqrt(1 - height * height), height);
            const float radius = shape.kind == ParticleShape::Kind::Sphere ? shape.radius : 0;
            return {outwards * (radius * std::cbrt(Random::Value())), outwards};
        }
    }
}

}  // namespace

float Spread::Draw() const { return max ? Random::Range(min, *max) : min; }

Spread Spread::Scaled(float factor) const { return {min * factor, max ? std::optional(*max * factor) : std::nullopt}; }

void ParticleSystem::OnActivate() {
    Renderer::OnActivate();
    if (playOnActivate) Begin();
}

// Ending the emission here is what lets the next `Begin` start afresh.
void ParticleSystem::OnDeactivate() {
    Renderer::OnDeactivate();
    Stop(false);
    Clear(false);
}

void ParticleSystem::OnLateFrame() {
    if (IsPlaying()) Simulate(Time::Delta() * playbackSpeed);
}

void ParticleSystem::ForSystems(bool withChildren, void (*act)(ParticleSystem&)) {
    if (!withChildren) return act(*this);
    for (const Ref<ParticleSystem>& system : Owner()->GetComponentsInChildren<ParticleSystem>()) act(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) { system.mIsEmitting = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) { system.mParticles.clear(); });
}

// Does nothing while already emitting. A start delay is a negative cycle time, and prewarming
// skips it.
void ParticleSystem::Begin() {
    if (std::exchange(mIsEmitting, true)) return;
    mCycleTime = prewarm ? 0 : -std::max(startDelay, 0.0f);
    mOwed = 0;
    if (prewarm) Simulate(startLifetime.max.value_or(startLifetime.min));
}

void ParticleSystem::Emit(int32_t count) { Spawn(count, std::nullopt, std::nullopt); }

void ParticleSystem::EmitAt(Vector3 position, float rotation, int32_t count) { Spawn(count, position, rotation); }

void ParticleSystem::Simulate(float seconds) {
    // 0.12 seconds make 3 steps of 0.04. A time of 0 or less makes none, so nothing is divided by
    // 0.
    const int32_t steps = std::min(CeilToInt(seconds / kLongestStep), kMostSteps);
    for (int32_t step = 0; step < steps; ++step) {
        Move(seconds / static_cast<float>(steps));
        // After the move, so that new particles are first drawn at age 0, where they started.
        if (mIsEmitting) RunEmitter(seconds / static_cast<float>(steps));
    }
}

void ParticleSystem::Move(float seconds) {
    // Local velocities are in the emitter's axes, so the world's gravity is turned into them.
    const bool turnsGravity = space == Space::Local && gravity != Vector3(0);
    const Vector3 pull = (turnsGravity ? GetTransform()->InverseTransformDirection(gravity) : gravity) * seconds;
    // An exponential slows a particle equally however the time is cut into steps.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : mParticles) {
        particle.age += seconds;
        particle.velocity = particle.velocity * kept + pull;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(mParticles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunEmitter(float seconds) {
    const float cycle = std::max(duration, kShortestCycle);
    // Takes in `from` but not `to`, so that a burst on the border of two steps goes off once. The
    // part of a step before time 0 is the delay and earns nothing from the rate.
    const auto emitBetween = [&](float from, float to) {
        mOwed += std::max(rate, 0.0f) * std::max(to - std::max(from, 0.0f), 0.0f);
        Emit(ToInt(mOwed));
        // At a rate of 10, a step of 0.05 owes 0.5, so one comes out every second step. Those that
        // the cap refuses are not owed again.
        mOwed -= std::floor(mOwed);
        for (const ParticleBurst& burst : bursts)
            if (burst.time >= from && burst.time < to) Emit(burst.count);
    };
    const float start = std::exchange(mCycleTime, mCycleTime + seconds);
    // In a cycle of 5, a step from 4.98 to 5.03 emits up to 5 here and from 0 to 0.03 after the
    // wrap.
    emitBetween(start, std::min(mCycleTime, cycle));
    if (mCycleTime < cycle) return;
    mIsEmitting = looping;
    mCycleTime = std::fmod(mCycleTime, cycle);
    if (looping) emitBetween(0, mCycleTime);
}

void ParticleSystem::Spawn(int32_t count, std::optional<Vector3> position, std::optional<float> rotation) {
    // With 990 alive of 1000, a call for 50 gives 10.
    count = std::min(count, Clamp(maxParticles, 0, kMostParticles) - ParticleCount());
    if (count <= 0) return;
    // World particles take the emitter's placement once, at birth, and then stay behind when it
    // moves; local ones take it whenever they are drawn.
    Matrix4 toSpace = space == Space::World ? EmitterToWorld() : Matrix4(1);
    // Replaces only the origin; turn and scale still apply.
    if (position) toSpace[3] = Vector4(*position, 1);
    // `EmitterToWorld` leaves scale out for `Scaling::Shape`, so it comes in here, for the starts
    // alone.
    const Vector3 shapeScale = shape.scale * (scaling == Scaling::Shape ? GetTransform()->WorldScale() : Vector3(1));
    for (; count > 0; --count) {
        const Ray start = DrawFrom(shape);
        const Particle particle{
            .position = TransformPoint(toSpace, start.origin * shapeScale),
            .velocity = glm::mat3(toSpace) * start.direction * startSpeed.Draw(),
            .lifetime = startLifetime.Draw(),
            .size = startSize.Draw(),
            .rotation = rotation ? *rotation : startRotation.Draw(),
            .spin = spin.Draw(),
            .color = startColor,
        };
        // `SizeOf` and `ColorOf` divide by the lifetime.
        if (particle.lifetime > 0) mParticles.push_back(particle);
    }
}

Matrix4 ParticleSystem::EmitterToWorld() const {
    const Transform& transform = *GetTransform();
    if (scaling == Scaling::Hierarchy) return transform.LocalToWorld();
    return ComposeMatrix(transform.Position(), transform.Rotation(),
                         scaling == Scaling::Local ? transform.LocalScale() : Vector3(1));
}

// The length of the x axis: under an uneven scale, x alone decides the size.
float ParticleSystem::SizeScale() const { return glm::length(Vector3(EmitterToWorld()[0])); }

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * (sizeOverLife.keys.IsEmpty() ? 1 : sizeOverLife.Evaluate(particle.age / particle.lifetime));
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    if (colorOverLife.IsEmpty()) return particle.color;
    const int32_t last = colorOverLife.Count() - 1;
    // With three colours at 0.75 of its life, the place is 1.5: halfway from the second to the
    // third.
    const float place = particle.age / particle.lifetime * static_cast<float>(last);
    const int32_t before = Clamp(ToInt(place), 0, last);
    return particle.color *
           Lerp(colorOverLife[before], colorOverLife[std::min(before + 1, last)], place - static_cast<float>(before));
}

Bounds ParticleSystem::WorldBounds() const {
    if (mParticles.empty()) return {GetTransform()->Position()};
    Bounds bounds{mParticles[0].position};
    float largest = 0;
    for (const Particle& particle : mParticles) {
        bounds.Include(particle.position);
        const float trail = facing == Facing::Velocity ? glm::length(particle.velocity) * stretch : 0;
        largest = std::max(largest, SizeOf(particle) + trail);
    }
    bounds = bounds.Transformed(SpaceToWorld());
    // A turned square reaches half its diagonal from its centre, so its full extent can be √2
    // times its size.
    bounds.size += largest * SizeScale() * std::numbers::sqrt2_v<float>;
    return bounds;
}

Renderer::Geometry ParticleSystem::GeometryFor(const Camera& camera) {
    if (mParticles.empty()) return {};
    const Matrix4 toWorld = SpaceToWorld();
    const glm::mat3 eye(glm::inverse(camera.WorldToCamera()));
    // `Facing::Up` lays the quads flat in the world's axes; otherwise they take the camera's right
    // and up.
    const Vector3 planeRight = facing == Facing::Up ? kRight : eye[0];
    const Vector3 planeUp = facing == Facing::Up ? kForward : eye[1];
    const float scale = SizeScale();

    MeshData& data = mQuads->Edit();
    data.Clear();
    for (const Particle& particle : mParticles) {
        const float size = SizeOf(particle) * scale;
        const float angle = glm::radians(particle.rotation);
        Vector3 right = (planeRight * std::cos(angle) - planeUp * std::sin(angle)) * size;
        Vector3 up = (planeUp * std::cos(angle) + planeRight * std::sin(angle)) * size;
        if (facing == Facing::Velocity) {
            const Vector3 velocity = glm::mat3(toWorld) * particle.velocity;
            // There is no side when the particle rests or flies along the line of sight; it then
            // keeps the quad made above.
            if (const Vector3 side = Normalized(glm::cross(Normalized(velocity), eye[2])); side != Vector3(0)) {
                right = side * size;
                up = glm::cross(eye[2], side) * size + velocity * stretch;
            }
        }
        const Vector3 center = TransformPoint(toWorld, particle.position);
        for (const Vector2& corner : MeshData::kQuadCorners) {
            data.positions.push_back(center + right * (corner.x - 0.5f) + up * (corner.y - 0.5f));
            data.uvs.push_back(corner);
        }
        // Fills in only the four corners just added; earlier colours stay.
        data.colors.resize(data.positions.size(), Pixel::From(ColorOf(particle)));
        data.CloseQuad();
    }
    // The corners are already in the world, so no matrix goes with them.
    return {mQuads.Get()};
}
