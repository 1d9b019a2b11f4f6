#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"

/// The questions of the quiz, from the table "guessgame_question".
class REFLECTED GuessGameSetting final {
public:
    /// One question and its four options.
    struct REFLECTED Question final : Object {
        int32_t id = 0;
        std::string question;
        List<std::string> options;
    };

    static void OnLoadConfig(std::string_view name, ByteView bytes);

    /// None for an id that the table lacks.
    static Ref<Question> Get(int32_t questionId) { return dicQuestions().GetOr(questionId); }
    /// White, red, green or blue, at random, as a colour code of the label markup.
    static std::string GetBarrageColor();

    static Dictionary<int32_t, Ref<Question>>& dicQuestions();
};
