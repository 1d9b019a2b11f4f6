#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Log.h"
#include "core/Singleton.h"
#include "net/records/Protocol.h"

/// A script console command for the game server: its text is the record's whole body.
struct DebugProto : DovVariableLengthProtocol {
    DebugProto();

    std::string Msg() const { return std::string(AsText(Data)); }
    void Msg(std::string_view text) { Data = ::ToBytes(text); }
};

/// The developer's console: a plain TCP terminal on the loopback interface that runs script lines in the client, with
/// what they log sent back, or hands them to the game server's own console. Off unless the edition's settings set
/// "debugConsole". Scripts may step, close and use it too. Since any web page can reach a loopback port, a
/// connection that opens with an HTTP request is closed unheard, even one sent a few bytes at a time, and so is one
/// that sends a command longer than the buffer, whose rest would run as a command of its own.
class REFLECTED DebugEditor final : public Singleton<DebugEditor> {
public:
    static constexpr uint16_t ListenPort = 14116;
    static constexpr size_t kBufferSize = 10240;
    /// What marks a command for the game server.
    static constexpr std::string_view kServerPrefix = "GS";

    /// Starts listening, when the configuration switches the console on.
    static void Initialize() { Instance().Start(); }
    /// Tells every connected terminal what the server wrote.
    static void SendResult(std::string_view msg) { Instance().SendToTerminals(msg); }
    /// The same, shaped as a listener of the log.
    static void SendLuaDebugResult(std::string_view condition, std::string_view /*stackTrace*/, LogLevel /*type*/) {
        SendResult(condition);
    }
    /// Sends a console command to the game server, as a "GS" command does.
    static void SendGM(std::string_view text);

    /// Accepts a waiting terminal, reads every readable one and runs what they sent. Never blocks.
    void Update();
    void Close();
    bool IsListening() const { return _listenSocket >= 0; }

    /// The port that it listens on: `ListenPort`, unless a test that cannot have a network of its own sets another.
    uint16_t port = ListenPort;

private:
    void Start();
    void CreateNewConnection();
    void ReceiveMessage(int socket);
    void ProcessCmd();
    void RunLuaDebug(std::string_view code);
    void SendToTerminals(std::string_view text);
    /// Whether the whole text went.
    bool ProcessResult(int socket, std::string_view text);
    void Drop(int socket);
    /// Whether a terminal's bytes may run: a web page's request, or a command that the buffer cannot hold, may not.
    bool Admits(int socket, std::string_view received);
    /// Queues a connection's first receives, each as a command, once they show a terminal speaking, or once the
    /// connection ends before they could show anything, when they hold no whole request.
    void QueueOpening(int socket);

    int _listenSocket = -1;
    /// In the order they connected.
    List<int> _receiveSockets;
    /// Those whose first bytes are still too few to show whether a terminal or a web page is speaking, with each
    /// receive that brought them.
    Dictionary<int, List<std::string>> _openings;
    /// Copies of the terminals, tested for readiness while the terminals may come and go.
    List<int> readList;
    List<int> writeList;
    std::string _buffer = std::string(kBufferSize, '\0');
    /// What the terminals sent in this frame.
    List<std::string> _commandList;
};
