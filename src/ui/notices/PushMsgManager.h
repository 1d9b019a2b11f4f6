#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The push messages.
class PushMsgManager final : public Manager<PushMsgManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("PushMsgManager::OnLoadConfig"); }
    void ClearPushMsg() { Unbuilt("PushMsgManager::ClearPushMsg"); }
};
