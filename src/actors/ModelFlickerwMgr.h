/*
 * Singleton manager whose OnLoadConfig ignores both arguments and only calls Unbuilt with its own
 * name.
 */
#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// Makes models flicker.
class ModelFlickerwMgr final : public Singleton<ModelFlickerwMgr, ManagerBasic> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("ModelFlickerwMgr::OnLoadConfig"); }
};
