// The readers of the leaderboard's two answer formats.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "online/DateTimeParser.h"
#include "online/DreamloManager.h"
#include "online/IntText.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LogQuote.h"

namespace app {
namespace {

// The exception carries the field's name and the quoted text, and it ends the reading of the whole
// answer, not just of one entry.
std::int32_t Integer(std::string_view text, const char* field) {
    if (auto v = ParseInt32(text)) return *v;
    throw std::runtime_error(std::string(field) + " is not an integer: " + QuoteForLog(text));
}

// The result is local when the text names a zone and unspecified otherwise.
DateTime Date(std::string_view text) {
    if (auto v = ParseDateTime(text)) return *v;
    throw std::runtime_error("date is not a date-time: " + QuoteForLog(text));
}

// An empty string counts as blank too, since the search finds nothing in it.
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(" \t\n\r\v\f") == std::string::npos;
}

// Brings strings and numbers to one form, so that 120 and "120" take the same path through
// Integer. A missing key throws from at(); null, an object or an array throws below.
std::string MemberText(const nlohmann::json& entry, const char* key) {
    const nlohmann::json& v = entry.at(key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number() || v.is_boolean()) return v.dump();
    throw std::runtime_error(std::string("\"") + key + "\" is not a text or a number");
}

}  // namespace

std::optional<std::vector<DreamloData>> DreamloManager::GetAllDataFromRequest(
    const std::string& requestText, DataType dataType) {
    // Tested up front because the choice below would read any value other than Json as pipe text.
    if (dataType != DataType::Pipe && dataType != DataType::Json) return std::nullopt;
    std::vector<DreamloData> list;
    // The JSON handler has to stand before the general one, since its exceptions derive from
    // std::exception.
    try {
        list = dataType == DataType::Json ? JsonDataToDreamloData(requestText)
                                          : PipeDataToDreamloData(requestText);
    } catch (const nlohmann::json::exception& e) {
        // The JSON reader's message repeats what it last read of the answer.
        Log::Error("GetAllDataFromRequest Error: " + QuoteForLog(e.what()));
        return std::nullopt;
    } catch (const std::exception& e) {
        Log::Error(std::string("GetAllDataFromRequest Error: ") + e.what());
        return std::nullopt;
    }
    // Turning an empty list into null is what lets GetFirstDataFromRequest call front() without a
    // test of its own.
    if (list.empty()) return std::nullopt;
    return list;
}

std::optional<DreamloData> DreamloManager::GetFirstDataFromRequest(const std::string& requestText,
                                                                   DataType dataType) {
    // The whole answer is parsed, so a malformed later entry also costs the caller the first one.
    auto all = GetAllDataFromRequest(requestText, dataType);
    if (!all) return std::nullopt;
    return all->front();
}

std::vector<DreamloData> DreamloManager::PipeDataToDreamloData(const std::string& pipeData) {
    std::vector<DreamloData> list;
    // Without this, an answer of spaces alone would count as a line with one field and throw.
    if (IsBlank(pipeData)) return list;
    size_t start = 0;
    // The end position is still allowed: after a final newline it yields one empty line, which is
    // skipped, and start then passes the size and ends the loop.
    while (start <= pipeData.size()) {
        size_t end = pipeData.find('\n', start);
        if (end == std::string::npos) end = pipeData.size();
        const std::string_view line(pipeData.data() + start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        std::vector<std::string_view> fields;
        // Empty fields are kept, so "Ann|50|0||10/10/2024" has five fields with an empty text. The
        // last field runs to the end of the line.
        for (size_t from = 0;;) {
            const size_t bar = line.find('|', from);
            fields.push_back(line.substr(
                from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
            if (bar == std::string_view::npos) break;
            from = bar + 1;
        }
        // Fields beyond the fifth are accepted and ignored.
        if (fields.size() < 5)
            throw std::runtime_error("a line has " + std::to_string(fields.size()) +
                                     " fields, not at least 5");
        DreamloData d;
        // Unescaping comes after the split, so an escaped bar inside a name cannot be mistaken for
        // a separator.
        d.name = HttpClient::Unescape(fields[0]);
        d.score = Integer(fields[1], "score");
        d.seconds = Integer(fields[2], "seconds");
        d.text = HttpClient::Unescape(fields[3]);
        d.addTime = Date(fields[4]);
        list.push_back(std::move(d));
    }
    return list;
}

std::vector<DreamloData> DreamloManager::JsonDataToDreamloData(const std::string& jsonData) {
    std::vector<DreamloData> list;
    const nlohmann::json root = nlohmann::json::parse(jsonData);
    const nlohmann::json& board = root.at("dreamlo").at("leaderboard");
    // A null board or a null entry means no scores; a missing key is an error and throws.
    if (board.is_null()) return list;
    const nlohmann::json& entry = board.at("entry");
    if (entry.is_null()) return list;
    auto add = [&](const nlohmann::json& e) {
        DreamloData d;
        d.name = HttpClient::Unescape(MemberText(e, "name"));
        d.score = Integer(MemberText(e, "score"), "score");
        d.seconds = Integer(MemberText(e, "seconds"), "seconds");
        d.text = HttpClient::Unescape(MemberText(e, "text"));
        d.addTime = Date(MemberText(e, "date"));
        list.push_back(std::move(d));
    };
    // A lone entry may come as an object instead of an array of one, so both shapes go through
    // add.
    if (entry.is_array())
        for (const auto& e : entry) add(e);
    else
        add(entry);
    return list;
}

}  // namespace app
