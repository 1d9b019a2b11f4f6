// The input is the sender-info JSON that comes with another player's instant message.

#include "chat/ChatManager.h"
#include "fuzz/Fuzzer.h"

namespace {

void Feed(ByteView input) {
    ChatManager& chat = ChatManager::Instance();
    const Ref<Chat::ChatInfo> info = chat.GetChatInfo();
    if (chat.ParseImJsonData(info, std::string(AsText(input)))) (void)info->Serialize();
    chat.ReleaseChatInfo(info);
}

const Fuzzer kFuzzer("SenderInfo", Feed);

}  // namespace
