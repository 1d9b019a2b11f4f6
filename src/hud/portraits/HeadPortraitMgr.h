#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The players' head portraits and frames.
class HeadPortraitMgr final : public Singleton<HeadPortraitMgr> {
public:
    void LoadHeadFrameSetting(std::string_view, ByteView) { Unbuilt("HeadPortraitMgr::LoadHeadFrameSetting"); }
};
