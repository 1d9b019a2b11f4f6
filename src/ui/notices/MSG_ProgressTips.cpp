#include "ui/notices/MSG_ProgressTips.h"

#include "core/Messenger.h"

void MSG_ProgressTips::NewMsg(ProgressType msgType, std::string title, float time, uint32_t p1, uint32_t p2,
                              uint32_t p3) {
    const Ref<MSG_ProgressTips> message = _lastProgressMsg = New<MSG_ProgressTips>();
    message->type = msgType;
    message->tipsTitle = std::move(title);
    message->totalTime = time;
    message->param1 = p1;
    message->param2 = p2;
    message->param3 = p3;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_CdProgressTip);
}
