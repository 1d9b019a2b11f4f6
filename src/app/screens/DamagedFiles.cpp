/*
 * Waits in a routine on GameInit until the notice window exists, then shows a one-button message
 * naming both the original file and the copy set aside.
 */
#include "app/screens/DamagedFiles.h"

#include "app/GameInit.h"
#include "base/Files.h"
#include "base/Format.h"
#include "data/StringsMgr.h"
#include "ui/UIManager.h"
#include "ui/notices/MsgBoxInfo.h"

namespace {

// The path is taken by value, since the routine outlives the caller's reference.
Routine Tell(std::filesystem::path aside, bool isReadInPart) {
    // The box needs the window of notices, which comes with the login.
    co_await Until([] { return static_cast<bool>(UIManager::Instance().GetUIByName("UINoticeAndMessage")); });
    // The original name is the kept name less the suffix. Only the length is cut, so `aside` must
    // end in `Files::kSetAsideSuffix`.
    std::string file = aside.filename().string();
    file.resize(file.size() - Files::kSetAsideSuffix.size());
    UIManager::ShowMessageBox(
        New<MsgBoxInfo>(Format(StringsMgr::Get(isReadInPart ? "G_SavedFileReadInPart" : "G_SavedFileSetAside"), file,
                               aside.filename().string()),
                        eMsgBtnType::Single, Callback<>(), Callback<>()));
}

}  // namespace

// Without a GameInit there is nothing to run the routine on, and nothing is told.
void TellOfSetAsideFile(const std::filesystem::path& aside, bool isReadInPart) {
    if (const Ref<GameInit> startUp = GameInit::Instance()) startUp->StartRoutine(Tell(aside, isReadInPart));
}
