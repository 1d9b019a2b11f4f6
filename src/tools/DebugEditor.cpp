/*
 * Runs a small TCP console from the frame loop, without threads. Each `Update` accepts at most one
 * connection, reads once from each readable one and then runs what was queued. A new connection's
 * receives wait in `_openings` until its first bytes can be judged; after that they go straight to
 * `_commandList`. There is no framing: one receive is one command, whose first two characters
 * choose between the client's scripts and the game server.
 */
#include "tools/DebugEditor.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/Log.h"
#include "base/Text.h"
#include "core/defines/ClientConfig.h"
#include "lua/LuaScriptMgr.h"
#include "net/DovNetAgent.h"
#include "net/records/RecordIds.h"

namespace {

/// What a server console command starts with, before its payload.
constexpr std::string_view kServerCommandHead = "lua|-1";

std::string ErrorText() { return std::strerror(errno); }

/// How a web page's request begins: a method and a space. No console command starts so, since the first two
/// characters are its prefix and what follows them would not be a script.
constexpr std::string_view kHttpMethods[] = {"GET ",     "POST ",  "PUT ",     "HEAD ",  "DELETE ",
                                             "OPTIONS ", "PATCH ", "CONNECT ", "TRACE ", "PRI "};

/// What a connection's first bytes show. A request needs its whole method and the space, so until they could still
/// become one, there are too few to tell.
enum class Opening { Terminal, WebPage, TooFew };

// Compares both ways: "GET /" starts with a method and is a web page, "GE" could still become one
// and is too few, and "GS" matches none and is a terminal. Empty input is too few.
Opening Judge(std::string_view opening) {
    bool couldBecomeOne = false;
    for (const std::string_view method : kHttpMethods) {
        if (opening.starts_with(method)) return Opening::WebPage;
        couldBecomeOne = couldBecomeOne || method.starts_with(opening);
    }
    return couldBecomeOne ? Opening::TooFew : Opening::Terminal;
}

void Prepare(int socket) {
    const linger noLinger{0, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
    // Readiness is only a hint, so a read or write that finds nothing to do must return at once
    // instead of stalling the frame.
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
}

bool IsReady(int socket, short events) {
    pollfd probe{socket, events, 0};
    // A zero timeout only asks. Hang-ups and errors count as ready, so that the following `recv`
    // meets them and the connection gets dropped.
    return poll(&probe, 1, 0) > 0 && (probe.revents & (events | POLLHUP | POLLERR)) != 0;
}

std::string RemoteOf(int socket) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return "?";
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return std::string(text) + ':' + std::to_string(ntohs(address.sin_port));
}

}  // namespace

DebugProto::DebugProto() : DovVariableLengthProtocol(C2SProto::c2s_format_msg) {}

void DebugEditor::Start() {
    if (IsListening() || ClientConfig::Section("edition").value("debugConsole", false) != true) return;
    try {
        _listenSocket = socket(AF_INET, SOCK_STREAM, 0);
        if (_listenSocket < 0) throw std::runtime_error(ErrorText());
        const linger noLinger{0, 0};
        const int reuse = 1;
        setsockopt(_listenSocket, SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
        // Lets the port be bound again soon after a restart, while old connections still linger in
        // the system.
        setsockopt(_listenSocket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(_listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error(ErrorText());
        // A waiting connection may vanish between the poll and `accept`, which would then block.
        fcntl(_listenSocket, F_SETFL, fcntl(_listenSocket, F_GETFL) | O_NONBLOCK);
        if (listen(_listenSocket, 2) != 0) throw std::runtime_error(ErrorText());
        Log::Info("启动监听DebugEditor {0} 成功", "127.0.0.1:" + std::to_string(port));
    } catch (const std::exception& error) {
        if (_listenSocket >= 0) ::close(_listenSocket);
        // Makes `IsListening` false again, so a later `Start` can retry.
        _listenSocket = -1;
        Log::Error("DebugEditor Initialize fail,{0}", error.what());
    }
}

void DebugEditor::Update() {
    if (IsListening() && IsReady(_listenSocket, POLLIN)) CreateNewConnection();
    // Walks a copy, because `ReceiveMessage` may drop the socket from `_receiveSockets`.
    readList = _receiveSockets;
    for (const int socket : readList)
        if (IsReady(socket, POLLIN)) ReceiveMessage(socket);
    ProcessCmd();
}

void DebugEditor::CreateNewConnection() {
    const int socket = accept(_listenSocket, nullptr, nullptr);
    if (socket < 0) return;
    Prepare(socket);
    _receiveSockets.Add(socket);
    // An entry here, even an empty one, marks the connection as not yet judged.
    _openings.Set(socket, {});
    Log::Info("DebugEditor connected.");
}

void DebugEditor::ReceiveMessage(int socket) {
    const ssize_t count = recv(socket, _buffer.data(), _buffer.size(), 0);
    if (count > 0) {
        std::string received = _buffer.substr(0, static_cast<size_t>(count));
        // Has to precede the queueing below, so that no byte of a refused receive reaches the
        // command list.
        if (!Admits(socket, received)) return Drop(socket);
        Log::Info("接收用户端 {0} 消息", RemoteOf(socket));
        List<std::string>* opening = _openings.Find(socket);
        (opening ? *opening : _commandList).Add(std::move(received));
        // `Admits` has already turned web pages away, so anything but too few means a terminal.
        // `QueueOpening` removes the entry, and `opening` must not be used after it.
        if (opening && Judge(Text::Join(*opening, "")) != Opening::TooFew) QueueOpening(socket);
    } else if (count == 0) {
        // Comes before `Drop`, which would discard the receives still held back.
        QueueOpening(socket);
        Drop(socket);
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        Log::Error("接收用户端 {0} 消息失败", RemoteOf(socket));
        Log::Error("{0}", ErrorText());
        QueueOpening(socket);
        Drop(socket);
    }
}

bool DebugEditor::Admits(int socket, std::string_view received) {
    const List<std::string>* opening = _openings.Find(socket);
    // Judges the held receives together with the new one, so "GE" followed by "T /" is recognised
    // as "GET /".
    if (opening && Judge(Text::Join(*opening, "").append(received)) == Opening::WebPage) {
        Log::Warning("DebugEditor refused {0}: it sent an HTTP request", RemoteOf(socket));
        return false;
    }
    // A full buffer may hold only the start of a command.
    if (received.size() >= kBufferSize) {
        Log::Warning("DebugEditor refused {0}: a command of {1} bytes or more", RemoteOf(socket), kBufferSize);
        return false;
    }
    return true;
}

void DebugEditor::QueueOpening(int socket) {
    // The pieces are joined only for judging; here each stays a command of its own, in the order
    // received.
    if (List<std::string>* opening = _openings.Find(socket))
        for (std::string& received : *opening) _commandList.Add(std::move(received));
    _openings.Remove(socket);
}

void DebugEditor::Drop(int socket) {
    // The system may give a closed descriptor's number to the next connection, so the number
    // leaves both collections before it is closed.
    _receiveSockets.Remove(socket);
    _openings.Remove(socket);
    ::close(socket);
}

void DebugEditor::ProcessCmd() {
    // Takes the whole queue first, so a command that steps or closes the console does not disturb
    // this loop.
    const List<std::string> commands = std::exchange(_commandList, {});
    for (const std::string& command : commands) {
        // Two characters of prefix and at least one of payload.
        if (command.size() < 3) continue;
        const std::string_view prefix = std::string_view(command).substr(0, 2);
        const std::string_view payload = std::string_view(command).substr(2);
        Log::Info("DebugEditor:{0}", payload);
        try {
            // "GSfoo()" sends "foo()" to the server. Any other two characters are cut off too, and
            // the rest runs in the client.
            if (prefix == kServerPrefix)
                SendGM(payload);
            else
                RunLuaDebug(payload);
        } catch (const std::exception& error) {
            Log::Error("{0}", error.what());
        }
    }
}

void DebugEditor::SendGM(std::string_view text) {
    DebugProto record;
    // The payload follows the head directly and a zero byte ends it: "foo()" becomes "lua|-1foo()"
    // plus the zero.
    record.Msg(std::string(kServerCommandHead) + std::string(text) + '\0');
    DovNetAgent::Instance()->Send(record);
}

void DebugEditor::RunLuaDebug(std::string_view code) {
    std::string text = "\n";
    {
        // Listens only within this block, so what sending the reply logs is not added to the text
        // being sent.
        const Log::Listener capture([&](LogLevel, std::string_view message) { (text += message) += '\n'; });
        try {
            LuaScriptMgr::Instance()->DoString(code);
        } catch (const std::exception& error) {
            // Logged while the listener is still active, which is how a script's error reaches the
            // terminals.
            Log::Error("{0}", error.what());
        }
    }
    SendToTerminals(text);
}

void DebugEditor::SendToTerminals(std::string_view text) {
    writeList = _receiveSockets;
    for (const int socket : writeList)
        if (IsReady(socket, POLLOUT) && !ProcessResult(socket, text)) return;
}

bool DebugEditor::ProcessResult(int socket, std::string_view text) {
    for (size_t sent = 0; sent < text.size();) {
        // `send` may take only part: after 4 of 10 bytes the next call starts at offset 4 with 6
        // left. `MSG_NOSIGNAL` turns a closed peer into an error instead of a signal that would
        // end the process.
        const ssize_t count = send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            Log::Error("DebugEditor send failed: {0}", ErrorText());
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    return true;
}

// Can be called repeatedly. Commands already queued are kept and run at the next `Update`.
void DebugEditor::Close() {
    for (const int socket : _receiveSockets) ::close(socket);
    _receiveSockets.Clear();
    _openings.Clear();
    if (IsListening()) ::close(_listenSocket);
    _listenSocket = -1;
}
