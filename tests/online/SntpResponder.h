/*
 * Answers time requests on a thread of its own while a test drives the client under test from
 * another. The constructor finds a port and starts the thread, and Serve() then takes one datagram
 * at a time, records it, and either drops it or sends back a 48-byte answer. The test steers the
 * answers through the public atomics and reads what arrived through the getters, so both sides
 * share state without a lock. Stop() ends the loop before it closes the socket, and the destructor
 * calls it too.
 */
#pragma once
// A UDP time server for tests on 127.0.0.1 at a free port: answers each 48-byte request with
// the transmit timestamp that `reply` gives (bytes 40 to 47), from a stratum 2 server, or stays
// silent for the first `silentRequests`. Runs on its own thread until the object goes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace app::test {

class SntpResponder {
  public:
    using Timestamp = std::array<unsigned char, 8>;

    explicit SntpResponder(std::function<Timestamp()> reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        // The port stays zero, which lets the system choose a free one; getsockname() then reads
        // back which it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // The thread starts last, so fd_ and port_ are already set when Serve() runs and need not
        // be atomic.
        thread_ = std::thread([this] { Serve(); });
    }
    ~SntpResponder() { Stop(); }
    // Joins before closing, so Serve() never polls a closed descriptor. A second call finds
    // nothing to join and fd_ at -1, so an early Stop() and the destructor's get along.
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    int Port() const { return port_; }
    int Requests() const { return requests_; }
    unsigned char FirstByte() const { return firstByte_; }
    int LastLength() const { return lastLength_; }
    std::atomic<int> silentRequests{0};
    /// The reply's first byte (version 3, server) and stratum; stratum 0 comes with "RATE".
    std::atomic<unsigned char> replyFirstByte{0x1C}, replyStratum{2};

    /// The timestamp of a moment of the system clock (seconds since 1900 and a fraction).
    static Timestamp At(std::chrono::system_clock::time_point t) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
        // Moves the count from 1970 to 1900. For 1.5 s after the 1970 epoch, seconds is 2208988801
        // and fraction is (500 << 32) / 1000 = 0x80000000, half of the 32-bit range.
        const std::uint64_t seconds = static_cast<std::uint64_t>(ms / 1000) + 2'208'988'800u;
        const std::uint64_t fraction = (static_cast<std::uint64_t>(ms % 1000) << 32) / 1000;
        return Bytes(static_cast<std::uint32_t>(seconds), static_cast<std::uint32_t>(fraction));
    }
    // Writes both halves with the highest byte first, the order NTP uses on the wire, whatever the
    // machine's own byte order.
    static Timestamp Bytes(std::uint32_t seconds, std::uint32_t fraction) {
        return {
            static_cast<unsigned char>(seconds >> 24),  static_cast<unsigned char>(seconds >> 16),
            static_cast<unsigned char>(seconds >> 8),   static_cast<unsigned char>(seconds),
            static_cast<unsigned char>(fraction >> 24), static_cast<unsigned char>(fraction >> 16),
            static_cast<unsigned char>(fraction >> 8),  static_cast<unsigned char>(fraction)};
    }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // Waits at most 20 ms, so the loop sees stop_ soon even when no request comes.
            if (poll(&p, 1, 20) <= 0) continue;
            std::array<unsigned char, 64> buffer{};
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got = recvfrom(fd_, buffer.data(), buffer.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            if (got <= 0) continue;
            ++requests_;
            firstByte_ = buffer[0];
            lastLength_ = static_cast<int>(got);
            // A silent request is still counted above: with silentRequests at 2, the third request
            // gets the first answer and Requests() is then 3.
            if (silentRequests > 0) {
                --silentRequests;
                continue;
            }
            std::array<unsigned char, 48> answer{};
            answer[0] = replyFirstByte;
            answer[1] = replyStratum;
            if (answer[1] == 0) std::copy_n("RATE", 4, answer.begin() + 12);
            // Runs on the server's thread, so whatever the function captures must live until
            // Stop() and bear use from there.
            const Timestamp t = reply_();
            std::copy(t.begin(), t.end(), answer.begin() + 40);
            sendto(fd_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                   length);
        }
    }

    std::function<Timestamp()> reply_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0}, lastLength_{0};
    std::atomic<unsigned char> firstByte_{0};
    std::thread thread_;
};

}  // namespace app::test
