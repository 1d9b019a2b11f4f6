#pragma once

#include "app/login/ServerInfo.h"
#include "base/Log.h"
#include "engine/scene/Instantiate.h"
#include "widgets/controls/WidgetButton.h"

struct MagicAttrib;

/// What windows share.
class REFLECTED UIHelper {
public:
    /// Has `parent` show exactly `totalCount` children, the missing ones being copies of `tmp`.
    template <class T>
    static List<Ref<T>> InitItem(const Ref<Transform>& parent, const Ref<T>& tmp, int32_t totalCount) {
        const Ref<SceneObject> holder = parent->Owner();
        List<Ref<T>> items;
        for (int32_t index = 0; index < std::max(totalCount, holder->Children().Count()); ++index) {
            const Ref<SceneObject> child =
                holder->Children().HasIndex(index) ? holder->Children()[index] : Instantiate(tmp->Owner(), holder);
            child->SetActive(index < totalCount);
            if (index < totalCount) items.Add(child->GetComponent<T>());
        }
        return items;
    }

    /// Has each click of the button call `method` of `receiver`, after whatever it calls already.
    static void AddBtnClickEvent(const Ref<WidgetButton>& btn, const Ref<Component>& receiver,
                                 const std::string& method, const List<Any>& args = {}) {
        btn->onClick.Add({receiver, method, args});
    }
    static void AddBtnClickEvent(const Ref<SceneObject>& btnObj, const Ref<Component>& receiver,
                                 const std::string& method, const Ref<SceneObject>& arg) {
        AddBtnClickEvent(btnObj->GetComponent<WidgetButton>(), receiver, method, {Any(arg)});
    }

    /// The icon of a server's state.
    static std::string GetSrvState(eServerState state) {
        switch (state) {
            case eServerState::Server_State_Close: return "icon_serverStateClose";
            case eServerState::Server_State_Busy: return "icon_serverStateBusy";
            case eServerState::Server_State_Hot: return "icon_serverStateHot";
            default: return "icon_serverStateGood";
        }
    }

    static std::string BattlePointChange(int32_t point, int32_t /*type*/) {
        Unbuilt("UIHelper::BattlePointChange");
        return ToText(point);
    }
    static Vector3 String2Vector3(std::string_view /*val*/) {
        Unbuilt("UIHelper::String2Vector3");
        return {};
    }
    static std::string GetSklDescWithChild(int32_t /*sklId*/, int32_t /*sklLv*/) {
        Unbuilt("UIHelper::GetSklDescWithChild");
        return "";
    }

    static std::string GetMagicDesc(const MagicAttrib&, bool /*skipZero*/) {
        Unbuilt("UIHelper::GetMagicDesc");
        return "";
    }
};
