// Costs of the online clients on the main thread: reading a 100-entry leaderboard answer in
// each format, and one frame's poll of the HTTP client with nothing running and with
// requests waiting on a server that has not answered yet.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "online/DreamloManager.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

namespace {
using namespace app;

std::string PipeBoard(int entries) {
    std::string s;
    for (int i = 0; i < entries; ++i)
        s += "Player%20" + std::to_string(i) + "|" + std::to_string(1000 - i) + "|" +
             std::to_string(i) + "|note%2F" + std::to_string(i) + "|10/10/2024 4:25:36 PM|" +
             std::to_string(i) + "\n";
    return s;
}

std::string JsonBoard(int entries) {
    std::string s = R"({"dreamlo":{"leaderboard":{"entry":[)";
    for (int i = 0; i < entries; ++i)
        s += std::string(i ? "," : "") + R"({"name":"Player%20)" + std::to_string(i) +
             R"(","score":")" + std::to_string(1000 - i) + R"(","seconds":")" + std::to_string(i) +
             R"(","text":"note","date":"10/10/2024 4:25:36 PM"})";
    return s + "]}}}";
}

void BM_ReadPipeBoard(benchmark::State& state) {
    const std::string text = PipeBoard(100);
    for (auto _ : state) benchmark::DoNotOptimize(DreamloManager::PipeDataToDreamloData(text));
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ReadPipeBoard);

void BM_ReadJsonBoard(benchmark::State& state) {
    const std::string text = JsonBoard(100);
    for (auto _ : state) benchmark::DoNotOptimize(DreamloManager::JsonDataToDreamloData(text));
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ReadJsonBoard);

// A listening socket that never accepts: connections complete in the backlog and then wait.
struct SilentServer {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentServer() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 64);
        socklen_t n = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd); }
};

void BM_PollFrame(benchmark::State& state) {
    SilentServer server;
    std::vector<std::unique_ptr<HttpRequest>> requests;
    for (int i = 0; i < state.range(0); ++i) {
        requests.push_back(
            HttpRequest::Get("http://127.0.0.1:" + std::to_string(server.port) + "/wait"));
        requests.back()->SetTimeout(600);
        requests.back()->Send();
    }
    for (int i = 0; i < 50; ++i) HttpClient::Get().Poll();  // connections made and requests sent
    for (auto _ : state) HttpClient::Get().Poll();
    requests.clear();
}
BENCHMARK(BM_PollFrame)->Arg(0)->Arg(1)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
