#include <nlohmann/json.hpp>

#include "chat/TextFilterManager.h"
#include "fuzz/Fuzzer.h"

namespace {

void Feed(ByteView input) {
    TextFilterManager::AddTextFilter("壞");
    TextContext context;
    context.Text = "壞人 call 0912";
    try {
        TextFilterManager::ResultOfResponse(context, AsText(input));
    } catch (const nlohmann::json::exception&) {
        // An answer that cannot be read is answered by the word list.
    }
}

const Fuzzer kFuzzer("ModerationAnswer", Feed);

}  // namespace
