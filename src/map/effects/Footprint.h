#pragma once

#include <optional>

#include "core/CSPool.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/renderers/ParticleSystem.h"

class AssetHolder;
class AvatarMesh;
class InstanceHolder;

/// Leaves prints and step sounds where a figure runs.
class Footprint : public Component {
public:
    /// It and the systems beneath it let out the prints.
    Ref<ParticleSystem> FootParticle;
    /// Turns the prints; by default its own.
    Ref<Transform> DirectionTrans;
    /// By the numbers that the clips give their feet.
    List<Ref<Transform>> FootTrans;
    int32_t FootAudioId = 0;
    Ref<AudioSource> FootAudio;
    float NotMainPlayerAudioVolume = 0.5f;

    /// The clips' event for a foot that comes down.
    virtual void PrintFoot(int32_t foot);
    /// `rotation` is a yaw in degrees.
    virtual void PrintFootAt(Vector3 printPos, float rotation);
    /// Unless the last step still sounds.
    void PlayFootAudio();
    /// The own player's steps are louder than the others'.
    void SetOwner(const Ref<AvatarMesh>& avatarMesh);
    void CacheActiveParticleSystems();

protected:
    void OnDispose() override;
    void OnStart() override;
    static void PlayEffect(ParticleSystem& system, Vector3 position, float rotation);

    List<Ref<ParticleSystem>> mCachedParticleSystems;

private:
    static constexpr Vector3 mFootPrintPosOffset{0, 0.01f, 0};

    void OnCreate() override { RememberVolume(); }
    void RememberVolume();
    void OnAudioLoaded(const Ref<AssetHolder>& holder);

    int32_t mLastPrintFoot = -1;
    Ref<AssetHolder> mAudioAsset;
    float mAudioLength = 0;
    float mNextAudioPlay = 0;
    std::optional<float> mSrcVolume;
};

/// Footprints that keep to each system's start delay, and whose effect may come from the instance pool.
class FootprintDelay final : public Footprint {
public:
    /// A print that waits for its time.
    class FootprintData final : public Object, public IPoolObjectInterface {
    public:
        Ref<ParticleSystem> Particle;
        Vector3 Position;
        float Rotation = 0;
        float PlayTime = 0;

        void ClearAllData() override { Particle = nullptr; }
    };

    /// The effect, for when there is no `FootParticle`.
    std::string EffectAbName;
    std::string EffectResName;

    void PrintFootAt(Vector3 printPos, float rotation) override;

private:
    void OnDispose() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnEffectLoaded(const Ref<InstanceHolder>& holder);
    void Postpone(const Ref<ParticleSystem>& system, Vector3 position, float rotation);

    List<Ref<FootprintData>> mDelayPrintList;  // the soonest first
    Ref<InstanceHolder> mEffectHolder;
};
