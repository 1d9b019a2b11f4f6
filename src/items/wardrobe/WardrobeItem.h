#pragma once

#include <array>
#include <span>
#include <string>

#include "base/List.h"
#include "net/records/MagicRecords.h"

class Npc;
struct KWardrobeData;

/// The attributes that one look has put on the own entity, kept so that exactly those can be taken off again.
class AppliedAttributes {
public:
    /// How often a set has been applied.
    int32_t Count() const { return mNpc ? mSets.Count() : 0; }
    void Apply(std::span<const MagicAttrib> attributes);
    /// The set that was applied last, if there is any.
    void RemoveOnce();
    void RemoveAll();
    /// Takes them all off the entity without forgetting them, or puts them back on.
    void SetInEffect(bool inEffect) const;

private:
    WeakRef<Npc> mNpc;  // what went with an earlier entity is not taken off its successor
    List<List<MagicAttrib>> mSets;
};

/// One look that the player owns.
class REFLECTED WardrobeItem final : public Object {
public:
    using StatusType = WardrobeStatusType;

    uint32_t id = 0;
    std::string strName;
    KE_ITEM_TIMEOUTTYPE timeOutType{};
    uint32_t timeOut = 0;
    KE_WardrobeType mType{};
    NOT_REFLECTED AppliedAttributes forOwning;
    NOT_REFLECTED AppliedAttributes forWearing;

    /// Takes the name, the resources and the colour parameters.
    bool InitRes(const Ref<KWardrobeData>& data);
    int32_t GetResourceID(int32_t bSex) const { return bSex != 0 ? mResIDFemale : mResIDMale; }
    /// 0 for an index that it does not have.
    int32_t GetColorParam(int32_t nIndex) const;
    void SetTimeOut(KITEM_TIMEOUT limit);

    StatusType GetStatus() const { return mStatus; }
    void SetStatus(StatusType status) { mStatus = status; }
    bool IsActive() const { return mStatus == StatusType::emWARDROBE_STATUS_ACTIVE; }
    uint8_t GetLevel() const { return mLevel; }
    void SetLevel(uint8_t level) { mLevel = level; }

    /// The dyes, of which 0 is none. The model never shows the third.
    uint32_t GetColorScheme() const { return mChangeColorScheme; }
    void SetColorScheme(uint32_t scheme) { mChangeColorScheme = scheme; }
    uint32_t GetColorScheme2() const { return mChangeColorScheme2; }
    void SetColorScheme2(uint32_t scheme) { mChangeColorScheme2 = scheme; }
    uint32_t GetColorScheme3() const { return mChangeColorScheme3; }
    void SetColorScheme3(uint32_t scheme) { mChangeColorScheme3 = scheme; }

private:
    std::array<int32_t, 6> mColorParams{};
    int32_t mResIDMale = 0;
    int32_t mResIDFemale = 0;
    uint32_t mChangeColorScheme = 0;
    uint32_t mChangeColorScheme2 = 0;
    uint32_t mChangeColorScheme3 = 0;
    StatusType mStatus = StatusType::emWARDROBE_STATUS_ACTIVE;
    uint8_t mLevel = 0;  // its stars
};
