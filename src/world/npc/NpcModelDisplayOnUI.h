#pragma once

#include "base/Dictionary.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

class Camera;
class Npc;
class RenderToUITexture;
class WidgetTexture;

/// Shows an entity's own model in a window, through a camera that it sets beside the entity in the scene. The other
/// cameras of the interface are hidden until `Close`.
class NpcModelDisplayOnUI final : public Component {
public:
    Ref<WidgetTexture> PortraitTex;
    /// Made on first use when the template has none.
    Ref<Camera> ModelCamera;
    /// Seconds that an entity takes to turn to the player, and back.
    float NpcRotationTime = 0.1f;

    /// The first entity of that template.
    void LookAtNpc(int32_t tempId);
    /// With none, the picture is empty.
    void LookAtNpc(const Ref<Npc>& npc);
    void ResetLookAtNpc();
    /// Also turns back everyone who has been shown.
    void Close();
    void CheckCamera();

private:
    void TurnToPlayer(const Npc& npc);
    void PlaceCamera(const std::string& key, const Npc& npc);

    Ref<RenderToUITexture> mRenderTex;
    WeakRef<Npc> mLookAtNpc;
    int32_t mNpcOrgLayer = 0;
    Dictionary<uint32_t, Vector3> mNpcOrgDirections;
};
