/*
 * Overrides the values of particle systems to hide them, and writes saved values back to particles
 * and materials. The constructors take the saved values, so an object has to be made before a fade
 * touches its thing; after that, `RestoreData` may run repeatedly.
 */
#include "actors/flicker/OrgData.h"

namespace {

constexpr float kHiddenLifetime = 0.5f;

}  // namespace

void OrgParticleData::Hide() {
    if (!OrgPs) return;
    OrgPs->maxParticles = 1;
    OrgPs->startLifetime = {kHiddenLifetime};
}

void OrgParticleData::RestoreData() {
    if (!OrgPs) return;
    OrgPs->maxParticles = _maxParticles;
    OrgPs->startLifetime = _startLifetime;
}

OrgMatData::OrgMatData(const Ref<Material>& material)
    : OrgMat(material),
      _ZWrite(material->GetInt("_ZWrite")),
      _SrcBlend(material->GetInt("_SrcBlend")),
      _DstBlend(material->GetInt("_DstBlend")),
      _Queue(material->Queue()) {}

void OrgMatData::RestoreData() {
    if (!OrgMat) return;
    OrgMat->SetInt("_ZWrite", _ZWrite);
    OrgMat->SetInt("_SrcBlend", _SrcBlend);
    OrgMat->SetInt("_DstBlend", _DstBlend);
    OrgMat->SetQueue(_Queue);
}
