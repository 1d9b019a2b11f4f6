#pragma once

#include "app/ManagerBasic.h"
#include "base/List.h"
#include "base/Log.h"
#include "base/Math.h"

class Texture;

enum class MakeUpType : int32_t { emStatic, emDynamic };

/// Composes the faces of made-up avatars.
class MakeUpManager final : public Manager<MakeUpManager> {
public:
    bool InitMgr() override {
        Unbuilt("MakeUpManager::InitMgr");
        return true;
    }

    Ref<Texture> Make(MakeUpType, const List<uint16_t>&, const List<Color>&) {
        Unbuilt("MakeUpManager::Make");
        return nullptr;
    }
};
