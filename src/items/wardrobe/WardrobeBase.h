#pragma once

#include "actors/ActorDefine.h"
#include "base/Dictionary.h"
#include "items/wardrobe/WardrobeItem.h"

struct KWardrobeMagicData;
namespace Kprotocol {
class KWARDROBE_PROTOCOL_ITEM;
}

/// The looks of one kind that the own player has. An active one gives attributes for being owned, and the worn one
/// gives more and shows on the model. The server decides every change; each gives true when it was made.
class REFLECTED WardrobeBase : public Object {
public:
    Dictionary<uint32_t, Ref<WardrobeItem>> mDicWardrobeItems;
    Ref<WardrobeItem> mCurEquipItem;
    const KE_WardrobeType mType;

    Ref<WardrobeItem> GetItem(uint32_t id) const { return mDicWardrobeItems.GetOr(id); }
    int32_t GetItemCount() const { return mDicWardrobeItems.Count(); }
    bool Owns(uint32_t id) const { return mDicWardrobeItems.ContainsKey(id); }
    bool IsEquipped(uint32_t id) const { return mCurEquipItem && mCurEquipItem->id == id; }
    /// A hidden kind stays worn, but off the model.
    bool IsHide() const { return mHide; }
    void SetHide(bool hide);
    /// Takes the place of an item of the same id, also in being worn.
    NOT_REFLECTED void InitItemFromSync(const Kprotocol::KWARDROBE_PROTOCOL_ITEM& message);
    /// Puts the worn look on the model, or else clears that part of it.
    void ShowOnModel();

    virtual ePlayerActorEquipPart GetEquipResPart() = 0;
    virtual bool UnActivation(uint32_t id);
    virtual bool Activation(uint32_t id);
    virtual bool Equip(uint32_t id);
    /// Takes off whichever look is worn, provided that `id` is owned.
    virtual bool UnEquip(uint32_t id);
    virtual bool Coloration(uint32_t id, uint32_t color, uint32_t color2);
    /// Renews it, which makes it active.
    virtual bool SetTimeOut(uint32_t id, KITEM_TIMEOUT timeOut);
    virtual bool SetLevel(uint32_t id, uint8_t nLevel);
    virtual void ActivateAttrib(uint32_t id);
    virtual void UnActivateAttrib(uint32_t id);
    virtual void EquipAttrib(uint32_t id);
    virtual void UnEquipAttrib(uint32_t id);
    virtual bool Hide(bool bHide);
    virtual bool Expired(uint32_t id);
    /// Forgets everything, and leaves the entity as it is.
    virtual void Clear();

    /// Unlike the four above, these look neither at the status nor at what is worn, and a removal undoes one
    /// application.
    void ApplyActiveMagicAttrib(uint32_t id);
    void RemoveActiveMagicAttrib(uint32_t id);
    void ApplyEquipMagicAttrib(uint32_t id);
    void RemoveEquipMagicAttrib(uint32_t id);

protected:
    explicit WardrobeBase(KE_WardrobeType type) : mType(type) {}

private:
    Ref<WardrobeItem> MakeItem(uint32_t id) const;
    Ref<KWardrobeMagicData> MagicOf(uint32_t id) const;

    bool mHide = false;
};

/// A kind that only has its own part of the model.
template <KE_WardrobeType kind, ePlayerActorEquipPart part>
class WardrobePart : public WardrobeBase {
public:
    WardrobePart() : WardrobeBase(kind) {}
    ePlayerActorEquipPart GetEquipResPart() override { return part; }
};

using WardrobeClothes = WardrobePart<KE_WardrobeType::emWARDROBE_CLOTHES, ePlayerActorEquipPart::Body>;
using WardrobeWeapon = WardrobePart<KE_WardrobeType::emWARDROBE_WEAPON, ePlayerActorEquipPart::Weapon>;
using WardrobeWing = WardrobePart<KE_WardrobeType::emWARDROBE_BACK, ePlayerActorEquipPart::Back>;
using WardrobeMask = WardrobePart<KE_WardrobeType::emWARDROBE_MASK, ePlayerActorEquipPart::Mask>;
using WardrobeHead = WardrobePart<KE_WardrobeType::emWARDROBE_HEAD, ePlayerActorEquipPart::Helm>;
/// A boat is no part of the model.
using WardrobeBoat = WardrobePart<KE_WardrobeType::emWARDROBE_BOAT, ePlayerActorEquipPart::Max>;

/// Its colours are kept elsewhere.
class WardrobeHair final : public WardrobePart<KE_WardrobeType::emWARDROBE_HAIR, ePlayerActorEquipPart::Headdress> {
public:
    bool Coloration(uint32_t, uint32_t, uint32_t) override { return true; }
};

/// A horse that is put on during a ride counts twice, and taking one off dismounts.
class WardrobeHorse final : public WardrobePart<KE_WardrobeType::emWARDROBE_HORSE, ePlayerActorEquipPart::Horse> {
public:
    bool Equip(uint32_t id) override;
    bool UnEquip(uint32_t id) override;
};
