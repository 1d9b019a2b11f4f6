#pragma once

#include "base/Bytes.h"
#include "base/List.h"
#include "base/Log.h"
#include "base/reflect/Any.h"

namespace Chat {

class ChatInfo;
class ChatInputLinkInfo;

/// The typed links inside chat messages.
class ChatLinkProcess {
public:
    static Ref<ChatInputLinkInfo> MakeLinkInfo(int32_t /*linkType*/, const List<Any>& /*data*/) {
        Unbuilt("ChatLinkProcess::MakeLinkInfo");
        return nullptr;
    }
    /// Adds the link's markup to the message's content.
    static void ParseLinkData(int32_t /*linkType*/, ByteView /*data*/, int32_t /*offset*/, const Ref<ChatInfo>&) {
        Unbuilt("ChatLinkProcess::ParseLinkData");
    }
};

}  // namespace Chat
