#pragma once

#include "base/Log.h"
#include "base/Math.h"
#include "base/Ref.h"

struct NpcTemplate;

class NpcSkill;

/// The logic model of an entity in the world.
class Npc final : public Object {
public:
    Ref<NpcSkill> skillList;

    Vector3 GetPosition() const {
        Unbuilt("Npc::GetPosition");
        return {};
    }

    bool IsMainPlayer() const {
        Unbuilt("Npc::IsMainPlayer");
        return false;
    }

    bool IsInBiaoCheState() const {
        Unbuilt("Npc::IsInBiaoCheState");
        return false;
    }

    Ref<NpcTemplate> templateData;
};
