#pragma once

#include "assets/SoleComponent.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The chat bubbles.
class ChatBubbleMgr final : public SoleComponent<ChatBubbleMgr> {
public:
    void LoadBubbleBundle() { Unbuilt("ChatBubbleMgr::LoadBubbleBundle"); }
    static void LoadChatBubbleSetting(std::string_view, ByteView) { Unbuilt("ChatBubbleMgr::LoadChatBubbleSetting"); }
};
