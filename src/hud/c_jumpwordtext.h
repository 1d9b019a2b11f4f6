#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The table of floating combat texts.
class c_jumpwordtext final : public Singleton<c_jumpwordtext> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("c_jumpwordtext::OnLoadConfig"); }
};
