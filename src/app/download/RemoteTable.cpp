/*
 * Fetches text lists, where a failed request and a refused text both lead to a log entry and
 * another try after five seconds.
 */
#include "app/download/RemoteTable.h"

#include "assets/CacheTicks.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/web/WebRequest.h"

List<std::string> ListLines(std::string_view text) { return Text::SplitAny(text, "\r\n", Text::Empty::Skip); }

// The parameters are taken by value because the routine outlives the call that starts it.
Routine FetchRemoteTable(std::string url, Delegate<bool(std::string)> accept, std::string rejected) {
    constexpr float kRetrySeconds = 5;
    while (true) {
        const Ref<WebRequest> request = WebRequest::Get(Format("{0}?rand={1}", url, CacheTicks()))->Send();
        co_await request->End();
        if (!request->Succeeded())
            Log::Error("{0}\n{1}", request->Url(), request->Error());
        else if (accept(request->Text()))
            co_return;
        else
            Log::Error(rejected, request->Url());
        co_await Seconds(kRetrySeconds);
    }
}
