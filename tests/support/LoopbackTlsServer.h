/*
 * Runs a real TLS server as a child process for as long as the object lives. The constructor makes
 * a key and certificate in a temporary folder, picks a port, starts the server and returns once
 * that port takes connections, so a test can use Url() at once. Both openssl commands go through
 * Spawn; Run also waits for the exit code. The destructor stops the child before the folder is
 * removed.
 */
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace Testing {

/// An https server on 127.0.0.1 at a free port (openssl s_server, answering every GET with its
/// status page) with a self-signed certificate for 127.0.0.1 made when it starts. A client that
/// trusts CertificateFile() reaches it; one that trusts only the system's authorities must not.
class LoopbackTlsServer {
public:
    LoopbackTlsServer() {
        const std::string key = _folder.File("key.pem");
        const std::string certificate = CertificateFile();
        // Run waits for openssl to exit, so both files are complete before the server loads them.
        // -nodes leaves the key without a passphrase, which nobody could type as input is
        // /dev/null. The subjectAltName entry is there because clients check an IP address against
        // it.
        if (Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                 certificate, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                 "subjectAltName=IP:127.0.0.1"}) != 0)
            throw std::runtime_error("openssl could not make a certificate");
        _port = FreePort();
        _server = Spawn({"openssl", "s_server", "-quiet", "-www", "-accept",
                         "127.0.0.1:" + std::to_string(_port), "-cert", certificate, "-key", key});
        // Spawn returns before the server listens, so this polls: 1000 tries with 10 ms sleeps,
        // about 10 seconds at most.
        for (int tries = 0; tries < 1000 && !Accepts(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!Accepts())
            throw std::runtime_error("openssl s_server did not start");
    }
    // Waiting after the signal reaps the child, and keeps the key and certificate in place until
    // it has gone, as members are destroyed after this body.
    ~LoopbackTlsServer() {
        kill(_server, SIGTERM);
        int status = 0;
        waitpid(_server, &status, 0);
    }
    // A copy would signal and wait for the same child a second time.
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    std::string Url(const std::string& path = "/") const {
        return "https://127.0.0.1:" + std::to_string(_port) + path;
    }
    std::string CertificateFile() const { return _folder.File("certificate.pem"); }

private:
    // Starts the command, found through PATH, without waiting; the caller must wait for the
    // returned pid. The words are taken by value because argv points into them.
    static pid_t Spawn(std::vector<std::string> words) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv = NullTerminated(words);
        pid_t pid = 0;
        // The error number is the return value, not errno.
        int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            throw std::runtime_error("cannot start openssl");
        return pid;
    }
    static int Run(std::vector<std::string> words) {
        pid_t pid = Spawn(std::move(words));
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    // Binding to port 0 lets the system choose; getsockname then writes the chosen number into
    // address. The socket is closed so the server can bind that port itself.
    static int FreePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no free port");
        close(fd);
        return ntohs(address.sin_port);
    }
    // Only a TCP connection, with no TLS handshake. Each try uses a new socket, since one whose
    // connect failed is not reliably reusable.
    bool Accepts() const {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(_port);
        bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return connected;
    }

    TempFolder _folder;
    int _port = 0;
    pid_t _server = -1;
};

}  // namespace Testing
