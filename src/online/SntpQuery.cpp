#include "online/SntpQuery.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace bix {
namespace {

struct AddressList {
    addrinfo* list = nullptr;
    ~AddressList() {
        if (list) freeaddrinfo(list);
    }
};

struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) close(fd);
    }
};

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

}  // namespace

std::uint64_t QuerySntpMilliseconds(const std::string& host, int port, int timeoutMs) {
    std::array<unsigned char, 48> buffer{};
    buffer[0] = 0x1B;  // leap indicator 0, version 3, mode 3 (client)

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    AddressList addresses;
    if (const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &addresses.list);
        rc != 0 || !addresses.list)
        Fail("cannot resolve " + host + ": " + gai_strerror(rc));
    sockaddr_in address;
    std::memcpy(&address, addresses.list->ai_addr, sizeof address);
    address.sin_port = htons(static_cast<std::uint16_t>(port));

    Socket socket;
    socket.fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (socket.fd < 0) Fail(std::string("cannot open a UDP socket: ") + std::strerror(errno));
    timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    setsockopt(socket.fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        Fail("cannot reach " + host + ": " + std::strerror(errno));
    if (send(socket.fd, buffer.data(), buffer.size(), 0) != static_cast<ssize_t>(buffer.size()))
        Fail("cannot send to " + host + ": " + std::strerror(errno));
    const ssize_t got = recv(socket.fd, buffer.data(), buffer.size(), 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        Fail("no reply from " + host + " within " + std::to_string(timeoutMs) + " ms");
    if (got < 0) Fail("no reply from " + host + ": " + std::strerror(errno));
    // A short reply would leave the request's zeros where the timestamp belongs.
    if (got < static_cast<ssize_t>(buffer.size()))
        Fail("short reply from " + host + " (" + std::to_string(got) + " bytes)");

    const std::uint64_t seconds = BigEndian(&buffer[40]);
    const std::uint64_t fraction = BigEndian(&buffer[44]);
    return seconds * 1000 + ((fraction * 1000) >> 32);
}

}  // namespace bix
