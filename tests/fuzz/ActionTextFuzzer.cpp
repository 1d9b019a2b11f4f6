#include <stdexcept>

#include "base/Log.h"
#include "fuzz/Fuzzer.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/ActionNode.h"

namespace {

/// An action list's text as a cut-scene template carries it; what is read, written and read again must write alike.
void Feed(ByteView input) {
    const List<Ref<ActionNodeBase>> read = ActionLoader().Load(AsText(input), nullptr);
    const std::string saved = ActionLoader().Save(read);
    const List<Ref<ActionNodeBase>> again = ActionLoader().Load(saved, nullptr);
    if (again.Count() != read.Count()) throw std::logic_error("A saved list read back with another number of nodes");
    for (int32_t i = 0; i < read.Count(); ++i)
        if (again[i]->GetTypeName() != read[i]->GetTypeName()) throw std::logic_error("A node changed its kind");
    if (ActionLoader().Save(again) != saved) throw std::logic_error("A saved list did not save alike once read back");
    // Places read from the text are marker objects that the nodes own until they are released.
    for (const Ref<ActionNodeBase>& node : read) node->ReleaseResource();
    for (const Ref<ActionNodeBase>& node : again) node->ReleaseResource();
}

const Fuzzer kFuzzer("ActionText", Feed);

}  // namespace
