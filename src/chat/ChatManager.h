#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The chat channels and their messages.
class ChatManager final : public Manager<ChatManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("ChatManager::OnLoadConfig"); }
};
