#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/reflect/Any.h"
#include "core/Singleton.h"

namespace Chat {

class ChatInfo;

enum class REFLECTED eChatLinkType : int32_t {
    none,
    item,
    roleInfo,
    rolePos,
    teamInfo,
    im,
    followBattle,
    wardrobe,
    guessGameHelpReq,
    guessGameHelpResp,
    expression,
    familyinfo,
    exchangesell,
    familySeekHelp,
    pet,
    serverIndex,
    familySignIn,
    wingRune,
    swornSupport,
    swornInfo,
};

/// Link pieces start with three bytes that UTF-8 text never holds.
inline constexpr uint8_t kLinkMark = 0xFF;
inline constexpr size_t kLinkHeadSize = 4;
/// The most bytes of one link's payload, of one text field, and of a message's content before its closing zero.
inline constexpr size_t kMaxLinkPayload = 256;
inline constexpr size_t kMaxLinkText = 255;
inline constexpr size_t kMaxChatContent = 512;

/// One typed link that a feature wants to send. Its bytes and its description are computed once.
class REFLECTED ChatInputLinkInfo final : public Object {
public:
    int32_t linkType = 0;
    /// The fields in payload order; each keeps its own kind.
    List<Any> dataList;
    std::string mLinkDes;
    Bytes mLinkBytes;

    ChatInputLinkInfo() = default;
    ChatInputLinkInfo(int32_t type, List<Any> values) : linkType(type), dataList(std::move(values)) {}

    void AddByteLinkData(uint8_t value) { dataList.Add(value); }
    void AddShortLinkData(int16_t value) { dataList.Add(value); }
    void AddIntLinkData(int32_t value) { dataList.Add(value); }
    void AddLongLinkData(int64_t value) { dataList.Add(value); }
    void AddULongLinkData(uint64_t value) { dataList.Add(value); }
    void AddLinkData(Any value) { dataList.Add(std::move(value)); }

    /// "[" + description + "]".
    std::string ToString();
    const Bytes& GetBytes();
};

/// Decodes one link whose payload starts at the offset, into the record.
using ChatLinkParser = Delegate<void(ByteView, int32_t, Ref<ChatInfo>)>;
using ChatLinkInputDesc = Delegate<std::string(Ref<ChatInputLinkInfo>)>;

/// Encodes the typed links of chat, splits the player's input into text and links, and decodes received links into
/// the text a chat line shows. Main thread only: its scratch buffers are shared by every call.
class REFLECTED ChatLinkProcess final : public Singleton<ChatLinkProcess> {
public:
    ChatLinkProcess();

    /// None for an empty `data`.
    Ref<ChatInputLinkInfo> MakeLinkInfo(int32_t linkType, const List<Any>& data) const;
    /// FF FF FF, the type's low byte and the payload; empty for type 0. Throws `ArgumentError` for a payload over
    /// 256 bytes or a text field over 255.
    Bytes GetLinkData(int32_t linkType, const List<Any>& data);
    /// Without brackets.
    std::string GetChatLinkInputDesc(const Ref<ChatInputLinkInfo>& info) const;

    /// The content of a typed text and the links inserted in it, ending in a zero byte. Throws `ArgumentError` when
    /// content with links passes 512 bytes.
    Bytes GetChatData(std::string_view text, const List<Ref<ChatInputLinkInfo>>& links);
    int32_t GetChatDataLength(std::string_view text, const List<Ref<ChatInputLinkInfo>>& links);
    bool TextIsLink(std::string_view text, const List<Ref<ChatInputLinkInfo>>& links);
    void ParseInputData(std::string_view text, const List<Ref<ChatInputLinkInfo>>& links);
    /// The pieces of the last split: their texts and whether each is bracketed.
    const List<std::string>& InputPieces() const { return mStrList; }
    const List<bool>& InputPieceIsBracketed() const { return mBLinkList; }

    /// The payload's length, as the scripts count it; negative when it cannot be read, or when it runs past `data`.
    int32_t GetLinkLength(int32_t linkType, ByteView data, int32_t offset) const;
    void ParseLinkData(int32_t linkType, ByteView data, int32_t offset, const Ref<ChatInfo>& info) const;

    /// Whether a clicked span's arguments are of the kinds its name takes. A line's text can carry markup that a peer
    /// wrote, so every click is checked, not only those that the decoders write.
    static bool CheckClickArguments(std::string_view name, const List<std::string>& arguments, const ChatInfo& info);

    void AddChatLinkParseHandler(int32_t linkType, ChatLinkParser parser) { mLinkParseDic.Set(linkType, parser); }
    void RemoveChatLinkParseHandler(int32_t linkType) { mLinkParseDic.Remove(linkType); }
    void AddChatLinkInputDescFunc(int32_t linkType, ChatLinkInputDesc desc) {
        mChatLinkInputDescDic.Set(linkType, desc);
    }
    void RemoveChatLinkInputDescFunc(int32_t linkType) { mChatLinkInputDescDic.Remove(linkType); }

private:
    void RegisterDecoders();
    void RegisterDescriptions();

    Dictionary<int32_t, ChatLinkParser> mLinkParseDic;
    Dictionary<int32_t, ChatLinkInputDesc> mChatLinkInputDescDic;
    Bytes mChatLinkBytes;
    List<std::string> mStrList;
    List<bool> mBLinkList;
    List<std::string> mLinkStrList;
    Bytes mChatContentBytes;
};

}  // namespace Chat
