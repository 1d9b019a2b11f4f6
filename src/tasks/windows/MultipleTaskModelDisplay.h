#pragma once

#include "engine/scene/Component.h"

class Camera;
class Npc;
class RenderToUITexture;

/// Films a world NPC with a camera of its own for the multiple-task window of the scripts, so that the NPC is seen
/// inside the window while the main camera draws almost nothing.
class MultipleTaskModelDisplay final : public Component {
public:
    static constexpr const char* kLock = "taskmodeldisplay";
    static constexpr const char* kPoseFormat = "multipletask_npc_{0}";

    /// Made on first use when not set.
    Ref<Camera> ModelCamera;
    int32_t mNpcTempId = 0;
    Ref<RenderToUITexture> mRenderTex;
    /// The NPC being filmed.
    WeakRef<Npc> mLookAtNpc;
    /// Its layer before it was filmed.
    int32_t mNpcOrgLayer = 0;

    /// The first NPC of the template in the world; none stops filming.
    void LookAtNpc(int32_t tempId);
    void LookAtNpc(const Ref<Npc>& npc);
    void ResetLookAtNpc();
    void Close();

private:
    void CheckCamera();
};
