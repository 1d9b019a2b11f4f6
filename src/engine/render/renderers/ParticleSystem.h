#pragma once

#include <optional>

#include "engine/render/Renderer.h"
#include "engine/scene/Curve.h"

/// A number drawn anew for each particle. Without `max` it is always `min`.
struct REFLECTED Spread {
    float min = 0;
    std::optional<float> max{};

    float Draw() const;
    Spread Scaled(float factor) const;
};

/// Particles let out all at once, some seconds into each cycle.
struct REFLECTED ParticleBurst {
    float time = 0;
    int32_t count = 1;
};

/// Where particles start, and which way they fly.
struct REFLECTED ParticleShape {
    /// A cone and a box send them along +z; a circle lies in x and y; a mesh emits from its vertices.
    enum class Kind { Point, Sphere, Cone, Circle, Box, Mesh };

    Kind kind = Kind::Point;
    float radius = 1;
    /// Between a cone's axis and its side.
    float angle = 25;
    /// Also the size of a box.
    Vector3 scale{1};
    Ref<Mesh> mesh;
};

/// Lets out, moves and draws small pictures. It goes by scaled time, and starts afresh each time it is shown.
class ParticleSystem final : public Renderer {
public:
    enum class Space { Local, World };
    /// Which scale counts: the object's whole scale, its own alone, or the whole scale for the shape but not sizes.
    enum class Scaling { Hierarchy, Local, Shape };
    enum class Facing { Camera, Up, Velocity };

    float duration = 5;
    bool looping = true;
    bool playOnActivate = true;
    /// Begins as if it had already run for one lifetime.
    bool prewarm = false;
    float startDelay = 0;
    /// Particles a second.
    float rate = 10;
    List<ParticleBurst> bursts;
    int32_t maxParticles = 1000;
    ParticleShape shape;
    Space space = Space::Local;
    Scaling scaling = Scaling::Hierarchy;
    float playbackSpeed = 1;

    Spread startLifetime{1};
    Spread startSpeed{1};
    Spread startSize{0.2f};
    Spread startRotation;
    /// Degrees a second.
    Spread spin;
    Color startColor = Color::White();
    /// In the world's axes.
    Vector3 gravity;
    /// The share of its speed that a particle loses in a second, for small values.
    float drag = 0;

    /// Tints at even steps from birth to death.
    List<Color> colorOverLife;
    /// From time 0 at birth to 1 at death; without keys the size stays.
    Curve sizeOverLife;
    Facing facing = Facing::Camera;
    /// For `Facing::Velocity`: length added for each unit of speed.
    float stretch = 0.1f;

    /// These reach the systems below it too, unless told not to. `Stop` lets living particles finish.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);

    void Emit(int32_t count);
    /// From `position`, in the system's `space`, with the shape around it; each is turned by `rotation`.
    void EmitAt(Vector3 position, float rotation, int32_t count);
    /// Moves it on by this time at once.
    void Simulate(float seconds);

    bool IsEmitting() const { return mIsEmitting; }
    bool IsPlaying() const { return mIsEmitting || !mParticles.empty(); }
    int32_t ParticleCount() const { return static_cast<int32_t>(mParticles.size()); }

    Bounds WorldBounds() const override;
    NOT_REFLECTED Geometry GeometryFor(const Camera& camera) override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float rotation = 0;
        float spin = 0;
        Color color;
    };

    void OnActivate() override;
    void OnDeactivate() override;
    void OnLateFrame() override;
    std::string_view PlainShader() const override { return ShaderNames::kParticles; }

    void ForSystems(bool withChildren, void (*act)(ParticleSystem&));
    void Begin();
    void Move(float seconds);
    void RunEmitter(float seconds);
    void Spawn(int32_t count, std::optional<Vector3> position, std::optional<float> rotation);
    Matrix4 EmitterToWorld() const;
    Matrix4 SpaceToWorld() const { return space == Space::Local ? EmitterToWorld() : Matrix4(1); }
    float SizeScale() const;
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    std::vector<Particle> mParticles;
    Ref<Mesh> mQuads = New<Mesh>();
    float mCycleTime = 0;
    float mOwed = 0;  // the fraction of a particle that the rate has yet to let out
    bool mIsEmitting = false;
};
