/*
 * Lets scripts serve a wardrobe kind in place of the native code. LuaWardrobe overrides the
 * changes of WardrobeBase and hands them, with itself as the first argument, to a script object
 * that all scripted wardrobes share. The items, the worn look and the methods that are not
 * overridden stay in the base class, so both sides work on the same state.
 */
#pragma once

#include "items/wardrobe/WardrobeBase.h"
#include "lua/LuaValues.h"

/// The script object "WardrobeBehavior".
class IWardrobeBehavior final : public LuaInterface {
public:
    using Part = const Ref<WardrobeBase>&;

    // __func__ is the bare method name and serves as the script function's name, so renaming a
    // method here also changes which script function is called.
    int32_t GetEquipResPart(KE_WardrobeType wardrobeType) const { return Call<int32_t>(__func__, wardrobeType); }
    bool UnActivation(Part wardrobe, uint32_t id) const { return Call<bool>(__func__, wardrobe, id); }
    bool Activation(Part wardrobe, uint32_t id) const { return Call<bool>(__func__, wardrobe, id); }
    bool Equip(Part wardrobe, uint32_t id) const { return Call<bool>(__func__, wardrobe, id); }
    bool UnEquip(Part wardrobe, uint32_t id) const { return Call<bool>(__func__, wardrobe, id); }
    bool Coloration(Part wardrobe, uint32_t id, uint32_t color, uint32_t color2) const {
        return Call<bool>(__func__, wardrobe, id, color, color2);
    }
    bool SetTimeOut(Part wardrobe, uint32_t id, KITEM_TIMEOUT timeOut) const {
        return Call<bool>(__func__, wardrobe, id, timeOut);
    }
    bool SetLevel(Part wardrobe, uint32_t id, uint8_t nLevel) const {
        return Call<bool>(__func__, wardrobe, id, nLevel);
    }
    void ActivateAttrib(Part wardrobe, uint32_t id) const { Call(__func__, wardrobe, id); }
    bool Hide(Part wardrobe, bool bHide) const { return Call<bool>(__func__, wardrobe, bHide); }
    bool Expired(Part wardrobe, uint32_t id) const { return Call<bool>(__func__, wardrobe, id); }
};

/// A kind whose changes the scripts make. Without their object, each of them throws.
class LuaWardrobe final : public WardrobeBase {
public:
    explicit LuaWardrobe(KE_WardrobeType wardrobeType);

    // ShowOnModel in the base asks this too, so drawing also needs the script object.
    ePlayerActorEquipPart GetEquipResPart() override {
        return static_cast<ePlayerActorEquipPart>(_wardrobeBehavior()->GetEquipResPart(mType));
    }
    // The base version does not run: its bookkeeping, attributes and announcements happen only as
    // far as the script does them.
    bool UnActivation(uint32_t id) override { return _wardrobeBehavior()->UnActivation(this, id); }
    bool Activation(uint32_t id) override { return _wardrobeBehavior()->Activation(this, id); }
    bool Equip(uint32_t id) override { return _wardrobeBehavior()->Equip(this, id); }
    bool UnEquip(uint32_t id) override { return _wardrobeBehavior()->UnEquip(this, id); }
    bool Coloration(uint32_t id, uint32_t color, uint32_t color2) override {
        return _wardrobeBehavior()->Coloration(this, id, color, color2);
    }
    bool SetTimeOut(uint32_t id, KITEM_TIMEOUT timeOut) override {
        return _wardrobeBehavior()->SetTimeOut(this, id, timeOut);
    }
    bool SetLevel(uint32_t id, uint8_t nLevel) override { return _wardrobeBehavior()->SetLevel(this, id, nLevel); }
    // The base class also calls this, for instance from InitItemFromSync, while UnActivateAttrib,
    // EquipAttrib and UnEquipAttrib stay native.
    void ActivateAttrib(uint32_t id) override { _wardrobeBehavior()->ActivateAttrib(this, id); }
    bool Hide(bool bHide) override { return _wardrobeBehavior()->Hide(this, bHide); }
    bool Expired(uint32_t id) override { return _wardrobeBehavior()->Expired(this, id); }

private:
    static Ref<IWardrobeBehavior>& _wardrobeBehavior();
};
