/*
 * Encodes chat links for sending and decodes received ones into display markup. Outgoing text is
 * split at its brackets, bracketed pieces are matched with the descriptions of the attached links,
 * and a matched piece is replaced by the link's bytes: three marks, a type byte and a payload.
 * Incoming payloads go to a decoder chosen by type, which edits the record in place; types without
 * a built-in decoder go to the script's chat manager, and descriptions are looked up in the same
 * way. The encoding methods share member buffers and piece lists that the next call overwrites, so
 * two calls must not run at once.
 */
#include "chat/ChatLinkProcess.h"

#include <cstring>

#include "activities/UIHelperCamps.h"
#include "activities/pets/PetsSetting.h"
#include "activities/quiz/GuessGameSetting.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "chat/ChatExpressionMgr.h"
#include "chat/ChatInfo.h"
#include "chat/ChatManager.h"
#include "chat/IChatManager.h"
#include "core/values/ItemDefine.h"
#include "data/StringsMgr.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/tables/ItemTemplates.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "map/MapManager.h"
#include "map/MapRecords.h"
#include "ui/UIHelper.h"
#include "world/player/Player.h"

namespace Chat {

namespace {

using enum eChatLinkType;

int32_t TypeOf(eChatLinkType type) { return static_cast<int32_t>(type); }

std::string Colour(PropQuality quality) { return ItemManager::GetColorStr(quality, false); }

/// Reads a link's payload; running past the data is a `FormatError`, which refuses the whole message.
class PayloadReader {
public:
    // An offset equal to the size is accepted, since a link may have an empty payload; the first
    // read of a byte then throws. The check comes before any use of `mPosition`, which a negative
    // offset would have turned into a huge value.
    PayloadReader(ByteView data, int32_t offset) : mData(data), mPosition(offset) {
        if (offset < 0 || static_cast<size_t>(offset) > data.size())
            throw FormatError("A chat link starts past its data.");
    }

    template <class T>
    T Read() {
        T value{};
        // Copied rather than cast, because a field can start at any byte and need not be aligned
        // for `T`. The bytes are taken in the machine's own order, as PayloadWriter puts them.
        std::memcpy(&value, Take(sizeof(T)).data(), sizeof(T));
        return value;
    }
    // The text follows one length byte: 03 41 62 63 reads as "Abc" and moves the position by 4. A
    // length of 0 gives an empty string.
    std::string Text() {
        const uint8_t length = Read<uint8_t>();
        return std::string(AsText(Take(length)));
    }

private:
    ByteView Take(size_t count) {
        // The position never passes the size, so the subtraction cannot wrap. With 10 bytes,
        // position 8 and a count of 4, 2 < 4 throws and the position stays at 8.
        if (mData.size() - mPosition < count) throw FormatError("A chat link runs past its data.");
        // The view points into the caller's data and is valid only as long as that data is.
        const ByteView taken = mData.subspan(mPosition, count);
        mPosition += count;
        return taken;
    }

    ByteView mData;
    size_t mPosition;
};

/// Appends one field in its own kind; false for a kind that has no encoding.
class PayloadWriter {
public:
    // The buffer belongs to the caller and must outlive the writer. It is emptied here so that the
    // payload limit counts from zero.
    explicit PayloadWriter(Bytes& buffer) : mBuffer(buffer) { mBuffer.clear(); }

    template <class T>
    void Put(T value) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        Append(ByteView(bytes, sizeof(T)));
    }
    void PutText(std::string_view text) {
        // Checked before the cast below, because the length travels in one byte and 256 would be
        // written as 0. It counts bytes, not characters: 85 characters of three bytes each just
        // fit.
        if (text.size() > kMaxLinkText) throw ArgumentError("A chat link's text passes 255 bytes.");
        Put(static_cast<uint8_t>(text.size()));
        Append(ToBytes(text));
    }
    void Append(ByteView bytes) {
        // Checked before the insert, so a refused piece leaves the buffer as it was. The marks and
        // the type byte are added later and do not count.
        if (mBuffer.size() + bytes.size() > kMaxLinkPayload) throw ArgumentError("A chat link passes 256 bytes.");
        mBuffer.insert(mBuffer.end(), bytes.begin(), bytes.end());
    }

    // The value's own kind decides the width: an int32_t takes four bytes and an int16_t two. No
    // kind is written along, so the sender's list must have the same kinds in the same order as
    // the decoder's reads.
    bool PutField(const Any& value) {
        if (const auto* text = value.Find<std::string>()) return PutText(*text), true;
        if (const auto* number = value.Find<int32_t>()) return Put(*number), true;
        if (const auto* object = value.Find<Ref<Object>>()) {
            // Of the object kinds, only an item can be encoded.
            const Ref<Item> item = object->As<Item>();
            if (!item) return false;
            Append(item->GetData());
            return true;
        }
        if (const auto* number = value.Find<uint32_t>()) return Put(*number), true;
        if (const auto* number = value.Find<int16_t>()) return Put(*number), true;
        if (const auto* number = value.Find<uint16_t>()) return Put(*number), true;
        if (const auto* number = value.Find<uint8_t>()) return Put(*number), true;
        if (const auto* number = value.Find<uint64_t>()) return Put(*number), true;
        if (const auto* number = value.Find<int64_t>()) return Put(*number), true;
        // A double does not travel as a floating value; it is made a whole number first.
        if (const auto* number = value.Find<double>()) return Put(ToInt(*number)), true;
        return false;
    }

private:
    Bytes& mBuffer;
};

/// A field's type as a log line names it.
std::string KindName(const Reflect::TypeInfo& type) {
    return type.name.empty() ? Format("a value of {0} bytes", type.size) : std::string(type.name);
}

/// The length that the scripts' strings count, in UTF-16 units.
size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    // A character above 0xFFFF takes a surrogate pair, so the letter "a" followed by one emoji
    // from that range counts 3.
    for (const char32_t character : Text::Decode(text)) length += character > 0xFFFF ? 2 : 1;
    return length;
}

/// A click name's argument that a peer chose: a number, so that forged markup cannot add arguments or spans.
std::string Argument(int64_t value) { return std::to_string(value); }

// ---- The built-in decoders. Each reads its payload and writes what the line shows.

void ParseItem(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    const Ref<Item> item = Item::CreateItem(data, offset);
    if (!item || !item->info) {
        // An item that cannot be built empties the whole line, including the text decoded before
        // this link.
        info->ChatContent.clear();
        return;
    }
    // The count is taken before the item is added below, so it is the index that the item is about
    // to get: 0 for the first link, 1 for the second. Adding first would make the click point one
    // past its item.
    info->ChatContent = Format("{0}[url=OnItemClick,{1}]{2}[{3}][-][/url]", info->ChatContent,
                               info->ViewItemList.Count(), Colour(item->info->mPropQuality), item->info->szName);
    info->ViewItemList.Add(item);
}

void ParseRoleInfo(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    // The line so far is handed to the template and then replaced by the result, so the earlier
    // text stays only where the template puts it.
    info->ChatContent =
        StringsMgr::Get("ChatLink_RoleInfo", info->ChatContent, reader.Text(), Colour(PropQuality::Blue));
}

void ParseRolePos(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    // The payload is 2 + 2 + 2 + 4 = 10 bytes. Each field is read in a statement of its own,
    // because C++ does not fix the order in which a call's arguments are evaluated and reads
    // placed there could swap.
    const int16_t mapId = reader.Read<int16_t>();
    const int16_t x = reader.Read<int16_t>();
    const int16_t y = reader.Read<int16_t>();
    const int32_t serverId = reader.Read<int32_t>();
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(mapId);
    // A map id comes from the peer and may be unknown here; the line is then emptied.
    if (!map) {
        info->ChatContent.clear();
        return;
    }
    const std::string shown = Format("{3}[{0}({1},{2})][-]", map->name, x, y, Colour(PropQuality::Red1));
    info->ChatContent = Format("{0}[url=OnPosClick,{1},{2},{3},{4}]{5}[/url]", info->ChatContent, Argument(mapId),
                               Argument(x), Argument(y), Argument(serverId), shown);
}

// Nothing is read from the payload. The sender's name comes from the record, so `Target` must be
// filled in before the link is decoded.
void ParseTeamInfo(ByteView, int32_t, Ref<ChatInfo> info) {
    info->ChatContent =
        StringsMgr::Get("ChatLink_TeamInfo", info->Target, info->ChatContent, Colour(PropQuality::Blue));
}

// Registered for `im` so that this type finds a decoder and is not passed on to the script.
void ParseNothing(ByteView, int32_t, Ref<ChatInfo>) {}

void ParseWardrobe(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    const uint32_t id = reader.Read<uint32_t>();
    const int32_t type = reader.Read<int32_t>();
    const uint8_t level = reader.Read<uint8_t>();
    // The two bytes are still required: a payload that ends before them throws and is refused.
    reader.Read<uint8_t>();  // the sender's sex and faction are carried, and the own player's shown
    reader.Read<uint8_t>();
    const WardrobeSetting::Look look = WardrobeSetting::GetData(static_cast<KE_WardrobeType>(type), id);
    // An unknown look leaves the line as it was, unlike an unknown item or map, which empties it.
    if (!look) return;
    const Ref<Player>& me = Player::me();
    info->ChatContent =
        StringsMgr::Get("ChatLink_Wardrobe", info->ChatContent, look->strName, Argument(id), Argument(type),
                        Argument(level), Argument(me->GetSex()), Argument(me->GetFactionId()), Colour(look->mQlt));
}

/// The option's text; empty past the options that the question has.
std::string OptionOf(const GuessGameSetting::Question& question, int64_t index) {
    // The answer link takes its index from the payload, so it can be negative or past the end.
    return question.options.HasIndex(index) ? question.options[index] : "";
}

void ParseGuessGameRequest(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    const int16_t questionId = reader.Read<int16_t>();
    const Ref<GuessGameSetting::Question> question = GuessGameSetting::Get(questionId);
    // The line is left unchanged when the question is unknown; otherwise the result replaces it,
    // earlier text included.
    if (!question) return;
    constexpr int32_t kOptions = 4;
    std::array<std::string, kOptions> options;
    // The template takes four options, so four links are made even for a shorter question: with
    // two options, the links for 2 and 3 have empty text. The click carries the question id and
    // the option's index.
    for (int32_t i = 0; i < kOptions; ++i)
        options[i] = Format("[url=OnGuessGameClick,{0},{1}]{2}[/url]", Argument(questionId), i, OptionOf(*question, i));
    info->ChatContent =
        StringsMgr::Get("GuessGame_HelpQuestion", question->question, options[0], options[1], options[2], options[3]);
}

void ParseGuessGameAnswer(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    const int16_t questionId = reader.Read<int16_t>();
    const int16_t option = reader.Read<int16_t>();
    const Ref<GuessGameSetting::Question> question = GuessGameSetting::Get(questionId);
    if (!question) return;
    info->ChatContent = StringsMgr::Get("GuessGame_HelpOption", question->question, OptionOf(*question, option));
}

void ParsePet(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    const int32_t petId = reader.Read<int32_t>();
    const uint32_t kind = reader.Read<uint32_t>();
    // A kind that the table lacks shows a nameless pet rather than failing the line.
    const Ref<PetsSetting::PetsData> pet = PetsSetting::GetDicPetBaseDataById(kind);
    info->ChatContent = Format("{0}[url=OnPetClick,{1},{2}]{3}[{4}][-][/url]", info->ChatContent, Argument(petId),
                               Argument(kind), Colour(pet ? pet->qlt : PropQuality::Normal), pet ? pet->petName : "");
}

void ParseExpression(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    const int16_t packageId = reader.Read<int16_t>();
    const int16_t expressionId = reader.Read<int16_t>();
    const Ref<ChatExpressionMgr::ChatExpressionData> expression =
        ChatExpressionMgr::Instance().GetExpressionData(packageId, expressionId);
    // Both fields are set before the check, so after a failed lookup the record has the package id
    // and a null expression, while `IsExpression` is not set.
    info->EmoticonId = packageId;
    info->ExpressionData = expression;
    if (!expression) {
        info->ChatContent.clear();
        return;
    }
    // The expression's name replaces the whole line rather than being added to it.
    info->ChatContent = Format("[{0}]", expression->mExpName);
    info->IsExpression = true;
}

void ParseFamilyInfo(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    const uint32_t familyId = reader.Read<uint32_t>();
    const std::string name = reader.Text();
    info->ChatContent = StringsMgr::Get("ChatLink_FamilyInfo", Argument(familyId), info->ChatContent,
                                        Colour(PropQuality::Green), name, Colour(PropQuality::Blue));
}

void ParseExchangeSell(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    const uint64_t serverType = reader.Read<uint64_t>();
    const int32_t commodityId = reader.Read<int32_t>();
    const uint8_t currency = reader.Read<uint8_t>();
    // The four bytes must be present although the value is dropped, so the payload needs 8 + 4 + 1
    // + 4 = 17 bytes.
    reader.Read<int32_t>();  // the price is carried for the scripts
    info->ChatContent = StringsMgr::Get("ChatLink_ExchangeSellInfo", info->ChatContent, Argument(serverType),
                                        Argument(commodityId), Argument(currency));
}

void ParseFamilySeekHelp(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    const int16_t memberId = reader.Read<int16_t>();
    const int16_t count = reader.Read<int16_t>();
    // The four parts of the index are read in the order in which they were sent; changing the
    // order of these statements would name another item.
    ItemIndex index;
    index.nGenre = reader.Read<int16_t>();
    index.nDetailType = reader.Read<int16_t>();
    index.nParticular = reader.Read<int16_t>();
    index.nLevel = reader.Read<int16_t>();
    // The item is built only for its name and quality and is not added to the record. If it cannot
    // be built, the name is empty and the line still appears.
    const Ref<Item> item = Item::CreateItem(index);
    const std::string name =
        item && item->info ? ItemManager::GetColorStr(item->info->szName, item->info->mPropQuality, false) : "";
    info->ChatContent = StringsMgr::Get("ChatLink_FamilySeekHelp", Argument(memberId), info->Target, name,
                                        Argument(count), Colour(PropQuality::Green));
}

void ParseFamilySignIn(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    info->ChatContent = reader.Text() + StringsMgr::Get("ChatLink_FamilySignIn");
}

void ParseSwornSupport(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    info->ChatContent =
        StringsMgr::Get("ChatLink_SwornSupport", reader.Text(), Colour(PropQuality::Blue), Colour(PropQuality::Green));
}

void ParseSwornInfo(ByteView data, int32_t offset, Ref<ChatInfo> info) {
    PayloadReader reader(data, offset);
    const uint8_t create = reader.Read<uint8_t>();
    const uint8_t camp = reader.Read<uint8_t>();
    // The two names must be read in this order, each with its own length byte. On a little-endian
    // machine the payload 01 02 01 41 01 42 05 00 00 00 gives create 1, camp 2, "A", "B" and
    // number 5.
    const std::string first = reader.Text();
    const std::string second = reader.Text();
    const int32_t number = reader.Read<int32_t>();
    // Any non-zero flag selects the creation text, and a camp without a name is shown as empty.
    info->ChatContent = StringsMgr::Get(create != 0 ? "ChatLink_SwornCreate" : "ChatLink_SwornInfo",
                                        UIHelper::GetCampName(camp).value_or(""), first, Colour(PropQuality::Blue),
                                        second, Argument(number), Colour(PropQuality::Green));
}

// ---- The built-in descriptions, read back from the fields a sender gave.

int32_t IntField(const ChatInputLinkInfo& info, int32_t index) { return info.dataList[index].As<int32_t>(); }

std::string DescribeItem(Ref<ChatInputLinkInfo> info) {
    // An empty result is still wrapped by ToString, so such a link is described as "[]".
    if (info->dataList.IsEmpty()) return "";
    const auto* object = info->dataList[0].Find<Ref<Object>>();
    const Ref<Item> item = object ? object->As<Item>() : nullptr;
    return item && item->info ? item->info->szName : "";
}

std::string DescribeRoleInfo(Ref<ChatInputLinkInfo> info) { return info->dataList[0].ToString(); }

// The fields are map, x and y, in the order in which the decoder reads them.
std::string DescribeRolePos(Ref<ChatInputLinkInfo> info) {
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(IntField(*info, 0));
    return map ? Format("{0}({1},{2})", map->name, IntField(*info, 1), IntField(*info, 2)) : "";
}

std::string DescribeTeamInfo(Ref<ChatInputLinkInfo>) { return StringsMgr::Get("ChatLink_TeamInfoInput"); }

std::string DescribeExpression(Ref<ChatInputLinkInfo> info) {
    const Ref<ChatExpressionMgr::ChatExpressionData> expression =
        ChatExpressionMgr::Instance().GetExpressionData(IntField(*info, 0), IntField(*info, 1));
    return expression ? expression->mExpName : "";
}

std::string DescribeWardrobe(Ref<ChatInputLinkInfo> info) {
    // The list has the id first and the type second, while the lookup takes the type first.
    const WardrobeSetting::Look look =
        WardrobeSetting::GetData(static_cast<KE_WardrobeType>(IntField(*info, 1)), IntField(*info, 0));
    return look ? look->strName : "";
}

std::string DescribePet(Ref<ChatInputLinkInfo> info) {
    // Field 0 is the single pet's id; the name depends on field 1, the kind.
    const Ref<PetsSetting::PetsData> pet = PetsSetting::GetDicPetBaseDataById(info->dataList[1].As<uint32_t>());
    return pet ? pet->petName : "";
}

// This description and the two below do not depend on the fields, so several links of one such
// type read the same and are told apart only by their order in the text.
std::string DescribeExchange(Ref<ChatInputLinkInfo>) { return StringsMgr::Get("ChatLink_ExchangeInputDes"); }
std::string DescribeSeekHelp(Ref<ChatInputLinkInfo>) { return StringsMgr::Get("ChatLink_FamilySeekHelpInput"); }
std::string DescribeSignIn(Ref<ChatInputLinkInfo>) { return StringsMgr::Get("ChatLink_FamilySignInInputDesc"); }

}  // namespace

// ---- ChatInputLinkInfo

std::string ChatInputLinkInfo::ToString() {
    // Built on first use and then kept, so a later change to the fields does not show. The
    // brackets keep the result from being empty, so the lookup runs once.
    if (mLinkDes.empty()) mLinkDes = "[" + ChatLinkProcess::Instance().GetChatLinkInputDesc(Ref(this)) + "]";
    return mLinkDes;
}

const Bytes& ChatInputLinkInfo::GetBytes() {
    // Kept like the description: the fields must be final before the first call. Type `none`
    // encodes to nothing, so for it the call is simply repeated.
    if (mLinkBytes.empty()) mLinkBytes = ChatLinkProcess::Instance().GetLinkData(linkType, dataList);
    return mLinkBytes;
}

// ---- ChatLinkProcess

ChatLinkProcess::ChatLinkProcess() {
    // Both buffers are reused and bounded by these limits, so reserving once avoids growing them
    // while a line is built.
    mChatLinkBytes.reserve(kMaxLinkPayload);
    mChatContentBytes.reserve(kMaxChatContent + 1);
    RegisterDecoders();
    RegisterDescriptions();
}

void ChatLinkProcess::RegisterDecoders() {
    const std::pair<eChatLinkType, void (*)(ByteView, int32_t, Ref<ChatInfo>)> decoders[] = {
        {item, ParseItem},
        {roleInfo, ParseRoleInfo},
        {rolePos, ParseRolePos},
        {teamInfo, ParseTeamInfo},
        {im, ParseNothing},
        {wardrobe, ParseWardrobe},
        {guessGameHelpReq, ParseGuessGameRequest},
        {guessGameHelpResp, ParseGuessGameAnswer},
        {expression, ParseExpression},
        {familyinfo, ParseFamilyInfo},
        {exchangesell, ParseExchangeSell},
        {familySeekHelp, ParseFamilySeekHelp},
        {familySignIn, ParseFamilySignIn},
        {swornSupport, ParseSwornSupport},
        {swornInfo, ParseSwornInfo},
        {pet, ParsePet},
    };
    // A type registered here is no longer offered to the script, because ParseLinkData asks this
    // table first.
    for (const auto& [type, decoder] : decoders) mLinkParseDic.Set(TypeOf(type), decoder);
}

// Fewer types than in the decoder table: for the others, such as `familyinfo` or `swornInfo`, the
// script is asked for the description.
void ChatLinkProcess::RegisterDescriptions() {
    const std::pair<eChatLinkType, std::string (*)(Ref<ChatInputLinkInfo>)> descriptions[] = {
        {item, DescribeItem},
        {roleInfo, DescribeRoleInfo},
        {rolePos, DescribeRolePos},
        {teamInfo, DescribeTeamInfo},
        {expression, DescribeExpression},
        {exchangesell, DescribeExchange},
        {wardrobe, DescribeWardrobe},
        {pet, DescribePet},
        {familySeekHelp, DescribeSeekHelp},
        {familySignIn, DescribeSignIn},
    };
    for (const auto& [type, description] : descriptions) mChatLinkInputDescDic.Set(TypeOf(type), description);
}

Ref<ChatInputLinkInfo> ChatLinkProcess::MakeLinkInfo(int32_t linkType, const List<Any>& data) const {
    // Even a link whose decoder reads nothing, such as `teamInfo`, needs at least one field to be
    // created.
    if (data.IsEmpty()) return nullptr;
    return New<ChatInputLinkInfo>(linkType, data);
}

Bytes ChatLinkProcess::GetLinkData(int32_t linkType, const List<Any>& data) {
    // No marks are written for `none`, so the link adds no bytes to the line.
    if (linkType == TypeOf(none)) return {};
    PayloadWriter writer(mChatLinkBytes);
    // A value without an encoding is logged and left out, and the next one follows directly.
    for (const Any& value : data)
        if (!writer.PutField(value)) Log::Error("no process link type: {0}", KindName(value.Type()));
    // The type has to fit in one byte. A link of type 3 with the single int32_t 5 becomes the
    // three marks, 03 and four payload bytes, 8 in total.
    Bytes link = {kLinkMark, kLinkMark, kLinkMark, static_cast<uint8_t>(linkType)};
    link.insert(link.end(), mChatLinkBytes.begin(), mChatLinkBytes.end());
    return link;
}

std::string ChatLinkProcess::GetChatLinkInputDesc(const Ref<ChatInputLinkInfo>& info) const {
    // The built-in table comes first. Without a script manager an unknown type gets an empty
    // description.
    if (const ChatLinkInputDesc* desc = mChatLinkInputDescDic.Find(info->linkType)) return (*desc)(info);
    const Ref<IChatManager> script = ChatManager::LuaInstance();
    return script ? script->GetChatLinkInputDesc(info) : "";
}

// Joined together, the pieces give back the text. "hi [a][b" splits into "hi " as text, "[a]" as
// bracketed and "[b" as text, because its bracket is not closed. Searching byte by byte works for
// UTF-8, where these two ASCII values do not occur inside a longer character.
void ChatLinkProcess::ParseInputData(std::string_view text, const List<Ref<ChatInputLinkInfo>>& links) {
    mStrList.Clear();
    mBLinkList.Clear();
    mLinkStrList.Clear();
    std::optional<size_t> open;
    size_t pieceEnd = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '[') {
            // A second opening bracket moves the start, so "[[a]" becomes the text "[" and the
            // bracketed "[a]".
            open = at;
        } else if (text[at] == ']' && open) {
            // Text before the bracket is added only if there is some, so adjacent links leave no
            // empty piece between them.
            if (*open > pieceEnd) {
                mStrList.Add(std::string(text.substr(pieceEnd, *open - pieceEnd)));
                mBLinkList.Add(false);
            }
            mStrList.Add(std::string(text.substr(*open, at + 1 - *open)));
            mBLinkList.Add(true);
            pieceEnd = at + 1;
            open.reset();
        }
    }
    if (pieceEnd < text.size()) {
        mStrList.Add(std::string(text.substr(pieceEnd)));
        mBLinkList.Add(false);
    }
    // Entry i here describes entry i of `links`; WalkPieces relies on the two having the same
    // order.
    for (const Ref<ChatInputLinkInfo>& link : links) mLinkStrList.Add(link->ToString());
}

namespace {

/// Walks the pieces of the last split as content is built: a bracketed piece takes the first later link of the same
/// description, or travels as text.
template <class Visit>
void WalkPieces(const List<std::string>& pieces, const List<bool>& bracketed, const List<std::string>& descriptions,
                const List<Ref<ChatInputLinkInfo>>& links, Visit&& visit) {
    // The search only moves forward. With links [A] and [B] and the text "[B][A]", [B] takes the
    // second link and the search then starts past the end, so "[A]" travels as text.
    int32_t nextLink = 0;
    for (int32_t i = 0; i < pieces.Count(); ++i) {
        Ref<ChatInputLinkInfo> matched;
        if (bracketed[i])
            for (int32_t l = nextLink; l < descriptions.Count(); ++l)
                if (descriptions[l] == pieces[i]) {
                    matched = links[l];
                    nextLink = l + 1;
                    break;
                }
        visit(pieces[i], bracketed[i], matched);
    }
}

}  // namespace

Bytes ChatLinkProcess::GetChatData(std::string_view text, const List<Ref<ChatInputLinkInfo>>& links) {
    // Without links, brackets have no meaning and the text goes out whole with its closing zero.
    // The limit for lines with links is not applied.
    if (links.IsEmpty()) {
        Bytes content = ToBytes(text);
        content.push_back(0);
        return content;
    }
    ParseInputData(text, links);
    mChatContentBytes.clear();
    // Tested before copying, and before the closing zero is added, so the finished content can be
    // one byte longer than the limit.
    const auto append = [&](ByteView bytes) {
        if (mChatContentBytes.size() + bytes.size() > kMaxChatContent)
            throw ArgumentError("A chat line with links passes 512 bytes.");
        mChatContentBytes.insert(mChatContentBytes.end(), bytes.begin(), bytes.end());
    };
    WalkPieces(mStrList, mBLinkList, mLinkStrList, links,
               [&](const std::string& piece, bool, const Ref<ChatInputLinkInfo>& link) {
                   // For plain text the view points into a temporary that lives until `append`
                   // returns, so `append` must copy the bytes and not keep the view.
                   append(link ? ByteView(link->GetBytes()) : ByteView(ToBytes(piece)));
               });
    // The zero is added to this copy, so the working buffer holds only the line itself.
    Bytes content(mChatContentBytes);
    content.push_back(0);
    return content;
}

// Uses the same split and matching as GetChatData, but does not apply the limit for the whole
// line. A matched link is still encoded here, so one whose own payload is too long throws.
int32_t ChatLinkProcess::GetChatDataLength(std::string_view text, const List<Ref<ChatInputLinkInfo>>& links) {
    if (links.IsEmpty()) return static_cast<int32_t>(text.size()) + 1;
    ParseInputData(text, links);
    int32_t length = 0;
    WalkPieces(mStrList, mBLinkList, mLinkStrList, links,
               [&](const std::string& piece, bool bracketed, const Ref<ChatInputLinkInfo>& link) {
                   if (link)
                       length += static_cast<int32_t>(link->GetBytes().size());
                   else
                       length += static_cast<int32_t>(piece.size()) + (bracketed ? 2 : 0);
               });
    return length + 1;
}

// Decides by length alone, without comparing characters. With the one link "[Sword]", 7 units, the
// text "[Sword]" passes, while "[Sword] hi" has 10 and does not.
bool ChatLinkProcess::TextIsLink(std::string_view text, const List<Ref<ChatInputLinkInfo>>& links) {
    if (links.IsEmpty()) return false;
    size_t total = 0;
    for (const Ref<ChatInputLinkInfo>& link : links) total += Utf16Length(link->ToString());
    return total == Utf16Length(text);
}

int32_t ChatLinkProcess::GetLinkLength(int32_t linkType, ByteView data, int32_t offset) const {
    const Ref<IChatManager> script = ChatManager::LuaInstance();
    if (!script) return -1;
    // The script's answer is checked against the data before use: with 20 bytes and offset 15, a
    // length of 5 is accepted and 6 gives -1. The sum is made in 64 bits, since an offset near the
    // 32-bit maximum would overflow.
    const int32_t length = script->GetLinkLength(linkType, data, offset);
    // A length that the bytes which arrived cannot hold, or past a link's limit, cannot be read.
    if (length < 0 || length > static_cast<int32_t>(kMaxLinkPayload) || offset < 0 ||
        static_cast<int64_t>(offset) + length > static_cast<int64_t>(data.size()))
        return -1;
    return length;
}

// Names written by the built-in decoders need an exact count of numbers; other names get only the
// bracket check at the end.
bool ChatLinkProcess::CheckClickArguments(std::string_view name, const List<std::string>& arguments,
                                          const ChatInfo& info) {
    const auto numbers = [&](int32_t count) {
        if (arguments.Count() != count) return false;
        for (const std::string& argument : arguments)
            if (!TryParse<int64_t>(argument)) return false;
        return true;
    };
    if (name == "OnItemClick") {
        // Has to come first: it proves that there is one argument and that it parses, which the
        // dereference below depends on.
        if (!numbers(1)) return false;
        const int64_t index = *TryParse<int64_t>(arguments[0]);
        // The index comes from the markup and must point into this record's own items: with two
        // items, 0 and 1 pass and 2 is refused.
        return index >= 0 && index < info.ViewItemList.Count();
    }
    // Four numbers, as ParseRolePos writes them: map, x, y and server.
    if (name == "OnPosClick") return numbers(4);
    if (name == "OnSeekHelpClick") return numbers(1);
    if (name == "OnGuessGameClick" || name == "OnPetClick") return numbers(2);
    // These arguments may be any text, but a bracket could open or close a span in the markup.
    for (const std::string& argument : arguments)
        if (argument.find_first_of("[]") != std::string::npos) return false;
    return true;
}

// The decoder changes `info` in place. Its FormatError is not caught here and reaches the caller,
// possibly after part of the line was decoded. With neither a decoder nor a script manager, the
// link adds nothing.
void ChatLinkProcess::ParseLinkData(int32_t linkType, ByteView data, int32_t offset, const Ref<ChatInfo>& info) const {
    if (const ChatLinkParser* parser = mLinkParseDic.Find(linkType)) return (*parser)(data, offset, info);
    if (const Ref<IChatManager> script = ChatManager::LuaInstance())
        script->ParseLinkData(linkType, data, offset, info);
}

}  // namespace Chat
