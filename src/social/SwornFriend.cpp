#include "social/SwornFriend.h"

#include "base/Format.h"
#include "base/reflect/Any.h"
#include "lua/LuaScriptMgr.h"

std::string SwornFriend::PosIcon() const { return mPosition >= 1 ? Format("brother_{0}", mPosition) : ""; }

void SwornFriend::SetIdAndName(uint32_t swornId, std::string swornName) {
    mSwornId = swornId;
    mSwornName = std::move(swornName);
}

void SwornFriend::SetNickName(std::string nickName) {
    mNickName = std::move(nickName);
    if (mSwornId == 0) return;
    // Looked up once, at the first need, and kept for the process.
    [[clang::no_destroy]] static Ref<LuaFunction> CombineTitleName;
    if (!CombineTitleName)
        CombineTitleName = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("SwornFriendMgr.CombineTitleName");
    // Only a text is a title: a number the scripts answer would otherwise turn into one.
    const Any title = CombineTitleName->Call<Any>(mSwornName, mNickName, mPosition, mLoyaltyValue);
    const std::string* text = title.Find<std::string>();
    mTitle = text ? *text : "";
}
