// The input is a conversation's history file.

#include <cstdlib>

#include "chat/PrivateChatInfo.h"
#include "fuzz/Fuzzer.h"

namespace {

void Feed(ByteView input) {
    using Chat::PrivateChatInfo;
    const List<Ref<Chat::ChatInfo>> read = PrivateChatInfo::ReadHistory(input, 0, 1);
    // What was read is stored again whole, and reads back the same.
    const Bytes stored = PrivateChatInfo::WriteHistory(read);
    const List<Ref<Chat::ChatInfo>> again = PrivateChatInfo::ReadHistory(stored, 0, 1);
    if (again.Count() != read.Count() || PrivateChatInfo::WriteHistory(again) != stored) std::abort();
    for (const auto& records : {read, again})
        for (const Ref<Chat::ChatInfo>& info : records) CSPool<Chat::ChatInfo>::GetInstance().Despawn(info);
}

const Fuzzer kFuzzer("ChatHistory", Feed);

}  // namespace
