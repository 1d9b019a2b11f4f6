#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Object.h"

/// A player's place in a sworn brotherhood.
class REFLECTED SwornFriend final : public Object {
public:
    /// 0 is not sworn.
    uint32_t SwornId() const { return mSwornId; }
    const std::string& SwornName() const { return mSwornName; }
    const std::string& NickName() const { return mNickName; }
    int32_t LoyaltyValue() const { return mLoyaltyValue; }
    bool IsSwornTitleEquiped() const { return mIsTitleWorn; }
    /// From 1; 0 is none.
    int32_t SwornPosition() const { return mPosition; }
    const std::string& SwornTitle() const { return mTitle; }
    std::string PosIcon() const;

    void SetIdAndName(uint32_t swornId, std::string swornName);
    void SetLoyaltyValue(int32_t loyaltyVal) { mLoyaltyValue = loyaltyVal; }
    void SetPosition(int32_t swornPos) { mPosition = swornPos; }
    void SetSwornTitleEquipState(int32_t equipState) { mIsTitleWorn = equipState > 0; }
    /// Has the scripts compose the title from all the rest, so set it last.
    void SetNickName(std::string nickName);
    void Clear() { *this = {}; }

private:
    uint32_t mSwornId = 0;
    std::string mSwornName;
    std::string mNickName;
    int32_t mLoyaltyValue = 0;
    bool mIsTitleWorn = false;
    int32_t mPosition = 0;
    std::string mTitle;
};
