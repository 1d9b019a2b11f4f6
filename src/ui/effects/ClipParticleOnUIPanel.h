#pragma once

#include "base/Dictionary.h"
#include "base/Math.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class Material;
class Panel;
class Renderer;

/// Clips the effects beneath it to their panel, by giving them copies of their materials with a clipping shader. All
/// components share one copy of each material.
class ClipParticleOnUIPanel final : public Component {
public:
    /// Ask for it when a further effect has come, or the panel has moved. Scrolling does not move the clip area.
    void ReClip() { mReClip = true; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override { ClipIfDue(); }
    void OnDispose() override;

    void ClipIfDue();
    /// Left, bottom, right and top, in the world.
    Vector4 ClipArea() const;
    Ref<Material> Replacement(const Ref<Material>& source);
    void RestoreMaterials();

    Ref<Panel> mPanel;
    bool mReClip = true;
    /// This component's uses, by the instance id of the source material.
    Dictionary<int32_t, int32_t> mMatRefCount;
    List<Ref<Renderer>> mClipped;
    Subscriptions mSubscriptions;
};
