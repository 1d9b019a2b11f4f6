#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"

class AvatarMesh;

/// Leaves prints and step sounds where a figure runs.
class Footprint final : public Component {
public:
    void SetOwner(const Ref<AvatarMesh>& /*avatarMesh*/) { Unbuilt("Footprint::SetOwner"); }
};
