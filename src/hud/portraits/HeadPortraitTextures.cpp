// Lending portraits' textures to widgets, and cutting a portrait out of a photo.

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "hud/portraits/PortraitResInfo.h"
#include "widgets/WidgetTexture.h"

namespace {

// A turn by a multiple of 90 degrees, as signs for an offset and an exchange of its axes. The
// defaults leave the offset unchanged.
struct Turn {
    float angle = 0;
    int32_t signX = 1;
    int32_t signY = 1;
    bool swapsAxes = false;
};

// Matches within less than one degree: 90.5 counts as 90, while 45 matches nothing and gives no
// turn.
Turn TurnOf(float angle) {
    constexpr Turn kTurns[] = {{90, -1, 1, true}, {180, -1, -1, false}, {270, 1, -1, true}};
    for (const Turn& turn : kTurns)
        if (std::abs(angle - turn.angle) < 1) return turn;
    return {};
}

}  // namespace

void HeadPortraitContext::Release() {
    // A context may be released after the manager is gone, for instance while everything shuts
    // down, so its existence is checked first.
    if (HeadPortraitMgr::Exists()) HeadPortraitMgr::Instance().ReleaseHeadPortrait(this);
}

Ref<HeadPortraitMgr::PortraitResInfo> HeadPortraitMgr::GetPortraitResInfo(std::string_view portraitId) const {
    const auto* found = mPortraitInfos.Find([&](const auto& info) { return info->PortraitId == portraitId; });
    return found ? *found : nullptr;
}

Ref<HeadPortraitMgr::PortraitResInfo> HeadPortraitMgr::ResInfoOfPlayer(const std::string& playerName) const {
    const Ref<HeadPortraitData> record = GetPortraitData(playerName);
    return record ? GetPortraitResInfo(record->UUID) : nullptr;
}

Ref<HeadPortraitContext> HeadPortraitMgr::LoadHeadPortrait(const std::string& playerName, const Ref<WidgetTexture>& tex,
                                                           const Callback<>& completeFunc) {
    const Ref<HeadPortraitData> record = GetPortraitData(playerName);
    return record ? LoadHeadPortrait(record->UUID, record->PortraitVersion, tex, completeFunc) : nullptr;
}

Ref<HeadPortraitContext> HeadPortraitMgr::LoadHeadPortrait(const std::string& portraitId, int32_t portraitVersion,
                                                           const Ref<WidgetTexture>& tex,
                                                           const Callback<>& completeFunc) {
    Ref<PortraitResInfo> info = GetPortraitResInfo(portraitId);
    // The version is used only for a new entry. One that exists keeps its own until
    // `RefreshPortraitRes` brings another.
    if (!info) info = mPortraitInfos.Add(New<PortraitResInfo>(portraitId, portraitVersion));
    return info->AddContext(tex, completeFunc);
}

void HeadPortraitMgr::ReleaseHeadPortrait(const Ref<HeadPortraitContext>& context) {
    if (const Ref<PortraitResInfo> info = GetPortraitResInfo(context->PortraitId)) info->DeleteContext(context);
}

void HeadPortraitMgr::RefreshPortrait(const std::string& playerName) {
    // `ResInfoOfPlayer` finds an entry only through the player's record, so the record is there
    // when it is looked up again.
    if (const Ref<PortraitResInfo> info = ResInfoOfPlayer(playerName))
        info->RefreshPortraitRes(GetPortraitData(playerName)->PortraitVersion);
}

void HeadPortraitMgr::RefreshPortrait(const std::string& playerName, const Ref<Texture>& tex) {
    if (const Ref<PortraitResInfo> info = ResInfoOfPlayer(playerName)) info->RefreshPortraitRes(tex);
}

Dictionary<Ref<Texture>, List<Ref<WidgetTexture>>> HeadPortraitMgr::GetAllPortraitResInfo() const {
    Dictionary<Ref<Texture>, List<Ref<WidgetTexture>>> holders;
    // Portraits without a texture are left out; as keys they would all fall together under the
    // empty one.
    for (const Ref<PortraitResInfo>& info : mPortraitInfos)
        if (info->PortraitTex()) holders.Set(info->PortraitTex(), info->GetHoldObjs());
    return holders;
}

void HeadPortraitMgr::KeepWithinBudget(const Ref<PortraitResInfo>& kept) {
    int64_t bytes = 0;
    // A list of its own, because `Drop` runs the widgets' callbacks, and one that loads another
    // portrait adds to `mPortraitInfos`.
    List<Ref<PortraitResInfo>> others;
    for (const Ref<PortraitResInfo>& info : mPortraitInfos) {
        bytes += info->TextureBytes();
        // The kept portrait counts towards the total but is never dropped, so a picture that has
        // just arrived does not push itself out.
        if (info != kept && info->PortraitTex()) others.Add(info);
    }
    // Those that no widget shows go first.
    others.Sort([](const auto& left, const auto& right) {
        // False sorts before true, so unseen portraits lead, and within each group the one seen
        // longest ago.
        return std::pair(left->IsShown(), left->LastSeen()) < std::pair(right->IsShown(), right->LastSeen());
    });
    for (const Ref<PortraitResInfo>& info : others) {
        if (bytes <= PortraitBudgetBytes) return;
        // Must come before `Drop`, after which `TextureBytes` gives 0. With 17 MiB in all and two
        // portraits of 512 KiB in front, both go and the loop stops at exactly 16 MiB.
        bytes -= info->TextureBytes();
        info->Drop();
    }
}

void HeadPortraitMgr::SweepPortraits() {
    if (Time::Real() - mPortraitInfoLastCheckTime <= mPortraitInfoIntervalCheckTime) return;
    mPortraitInfoLastCheckTime = Time::Real();
    // The entries stay in the list whatever `Process` returns, so a portrait that is freed keeps
    // its version and can be loaded again.
    for (const Ref<PortraitResInfo>& info : mPortraitInfos) info->Process();
}

void HeadPortraitMgr::LoadPhoto(const std::string& path, const Callback<Ref<Texture>>& done) {
    // The path and the callback are captured by value, since the read ends after this method has
    // returned. `done` runs after a failure too, with an empty photo.
    Texture::ReadAside(path, LargestPhotoSide, [path, done](const Ref<Texture>& photo) {
        if (!photo) Log::Warning("The photo {0} cannot be read", path);
        done(photo);
    });
}

Ref<Texture> HeadPortraitMgr::ProcessHeadPortrait(const HeadPortraitProcessInfo& info) {
    const auto portrait = New<Texture>(info.Width, info.Height);
    const Turn turn = TurnOf(info.Angle);
    // Goes over the portrait's pixels and looks each one up in the photo, not the other way round,
    // so that an enlarged photo leaves no gaps.
    for (int32_t y = 0; y < info.Height; ++y) {
        for (int32_t x = 0; x < info.Width; ++x) {
            // Offsets are taken from the middle, the point that turning and scaling leave in
            // place. A width of 100 gives -50 to 49.
            const int32_t dx = x - info.Width / 2;
            const int32_t dy = y - info.Height / 2;
            int32_t photoX = turn.signX * dx;
            int32_t photoY = turn.signY * dy;
            // The signs apply before the exchange. At 90 degrees the offset (3, 1) becomes (-3, 1)
            // and then (1, -3).
            if (turn.swapsAxes) std::swap(photoX, photoY);
            FixedTexPosition(info.CenterPosX, info.CenterPosY, info.Scale, photoX, photoY);

            const Color photo = GetPixel(info.OrgTex, photoX, photoY);
            // The mask is laid centre on centre, neither turned nor scaled. Where it is smaller
            // than the portrait, `GetPixel` gives a clear colour and the portrait becomes
            // transparent.
            const Color mask = GetPixel(info.MaskTex, info.MaskTex->Width() / 2 + dx, info.MaskTex->Height() / 2 + dy);
            portrait->SetPixel(x, y, photo.WithAlpha(photo.a * mask.a));
        }
    }
    return portrait;
}

void HeadPortraitMgr::FixedTexPosition(int32_t centerPosX, int32_t centerPosY, Vector2 scale, int32_t& xPos,
                                       int32_t& yPos) {
    // Takes an offset in and gives a position out. With the centre at 100 and a scale of 2, an
    // offset of 5 becomes 2.5, is rounded up to 3 and gives 103, while -5 gives 98. The scale must
    // not be zero.
    xPos = centerPosX + CeilToInt(static_cast<float>(xPos) / scale.x);
    yPos = centerPosY + CeilToInt(static_cast<float>(yPos) / scale.y);
}

Color HeadPortraitMgr::GetPixel(const Ref<Texture>& tex, int32_t posX, int32_t posY) {
    const bool isInside = posX >= 0 && posY >= 0 && posX < tex->Width() && posY < tex->Height();
    return isInside ? tex->GetPixel(posX, posY) : Color::Clear();
}
