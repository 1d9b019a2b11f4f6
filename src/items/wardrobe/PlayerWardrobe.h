#pragma once

#include "base/Log.h"
#include "base/Ref.h"
#include "proto/ItemEnums.h"
#include "world/player/IPlayerDataProcess.h"

/// One piece of a wardrobe.
class WardrobeItem final : public Object {
public:
    int32_t GetColorParam(int32_t) const {
        Unbuilt("WardrobeItem::GetColorParam");
        return 0;
    }
};

/// The pieces of one kind.
class Wardrobe final : public Object {
public:
    Ref<WardrobeItem> mCurEquipItem;
};

/// A player's wardrobes.
class PlayerWardrobe final : public IPlayerDataProcess {
public:
    Ref<Wardrobe> GetWardrobe(KE_WardrobeType) {
        Unbuilt("PlayerWardrobe::GetWardrobe");
        return nullptr;
    }
    void RestoreFeature() { Unbuilt("PlayerWardrobe::RestoreFeature"); }

    void ProtocolProcess(ByteView) override { Unbuilt("PlayerWardrobe::ProtocolProcess"); }
    void Clear() override { Unbuilt("PlayerWardrobe::Clear"); }
};
