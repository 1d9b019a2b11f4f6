#pragma once

#include <optional>
#include <string>

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/CostData.h"
#include "core/values/ItemDefine.h"
#include "core/values/ItemIndex.h"
#include "core/values/MagicAttrib.h"
#include "data/TableHandler.h"

class Item;
class TabFileEx;
class TabRow;
struct PlayerCardData;

namespace Card {

class CardSolderData;

/// One card of the collection, from the table "cards".
class REFLECTED CardInfoSetData final : public Object {
public:
    int32_t CardId = 0;
    std::string Name;
    PropQuality Qlt{};
    /// Higher sorts first.
    int32_t Rank = 0;
    std::string SImg;
    std::string BImg;
    std::string Introduce;
    int32_t Camp = 0;
    List<int32_t> jobs;
    /// Copies needed to activate it.
    int32_t mActiveMatieralNum = 0;
    /// Copper coins needed to activate it; 0 or less for none.
    int32_t mActiveCurrencyNum = 0;
    /// The soldiers that need it, in the soldier table's order.
    List<int32_t> SolderIds;
    ItemIndex m_index;
    std::optional<CurrencyData> QuickBuyMoney;
    int32_t nAudioId = 0;

    /// Where its copies are counted among the task values.
    int32_t TaskId() const { return CardId + kTaskIdOffset; }
    int32_t HasMaterialCount() const;
    int32_t HasCurrencyNum(eCurrencyType type) const;
    bool isMatchJob(int32_t job) const { return jobs.Contains(job); }
    /// By rank, lowest first.
    List<Ref<CardSolderData>> GetSolderDataList() const;
    /// The copies beyond those still needed to activate it and the soldiers not yet active.
    int32_t GetResolveNum() const;

    static constexpr int32_t kTaskIdOffset = 201;
};

/// A combination of cards, from the table "cardsolder".
class REFLECTED CardSolderData final : public Object {
public:
    static constexpr int32_t TaskIdBits = 32;
    static constexpr int32_t TaskIdShareNum = 1;

    int32_t SolderId = 0;
    std::string SolderName;
    PropQuality SolderQlt{};
    int32_t BattlePoint = 0;
    List<int32_t> CardNeedIds;
    /// The star level each card must reach, and the player level while the task is not complete.
    int32_t NeedLevel = 0;
    int32_t Rank = 0;
    /// Copies of each card that must be held.
    int32_t nCardIdCost = 0;
    int32_t TaskNeed = 0;
    std::string TaskNeedDes;
    List<MagicAttrib> MagicAtts;

    bool HasActive() const;
    bool IsCompleteTask() const;
    bool CanActive() const;
    bool HasSectionOpen() const;
};

/// One card at one star level, from the table "cardmagics".
class REFLECTED CardMagicData final : public Object {
public:
    int32_t BattlePoint = 0;
    List<MagicAttrib> MagicAtts;
    /// The price of reaching this level.
    CurrencyData mCostCurrency;
};

/// A group of soldiers, from the table "SolderSection".
class REFLECTED CardSolderSection final : public Object {
public:
    int32_t nSectionId = 0;
    std::string mSectionName;
    std::string mSectionTitle;
    std::string mSectionTex;
    List<int32_t> mNeedSolderIds;
    int32_t nBattlePower = 0;
    List<MagicAttrib> mMagicList;
    int32_t nTaskNeed = 0;
    int32_t nLevelNeed = 0;

    /// The soldiers of `mNeedSolderIds` that the table has, in that order.
    List<Ref<CardSolderData>> mNeedCardSolderData() const;
    bool HasActive() const;
    bool CanSolderActive() const;
    bool CanHighLight() const;
    void ApplyMagic(bool add) const;
};

/// The card tables and what the card windows ask of the player's collection: what can be activated or raised, the
/// orders, the battle point, the sums of attributes and the red dots.
class REFLECTED CardMgr final : public Manager<CardMgr> {
public:
    static constexpr int32_t CardTaskGroup = 2068;
    static constexpr int32_t CardSolderTaskGroup = 4670;
    static constexpr int32_t SectionTaskGroup = 4416;
    static constexpr int32_t CardShopRedTaskGroup = 4593;

    bool mAssetLoading = false;
    List<Ref<CardSolderSection>> mCardSection;
    bool canUpgrade = false;
    bool canSolderActive = false;
    Dictionary<int32_t, Ref<CardInfoSetData>> mCardInfoSetDatas;
    Dictionary<int32_t, Ref<CardMagicData>> mCardMagics;
    Dictionary<int32_t, Ref<CardSolderData>> mCardSolderDatas;
    /// Every currency that some upgrade costs.
    List<eCurrencyType> mUpgradeCurrency;
    Dictionary<int32_t, std::string> CardCampDic;
    Dictionary<int32_t, std::string> CardJobDic;
    /// Applies (or removes) the bonuses of a card at a level: (card id, level, whether to add). The player's
    /// collection calls it as cards are activated and raised; empty, nothing is applied.
    Callback<int32_t, int32_t, bool> ApplyOrRemoveCardAttribsAction;

    CardMgr();

    bool HasTips() const { return mHasTips; }

    void OnConfigLoad(std::string_view name, ByteView bytes);

    // Look-ups
    Ref<CardInfoSetData> GetCardSetData(int32_t id) const { return mCardInfoSetDatas.GetOr(id); }
    Ref<CardSolderData> GetCardSolderData(int32_t id) const { return mCardSolderDatas.GetOr(id); }
    Ref<CardMagicData> GetCardMagicData(int32_t id, int32_t level) const {
        return mCardMagics.GetOr(MakeKey(id, level));
    }
    Ref<CardSolderSection> GetSectionData(int32_t nId) const;
    List<Ref<CardSolderData>> CardSolderDataList() const { return mCardSolderDatas.Values(); }
    List<Ref<CardSolderData>> GetAllActiveSolderDatas() const;
    List<Ref<CardInfoSetData>> GetCardDataByCampJob(int32_t campId, int32_t job) const;
    List<Ref<CardInfoSetData>> GetCardInfoByCamp(int32_t nCamp) const;
    List<int32_t> GetCardCanActive() const;
    static std::string GetCardAbName(int32_t ncamp);
    static std::string GetStarName(int32_t lv);
    int32_t MaxStar() const;
    static int32_t MakeKey(int32_t id, int32_t level) { return (id << 16) | level; }

    // Tests
    bool HasEnoughMaterail(const CardInfoSetData& setData, const Ref<PlayerCardData>& cardData) const;
    static bool CheckIsAllFinish(const Ref<CardSolderData>& solder);
    static bool SolderCanActive(const List<Ref<CardSolderData>>& list);
    bool HasCardUpgrade() const;
    bool CheckIsHasEnoughMaterailForAll() const { return HasCardUpgrade(); }
    bool GetCardItemTipsState(int32_t cardId) const;
    bool SectionHasRed() const;

    // Sums
    static int32_t GetCardBattlePoint();
    static List<MagicAttrib> GetDicCardMagic();

    // Attributes, on the own player's entity
    void ApplyCardAttrib(int32_t cardId, int32_t cardLevel, bool isAdd) const;
    static void ApplyAttribs(const List<MagicAttrib>& attribs, bool isAdd);
    void ApplyAllCardsAttrib(bool isAdd) const;
    void ApplySectionMagic(bool add) const;

    // Orders; both give new lists
    List<Ref<CardInfoSetData>> SortList(const List<Ref<CardInfoSetData>>& list) const;
    static List<Ref<CardSolderData>> SortSelectSolders(const List<Ref<CardSolderData>>& list);

    // Red dots
    void ProcessTips(bool imme);
    void UpdateRedPoint() { ProcessTips(true); }
    static void ShowCardShopRed();

    bool InitMgr() override;
    void UnInitMgr() override;
    void OnLogout() override;
    void OnLoginEnd() override;

private:
    void ReadCards(const TabFileEx& table);
    void ReadSoldiers(const TabFileEx& table);
    void ReadMagics(const TabFileEx& table);
    void ReadSections(const TabFileEx& table);
    static Dictionary<int32_t, std::string> ReadNames(const TabFileEx& table, std::string_view idColumn);

    void ClearTips();
    void OnItemChanged(Ref<Item>) { ProcessTips(false); }
    void OnItemRemoved(ITEM_ROOM, Ref<Item>) { ProcessTips(false); }
    void OnMoneyChanged(eCurrencyType type);
    void OnLoginEndState(bool ended);
    void OnCardChanged(int32_t);
    void OnTaskValueChanged(int32_t group, int32_t task, int32_t value);
    void Listen();

    bool mHasTips = false;
    Subscriptions mSubscriptions;
};

}  // namespace Card
