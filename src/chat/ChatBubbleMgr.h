#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The chat bubbles.
class ChatBubbleMgr final : public Singleton<ChatBubbleMgr> {
public:
    void LoadChatBubbleSetting(std::string_view, ByteView) { Unbuilt("ChatBubbleMgr::LoadChatBubbleSetting"); }
};
