#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// A tiny HTTP/1.1 server on 127.0.0.1 at a free port, in its own thread, for the HTTP tests. It
/// records each request it reads and either answers with a fixed status and body, or never answers
/// (holding the connection open until it stops).
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
        std::string body;

        /// The value of the header with that name in any letter case, empty if there is none.
        std::string Header(const std::string& name) const {
            for (const auto& [key, value] : headers)
                if (Lower(key) == Lower(name))
                    return value;
            return {};
        }
        /// The position of that header among those sent, or -1.
        int HeaderIndex(const std::string& name) const {
            for (size_t i = 0; i < headers.size(); ++i)
                if (Lower(headers[i].first) == Lower(name))
                    return static_cast<int>(i);
            return -1;
        }
    };

    /// Answers every request with `status` and `body`; extra header lines (each ending "\r\n") go with it.
    static LoopbackHttpServer Answering(int status, std::string body, std::string extraHeaders = {}) {
        return LoopbackHttpServer(true, status, std::move(body), std::move(extraHeaders));
    }
    static LoopbackHttpServer Silent() { return LoopbackHttpServer(false, 0, {}, {}); }

    /// A port on 127.0.0.1 that nobody listens on: taken from the system, then given back.
    static int ClosedPort() {
        int fd = Listen();
        int port = PortOf(fd);
        ::close(fd);
        return port;
    }

    LoopbackHttpServer(LoopbackHttpServer&& other) = delete;
    ~LoopbackHttpServer() {
        _stop = true;
        if (_thread.joinable())
            _thread.join();
        for (int fd : _held)
            ::close(fd);
        ::close(_listener);
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    LoopbackHttpServer(bool answers, int status, std::string body, std::string extraHeaders)
        : _answers(answers), _status(status), _body(std::move(body)), _extraHeaders(std::move(extraHeaders)) {
        _listener = Listen();
        _port = PortOf(_listener);
        _thread = std::thread([this] { Serve(); });
    }

    static std::string Lower(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    static int Listen() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 16) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        return fd;
    }

    static int PortOf(int fd) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }

    /// Waits up to 50 ms for `fd` to be readable, so the loop sees a stop soon.
    static bool Readable(int fd) {
        pollfd entry{fd, POLLIN, 0};
        return ::poll(&entry, 1, 50) > 0;
    }

    void Serve() {
        while (!_stop) {
            if (!Readable(_listener))
                continue;
            int client = ::accept(_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            Request request;
            if (!Read(client, request)) {
                ::close(client);
                continue;
            }
            {
                std::lock_guard lock(_mutex);
                _requests.push_back(request);
            }
            if (!_answers) {
                _held.push_back(client);
                continue;
            }
            std::string answer = "HTTP/1.1 " + std::to_string(_status) +
                                 " Status\r\nContent-Length: " + std::to_string(_body.size()) +
                                 "\r\nConnection: close\r\n" + _extraHeaders + "\r\n" + _body;
            for (size_t sent = 0; sent < answer.size();) {
                ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            ::close(client);
        }
    }

    /// Reads one request: the head up to the blank line, then Content-Length bytes of body.
    bool Read(int client, Request& request) {
        std::string data;
        size_t headEnd = std::string::npos;
        size_t bodyLength = 0;
        char buffer[4096];
        while (!_stop) {
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength)
                break;
            if (!Readable(client))
                continue;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            data.append(buffer, static_cast<size_t>(n));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                ParseHead(data.substr(0, headEnd), request);
                std::string length = request.Header("Content-Length");
                bodyLength = length.empty() ? 0 : std::stoul(length);
            }
        }
        if (headEnd == std::string::npos)
            return false;
        request.body = data.substr(headEnd + 4, bodyLength);
        return true;
    }

    static void ParseHead(const std::string& head, Request& request) {
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        size_t space = first.find(' ');
        request.method = first.substr(0, space);
        request.target = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
        while (lineEnd != std::string::npos) {
            size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            std::string line =
                head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            size_t colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            size_t valueStart = line.find_first_not_of(' ', colon + 1);
            request.headers.emplace_back(line.substr(0, colon),
                                         valueStart == std::string::npos ? "" : line.substr(valueStart));
        }
    }

    bool _answers;
    int _status;
    std::string _body;
    std::string _extraHeaders;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::vector<int> _held;  // the server thread's alone until it is joined
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    std::thread _thread;
};

}  // namespace Testing
