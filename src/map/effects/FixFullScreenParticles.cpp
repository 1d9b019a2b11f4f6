/*
 * Reads the full size of the UI once at creation and then corrects each listed particle system by
 * its own fix type, either moving it outwards or stretching it. The corrections build on the
 * current values, so a second pass over the same entry would apply them twice.
 */
#include "map/effects/FixFullScreenParticles.h"

#include "ui/ScreenInfo.h"

void FixFullScreenParticles::OnCreate() {
    mUIFullWidth = static_cast<float>(ScreenInfo::Instance().GetUIFullScreenWidth());
    mUIFullHeight = static_cast<float>(ScreenInfo::Instance().GetUIFullScreenHeight());
    for (const FixParticleData& data : FixArray) FixParticle(data);
}

void FixFullScreenParticles::FixParticle(const FixParticleData& particleData) const {
    const Vector2 full(mUIFullWidth, mUIFullHeight);
    const Vector2 design(ScreenInfo::mDevelopWidth, ScreenInfo::mDevelopHeight);
    const Vector3 ratio(full / design, 1);
    ParticleSystem& system = *particleData.Particle;
    Transform& transform = *system.GetTransform();
    const auto moveOutwards = [&](int axis) {
        Vector3 position = transform.LocalPosition();
        // Each side gains half of the extra size. With a design 1280 wide and a screen of 1600, x
        // = -500 becomes -660 and x = 500 becomes 660; 0 counts as positive and becomes 160.
        position[axis] += (position[axis] < 0 ? -1 : 1) * (full - design)[axis] / 2;
        transform.SetLocalPosition(position);
    };

    switch (particleData.FixType) {
        case eFixType::TransformPositionX: return moveOutwards(0);
        case eFixType::TransformPositionY: return moveOutwards(1);
        case eFixType::TransformScale:
            if (system.scaling == ParticleSystem::Scaling::Local)
                transform.SetLocalScale(transform.LocalScale() * ratio);
            return;
        case eFixType::ShapeScale:
            // A mesh shape is stretched through its transform, other shapes through their own
            // scale, and a point is left as it is.
            if (system.shape.kind == ParticleShape::Kind::Mesh)
                transform.SetLocalScale(transform.LocalScale() * ratio);
            else if (system.shape.kind != ParticleShape::Kind::Point)
                system.shape.scale *= ratio;
            return;
    }
}
