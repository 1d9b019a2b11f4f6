#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The descriptions of magic attributes.
class MagicDesc final : public Singleton<MagicDesc> {
public:
    void MagicAttLoader(std::string_view, ByteView) { Unbuilt("MagicDesc::MagicAttLoader"); }
    void MagicAttLoader_RideEquip(std::string_view, ByteView) { Unbuilt("MagicDesc::MagicAttLoader_RideEquip"); }
};
