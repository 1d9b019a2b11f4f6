/*
 * Keeps the values of an owned look and books the attributes that looks put on the own entity.
 * Apply stores each set before its attributes go on, and RemoveOnce takes back the newest, so a
 * removal matches an earlier Apply. SetInEffect keeps no note of its state: its calls must
 * alternate between false and true, or the same sets go off or on twice.
 */
#include "items/wardrobe/WardrobeItem.h"

#include "items/tables/ItemSetting.h"
#include "items/wardrobe/WardrobeRows.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

void AppliedAttributes::Apply(std::span<const MagicAttrib> attributes) {
    const Ref<Npc> npc = Player::me()->npc;
    if (!npc) return;
    // Sets put on an earlier entity are dropped, not removed, so a later RemoveOnce cannot take
    // them off the new one.
    if (mNpc != npc) mSets.Clear();
    mNpc = npc;
    mSets.Add(List<MagicAttrib>::From(attributes));
    for (const MagicAttrib& attribute : attributes) npc->ApplyMagicAttrib(attribute);
}

void AppliedAttributes::RemoveOnce() {
    if (Count() == 0) return;
    for (const MagicAttrib& attribute : mSets.TakeLast()) mNpc->RemoveMagicAttrib(attribute);
}

void AppliedAttributes::RemoveAll() {
    while (Count() > 0) RemoveOnce();
}

void AppliedAttributes::SetInEffect(bool inEffect) const {
    if (!mNpc) return;
    for (const List<MagicAttrib>& set : mSets) {
        for (const MagicAttrib& attribute : set) {
            if (inEffect)
                mNpc->ApplyMagicAttrib(attribute);
            else
                mNpc->RemoveMagicAttrib(attribute);
        }
    }
}

bool WardrobeItem::InitRes(const Ref<KWardrobeData>& data) {
    mResIDMale = ItemSetting::ResName2Id(data->szResMale);
    mResIDFemale = ItemSetting::ResName2Id(data->szResFemale);
    strName = data->strName;
    mColorParams = data->colorParams;
    return true;
}

int32_t WardrobeItem::GetColorParam(int32_t nIndex) const {
    return nIndex >= 0 && nIndex < std::ssize(mColorParams) ? mColorParams[nIndex] : 0;
}

void WardrobeItem::SetTimeOut(KITEM_TIMEOUT limit) {
    timeOutType = limit.emType;
    timeOut = limit.dwTimeout;
}
