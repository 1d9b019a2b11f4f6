#pragma once

#include "base/List.h"
#include "base/Log.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The questions of the quiz.
class GuessGameSetting final : public Singleton<GuessGameSetting> {
public:
    /// One question and its options.
    struct REFLECTED Question final : Object {
        int32_t id = 0;
        std::string question;
        List<std::string> options;
    };

    /// None for an id that the table lacks.
    static Ref<Question> Get(int32_t /*questionId*/) {
        Unbuilt("GuessGameSetting::Get");
        return nullptr;
    }
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("GuessGameSetting::OnLoadConfig"); }
};
