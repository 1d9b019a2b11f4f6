#include "activities/quiz/GuessGameSetting.h"

#include <array>

#include "data/TabFileEx.h"
#include "engine/scene/Random.h"

namespace {

constexpr std::array<std::string_view, 4> kOptionColumns{"Select1", "Select2", "Select3", "Select4"};
constexpr std::array<std::string_view, 4> kBarrageColors{"FFFFFFFF", "FF0000FF", "00FF00FF", "0000FFFF"};

}  // namespace

Dictionary<int32_t, Ref<GuessGameSetting::Question>>& GuessGameSetting::dicQuestions() {
    static Dictionary<int32_t, Ref<Question>> questions;
    return questions;
}

void GuessGameSetting::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    dicQuestions().Clear();
    for (const TabRow& row : table.Rows()) {
        const Ref<Question> question = New<Question>();
        question->id = row.Int("QID");
        question->question = row.String("Question");
        for (const std::string_view column : kOptionColumns) question->options.Add(row.String(column));
        dicQuestions().Add(question->id, question);
    }
}

std::string GuessGameSetting::GetBarrageColor() {
    return std::string(kBarrageColors[Random::Range(0, static_cast<int32_t>(kBarrageColors.size()))]);
}
