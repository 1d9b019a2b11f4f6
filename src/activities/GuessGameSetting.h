#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The questions of the quiz.
class GuessGameSetting final : public Singleton<GuessGameSetting> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("GuessGameSetting::OnLoadConfig"); }
};
