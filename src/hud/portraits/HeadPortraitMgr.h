#pragma once

#include "assets/SoleComponent.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The players' head portraits and frames.
class HeadPortraitMgr final : public SoleComponent<HeadPortraitMgr> {
public:
    void LoadHeadFrameBundle() { Unbuilt("HeadPortraitMgr::LoadHeadFrameBundle"); }
    static void LoadHeadFrameSetting(std::string_view, ByteView) { Unbuilt("HeadPortraitMgr::LoadHeadFrameSetting"); }
};
