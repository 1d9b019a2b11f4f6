#pragma once

#include "assets/SoleComponent.h"
#include "base/Log.h"
#include "chat/UISceneChatBubbleItem.h"
#include "data/TableHandler.h"

/// The chat bubbles.
class ChatBubbleMgr final : public SoleComponent<ChatBubbleMgr> {
public:
    Ref<UISceneChatBubbleItem> RequestSceneBubbleItem(int32_t /*bubbleId*/, const Ref<Transform>& /*parent*/) {
        Unbuilt("ChatBubbleMgr::RequestSceneBubbleItem");
        return nullptr;
    }
    void ReleaseSceneBubbleItem(const Ref<UISceneChatBubbleItem>&) { Unbuilt("ChatBubbleMgr::ReleaseSceneBubbleItem"); }
    void LoadBubbleBundle() { Unbuilt("ChatBubbleMgr::LoadBubbleBundle"); }
    static void LoadChatBubbleSetting(std::string_view, ByteView) { Unbuilt("ChatBubbleMgr::LoadChatBubbleSetting"); }
};
