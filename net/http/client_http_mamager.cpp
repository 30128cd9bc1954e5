/*
 * Sends blocking HTTP requests relative to the address stored by Init, and separately runs one
 * WebSocket connection at a time. Each CreateConnet ends in the overload taking a full URL, which
 * replaces the old ClientWebSocket and routes its events to the _onConnect and _onReceiveSocket
 * handlers; these update _isConnected and then call the public callbacks. Send consults that flag
 * to choose between the socket and netSendBuffer, which outlives a closed connection and is
 * flushed by the next successful open.
 */
#include "net/http/client_http_mamager.h"

#include <stdexcept>

#include "foundation/patch/patch_hook.h"
#include "net/http/client_web_socket.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/http/http_client.h"
#include "util/p.h"

namespace {

double ClientTimeout() {
    return engine::PositiveNumberSetting("http.clientTimeoutSeconds", 10.0);
}

ClientHttpMamager::GameConst::Uri ParseUri(const std::string& url) {
    ClientHttpMamager::GameConst::Uri uri;
    const auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0) throw std::invalid_argument("Invalid URI: " + url);
    uri.scheme = url.substr(0, colon);
    const auto rest = url.substr(colon + 3);
    const auto slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    uri.path = slash == std::string::npos ? "/" : rest.substr(slash);
    const auto portColon = authority.rfind(':');
    // A bracketed IPv6 authority is full of colons, so it is not split: "[::1]:8080" stays whole
    // in host with port empty. CreateConnet() still rebuilds the right URL from that, because it
    // simply joins the pieces.
    if (portColon != std::string::npos && authority.find(']') == std::string::npos) {
        uri.host = authority.substr(0, portColon);
        uri.port = authority.substr(portColon + 1);
    } else {
        uri.host = authority;
    }
    if (uri.host.empty()) throw std::invalid_argument("Invalid URI: the host is missing: " + url);
    return uri;
}

}  // namespace

ClientHttpMamager::ClientHttpMamager() : netData(static_cast<std::size_t>(m_NetBufferSize)) {
    RW_PATCH_CTOR(ClientHttpMamager);
    netBuffer.reserve(1000);
    netSendBuffer.reserve(1000);
}

ClientHttpMamager::~ClientHttpMamager() = default;

ClientHttpMamager& ClientHttpMamager::Inst() {
    RW_PATCH_STATIC(ClientHttpMamager, Inst);
    static ClientHttpMamager instance;
    return instance;
}

void ClientHttpMamager::Init(const std::string& url) {
    RW_PATCH(ClientHttpMamager, Init, url);
    GameConst info;
    info.UrlString = url;
    // Parsing happens on a local copy, so an address that throws leaves the previous NetInfo
    // untouched.
    info.CurUri = ParseUri(url);
    NetInfo = std::move(info);
}

// urlGet returns an empty string both for a failure and for a successful answer without a body, so
// either one uses up a try. The tries follow each other without a pause and block the caller: with
// the default 10-second timeout, three time-outs take about 30 seconds.
std::optional<std::string> ClientHttpMamager::Get(const std::string& data) {
    RW_PATCH(ClientHttpMamager, Get, data);
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string text = urlGet(data);
        if (!text.empty()) return text;
    }
    return std::nullopt;
}

std::string ClientHttpMamager::urlGet(const std::string& data) {
    RW_PATCH(ClientHttpMamager, urlGet, data);
    const std::string address = NetInfo.UrlString + data;
    engine::HttpRequest request = engine::HttpRequest::Get(address);
    request.SetHeader("Content-Type", "text/html;charset=UTF-8");
    request.SetTimeout(ClientTimeout());
    const engine::HttpResponse response = engine::HttpClient::Send(request);
    if (!response.Succeeded()) {
        P::LogError("Get请求失败,url" + address + ",err" + response.error);
        return {};
    }
    engine::Debug::LogWarning("Get请求成功,url" + address);
    return std::string(response.Text());
}

std::string ClientHttpMamager::Post(const std::string& data, const std::string& headermessage) {
    RW_PATCH(ClientHttpMamager, Post, data, headermessage);
    engine::HttpRequest request =
        engine::HttpRequest::Post(NetInfo.UrlString + data, data, "application/x-www-form-urlencoded");
    AddMessage(headermessage, request);
    request.SetTimeout(ClientTimeout());
    const engine::HttpResponse response = engine::HttpClient::Send(request);
    // Tested before Succeeded() so that an HTTP error answer comes back as text and cannot end in
    // the throw below.
    if (response.status >= 400) return "H" + std::string(response.Text());
    if (!response.Succeeded()) throw std::runtime_error("Post " + request.url + ": " + response.error);
    return std::string(response.Text());
}

void ClientHttpMamager::AddMessage(const std::string& headermessage, engine::HttpRequest& request) {
    RW_PATCH_STATIC(ClientHttpMamager, AddMessage, headermessage, request);
    if (headermessage.empty()) return;
    std::size_t begin = 0;
    for (;;) {
        const auto end = headermessage.find('&', begin);
        // On the last part end is npos, and the huge count that results is clamped by substr to
        // the rest of the string.
        const std::string part = headermessage.substr(begin, end - begin);
        const auto first = part.find('=');
        // A part without "=" names no value: it is left out rather than sent half.
        if (first != std::string::npos) {
            const auto second = part.find('=', first + 1);
            // For "a=b=c" first is 1 and second is 3, giving name "a" and value "b"; the rest is
            // dropped. Without a second "=" the count is again clamped, so the value runs to the
            // end of the part.
            request.headers.emplace_back(part.substr(0, first), part.substr(first + 1, second - first - 1));
        }
        if (end == std::string::npos) break;
        begin = end + 1;
    }
}

// ---- the WebSocket

void ClientHttpMamager::Send(const std::vector<std::uint8_t>& data) {
    RW_PATCH(ClientHttpMamager, Send, data);
    if (!_isConnected || !clientWebSocket) {
        // Bytes are appended without a separator: sends of 3 and 5 bytes before the open leave as
        // one message of 8.
        netSendBuffer.insert(netSendBuffer.end(), data.begin(), data.end());
        return;
    }
    // Flushes older bytes first so that they cannot be overtaken by this message.
    SendNetBuffer();
    clientWebSocket->SendText(data, nullptr);
}

void ClientHttpMamager::SendNetBuffer() {
    RW_PATCH(ClientHttpMamager, SendNetBuffer);
    // _isConnected is not required here. If the socket is still connecting, the bytes move into
    // its own queue and wait there for the handshake.
    if (netSendBuffer.empty() || !clientWebSocket) return;
    // The payload may carry tokens: only its size is logged.
    P::LogError("连接成功，发送缓存协议：" + std::to_string(netSendBuffer.size()));
    // Taken at once, so a second Send before this one completes cannot send the bytes twice.
    std::vector<std::uint8_t> bytes;
    bytes.swap(netSendBuffer);
    clientWebSocket->SendText(std::move(bytes), nullptr);
}

void ClientHttpMamager::Connent() {
    RW_PATCH(ClientHttpMamager, Connent);
}

void ClientHttpMamager::CreateConnet() {
    RW_PATCH(ClientHttpMamager, CreateConnet);
    const auto& uri = NetInfo.CurUri;
    CreateConnet("ws://" + uri.host + (uri.port.empty() ? "" : ":" + uri.port) + uri.path);
}

void ClientHttpMamager::CreateConnet(const std::string& url) {
    RW_PATCH_OVERLOAD(ClientHttpMamager, CreateConnet, 1, url);
    Close();
    m_lastUrl = url;
    ClientWebSocket::Events events;
    // The handlers may capture this because destroying clientWebSocket silences events that are
    // still queued, and that happens in Close and when this object is destroyed.
    events.onOpen = [this] { _onConnect_Sucess(); };
    events.onFail = [this](const std::string& message) { _onConnect_Fail(message); };
    events.onTimeout = [this] { _onConnect_Outtime(); };
    events.onClose = [this] { _onConnect_Close(); };
    events.onMessage = [this](std::vector<std::uint8_t> message) { _onReceiveSocket(std::move(message)); };
    clientWebSocket = std::make_unique<ClientWebSocket>(std::move(events));
    clientWebSocket->Open(url, engine::PositiveNumberSetting("ws.connectTimeoutSeconds", 5.0));
}

void ClientHttpMamager::CreateConnet(const std::string& url, std::int32_t port) {
    RW_PATCH_OVERLOAD(ClientHttpMamager, CreateConnet, 2, url, port);
    std::string base = url.find("://") == std::string::npos ? "ws://" + url : url;
    const auto authority = base.find("://") + 3;
    const auto slash = base.find('/', authority);
    const std::string path = slash == std::string::npos ? "/" : base.substr(slash);
    CreateConnet(base.substr(0, slash) + ":" + std::to_string(port) + path);
}

void ClientHttpMamager::ResetConnect() {
    RW_PATCH(ClientHttpMamager, ResetConnect);
    if (m_lastUrl.empty()) return;
    // A copy, because CreateConnet assigns m_lastUrl while still using its argument.
    const std::string url = m_lastUrl;
    CreateConnet(url);
}

// Raises no OnConnect_Close, and waits for the socket's I/O thread to finish. netSendBuffer and
// m_lastUrl survive, so ResetConnect can reopen the address and deliver what was buffered.
void ClientHttpMamager::Close() {
    RW_PATCH(ClientHttpMamager, Close);
    _isConnected = false;
    // Events of the old connection are dropped with it.
    clientWebSocket.reset();
}

void ClientHttpMamager::_onConnect_Sucess() {
    // Set before anything else so that a Send made inside OnConnect_Sucess goes straight to the
    // socket. The buffer is flushed before that callback, which keeps earlier bytes ahead of
    // whatever it sends. An exception from either step closes the connection.
    _isConnected = true;
    try {
        SendNetBuffer();
        if (OnConnect_Sucess) OnConnect_Sucess();
    } catch (const std::exception& e) {
        P::LogError(std::string("连接失败：") + e.what());
        Close();
    }
}

void ClientHttpMamager::_onConnect_Outtime() {
    P::LogError("连接超时");
    if (OnConnect_Outtime) OnConnect_Outtime();
    Close();
}

void ClientHttpMamager::_onConnect_Fail(const std::string& message) {
    P::LogError("连接失败,错误信息:" + message);
    if (OnConnect_Fail) OnConnect_Fail();
    Close();
}

void ClientHttpMamager::_onConnect_Close() {
    // The dead socket object stays until the next Close or CreateConnet; clearing the flag is what
    // sends later data to netSendBuffer instead.
    _isConnected = false;
    if (OnConnect_Close) OnConnect_Close();
}

void ClientHttpMamager::_ReConnect() {
    if (ReConnect) ReConnect();
    P::LogError("断线重连待确认实现");
}

void ClientHttpMamager::_onReceiveSocket(std::vector<std::uint8_t> data) {
    _Receive(data);
}

void ClientHttpMamager::_Receive(const std::vector<std::uint8_t>& data) {
    // Receive is handed the accumulated buffer, not just the new message: after 10 and then 5
    // bytes the second call gets 15, unless something removed bytes in between.
    netBuffer.insert(netBuffer.end(), data.begin(), data.end());
    if (Receive) Receive(netBuffer);
}
