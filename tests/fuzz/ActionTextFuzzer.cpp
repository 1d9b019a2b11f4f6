#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/scene/FrameLoop.h"
#include "fuzz/Fuzzer.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/ActionNode.h"

namespace {

/// The fields of a saved list, its vectors' components apart.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t end = text.find_first_of("\n#,", start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

/// A placement's rotation is made whole each time it is read, which may move the last of the seven digits that a
/// saved float keeps; every other field must stay as it was.
bool SaveAlike(std::string_view first, std::string_view second) {
    const std::vector<std::string_view> a = Fields(first);
    const std::vector<std::string_view> b = Fields(second);
    return std::ranges::equal(a, b, [](std::string_view x, std::string_view y) {
        if (x == y) return true;
        const std::optional<float> u = TryParse<float>(x);
        const std::optional<float> v = TryParse<float>(y);
        return u && v && std::abs(*u - *v) <= std::max(1e-6f, 2e-6f * std::max(std::abs(*u), std::abs(*v)));
    });
}

/// An action list's text as a cut-scene template carries it; what is read, written and read again must write alike.
void Feed(ByteView input) {
    const List<Ref<ActionNodeBase>> read = ActionLoader().Load(AsText(input), nullptr);
    const std::string saved = ActionLoader().Save(read);
    const List<Ref<ActionNodeBase>> again = ActionLoader().Load(saved, nullptr);
    if (again.Count() != read.Count()) throw std::logic_error("A saved list read back with another number of nodes");
    for (int32_t i = 0; i < read.Count(); ++i)
        if (again[i]->GetTypeName() != read[i]->GetTypeName()) throw std::logic_error("A node changed its kind");
    if (!SaveAlike(ActionLoader().Save(again), saved))
        throw std::logic_error("A saved list did not save alike once read back");
    // Places read from the text are marker objects that the nodes own until they are released.
    for (const Ref<ActionNodeBase>& node : read) node->ReleaseResource();
    for (const Ref<ActionNodeBase>& node : again) node->ReleaseResource();
    // The frame lets go of the destroyed markers, so that none outlives its input and makes the fuzzer look for leaks.
    FrameLoop::RunFrame();
}

const Fuzzer kFuzzer("ActionText", Feed);

}  // namespace
