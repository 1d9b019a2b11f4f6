/*
 * Hands progress messages over through a single slot: `NewMsg` fills it and broadcasts an event
 * without arguments, and the receiver fetches the message with `PopLastProgressMsg`.
 */
#include "ui/notices/MSG_ProgressTips.h"

#include "base/Immortal.h"
#include "core/Messenger.h"
#include "ui/UIEvents.h"

namespace {

Ref<MSG_ProgressTips>& LastProgressMsg() { return Immortal<Ref<MSG_ProgressTips>>(); }

}  // namespace

void MSG_ProgressTips::NewMsg(ProgressType msgType, std::string title, float time, uint32_t p1, uint32_t p2,
                              uint32_t p3) {
    const Ref<MSG_ProgressTips> message = LastProgressMsg() = New<MSG_ProgressTips>();
    message->type = msgType;
    message->tipsTitle = std::move(title);
    message->totalTime = time;
    message->param1 = p1;
    message->param2 = p2;
    message->param3 = p3;
    // Comes last, so that a listener that pops during the broadcast gets a complete message.
    Messenger<>::Broadcast(MessengerKeyDefine::Key_CdProgressTip);
}

// Empties the slot as it reads, so a message is handed out only once.
Ref<MSG_ProgressTips> MSG_ProgressTips::PopLastProgressMsg() { return std::exchange(LastProgressMsg(), nullptr); }
