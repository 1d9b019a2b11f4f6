#pragma once

#include "activities/titles/TitleSetting.h"
#include "base/Dictionary.h"
#include "proto/PlayerEnums.h"
#include "world/player/IPlayerDataProcess.h"

/// The own player's titles. A title's attributes are on the own entity exactly while it is active or worn, in whatever
/// order the server's records come. A title is named by genre, detail and level; operations on one that the player
/// does not own give false.
class PlayerTitle final : public IPlayerDataProcess {
public:
    using Title = Ref<TitleSetting::TitleCoreData>;

    void ProtocolProcess(ByteView body) override;
    /// Leaves the attributes where they are.
    void Clear() override { *this = {}; }

    /// False for a title that the tables do not know.
    bool AddTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param, int64_t endTime, uint8_t status);
    bool RemoveTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param);
    bool ActiveTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param);
    bool SetTitleExpire(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param);
    /// False, changing nothing, for an expired title. One that is not owned means wearing none.
    bool SetCurTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param);

    Title GetTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t /*param*/) const {
        return GetTitleById(TitleSetting::MakeCategoryId(genre, detail, level));
    }
    bool HaveTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param) const {
        return GetTitle(genre, detail, level, param) != nullptr;
    }
    Title GetTitleById(int32_t titleId) const { return mDicTitleFullData.GetOr(titleId); }
    const Dictionary<int32_t, Title>& GetTitleFullData() const { return mDicTitleFullData; }
    /// Outlasts its removal, until another is worn.
    Title GetCurTitleData() const { return mCurTitle; }

    /// The bare steps, of which none looks at the others.
    void ChangeTitleState(const Title& title, uint8_t state) { title->byTitleStatus = state; }
    bool ApplyTitleEffect(const Title& title);
    bool UnApplyTitleEffect(const Title& title);

    /// Requests to the server.
    bool ApplySetCurTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param);
    bool ApplyActiveTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param);

private:
    /// Changes the status, and the attributes with it. False when there is no title.
    bool MoveTo(const Title& title, KE_TITLE_STATUS status);

    Dictionary<int32_t, Title> mDicTitleFullData;
    Title mCurTitle;
};
