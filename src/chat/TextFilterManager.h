#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// Filters what players write.
class TextFilterManager final : public Singleton<TextFilterManager> {
public:
    void LoadFilter(std::string_view, ByteView) { Unbuilt("TextFilterManager::LoadFilter"); }

    bool StringIsInFilter(const std::string&) const {
        Unbuilt("TextFilterManager::StringIsInFilter");
        return false;
    }
};
