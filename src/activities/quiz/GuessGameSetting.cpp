/*
 * Fills one process-wide map with the quiz's questions, keyed by id, and picks random colours for
 * barrage text. A load empties the map before it adds the table's rows, so loading again replaces
 * the earlier questions.
 */
#include "activities/quiz/GuessGameSetting.h"

#include <array>

#include "data/TabFileEx.h"
#include "engine/scene/Random.h"

namespace {

constexpr std::array<std::string_view, 4> kOptionColumns{"Select1", "Select2", "Select3", "Select4"};
constexpr std::array<std::string_view, 4> kBarrageColors{"FFFFFFFF", "FF0000FF", "00FF00FF", "0000FFFF"};

}  // namespace

// A static inside the function is built on the first call, so it is ready whichever of the load
// and the lookups comes first.
Dictionary<int32_t, Ref<GuessGameSetting::Question>>& GuessGameSetting::dicQuestions() {
    static Dictionary<int32_t, Ref<Question>> questions;
    return questions;
}

void GuessGameSetting::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    dicQuestions().Clear();
    const TabColumn id = table.Column("QID"), text = table.Column("Question");
    std::array<TabColumn, kOptionColumns.size()> options;
    for (size_t index = 0; index < options.size(); ++index) options[index] = table.Column(kOptionColumns[index]);
    for (const TabRow& row : table.Rows()) {
        const Ref<Question> question = New<Question>();
        question->id = row.Int(id);
        question->question = row.String(text);
        // Empty cells are not skipped: each question gets four options, and option 0 is the one
        // from "Select1".
        for (const TabColumn column : options) question->options.Add(row.String(column));
        dicQuestions().Add(question->id, question);
    }
}

std::string GuessGameSetting::GetBarrageColor() {
    return std::string(kBarrageColors[Random::Range(0, static_cast<int32_t>(kBarrageColors.size()))]);
}
