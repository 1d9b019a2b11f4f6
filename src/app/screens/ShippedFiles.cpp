/*
 * Reads shipped files through web requests, and joins text that was broken over lines.
 */
#include "app/screens/ShippedFiles.h"

#include "base/Text.h"
#include "core/Utils.h"
#include "engine/web/WebRequest.h"

Routine ReadShippedFile(std::string name, Callback<Ref<WebRequest>> use) {
    const Ref<WebRequest> request = WebRequest::Get(Utils::GetStreamingUrl(name))->Send();
    co_await request->End();
    if (request->Succeeded()) use(request);
}

std::string WithoutLineBreaks(std::string_view text) {
    // Both kinds of break go without a space in their place: "ab\n" followed by "cd" gives "abcd".
    return Text::Join(Text::SplitAny(Text::Replace(text, "\\n", ""), "\r\n"), "");
}
