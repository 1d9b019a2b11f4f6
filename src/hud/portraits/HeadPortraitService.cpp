// The requests to the portrait service, and the files that cache its answers.

#include "base/Digest.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"
#include "core/Utils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "hud/portraits/PortraitResInfo.h"
#include "world/player/Player.h"

namespace {

/// Ends a request that is still running when its routine is abandoned.
struct AbortAtExit {
    Ref<WebRequest> request;
    ~AbortAtExit() {
        // The guard lives in the routine's own frame, so dropping a suspended routine runs this.
        // After a normal end the request is done and is left alone.
        if (!request->IsDone()) request->Abort();
    }
};

// Lowers after encoding, so the hex digits of the escapes become lower case as well as the letters
// of the text.
std::string QueryValue(std::string_view text) { return Text::ToLower(Text::UrlEncode(text)); }
std::string Requester() { return QueryValue(Player::me()->GetPlayerName()); }

// Goes out with a request as the mark of the picture already held, and is empty when there is
// none. `SaveFile` has a verdict, `SameImage`, for an answer that brings no new picture.
std::string CachedMd5(std::string_view portraitId) {
    const std::optional<Bytes> cached = Files::TryRead(HeadPortraitMgr::GetPortraitSavePath(portraitId));
    return cached ? Digest::Md5Hex(*cached) : "";
}

std::vector<FormPart> FormOf(const HeadPortraitUploadData& upload) {
    std::vector<FormPart> form;
    for (const auto& [name, value] : upload.Fields) form.push_back({name, value});
    form.push_back({"headportrait", std::string(AsText(upload.Bytes)), QueryValue(upload.FileName), "image/png"});
    return form;
}

}  // namespace

std::string HeadPortraitMgr::GetPortraitSavePath(std::string_view portraitId) {
    // The id becomes part of a path, so one that could lead out of the folder or into another gets
    // no path. `SaveFile` and `DeleteFile` then do nothing.
    if (!IsConfined(portraitId) || Text::Contains(portraitId, "/")) return {};
    // Ids that differ only in case share one file, in step with `QueryValue`, which lowers the id
    // that is sent.
    return Format("{0}{1}/{2}.png", Utils::GetDocumentPath(), PicCacheDir, Text::ToLower(portraitId));
}

void HeadPortraitMgr::SaveFile(const std::string& portraitId, const Bytes& data) {
    if (const std::string path = GetPortraitSavePath(portraitId); !path.empty()) Utils::WriteFile(path, data);
}

void HeadPortraitMgr::DeleteFile(const std::string& portraitId) {
    if (const std::string path = GetPortraitSavePath(portraitId); !path.empty()) Utils::DeleteFile(path);
}

std::string HeadPortraitMgr::GetDownloadUrl(const std::string& portraitId, bool forceDownload) const {
    const std::string path = GetPortraitSavePath(portraitId);
    if (!forceDownload && Files::Exists(path)) return "file://" + path;
    // The clock in `rand` gives requests made at different times different addresses.
    return Format("{0}?uuid={1}&self={2}&md5={3}&requester={4}&rand={5}", DownloadUrl(), QueryValue(portraitId),
                  IsSelf(portraitId) ? 1 : 0, CachedMd5(portraitId), Requester(), Time::Now());
}

// The content type decides first: an image must match its md5 header, while any other type is good
// only as a carrier of the audit header. `Failed` leaves the cached file as it was.
eHeadPortraitSaveState HeadPortraitMgr::SaveFile(const std::string& portraitId, const Ref<WebRequest>& request) {
    using enum eHeadPortraitSaveState;
    // A picture read from the cache has no service headers to judge and needs no second writing.
    if (!PortraitResInfo::IsRemote(*request)) return Ingore;
    const std::string type = request->ResponseHeader("content-type");
    if (type.empty()) return Failed;
    if (!type.starts_with("image")) return SetAuditState(request->ResponseHeaders(), portraitId) ? SameImage : Failed;
    // Compared before the file is written, so that a picture damaged on its way cannot replace a
    // good one.
    if (request->ResponseHeader("md5") != Digest::Md5Hex(request->Content())) return Failed;
    SaveFile(portraitId, request->Content());
    SetAuditState(request->ResponseHeaders(), portraitId);
    return SaveImage;
}

bool HeadPortraitMgr::SetAuditState(const HttpHeaders& headers, const std::string& portraitId) {
    const std::optional<std::string> audit = FindHeader(headers, "audit");
    if (!audit) return false;
    if (IsSelf(portraitId)) {
        // Only "1" means that a review is running; another value, even an empty one, ends it. For
        // other players' portraits the header is merely noted as present.
        SetIsMyHeadPortraitAuditing(audit == "1");
        mLastAuditStateCheckTime = Time::Real();
    }
    return true;
}

// Takes the id by value because the routine goes on after its caller has returned, when a
// referenced string could be gone.
Routine HeadPortraitMgr::AskForReview(std::string portraitId) {
    const std::string url = Format("{0}?uuid={1}&md5={2}&requester={3}&rand={4}", AuditStateUrl(),
                                   QueryValue(portraitId), CachedMd5(portraitId), Requester(), Time::Now());
    const Ref<WebRequest> request = WebRequest::Get(url)->Send();
    const AbortAtExit guard{request};
    co_await request->End();
    // The player may have changed roles meanwhile.
    if (!IsSelf(portraitId)) co_return;

    // No portrait at the service means that nothing is left to review, so the state, the cached
    // file and the texture on show are all cleared.
    if (PortraitResInfo::SaysNoPortrait(*request)) {
        SetIsMyHeadPortraitAuditing(false);
        DeleteFile(portraitId);
        RefreshPortrait(Player::me()->GetPlayerName(), nullptr);
    } else if (request->Succeeded() && SaveFile(portraitId, request) == eHeadPortraitSaveState::SaveImage) {
        // Only a new picture has to be shown. With `SameImage` the texture can stay, and
        // `SaveFile` has already taken in the review's state.
        if (const Ref<Texture> picture = PortraitResInfo::TryDecode(request->Content()))
            RefreshPortrait(Player::me()->GetPlayerName(), picture);
    }
}

void HeadPortraitMgr::UploadPhoto(const Ref<HeadPortraitUploadData>& data) {
    if (!data) throw ArgumentError("There is no photo to upload");
    mUploadQueue.Enqueue(data);
    // A count of one means that the queue was empty, so no routine is running. Otherwise the
    // running one will reach this entry.
    if (mUploadQueue.Count() == 1) StartRoutine(UploadAll());
}

Routine HeadPortraitMgr::UploadAll() {
    // An entry leaves the queue only in the loop's step, which `continue` runs too. Were it taken
    // out before the upload, a photo added meanwhile would make the count one again and start a
    // second routine beside this one.
    for (; !mUploadQueue.IsEmpty(); mUploadQueue.Dequeue()) {
        const Ref<HeadPortraitUploadData> upload = mUploadQueue.Peek();
        const Ref<WebRequest> request = WebRequest::PostForm(UploadUrl(), FormOf(*upload))->Send();
        const AbortAtExit guard{request};
        co_await request->End();

        const bool succeeded = request->Succeeded();
        if (succeeded)
            Log::Info("finished upload photo");
        else
            Log::Error("upload photo failed : {0}", request->Error());
        // A listener's error must not leave the queue stuck.
        Guarded("The end of a photo's upload", [&] { upload->UploadCompleteFunc(succeeded, upload->Param); });
        if (!succeeded) continue;
        Guarded("The start of a photo's review", [&] { SetIsMyHeadPortraitAuditing(true); });
        // Starts the interval between checks afresh from this upload.
        mLastAuditStateCheckTime = Time::Real();
    }
}

std::string HeadPortraitMgr::ToBase64hmac(std::string_view strText, std::string_view strKey) {
    // The digest takes the key first, the reverse of this method's own order; swapped, the two
    // would give another result.
    return Digest::Base64(Digest::HmacSha1(AsBytes(strKey), AsBytes(strText)));
}
