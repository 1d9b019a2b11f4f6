/*
 * Turns the server's title messages into changes of the own player's title records, and keeps the
 * attributes on the player's entity in step. ProtocolProcess picks the operation. Status changes
 * go through MoveTo, which compares whether the title was in force before and after and touches
 * the attributes only when that differs. The two Apply requests at the end merely send a message
 * and change nothing here.
 */
#include "activities/titles/PlayerTitle.h"

#include "activities/ActivityEvents.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "net/DovNetAgent.h"
#include "net/ProtoFactory.h"
#include "net/records/WorldRecords.h"
#include "proto/kprotocol.pb.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

using enum KE_TITLE_STATUS;
using enum KE_TITLE_SUBPROTOCOL;

namespace {

KE_TITLE_STATUS StatusOf(const PlayerTitle::Title& title) { return static_cast<KE_TITLE_STATUS>(title->byTitleStatus); }

// Accepts null and answers false, which RemoveTitle and SetCurTitle rely on.
bool IsInForce(const PlayerTitle::Title& title) {
    return title && (StatusOf(title) == emTITLE_ACTIVE || StatusOf(title) == emTITLE_CURRENT);
}

// The title must not be null. An end time of 1000 has passed at 1001 but not yet at 1000; 0 or
// less never passes.
bool IsExpired(const PlayerTitle::Title& title) {
    return StatusOf(title) == emTITLE_EXPIRED ||
           (title->lTitleEndTime > 0 && title->lTitleEndTime < GameUtils::GetTime());
}

List<MagicAttrib> AttributesOf(const PlayerTitle::Title& title) {
    // Asked anew both when attributes are put on and when they are taken off. The delegate must
    // therefore give the same list for an id both times, or a remainder stays on the entity.
    return TitleSetting::MagicAttribsFunc(title->nTitleId);
}

bool Request(KE_TITLE_SUBPROTOCOL command, uint8_t genre, uint8_t detail, uint8_t level, uint32_t param) {
    TITLE_CORE_DATA_PROTOCOL request(command);
    request.byTitleGenre = genre;
    request.byTitleDetailType = detail;
    request.byTitleLevel = level;
    request.dwTitleParam = param;
    DovNetAgent::Instance()->Send(request);
    // Says that the request was handed over, not that the server agreed.
    return true;
}

}  // namespace

void PlayerTitle::ProtocolProcess(ByteView body) {
    const auto command = TakeSubId<KE_TITLE_SUBPROTOCOL>(body);
    const auto title = ProtoFactory::Read<Kprotocol::KTITLE_CORE_DATA_ID_PROTOCOL>(body);
    // Narrowed to a byte each, as a title id packs each of the three into eight bits.
    const auto genre = static_cast<uint8_t>(title->title_genre());
    const auto detail = static_cast<uint8_t>(title->title_detailtype());
    const auto level = static_cast<uint8_t>(title->title_level());
    const uint32_t param = title->title_param();

    switch (command) {
        case emTITLE_SUBPROTOCOL_S2C_ADD_TITLE:
            AddTitle(genre, detail, level, param, title->title_endtime(), static_cast<uint8_t>(title->title_status()));
            break;
        case emTITLE_SUBPROTOCOL_S2C_REMOVE_TITLE: RemoveTitle(genre, detail, level, param); break;
        case emTITLE_SUBPROTOCOL_S2C_SET_EXPIRE: SetTitleExpire(genre, detail, level, param); break;
        case emTITLE_SUBPROTOCOL_S2C_ACTIVE_TITLE: ActiveTitle(genre, detail, level, param); break;
        case emTITLE_SUBPROTOCOL_S2C_SET_CURRENT: {
            // This one is about any player in view.
            const PlayerManager& players = PlayerManager::Instance();
            // Calls the player's own SetCurTitle, not the one of this class. A player who cannot
            // be found is passed over.
            if (const Ref<Player> wearer = players.GetPlayer(players.SearchInNpcId(title->npc_id())))
                wearer->SetCurTitle(genre, detail, level, param);
            break;
        }
        default: break;
    }
    // Sent last, so that listeners read the new state. It goes out even if the operation gave
    // false or the command was unknown.
    Messenger<>::Broadcast(MessengerKeyDefine::Key_UpdateHUDTitle);
}

bool PlayerTitle::AddTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param, int64_t endTime,
                           uint8_t status) {
    const int32_t id = TitleSetting::MakeAndCheckTitleId(genre, detail, level);
    if (id < 1) return false;

    // A title already owned keeps its record, and with it the old status. MoveTo needs that status
    // to see that the attributes are already on; a fresh record would have them applied a second
    // time.
    Title title = GetTitleById(id);
    if (!title) title = mDicTitleFullData.Add(id, New<TitleSetting::TitleCoreData>());
    title->nTitleId = id;
    title->dwTitleParam = param;
    title->lTitleEndTime = endTime;
    return MoveTo(title, static_cast<KE_TITLE_STATUS>(status));
}

bool PlayerTitle::RemoveTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param) {
    const Title title = GetTitle(genre, detail, level, param);
    // The attributes come off while the record is still at hand. An expired title lost them when
    // its status changed, so it is skipped here.
    if (IsInForce(title)) UnApplyTitleEffect(title);
    return title && mDicTitleFullData.Remove(title->nTitleId);
}

bool PlayerTitle::ActiveTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param) {
    return MoveTo(GetTitle(genre, detail, level, param), emTITLE_ACTIVE);
}

bool PlayerTitle::SetTitleExpire(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param) {
    // The record stays in the dictionary, so the title still counts as owned.
    return MoveTo(GetTitle(genre, detail, level, param), emTITLE_EXPIRED);
}

bool PlayerTitle::SetCurTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param) {
    const Title title = GetTitle(genre, detail, level, param);
    if (title && IsExpired(title)) return false;
    // The old title steps down from worn to active; both are in force, so its attributes stay. The
    // check keeps a title that expired while worn from becoming active again and regaining its
    // attributes.
    if (IsInForce(mCurTitle)) MoveTo(mCurTitle, emTITLE_ACTIVE);
    MoveTo(title, emTITLE_CURRENT);
    // With a title that is not owned this stores null, after MoveTo has done nothing.
    mCurTitle = title;
    return true;
}

bool PlayerTitle::MoveTo(const Title& title, KE_TITLE_STATUS status) {
    if (!title) return false;
    // Read before the status is overwritten in the same record.
    const bool wasInForce = IsInForce(title);
    ChangeTitleState(title, Underlying(status));
    // Active to worn changes no attributes, nor does expired to expired. Expired to active applies
    // them, and worn to expired takes them off.
    if (IsInForce(title) == wasInForce) return true;
    return wasInForce ? UnApplyTitleEffect(title) : ApplyTitleEffect(title);
}

bool PlayerTitle::ApplyTitleEffect(const Title& title) {
    // The own player and its entity must exist by now.
    for (const MagicAttrib& attribute : AttributesOf(title)) Player::me()->npc->ApplyMagicAttrib(attribute);
    return true;
}

bool PlayerTitle::UnApplyTitleEffect(const Title& title) {
    for (const MagicAttrib& attribute : AttributesOf(title)) Player::me()->npc->RemoveMagicAttrib(attribute);
    return true;
}

bool PlayerTitle::ApplySetCurTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param) {
    return Request(emTITLE_SUBPROTOCOL_C2S_SET_CURRENT, genre, detail, level, param);
}

bool PlayerTitle::ApplyActiveTitle(uint8_t genre, uint8_t detail, uint8_t level, uint32_t param) {
    return Request(emTITLE_SUBPROTOCOL_C2S_ACTIVE_TITLE, genre, detail, level, param);
}
