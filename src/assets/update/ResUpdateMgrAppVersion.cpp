/*
 * Fetches the JSON that describes the newest application package, checks that it belongs to the
 * wanted application and keeps its contents in `mNewApp`. `RequestAppVersion` stores the expected
 * identifier and sends the request; the answer goes through `AcceptAppVersion`, and the caller
 * hears true or false. The download address and the daily reminder are both worked out from
 * `mNewApp`, so they mean something after that callback has reported success.
 */
#include <nlohmann/json.hpp>

#include "assets/update/ResUpdateMgr.h"
#include "assets/update/VersionFiles.h"
#include "base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/web/WebRequest.h"

namespace ZebPack {
namespace {

constexpr int32_t kNotFound = 404;
constexpr const char* kReminderKey = "appVerRemind";

void Fetch(std::string_view url, Callback<const WebRequest&> complete) {
    // `WebRequest` would also read a file of the device, and scripts can call this.
    const Ref<WebRequest> request = WebRequest::Get(std::string(url.starts_with("http") ? url : ""));
    request->completed = [complete](const Ref<Operation>& done) { complete(*done.Cast<WebRequest>()); };
    request->Send();
}

// A missing member, a fraction such as 2.5 or a quoted "12" gives 0, so a partly filled document
// still loads.
template <class Integer>
Integer IntegerOrZero(const nlohmann::json& document, const char* key) {
    const nlohmann::json& value = MemberOf(document, key);
    return value.is_number_integer() ? value.get<Integer>() : 0;
}

std::string StringOrEmpty(const nlohmann::json& value) { return value.is_string() ? StringOf(value) : ""; }

}  // namespace

void ResUpdateMgr::RequestAppVersion(std::string_view appVerUrl, std::string_view identifier,
                                     Callback<bool> funcResult) {
    mAppIdentifier = identifier;
    // The lambda holds `this`, so the manager has to outlive the request.
    Fetch(appVerUrl, [this, funcResult](const WebRequest& request) {
        // Emptied before the answer is judged, so a failed request or a rejected document leaves
        // no data of an earlier one behind.
        mNewApp = {};
        // A 404 counts as success with an empty `mNewApp`: the server publishes no application
        // version, which is no reason to report a failure.
        funcResult(request.Succeeded() ? AcceptAppVersion(request.Text()) : request.Status() == kNotFound);
    });
}

bool ResUpdateMgr::AcceptAppVersion(std::string_view json) {
    nlohmann::json document;
    std::string identifier;
    try {
        document = ParseJsonObject(json);
        identifier = StringOf(MemberOf(document, "identifier"));
    } catch (const FormatError&) {
        Log::Error("parse app version error!");
        return false;
    }
    // A caller that names no identifier means the running application.
    if (mAppIdentifier.empty()) mAppIdentifier = Application::kIdentifier;
    if (identifier != mAppIdentifier) {
        Log::Error("error app version file, identifier:{0}, target:{1}", identifier, mAppIdentifier);
        return false;
    }

    Log::Info("identifier: {0}", identifier);
    // From here on an odd member becomes 0 or empty text. A `FormatError` would leave this method,
    // since the `try` block has ended.
    mNewApp = {.ForceInstallAppVersion = IntegerOrZero<int32_t>(document, "forceVersion"),
               .RemindInstallAppVersion = IntegerOrZero<int32_t>(document, "remindVersion"),
               .NewAppVersion = IntegerOrZero<int32_t>(document, "newVersion"),
               .NewAppMd5 = StringOrEmpty(MemberOf(document, "md5")),
               .NewAppSummary = StringOrEmpty(MemberOf(document, "summary")),
               .NewAppSize = IntegerOrZero<int64_t>(document, "size"),
               .AppVersionJsonData = std::string(json)};
    // A missing "downloadUrl" is null and gives no rounds. A lone string gives one round with
    // itself, so it works like a list of one address.
    for (const nlohmann::json& address : MemberOf(document, "downloadUrl"))
        if (std::string url = StringOrEmpty(address); !url.empty()) mNewApp.mAppDownloadUrlList.Add(std::move(url));
    return true;
}

std::string ResUpdateMgr::GetAppDownloadUrl() const {
    const List<std::string>& urls = mNewApp.mAppDownloadUrlList;
    return urls.IsEmpty() ? "" : urls[Random::Range(0, urls.Count())];
}

void ResUpdateMgr::RequestVerDesc(std::string_view url, Callback<std::string> funcResult) {
    Fetch(url, [funcResult](const WebRequest& request) { funcResult(request.Succeeded() ? request.Text() : ""); });
}

// Joins the local date and the version, so a new day or another `RemindInstallAppVersion` makes
// the stored text differ and the reminder due again.
std::string ResUpdateMgr::TodaysReminder() const {
    return Format("{0}-{1}", Time::LocalNow().ToString("yyyy-MM-dd"), mNewApp.RemindInstallAppVersion);
}

bool ResUpdateMgr::IsRemindToday() const { return Preferences::GetString(kReminderKey) == TodaysReminder(); }

void ResUpdateMgr::RecordRemindVer() const {
    Preferences::SetString(kReminderKey, TodaysReminder());
    Preferences::Save();
}

}  // namespace ZebPack
