#pragma once
// The network service of the iOS backend: HTTP through the client's thread pool over
// our transport, TCP sockets, and opening URIs through the system.

#include "engine/backend_ios/core/Net.h"
#include "engine/backend_ios/core/NetClientImpl.h"

#include <climits>
#include <memory>

namespace ruv::backend {

class Application;

// The transport of the platform layer (libcurl underneath).
Ref<HttpTransport> makePlatformHttpTransport();

class IOSNet : public Net {
public:
    explicit IOSNet(Application* app, int32_t maxNetThreads = INT_MAX);
    void sendHttpRequest(const Ref<HttpRequest>& httpRequest, const Ref<HttpResponseListener>& listener) override;
    void cancelHttpRequest(const Ref<HttpRequest>& httpRequest) override;
    Ref<ServerSocket> newServerSocket(Protocol protocol, const String& hostname, int32_t port,
                                      const ServerSocketHints* hints) override;
    Ref<ServerSocket> newServerSocket(Protocol protocol, int32_t port, const ServerSocketHints* hints) override;
    Ref<Socket> newClientSocket(Protocol protocol, const String& host, int32_t port, const SocketHints* hints) override;
    bool openURI(const String& uri) override;

    NetClientImpl& client() { return *netClient; }

private:
    // The application it serves; the platform opens URIs without it here.
    [[maybe_unused]] Application* uiApp;
    std::unique_ptr<NetClientImpl> netClient;
};

}  // namespace ruv::backend
