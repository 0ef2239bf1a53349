#pragma once
// TCP sockets over POSIX. Failures raise IOError with the system's text.

#include "platform/net/NetError.h"

#include <cstdint>
#include <string>

namespace platform::net {

struct SocketOptions {
    int connectTimeoutMs = 5000;
    int trafficClass = 0x14;
    bool keepAlive = true;
    bool tcpNoDelay = true;
    int sendBufferSize = 4096;
    int receiveBufferSize = 4096;
    bool linger = false;
    int lingerSeconds = 0;
    int readTimeoutMs = 0;  // 0 blocks without limit
};

class TcpSocket {
public:
    // Connects to host:port (any address the name resolves to).
    TcpSocket(const std::string& host, int port, const SocketOptions& options);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    bool isConnected() const { return fd_ >= 0; }
    // -1 at the end of the stream.
    int read(uint8_t* buf, int len);
    void write(const uint8_t* buf, int len);
    // "/<address>:<port>" of the peer.
    const std::string& remoteAddress() const { return remote_; }
    void close();

private:
    friend class TcpServer;
    TcpSocket(int fd, const SocketOptions& options);
    void apply(const SocketOptions& options);
    int fd_ = -1;
    std::string remote_;
};

struct ServerOptions {
    int backlog = 16;
    bool reuseAddress = true;
    int acceptTimeoutMs = 5000;
    int receiveBufferSize = 4096;
};

class TcpServer {
public:
    // Listens on host (every local address when empty) and port (0 picks one).
    TcpServer(const std::string& host, int port, const ServerOptions& options);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    int port() const { return port_; }
    // Waits acceptTimeoutMs for a connection (IOError "Accept timed out").
    TcpSocket* accept(const SocketOptions& options);
    void close();

private:
    int fd_ = -1;
    int port_ = 0;
    ServerOptions options_;
};

}  // namespace platform::net
