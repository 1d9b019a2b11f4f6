#pragma once

#include "base/Bytes.h"
#include "base/Numbers.h"
#include "items/wardrobe/WardrobeBase.h"

/// A player's looks, with one part for each kind. Only the own player's is ever filled.
class REFLECTED PlayerWardrobe final : public Object {
public:
    /// By kind. A positive entry has the scripts serve that kind, in the wardrobes that are made from then on.
    static inline std::array<int32_t, Underlying(KE_WardrobeType::emWARDROBE_TYPE_COUNT)> WardrobeFixedTag{};

    PlayerWardrobe();

    Ref<WardrobeBase> GetWardrobe(KE_WardrobeType type) const { return mDicWardrobe.GetOr(type); }
    bool IsActive(KE_WardrobeType type, uint32_t id) const;
    /// `body` begins with a `WARDROBE_SYNC_TYPE`.
    NOT_REFLECTED void ProtocolProcess(ByteView body);
    /// Puts the worn looks back on a model that was built anew.
    void RestoreFeature();
    /// Called with false before the entity's sheet is reset and with true afterwards, so that the sheet again holds
    /// what the looks will one day take off it.
    NOT_REFLECTED void SetAttributesInEffect(bool inEffect) const;
    void Clear();

    /// The requests change nothing until the server answers. Only clothes can be activated with colours.
    void ApplyActivation(KE_WardrobeType type, uint32_t id, uint32_t color = 0, uint32_t color2 = 0) const;
    void ApplyEquip(KE_WardrobeType type, uint32_t id) const;
    void ApplyUnEquip(KE_WardrobeType type, uint32_t id) const;
    void ApplySetTimeOut(KE_WardrobeType type, uint32_t id) const;
    void ApplyStarUpgrade(KE_WardrobeType type, uint32_t id) const;
    /// Scripts may call these two, but the server has no such requests.
    void ApplyColoration(KE_WardrobeType, uint32_t, uint32_t, uint32_t, uint32_t) const {}
    void ApplyCharmUpGrade() const {}

private:
    void AddWardrobe(const Ref<WardrobeBase>& part);

    Dictionary<KE_WardrobeType, Ref<WardrobeBase>> mDicWardrobe;
};
