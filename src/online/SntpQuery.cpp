/*
 * Runs one blocking request and reply over a UDP socket and converts the answer to milliseconds.
 * Each step that goes wrong throws through Fail, and the two small owner structs then free the
 * address list and the socket on the way out. The request and the reply share one buffer, so the
 * reply is checked for length, mode, stratum and timestamp before its time is used.
 * NearestEraSeconds then widens the 32-bit seconds with the help of the caller's clock.
 */
#include "online/SntpQuery.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/net/LogQuote.h"

namespace app {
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

// Bytes 0, 0, 1, 2 give 258, whatever the byte order of the machine.
std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

}  // namespace

std::uint64_t QuerySntpMilliseconds(const std::string& host, int port, int timeoutMs,
                                    std::uint64_t nearMs) {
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
    // Connecting a UDP socket sends nothing. It fixes the peer, so recv takes datagrams from that
    // address and port only.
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

    // The low three bits hold the mode. The request's own 0x1B gives 3, so a request echoed back
    // is rejected here.
    if ((buffer[0] & 7) != 4)
        Fail("reply from " + host + " is not a server's (mode " + std::to_string(buffer[0] & 7) +
             ")");
    if (buffer[1] == 0)
        Fail("kiss-of-death from " + host + ": " +
             QuoteForLog(std::string_view(reinterpret_cast<const char*>(&buffer[12]), 4)));
    const std::uint32_t seconds = BigEndian(&buffer[40]);
    const std::uint64_t fraction = BigEndian(&buffer[44]);
    if (seconds == 0 && fraction == 0) Fail("reply from " + host + " has no transmit time");
    // The fraction counts 2^-32 seconds: 0x80000000 * 1000 >> 32 is 500 ms. It is held in 64 bits
    // because the product does not fit in 32.
    return NearestEraSeconds(seconds, nearMs / 1000) * 1000 + ((fraction * 1000) >> 32);
}

std::uint64_t NearestEraSeconds(std::uint32_t seconds, std::uint64_t nearSeconds) {
    constexpr std::int64_t kEra = std::int64_t{1} << 32;
    // Adding half an era before dividing rounds to the nearest one. With seconds 10 and a clock at
    // 2^32 + 20, the distance is 2^32 + 10, the era is 1 and the result is 2^32 + 10.
    const std::int64_t distance = static_cast<std::int64_t>(nearSeconds) - seconds;
    const std::int64_t era = std::max<std::int64_t>(0, (distance + kEra / 2) / kEra);
    return static_cast<std::uint64_t>(era * kEra + seconds);
}

}  // namespace app
