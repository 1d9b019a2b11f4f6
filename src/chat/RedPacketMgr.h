#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The red packets.
class RedPacketMgr final : public Singleton<RedPacketMgr> {
public:
    enum class eRedPacketType : int32_t { Normal, Password };
    class RedPacketData;

    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("RedPacketMgr::OnLoadConfig"); }
};
