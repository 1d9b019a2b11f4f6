#include "chat/TextFilterManager.h"
#include "fuzz/Fuzzer.h"

namespace {

void Feed(ByteView input) {
    TextFilterManager::AddTextFilter("壞");
    TextContext context;
    context.Text = "壞人 call 0912";
    // An answer that cannot be read is answered by the word list.
    const ModerationAnswer answer = TextFilterManager::ReadAnswer(AsText(input));
    if (answer.error.empty()) TextFilterManager::ResultOf(context, answer);
}

const Fuzzer kFuzzer("ModerationAnswer", Feed);

}  // namespace
