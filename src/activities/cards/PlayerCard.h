#pragma once

#include "base/Dictionary.h"
#include "base/List.h"
#include "world/player/IPlayerDataProcess.h"

/// A card that the player has activated; a fresh one stands at level 0.
struct REFLECTED PlayerCardData final : Object {
    int32_t CardId = 0;
    int32_t Level = 0;
};

/// The own player's card collection. The card manager keeps the bonuses of the cards in step with it.
class PlayerCard final : public IPlayerDataProcess {
public:
    void ProtocolProcess(ByteView body) override;
    void Clear() override { mCardData.Clear(); }

    /// None when the card is not activated.
    Ref<PlayerCardData> GetCardData(int32_t id) const { return mCardData.GetOr(id); }
    /// A new list, in the order in which the cards came.
    List<Ref<PlayerCardData>> CardDatas() const { return mCardData.Values(); }
    void SetCardDatas(const List<Ref<PlayerCardData>>&) {}

    static void ApplyActivation(int32_t id);
    static void ApplyUpLevel(int32_t id, int32_t nextLevel);
    static void ApplyCardAttrib(const PlayerCardData& card, bool isAdd);
    static void NoticeCardData(const PlayerCardData& cardData, bool isNew);

private:
    void AddCardInfo(ByteView body);
    void ActiveCard(ByteView body);
    void SyncLevel(ByteView body);
    Ref<PlayerCardData> Store(int32_t id, int32_t level);

    Dictionary<int32_t, Ref<PlayerCardData>> mCardData;
};
