#include "engine/backend_ios/ios/IOSNet.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"
#include "platform/foundation/Foundation.h"
#include "platform/net/Http.h"
#include "platform/net/Socket.h"

namespace ruv::backend {

namespace {

// The platform's failures reach the engine's callers as its IOException, message and all.
template <class F>
decltype(auto) io(F&& f) {
    try {
        return f();
    } catch (const platform::net::IOError& e) {
        throw IOException(String::fromUtf8(e.what()));
    }
}

// Pulls the response body from the platform connection.
class BodyStream final : public data::InputStream {
public:
    explicit BodyStream(std::shared_ptr<platform::net::HttpConnection> c) : connection_(std::move(c)) {}
    using InputStream::read;
    int32_t read(uint8_t* buf, int32_t off, int32_t len) override {
        if (!connection_) throw IOException(u"Stream closed");
        if (len == 0) return 0;
        return io([&] { return connection_->read(buf + off, len); });
    }
    void close() override { connection_.reset(); }

private:
    std::shared_ptr<platform::net::HttpConnection> connection_;
};

class PlatformConnection final : public HttpTransport::Connection {
public:
    explicit PlatformConnection(platform::net::HttpOptions options) : options_(std::move(options)) {
        // Validates the address and headers now, as opening a connection would.
        connection_ = io([&] { return std::make_shared<platform::net::HttpConnection>(options_); });
    }
    Ref<data::OutputStream> getOutputStream() override {
        if (!body_) body_ = make<data::ByteArrayOutputStream>();
        return body_;
    }
    void connect() override {
        if (connected_) return;
        if (body_ && options_.hasBody) {
            // The body is known only now: make the transfer with it.
            options_.body = body_->bytes();
            connection_ = io([&] { return std::make_shared<platform::net::HttpConnection>(options_); });
        }
        connected_ = true;
        io([&] { connection_->connect(); });
    }
    int32_t getResponseCode() override {
        connect();
        return connection_->statusCode();
    }
    Ref<data::InputStream> getInputStream() override {
        connect();
        if (!options_.readBody) return nullptr;
        return make<BodyStream>(connection_);
    }
    int64_t getContentLength() override { return connected_ ? connection_->contentLength() : -1; }
    String getHeaderField(const String& name) override {
        std::string v;
        if (!connected_ || !connection_->header(name.toUtf8(), v)) return String();
        return String::fromUtf8(v);
    }
    std::map<String, std::vector<String>> getHeaderFields() override {
        std::map<String, std::vector<String>> out;
        if (!connected_) return out;
        for (auto& [name, values] : connection_->headers()) {
            auto& list = out[String::fromUtf8(name)];
            for (auto& v : values) list.push_back(String::fromUtf8(v));
        }
        return out;
    }
    void disconnect() override { connection_->cancel(); }

private:
    platform::net::HttpOptions options_;
    std::shared_ptr<platform::net::HttpConnection> connection_;
    Ref<data::ByteArrayOutputStream> body_;
    bool connected_ = false;
};

class PlatformTransport final : public HttpTransport {
public:
    Ref<Connection> open(const Request& r) override {
        platform::net::HttpOptions o;
        o.method = r.method.toUtf8();
        o.url = r.url.toUtf8();
        for (auto& h : r.headers) o.headers.emplace_back(h.first.toUtf8(), h.second.toUtf8());
        o.hasBody = r.doOutput;
        o.readBody = r.doInput;
        o.followRedirects = r.followRedirects;
        o.connectTimeoutMs = r.connectTimeout;
        o.readTimeoutMs = r.readTimeout;
        return make<PlatformConnection>(std::move(o));
    }
};

class SocketInput final : public data::InputStream {
public:
    explicit SocketInput(std::shared_ptr<platform::net::TcpSocket> s) : socket_(std::move(s)) {}
    using InputStream::read;
    int32_t read(uint8_t* buf, int32_t off, int32_t len) override {
        return len == 0 ? 0 : io([&] { return socket_->read(buf + off, len); });
    }
    void close() override { socket_->close(); }

private:
    std::shared_ptr<platform::net::TcpSocket> socket_;
};

class SocketOutput final : public data::OutputStream {
public:
    explicit SocketOutput(std::shared_ptr<platform::net::TcpSocket> s) : socket_(std::move(s)) {}
    using OutputStream::write;
    void write(const uint8_t* buf, int32_t off, int32_t len) override {
        io([&] { socket_->write(buf + off, len); });
    }
    void close() override { socket_->close(); }

private:
    std::shared_ptr<platform::net::TcpSocket> socket_;
};

platform::net::SocketOptions optionsOf(const SocketHints* hints) {
    platform::net::SocketOptions o;
    if (!hints) {
        o.connectTimeoutMs = 0;
        return o;
    }
    o.connectTimeoutMs = hints->connectTimeout;
    o.trafficClass = hints->trafficClass;
    o.keepAlive = hints->keepAlive;
    o.tcpNoDelay = hints->tcpNoDelay;
    o.sendBufferSize = hints->sendBufferSize;
    o.receiveBufferSize = hints->receiveBufferSize;
    o.linger = hints->linger;
    o.lingerSeconds = hints->lingerDuration;
    o.readTimeoutMs = hints->socketTimeout;
    return o;
}

class NetSocketImpl final : public Socket {
public:
    explicit NetSocketImpl(std::shared_ptr<platform::net::TcpSocket> s) : socket_(std::move(s)) {}
    bool isConnected() override { return socket_ && socket_->isConnected(); }
    Ref<data::InputStream> getInputStream() override {
        if (!socket_) throw RuvRuntimeException(u"Error getting input stream from socket.");
        return make<SocketInput>(socket_);
    }
    Ref<data::OutputStream> getOutputStream() override {
        if (!socket_) throw RuvRuntimeException(u"Error getting output stream from socket.");
        return make<SocketOutput>(socket_);
    }
    String getRemoteAddress() override { return socket_ ? String::fromUtf8(socket_->remoteAddress()) : String(); }
    void dispose() override {
        if (socket_) {
            socket_->close();
            socket_.reset();
        }
    }

private:
    std::shared_ptr<platform::net::TcpSocket> socket_;
};

class NetServerSocketImpl final : public Net::ServerSocket {
public:
    NetServerSocketImpl(Net::Protocol protocol, const String& host, int32_t port, const ServerSocketHints* hints)
        : protocol_(protocol) {
        platform::net::ServerOptions o;
        if (hints) {
            o.backlog = hints->backlog;
            o.reuseAddress = hints->reuseAddress;
            o.acceptTimeoutMs = hints->acceptTimeout;
            o.receiveBufferSize = hints->receiveBufferSize;
        }
        try {
            server_ = std::make_unique<platform::net::TcpServer>(host.isNull() ? std::string() : host.toUtf8(), port, o);
        } catch (...) {
            throw RuvRuntimeException(u"Cannot create a server socket at port " + num::toString(port) + u".",
                                      std::current_exception());
        }
    }
    Net::Protocol getProtocol() override { return protocol_; }
    Ref<Socket> accept(const SocketHints* hints) override {
        if (!server_) throw RuvRuntimeException(u"Error accepting socket.");
        try {
            std::shared_ptr<platform::net::TcpSocket> s(server_->accept(optionsOf(hints)));
            return make<NetSocketImpl>(std::move(s));
        } catch (...) {
            throw RuvRuntimeException(u"Error accepting socket.", std::current_exception());
        }
    }
    void dispose() override { server_.reset(); }
    int32_t port() const { return server_ ? server_->port() : -1; }

private:
    Net::Protocol protocol_;
    std::unique_ptr<platform::net::TcpServer> server_;
};

}  // namespace

Ref<HttpTransport> makePlatformHttpTransport() { return make<PlatformTransport>(); }

IOSNet::IOSNet(Application* app, int32_t maxNetThreads)
    : uiApp(app), netClient(std::make_unique<NetClientImpl>(makePlatformHttpTransport(), maxNetThreads)) {}

void IOSNet::sendHttpRequest(const Ref<HttpRequest>& httpRequest, const Ref<HttpResponseListener>& listener) {
    netClient->sendHttpRequest(httpRequest, listener);
}

void IOSNet::cancelHttpRequest(const Ref<HttpRequest>& httpRequest) { netClient->cancelHttpRequest(httpRequest); }

Ref<Net::ServerSocket> IOSNet::newServerSocket(Protocol protocol, const String& hostname, int32_t port,
                                               const ServerSocketHints* hints) {
    return make<NetServerSocketImpl>(protocol, hostname, port, hints);
}

Ref<Net::ServerSocket> IOSNet::newServerSocket(Protocol protocol, int32_t port, const ServerSocketHints* hints) {
    return make<NetServerSocketImpl>(protocol, String(), port, hints);
}

Ref<Socket> IOSNet::newClientSocket(Protocol, const String& host, int32_t port, const SocketHints* hints) {
    try {
        auto s = std::make_shared<platform::net::TcpSocket>(host.toUtf8(), port, optionsOf(hints));
        return make<NetSocketImpl>(std::move(s));
    } catch (...) {
        throw RuvRuntimeException(u"Error making a socket connection to " + host + u":" + num::toString(port),
                                  std::current_exception());
    }
}

bool IOSNet::openURI(const String& uri) {
    std::string u = uri.toUtf8();
    if (!platform::foundation::canOpenURL(u)) return false;
    platform::foundation::openURL(u);
    return true;
}

}  // namespace ruv::backend
