/*
 * Keeps the player's activated cards in step with the server and announces each change by card id.
 * The server's messages enter through ProtocolProcess, which picks the handler by sub id.
 * ApplyActivation and ApplyUpLevel only send requests and leave the collection alone; it changes
 * when a sync message arrives. Bonuses go through the card manager's callback, which is given the
 * card's current level, so the level must be right at the time of each call.
 */
#include "activities/cards/PlayerCard.h"

#include "activities/ActivityEvents.h"
#include "activities/cards/CardMgr.h"
#include "core/Messenger.h"
#include "net/ProtoFactory.h"
#include "net/RemoteProcedureCall.h"
#include "proto/PlayerEnums.h"
#include "proto/kprotocol.pb.h"

namespace {

constexpr std::string_view kCommand = "CardCmd";

}  // namespace

void PlayerCard::ProtocolProcess(ByteView body) {
    using enum CARD_SYNC_TYPE;
    switch (TakeSubId<CARD_SYNC_TYPE>(body)) {
        case emCARD_SYNC_DATA: return AddCardInfo(body);
        case emCARD_SYNC_ACTIVATION: return ActiveCard(body);
        case emCARD_SYNC_LEVEL: return SyncLevel(body);
    }
}

void PlayerCard::AddCardInfo(ByteView body) {
    const auto list = ProtoFactory::Read<Kprotocol::KCARD_PROTOCOL_LIST>(body);
    // A list carries no bonuses: the card manager applies them all at once when it needs them.
    for (const auto& entry : list->info_list_data())
        NoticeCardData(*Store(static_cast<int32_t>(entry.card_id()), static_cast<int32_t>(entry.card_level())), true);
}

void PlayerCard::ActiveCard(ByteView body) {
    const auto activation = ProtoFactory::Read<Kprotocol::KCARD_PROTOCOL_ACTIVATION>(body);
    const Ref<PlayerCardData> card = Store(static_cast<int32_t>(activation->card_id()), 0);
    ApplyCardAttrib(*card, true);
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_CardActive, card->CardId);
    NoticeCardData(*card, true);
}

void PlayerCard::SyncLevel(ByteView body) {
    const auto level = ProtoFactory::Read<Kprotocol::KCARD_PROTOCOL_LEVEL>(body);
    const auto id = static_cast<int32_t>(level->card_id());
    Ref<PlayerCardData> card = GetCardData(id);
    // The bonuses of the old level must go before Level is overwritten, since the callback reads
    // it from the card. Going from 2 to 3 calls it with (id, 2, false), then (id, 3, true). A card
    // not yet known has nothing to remove and is stored first.
    if (card)
        ApplyCardAttrib(*card, false);
    else
        card = Store(id, 0);
    card->Level = static_cast<int32_t>(level->card_level());
    ApplyCardAttrib(*card, true);
    NoticeCardData(*card, false);
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_CardLevelUp, id);
}

Ref<PlayerCardData> PlayerCard::Store(int32_t id, int32_t level) {
    const Ref<PlayerCardData> card = New<PlayerCardData>();
    card->CardId = id;
    card->Level = level;
    // Replaces the record of a card already held, so references handed out earlier keep the old
    // one; SyncLevel changes a known record in place.
    mCardData.Set(id, card);
    return card;
}

void PlayerCard::ApplyActivation(int32_t id) { RemoteProcedureCall::CallServerScript(kCommand, "ApplyActivation", id); }

void PlayerCard::ApplyUpLevel(int32_t id, int32_t nextLevel) {
    RemoteProcedureCall::CallServerScript(kCommand, "ApplyUpLevel", id, nextLevel);
}

void PlayerCard::ApplyCardAttrib(const PlayerCardData& card, bool isAdd) {
    const auto& action = Card::CardMgr::Instance().ApplyOrRemoveCardAttribsAction;
    if (action) action(card.CardId, card.Level, isAdd);
}

void PlayerCard::NoticeCardData(const PlayerCardData& cardData, bool /*isNew*/) {
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_CardDataUpdate, cardData.CardId);
}
