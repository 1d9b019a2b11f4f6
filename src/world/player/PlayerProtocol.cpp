#include "world/player/PlayerProtocol.h"

#include "app/GameClient.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "net/ReconnectManager.h"
#include "proto/kprotocol.pb.h"

void PlayerProtocol::OnPlayerLoginEnd(const Kprotocol::PLAYER_LOGINEND& message) {
    if (ReconnectManager::Instance().isReconnect) return ReconnectManager::Instance().ReconnectEnd();
    if (message.type() < Kprotocol::PLAYER_LOGINEND::normal)
        return Messenger<>::Broadcast(MessengerKeyDefine::Key_PlayerLoginEnd);

    if (const Ref<GameClient> client = GameClient::Instance(); !client || !client->IsUIMainInit()) {
        const std::string& name = Kprotocol::PLAYER_LOGINEND::EndType_Name(message.type());
        Log::Error("server login state error:{0}", name.empty() ? ToText(message.type()) : name);
    }
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeServerOver);
}
