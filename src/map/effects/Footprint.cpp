/*
 * Turns the step events of a clip into prints on the ground and step sounds. PrintFoot finds the
 * ground, hands the spot to the virtual PrintFootAt and then tries the sound. The base emits from
 * its cached systems at once, while FootprintDelay queues those with a start delay and emits them
 * from OnFrame. Prints need the cached systems, which OnStart or the loaded pool effect fills, and
 * sound needs the loaded clip.
 */
#include "map/effects/Footprint.h"

#include "actors/Actor.h"
#include "actors/AvatarMesh.h"
#include "assets/InstancePool.h"
#include "core/GameUtils.h"
#include "core/defines/TagsLayers.h"
#include "engine/physics/Physics.h"
#include "map/audio/AudioManager.h"
#include "map/audio/AudioObjManager.h"
#include "world/npc/Npc.h"

namespace {

constexpr float kGroundReach = 100;

Vector3 GroundBelow(Vector3 foot) {
    const std::optional<PhysicsHit> hit = Physics::CastRay({foot, -kUp}, kGroundReach, LayerMasks::Scene);
    // Where the ray meets no scene within its reach, ToFixPosition supplies the place, so there is
    // a position to print at in either case.
    return hit ? hit->point : GameUtils::ToFixPosition(foot, GameUtils::kWalkableArea);
}

CSPool<FootprintDelay::FootprintData>& PrintPool() { return CSPool<FootprintDelay::FootprintData>::GetInstance(); }

}  // namespace

void Footprint::RememberVolume() {
    // Keeps only the first volume, taken before SetOwner scales it. With 0.8 and a factor of 0.5,
    // another figure gets 0.4, and a second SetOwner gives 0.4 again, not 0.2.
    if (FootAudio && !mSrcVolume) mSrcVolume = FootAudio->volume;
}

void Footprint::OnStart() {
    if (!DirectionTrans) DirectionTrans = GetTransform();
    CacheActiveParticleSystems();
    KAUDIO_DATA sound;
    if (!FootAudio || !AudioManager::Instance().TryGeAudioData(FootAudioId, sound)) return;
    mAudioAsset = AssetLoadTool::Instance().LoadAsset(sound.assetBundleName, sound.szEffectName,
                                                      {this, &Footprint::OnAudioLoaded});
    if (!AudioObjManager::Exists()) return;
    if (const Ref<AudioMixerGroup> group = AudioObjManager::Instance().GetAudioMixGroup(sound.ePlayType))
        FootAudio->output = group;
}

void Footprint::OnDispose() { AssetHolder::Release(mAudioAsset); }

void Footprint::OnAudioLoaded(const Ref<AssetHolder>& holder) {
    FootAudio->clip = holder->Asset.As<AudioClip>();
    // Until this is set the length is 0, which keeps PlayFootAudio silent.
    mAudioLength = FootAudio->clip->Length();
}

void Footprint::CacheActiveParticleSystems() {
    mCachedParticleSystems.Clear();
    if (FootParticle) mCachedParticleSystems = FootParticle->Owner()->GetComponentsInChildren<ParticleSystem>();
}

void Footprint::SetOwner(const Ref<AvatarMesh>& avatarMesh) {
    const Ref<Actor> actor = avatarMesh->Owner()->GetComponentInParent<Actor>();
    if (!actor || !FootAudio) return;
    // A hidden model is given its owner before it is created.
    RememberVolume();
    const Ref<Npc> npc = actor->GetNpc();
    FootAudio->volume = *mSrcVolume * (npc && npc->IsMainPlayer() ? 1 : NotMainPlayerAudioVolume);
}

void Footprint::PrintFoot(int32_t foot) {
    // The same foot twice in a row leaves no second print, nor does a number without a transform,
    // but the sound is tried all the same.
    if (FootTrans.HasIndex(foot) && foot != mLastPrintFoot && FootTrans[foot]) {
        const Ref<Transform> heading = DirectionTrans ? DirectionTrans : GetTransform();
        PrintFootAt(GroundBelow(FootTrans[foot]->Position()) + mFootPrintPosOffset, heading->EulerAngles().y);
        mLastPrintFoot = foot;
    }
    PlayFootAudio();
}

void Footprint::PrintFootAt(Vector3 printPos, float rotation) {
    for (const Ref<ParticleSystem>& system : mCachedParticleSystems) PlayEffect(*system, printPos, rotation);
}

void Footprint::PlayEffect(ParticleSystem& system, Vector3 position, float rotation) {
    // A system that simulates in local space needs the world position turned into its own space
    // first.
    if (system.space == ParticleSystem::Space::Local) position = system.GetTransform()->InverseTransformPoint(position);
    // Emits as many particles as the first burst holds, but at least one: no bursts give 1, a
    // count of 0 gives 1, a count of 3 gives 3.
    system.EmitAt(position, rotation, system.bursts.IsEmpty() ? 1 : std::max(system.bursts.First().count, 1));
}

void Footprint::PlayFootAudio() {
    if (mAudioLength <= 0 || Time::Real() < mNextAudioPlay) return;
    FootAudio->Play();
    mNextAudioPlay = Time::Real() + mAudioLength;
}

void FootprintDelay::OnStart() {
    Footprint::OnStart();
    // The base has already cached the systems of `FootParticle`, so the pool is asked only when
    // there is none.
    if (FootParticle || !InstancePool::Exists()) return;
    mEffectHolder =
        InstancePool::Instance().Request(EffectAbName, EffectResName, {this, &FootprintDelay::OnEffectLoaded});
}

void FootprintDelay::OnDispose() {
    Footprint::OnDispose();
    if (mEffectHolder) std::exchange(mEffectHolder, nullptr)->Release(true);
}

void FootprintDelay::OnEffectLoaded(const Ref<InstanceHolder>& holder) {
    holder->RequestObj->SetActive(true);
    mCachedParticleSystems = holder->RequestObj->GetComponentsInChildren<ParticleSystem>();
}

void FootprintDelay::PrintFootAt(Vector3 printPos, float rotation) {
    for (const Ref<ParticleSystem>& system : mCachedParticleSystems) {
        if (system->startDelay > 0)
            Postpone(system, printPos, rotation);
        else
            PlayEffect(*system, printPos, rotation);
    }
    // Makes a direct call sound as well. When PrintFoot made the call, its own attempt comes
    // within the clip's length and returns.
    PlayFootAudio();
}

void FootprintDelay::Postpone(const Ref<ParticleSystem>& system, Vector3 position, float rotation) {
    const Ref<FootprintData> print = PrintPool().Spawn();
    print->Particle = system;
    print->Position = position;
    print->Rotation = rotation;
    print->PlayTime = Time::Now() + system->startDelay;
    // Searches from the back, as new prints mostly belong there. Among waiting times 1.0, 1.5 and
    // 1.5, a new 1.5 goes to index 1, before its equals.
    int32_t place = mDelayPrintList.Count();
    while (place > 0 && mDelayPrintList[place - 1]->PlayTime >= print->PlayTime) --place;
    mDelayPrintList.Insert(place, print);
}

void FootprintDelay::OnFrame() {
    while (!mDelayPrintList.IsEmpty() && mDelayPrintList.First()->PlayTime <= Time::Now()) {
        const Ref<FootprintData> print = mDelayPrintList.TakeAt(0);
        // If the system is gone by now nothing is emitted, but the record still returns to the
        // pool.
        if (print->Particle) PlayEffect(*print->Particle, print->Position, print->Rotation);
        PrintPool().Despawn(print);
    }
}

void FootprintDelay::OnDeactivate() {
    // Prints still waiting are dropped, not played; the list is emptied so that a later activation
    // starts with none.
    for (const Ref<FootprintData>& print : std::exchange(mDelayPrintList, {})) PrintPool().Despawn(print);
}
