/*
 * Builds marquee messages and keeps track of how long they stay due. The three factories set
 * either a number of showings or an end time, `Show` uses up one showing, and `CheckMsgInvid`
 * tells whether another may follow.
 */
#include "ui/notices/HorseMsg.h"

#include "core/GameUtils.h"
#include "core/defines/ClientHooks.h"

Ref<HorseMsg> HorseMsg::CreateHorseMsg(int32_t msgType, const std::string& msg, int32_t loopCount,
                                       bool addToSystemChat) {
    const Ref<HorseMsg> message = New<HorseMsg>();
    message->HorseMsgType = msgType;
    message->LoopType = kLoopByCount;
    message->LoopParam = loopCount;
    message->Msg = msg;
    message->AddToSystemChat = addToSystemChat;
    return message;
}

Ref<HorseMsg> HorseMsg::CreateHorseMsg(int32_t msgType, int64_t loopEndTime, const std::string& msg) {
    // Borrows the counted form for the common fields, then overwrites the loop type and its
    // parameter, so the 0 passed here never counts.
    const Ref<HorseMsg> message = CreateHorseMsg(msgType, msg, 0, false);
    message->LoopType = kLoopUntilTime;
    message->LoopParam = loopEndTime;
    return message;
}

Ref<HorseMsg> HorseMsg::CreateHorseMsg(int32_t msgType, const std::string& msg, Vector3 pos, int32_t loopCount) {
    const Ref<HorseMsg> message = CreateHorseMsg(msgType, msg, loopCount, true);
    message->PathFindingPos = pos;
    return message;
}

void HorseMsg::Show() {
    if (LoopType == kLoopByCount) --LoopParam;
    if (AddToSystemChat) Hooks().addSystemChat(Msg);
}

// With a count of 2, two calls of `Show` take it to 1 and then 0, and the message is no longer
// due. A timed message ends at the very second of its end time, and a loop type other than these
// two is never due.
bool HorseMsg::CheckMsgInvid() const {
    if (LoopType == kLoopUntilTime) return GameUtils::GetTime() < LoopParam;
    return LoopType == kLoopByCount && LoopParam > 0;
}
