/*
 * Stands between the guide scripts and the guide's overlay. Going out to the overlay, a step's Lua
 * table becomes a NewbieGuideContent, which DisplayContent broadcasts to whoever listens. Coming
 * back, questions and reports go to the scripts through LuaInstance, and step progress goes to the
 * server with the guide id that the scripts name. LuaInstance finds the script object on demand,
 * so each caller has an answer ready for when there is none: a default count, false, or doing
 * nothing.
 */
#include "tasks/guide/NewbieGuideManager.h"

#include "core/Messenger.h"
#include "lua/LuaScriptMgr.h"
#include "net/RemoteProcedureCall.h"
#include "tasks/TaskEvents.h"
#include "tasks/guide/INewbieGuideManager.h"
#include "ui/UIManager.h"

Ref<NewbieGuideContent> NewbieGuideContent::FromTable(const Ref<LuaTable>& table) {
    const Ref<NewbieGuideContent> content = New<NewbieGuideContent>();
    content->mContentTable = table;
    content->Step = table->Get<int32_t>("nStep");
    content->BoxType = static_cast<eNewbieGuideBoxType>(table->Get<int32_t>("nBoxType"));
    content->IsFlipBox = table->Get<bool>("bFlipBox");
    content->CircleType = static_cast<eNewBieGuideCircleType>(table->Get<int32_t>("nCircleType"));
    content->CircleLayer = table->Get<int32_t>("nCircleLayer");
    content->CircleOrder = table->Get<int32_t>("nCircleOrder");
    content->CircleAnchor = static_cast<AnchorSide>(table->Get<int32_t>("nCircleAnchor"));
    content->CirclePos = table->Get<Vector2>("vecCirclePos");
    content->CircleScale = table->Get<Vector2>("vecCircleScale");
    content->PressType = static_cast<NGPressType>(table->Get<int32_t>("nPressType"));
    content->TriggerFunction = table->Get<std::string>("szTriggerFunc");
    content->AudioId = table->Get<int32_t>("nAudioId");
    content->ContentText = table->Get<std::string>("szContent");
    content->Delay = table->Get<float>("nDelay");
    // The one key that may be absent: the field then stays 0, which the overlay takes as no
    // automatic advance.
    if (table->ContainsKey("nWaitAutoDoTime")) content->WaitAutoDoTime = table->Get<float>("nWaitAutoDoTime");
    return content;
}

// Empty for content that was not built from a table, which the overlay reads as no target object.
std::string NewbieGuideContent::CirclePath() const {
    return mContentTable ? mContentTable->Get<std::string>("szCirclePath") : std::string();
}

const std::string& NewbieGuideContent::Receiver() {
    // The optional tells "not read yet" from "read and empty", so an empty receiver is not looked
    // up again.
    if (!mReceiver) mReceiver = mContentTable ? mContentTable->Get<std::string>("szReceiver") : std::string();
    return *mReceiver;
}

Ref<INewbieGuideManager> NewbieGuideManager::LuaInstance() {
    // A reference into the singleton, so the assignment below is kept for later calls.
    Ref<INewbieGuideManager>& found = Instance().mLuaInstance;
    if (!found) found = LuaScriptMgr::GetLuaMemberInPath<INewbieGuideManager>("NewbieGuideManager");
    return found;
}

int32_t NewbieGuideManager::MaxClickCount() const {
    const Ref<INewbieGuideManager> scripts = LuaInstance();
    return scripts ? scripts->MaxClickCount() : kDefaultMaxClickCount;
}

void NewbieGuideManager::DisplayContent(const Ref<LuaTable>& contentTable) {
    Messenger<Ref<NewbieGuideContent>>::Broadcast(MessengerKeyDefine::Key_RefreshNewbieGuideContent,
                                                  NewbieGuideContent::FromTable(contentTable));
}

void NewbieGuideManager::SaveStepData(bool start, const Ref<NewbieGuideContent>& content) {
    const Ref<INewbieGuideManager> scripts = LuaInstance();
    const int32_t guideId = scripts ? scripts->GetGuideId() : 0;
    // Absent scripts give 0 and so end here too.
    if (guideId < 1) return;
    RemoteProcedureCall::CallServerScript("NewbieGuidCmd", guideId, start ? 1 : 0,
                                          content ? content->ContentText : std::string("UnKnown"));
}

bool NewbieGuideManager::CheckGuideContent() const {
    const Ref<INewbieGuideManager> scripts = LuaInstance();
    return scripts && scripts->CheckGuideContent();
}

void NewbieGuideManager::FinishGuide() const {
    if (const Ref<INewbieGuideManager> scripts = LuaInstance()) scripts->FinishGuide();
}

Ref<Transform> NewbieGuideManager::FindObjByPath(std::string_view path) const {
    return UIManager::Instance().FindObjByPath(path);
}
