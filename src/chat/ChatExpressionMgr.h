#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The emoticons of chat.
class ChatExpressionMgr final : public Singleton<ChatExpressionMgr> {
public:
    /// One emoticon.
    struct REFLECTED ChatExpressionData final : Object {};

    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("ChatExpressionMgr::OnLoadConfig"); }
    void LoadExpressionData(std::string_view, ByteView) { Unbuilt("ChatExpressionMgr::LoadExpressionData"); }
};
