// The leaderboard client against a local server that plays the service: adds are stored and
// the board is answered in pipe or JSON form.
#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "online/DreamloManager.h"
#include "platform/core/Settings.h"
#include "support/LocalHttpServer.h"
#include "support/TestRuntime.h"

namespace app::test {
namespace {

// The path steps after the base "/lb/".
std::vector<std::string> Steps(const std::string& target) {
    // Cuts the path while it is still escaped, so a %2F inside a name stays within its step.
    // "/lb/pub/json" gives "pub" and "json". A slash at the end gives an empty last step, which is
    // how an empty text still counts as a step. A path outside "/lb/" gives no steps.
    std::vector<std::string> steps;
    if (target.rfind("/lb/", 0) != 0) return steps;
    for (size_t from = 4;;) {
        const size_t slash = target.find('/', from);
        steps.push_back(
            target.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) return steps;
        from = slash + 1;
    }
}

// Escapes each byte that is not a letter or digit, so "|" becomes %7C and cannot split a pipe row,
// and "小" becomes its three UTF-8 bytes, %E5%B0%8F. The bytes are read as unsigned because a
// negative char would break both isalnum() and the index into hex.
std::string Escape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c))
            out += static_cast<char>(c);
        else
            out += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return out;
}

// Keeps the board in memory and serves every path through one handler, under one lock. An add has
// six steps: key, command, name, score, seconds and text. A read has two: key and format. Anything
// else is answered with 404.
class FakeDreamlo {
  public:
    struct Entry {
        std::string name, text;
        int score, seconds;
    };

    explicit FakeDreamlo(LocalHttpServer& server) {
        server.Routes().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            targets.push_back(req.target);
            auto steps = Steps(req.target);
            // Decoding comes after the cut, or an escaped slash would add a step. The false leaves
            // "+" as it is instead of turning it into a space.
            for (auto& s : steps) s = httplib::detail::decode_url(s, false);
            // The size is checked first, so steps[1] exists when it is read. rfind() from position
            // 0 is a prefix test that accepts "add", "add-pipe" and "add-json".
            if (steps.size() == 6 && steps[1].rfind("add", 0) == 0) {
                entries.push_back({steps[2], steps[5], std::stoi(steps[3]), std::stoi(steps[4])});
                decoded.push_back(steps);
                const std::string format = steps[1].substr(3);
                // The entry is already stored, so a returned board includes it. The format is what
                // follows "add": "-pipe", "-json", or empty for a plain "OK".
                res.set_content(format == "-pipe"   ? Pipe()
                                : format == "-json" ? Json()
                                                    : "OK",
                                "text/plain");
            } else if (steps.size() == 2 && steps[1] == "pipe") {
                res.set_content(Pipe(), "text/plain");
            } else if (steps.size() == 2 && steps[1] == "json") {
                res.set_content(Json(), "application/json");
            } else {
                res.status = 404;
            }
        });
    }

    // Runs inside the handler, which holds the mutex, so it must not lock again. The same goes for
    // Json(). An entry gives a row such as "Bob|7|0|x%7Cy|10/10/2024 4:25:36 PM|1", whose last
    // field is its index; an empty board gives an empty string.
    std::string Pipe() const {
        std::string out;
        for (size_t i = 0; i < entries.size(); ++i)
            out += Escape(entries[i].name) + "|" + std::to_string(entries[i].score) + "|" +
                   std::to_string(entries[i].seconds) + "|" + Escape(entries[i].text) +
                   "|10/10/2024 4:25:36 PM|" + std::to_string(i) + "\n";
        return out;
    }
    // The score is sent as a string but the seconds as a number, so the client has to read both
    // kinds.
    std::string Json() const {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& e : entries)
            list.push_back({{"name", Escape(e.name)},
                            {"score", std::to_string(e.score)},
                            {"seconds", e.seconds},
                            {"text", Escape(e.text)},
                            {"date", "10/10/2024 4:25:36 PM"}});
        // The shape depends on the size: null for no entries, an object under "entry" for one, and
        // an array there for more. The client must accept all three.
        nlohmann::json board = nullptr;
        if (list.size() == 1)
            board = {{"entry", list[0]}};
        else if (!list.empty())
            board = {{"entry", list}};
        return nlohmann::json{{"dreamlo", {{"leaderboard", board}}}}.dump();
    }

    std::mutex mutex;
    std::vector<Entry> entries;
    std::vector<std::string> targets;
    std::vector<std::vector<std::string>> decoded;
};

class LeaderboardService : public TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        server.Start();
        // The address ends in a slash because the client appends the key directly to it.
        Settings::Set("dreamlo_url", server.Base() + "/lb/");
    }
    void TearDown() override {
        server.Stop();
        TestRuntime::TearDown();
    }
    // Owns the request until it is done and returns a copy of its body. A null request fails the
    // test but yields an empty string, so the caller carries on without a crash.
    std::string Fetch(std::unique_ptr<HttpRequest> request) {
        EXPECT_TRUE(request);
        if (!request) return {};
        request->Send();
        EXPECT_TRUE(PumpUntil([&] { return request->Done(); }));
        EXPECT_TRUE(request->Succeeded()) << request->Error();
        return request->Body();
    }

    LocalHttpServer server;
    // Declared after server, which its initializer uses.
    FakeDreamlo service{server};
};

TEST_F(LeaderboardService, AddEscapesNameAndTextIntoSixPathSteps) {
    EXPECT_EQ(Fetch(DreamloManager::GetPrivateWebRequest("priv", "Ann Lee", 120, "a/b c")), "OK");
    std::lock_guard lock(service.mutex);
    ASSERT_EQ(service.targets.size(), 1u);
    // The slash in the text is sent as %2F; left bare it would make a seventh step, and the server
    // would answer 404.
    EXPECT_EQ(service.targets[0], "/lb/priv/add/Ann%20Lee/120/0/a%2Fb%20c");
    EXPECT_EQ(Steps(service.targets[0]).size(), 6u);
    EXPECT_EQ(service.decoded[0],
              (std::vector<std::string>{"priv", "add", "Ann Lee", "120", "0", "a/b c"}));
    EXPECT_EQ(service.entries[0].name, "Ann Lee");
    EXPECT_EQ(service.entries[0].text, "a/b c");
}

TEST_F(LeaderboardService, ReturnedAddAndReadsInBothFormats) {
    // The empty text and the negative score must both survive the trip through the path and back.
    const auto pipe = DreamloManager::GetAllDataFromRequest(
        Fetch(DreamloManager::GetReturnedPrivateWebRequest("priv", "小明", -5, "", DataType::Pipe)),
        DataType::Pipe);
    ASSERT_TRUE(pipe);
    ASSERT_EQ(pipe->size(), 1u);
    EXPECT_EQ((*pipe)[0].name, "小明");
    EXPECT_EQ((*pipe)[0].score, -5);

    // The board holds one entry here, so this read covers the JSON form with a single object; the
    // add below makes it two and covers the array.
    const auto one = DreamloManager::GetAllDataFromRequest(
        Fetch(DreamloManager::GetPublicWebRequest("pub", DataType::Json)), DataType::Json);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->size(), 1u);

    const auto json =
        DreamloManager::GetAllDataFromRequest(Fetch(DreamloManager::GetReturnedPrivateWebRequest(
                                                  "priv", "Bob", 7, "x|y", DataType::Json)),
                                              DataType::Json);
    ASSERT_TRUE(json);
    ASSERT_EQ(json->size(), 2u);
    EXPECT_EQ((*json)[1].name, "Bob");
    EXPECT_EQ((*json)[1].text, "x|y");
    // The service's 12-hour "4:25:36 PM" is read as 16:25:36.
    EXPECT_EQ((*json)[1].addTime.ToString(), "2024-10-10 16:25:36");

    const auto first = DreamloManager::GetFirstDataFromRequest(
        Fetch(DreamloManager::GetPublicWebRequest("pub", DataType::Pipe)), DataType::Pipe);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "小明");
    std::lock_guard lock(service.mutex);
    // Index 0 is the first add, so the targets follow the order of the calls above. 17 is the
    // length of "/lb/priv/add-json", which leaves the entry's own steps out of the comparison.
    EXPECT_EQ(service.targets[1], "/lb/pub/json");
    EXPECT_EQ(service.targets[2].substr(0, 17), "/lb/priv/add-json");
    EXPECT_EQ(service.targets[3], "/lb/pub/pipe");
}

TEST_F(LeaderboardService, EmptyBoardReadsAsNull) {
    // The pipe body is empty and the JSON leaderboard is null. Both count as no data, not as an
    // error, so the error log stays empty.
    EXPECT_FALSE(DreamloManager::GetAllDataFromRequest(
        Fetch(DreamloManager::GetPublicWebRequest("pub", DataType::Pipe)), DataType::Pipe));
    EXPECT_FALSE(DreamloManager::GetAllDataFromRequest(
        Fetch(DreamloManager::GetPublicWebRequest("pub", DataType::Json)), DataType::Json));
    EXPECT_TRUE(Log::ErrorLines().empty());
}

TEST_F(LeaderboardService, RequestAddresses) {
    const std::string base = server.Base() + "/lb/";
    EXPECT_EQ(DreamloManager::GetWebRequestByName("pub", "Ann Lee")->Url(),
              base + "pub/pipe-get/Ann%20Lee");
    // A value outside the enum's named formats falls back to the plain add, with no returned
    // board.
    EXPECT_EQ(
        DreamloManager::GetReturnedPrivateWebRequest("p", "n", 1, "t", static_cast<DataType>(9))
            ->Url(),
        DreamloManager::GetPrivateWebRequest("p", "n", 1, "t")->Url());
    EXPECT_EQ(DreamloManager::GetPublicWebRequest("pub", DataType::Json)->Url(), base + "pub/json");
    EXPECT_EQ(DreamloManager::GetPublicWebRequest("pub", DataType::Pipe)->Url(), base + "pub/pipe");

    Settings::Set("dreamlo_url", "");
    Log::ClearLines();
    // With no address set, the caller gets a null request and one info line, so it must test the
    // pointer before sending.
    EXPECT_FALSE(DreamloManager::GetPublicWebRequest("pub", DataType::Pipe));
    EXPECT_EQ(Log::InfoLines().size(), 1u);
}

}  // namespace
}  // namespace app::test
