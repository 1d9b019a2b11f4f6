#include "social/SwornFriend.h"

#include "base/Format.h"
#include "lua/LuaScriptMgr.h"

std::string SwornFriend::PosIcon() const { return mPosition >= 1 ? Format("brother_{0}", mPosition) : ""; }

void SwornFriend::SetIdAndName(uint32_t swornId, std::string swornName) {
    mSwornId = swornId;
    mSwornName = std::move(swornName);
}

void SwornFriend::SetNickName(std::string nickName) {
    mNickName = std::move(nickName);
    if (mSwornId == 0) return;
    const Ref<LuaFunction> CombineTitleName =
        LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("SwornFriendMgr.CombineTitleName");
    mTitle = CombineTitleName->Call<std::string>(mSwornName, mNickName, mPosition, mLoyaltyValue);
}
