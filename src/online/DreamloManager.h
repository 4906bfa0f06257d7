#pragma once
// Client of the dreamlo leaderboard service: prepares the GET requests that add a score and
// read the board (the caller sends them), and reads the pipe and JSON answers. The base
// address is the setting "dreamlo_url" (ending with "/"); while it is empty no request is made.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/DreamloData.h"
#include "platform/net/HttpRequest.h"

namespace app {

class DreamloManager {
  public:
    DreamloManager() = delete;

    /// The base address of the leaderboard endpoint.
    static std::string url();

    static std::unique_ptr<HttpRequest> GetWebRequestByName(const std::string& publicCode,
                                                            const std::string& name);
    static std::unique_ptr<HttpRequest> GetPrivateWebRequest(const std::string& privateCode,
                                                             const std::string& name, int score,
                                                             const std::string& text);
    static std::unique_ptr<HttpRequest> GetReturnedPrivateWebRequest(const std::string& privateCode,
                                                                     const std::string& name,
                                                                     int score,
                                                                     const std::string& text,
                                                                     DataType dataType);
    /// Null for a type other than Pipe and Json.
    static std::unique_ptr<HttpRequest> GetPublicWebRequest(const std::string& publicCode,
                                                            DataType dataType);

    /// The entries of an answer; null (logged) when it does not parse, and null when empty.
    static std::optional<std::vector<DreamloData>> GetAllDataFromRequest(
        const std::string& requestText, DataType dataType);
    static std::optional<DreamloData> GetFirstDataFromRequest(const std::string& requestText,
                                                              DataType dataType);

    /// Both throw std::runtime_error (or a JSON error) for text that does not parse.
    static std::vector<DreamloData> PipeDataToDreamloData(const std::string& pipeData);
    static std::vector<DreamloData> JsonDataToDreamloData(const std::string& jsonData);
};

}  // namespace app
