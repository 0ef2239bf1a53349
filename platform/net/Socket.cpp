/*
 * Opens, configures and wraps blocking TCP descriptors, turning system errors into IOError. Both
 * the client and the accepting constructor pass their descriptor through apply(), so connected
 * sockets get the same options either way. Connecting and accepting wait in poll() for their time
 * limits, while reads rely on the receive time-out set on the socket. A descriptor of -1 means
 * closed, and read, write and accept check for it first.
 */
#include "platform/net/Socket.h"


#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::net {

namespace {
// The default argument is evaluated at the call, so it picks up errno as the failing system call
// left it. Callers that clean up before reporting pass a saved code instead.
[[noreturn]] void fail(const std::string& what, int err = errno) {
    throw IOError(what + ": " + std::strerror(err));
}

std::string describe(const sockaddr* sa) {
    char host[NI_MAXHOST] = "?", port[NI_MAXSERV] = "?";
    socklen_t len = sa->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    getnameinfo(sa, len, host, sizeof host, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV);
    return std::string("/") + host + ":" + port;
}

// Waits for fd to become ready; false on time-out.
bool waitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    for (;;) {
        // Zero or a negative limit becomes -1, which makes poll() wait without limit.
        int r = ::poll(&p, 1, timeoutMs > 0 ? timeoutMs : -1);
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) fail("poll");
    }
}
}  // namespace

TcpSocket::TcpSocket(const std::string& host, int port, const SocketOptions& options) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    std::string service = std::to_string(port);
    int gai = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    if (gai != 0) throw IOError("Unknown host " + host + ": " + gai_strerror(gai));
    int lastErr = ECONNREFUSED;
    // Tries the resolved addresses in order and stops at the first that connects, since fd_ is
    // then no longer negative.
    for (addrinfo* a = list; a && fd_ < 0; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int flags = fcntl(fd, F_GETFL);
        // Non-blocking only for the connect, so that poll() can bound the wait.
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (r < 0 && errno == EINPROGRESS) {
            if (waitFor(fd, POLLOUT, options.connectTimeoutMs)) {
                int err = 0;
                socklen_t len = sizeof err;
                // Writability only says that the attempt has ended; SO_ERROR tells how. The code
                // goes into errno for the failure branch below.
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                r = err ? -1 : 0;
                if (err) errno = err;
            } else {
                // poll() sets no errno on a time-out; r is still -1, so the failure branch records
                // this value.
                errno = ETIMEDOUT;
            }
        }
        if (r == 0) {
            // Back to blocking mode: read() and write() expect calls that wait, and read() takes
            // EAGAIN for an expired time-out.
            fcntl(fd, F_SETFL, flags);
            fd_ = fd;
            remote_ = describe(a->ai_addr);
        } else {
            // Saved before close(), which may overwrite errno.
            lastErr = errno;
            ::close(fd);
        }
    }
    freeaddrinfo(list);
    if (fd_ < 0) fail("Error making a socket connection to " + host + ":" + service, lastErr);
    apply(options);
}

// Takes ownership of an already connected descriptor. The remote address stays empty if the peer
// can't be determined.
TcpSocket::TcpSocket(int fd, const SocketOptions& options) : fd_(fd) {
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&ss), &len) == 0) remote_ = describe(reinterpret_cast<sockaddr*>(&ss));
    apply(options);
}

// Results are not checked, so an option the system refuses does not fail the constructor.
void TcpSocket::apply(const SocketOptions& o) {
    int one = 1, zero = 0;
    setsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, o.keepAlive ? &one : &zero, sizeof one);
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, o.tcpNoDelay ? &one : &zero, sizeof one);
    setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &o.sendBufferSize, sizeof o.sendBufferSize);
    setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &o.receiveBufferSize, sizeof o.receiveBufferSize);
    setsockopt(fd_, IPPROTO_IP, IP_TOS, &o.trafficClass, sizeof o.trafficClass);
    linger l{o.linger ? 1 : 0, o.lingerSeconds};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 us. Zero in
    // both fields means no time-out.
    timeval tv{o.readTimeoutMs / 1000, (o.readTimeoutMs % 1000) * 1000};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

TcpSocket::~TcpSocket() { close(); }

int TcpSocket::read(uint8_t* buf, int len) {
    if (fd_ < 0) throw IOError("Socket is closed");
    for (;;) {
        ssize_t n = ::recv(fd_, buf, static_cast<size_t>(len), 0);
        if (n > 0) return static_cast<int>(n);
        if (n == 0) return -1;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) throw IOError("Read timed out");
        fail("Error reading from socket");
    }
}

void TcpSocket::write(const uint8_t* buf, int len) {
    if (fd_ < 0) throw IOError("Socket is closed");
    while (len > 0) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which ends the process by default.
        ssize_t n = ::send(fd_, buf, static_cast<size_t>(len), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Error writing to socket");
        }
        // send() may take only part of the data: if 4 of 10 bytes go out, the next pass sends the
        // remaining 6.
        buf += n;
        len -= static_cast<int>(n);
    }
}

// Can be called repeatedly: the -1 keeps the destructor from closing a descriptor number that may
// since have been reused.
void TcpSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

TcpServer::TcpServer(const std::string& host, int port, const ServerOptions& options) : options_(options) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // With a null host, AI_PASSIVE yields the wildcard address, so the server listens on every
    // local address.
    hints.ai_flags = AI_PASSIVE;
    addrinfo* list = nullptr;
    std::string service = std::to_string(port);
    int gai = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &list);
    if (gai != 0) throw IOError("Unknown host " + host + ": " + gai_strerror(gai));
    int lastErr = EADDRNOTAVAIL;
    for (addrinfo* a = list; a && fd_ < 0; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int one = 1;
        if (options.reuseAddress) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // Set before listen() because accepted sockets inherit the buffer size from the listening
        // one.
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &options.receiveBufferSize, sizeof options.receiveBufferSize);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, options.backlog) == 0) {
            fd_ = fd;
        } else {
            lastErr = errno;
            ::close(fd);
        }
    }
    freeaddrinfo(list);
    if (fd_ < 0) fail("Cannot create a server socket on port " + service, lastErr);
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    // Reads the port back from the system, since a requested port of 0 is replaced by a free one
    // at bind.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&ss), &len);
    port_ = ss.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port)
                                     : ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
}

TcpServer::~TcpServer() { close(); }

TcpSocket* TcpServer::accept(const SocketOptions& options) {
    if (fd_ < 0) throw IOError("Server socket is closed");
    if (!waitFor(fd_, POLLIN, options_.acceptTimeoutMs)) throw IOError("Accept timed out");
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) fail("Error accepting a socket connection");
    // The caller owns the returned socket and must delete it.
    return new TcpSocket(fd, options);
}

void TcpServer::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform::net
