#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Math.h"
#include "base/Ref.h"

enum class eHorseMsgType : int32_t { HorseMsg, HorseMsg1, HorseMsg2, Speaker };

/// A message for the marquee or the fly tips.
class REFLECTED HorseMsg final : public Object {
public:
    static constexpr int32_t kLoopByCount = 1;
    static constexpr int32_t kLoopUntilTime = 2;

    /// An `eHorseMsgType`.
    int32_t HorseMsgType = 0;
    int32_t LoopType = 0;
    /// The showings left, or the end in server seconds.
    int64_t LoopParam = 0;
    std::string Msg;
    /// The map's id, and x and y on it.
    Vector3 PathFindingPos;
    bool AddToSystemChat = false;

    static Ref<HorseMsg> CreateHorseMsg(int32_t msgType, const std::string& msg, int32_t loopCount,
                                        bool addToSystemChat);
    static Ref<HorseMsg> CreateHorseMsg(int32_t msgType, int64_t loopEndTime, const std::string& msg);
    static Ref<HorseMsg> CreateHorseMsg(int32_t msgType, const std::string& msg, Vector3 pos, int32_t loopCount);

    /// Counts one showing, and copies the text to the chat if it is to go there.
    void Show();
    /// Whether it is still due.
    bool CheckMsgInvid() const;
};
