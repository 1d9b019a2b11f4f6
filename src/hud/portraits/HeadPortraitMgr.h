#pragma once

#include "base/Log.h"
#include "assets/SoleComponent.h"
#include "data/TableHandler.h"

/// The players' head portraits and frames.
class HeadPortraitMgr final : public SoleComponent<HeadPortraitMgr> {
public:
    void LoadHeadFrameBundle() { Unbuilt("HeadPortraitMgr::LoadHeadFrameBundle"); }
    static void LoadHeadFrameSetting(std::string_view, ByteView) { Unbuilt("HeadPortraitMgr::LoadHeadFrameSetting"); }
};
