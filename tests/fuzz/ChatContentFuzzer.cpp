// The input is the body of the record that brings chat in: a sub-protocol, and a message.

#include "chat/ChatManager.h"
#include "chat/ChatProtocol.h"
#include "fuzz/Fuzzer.h"
#include "support/game/WorldStage.h"

namespace {

void Feed(ByteView input) {
    StandaloneWorld();
    ChatProtocol::OnExtendChat(input);
    // Whatever was filed holds whole records only.
    if (const Ref<Chat::ChatInfo> last = ChatManager::Instance().LastChatInfo) (void)last->Serialize();
    // The records go back to their pool, so that each input starts from no chat and leaves no memory behind it for
    // the fuzzer's leak check.
    ChatManager::Instance().Clear();
}

const Fuzzer kFuzzer("ChatContent", Feed);

}  // namespace
