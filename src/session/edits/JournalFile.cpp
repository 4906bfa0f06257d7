/*
 * Loads the earlier visits of a journal and writes them back followed by the current one, cutting
 * to size on the way. Write leaves visits_ unchanged, so it can be called again as the current
 * visit grows.
 */
#include "session/edits/JournalFile.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/save/SafeFile.h"

namespace app {
namespace {

size_t Bytes(const std::vector<std::string>& lines) {
    size_t n = 0;
    // The extra byte is the line break that Write adds.
    for (const std::string& line : lines) n += line.size() + 1;
    return n;
}

}  // namespace

JournalFile::JournalFile(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::string text;
    try {
        text = SafeFile::Read(path_, 4 * kMaxBytes);
    } catch (const std::exception& e) {
        Log::Error("The journal " + path_.string() + " was not read: " + e.what());
        return;
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a bad line gives a discarded value, which is not an object and is
        // skipped below.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("visit")) visits_.emplace_back();
        // Lines ahead of the first visit line belong to no visit and are dropped.
        if (!visits_.empty()) visits_.back().push_back(line);
    }
}

bool JournalFile::Write(const std::vector<std::string>& visit) const {
    size_t first = 0, total = Bytes(visit);
    for (const auto& v : visits_) total += Bytes(v);
    while (first < visits_.size() && total > kMaxBytes) total -= Bytes(visits_[first++]);
    std::string text;
    for (size_t i = first; i < visits_.size(); ++i)
        for (const std::string& line : visits_[i]) text += line + '\n';
    // A visit longer than the whole cap keeps its opening line and its newest steps.
    size_t skip = 0;
    while (visit.size() > skip + 2 && total > kMaxBytes) total -= visit[++skip].size() + 1;
    for (size_t i = 0; i < visit.size(); ++i)
        if (i == 0 || i > skip) text += visit[i] + '\n';
    try {
        std::filesystem::create_directories(path_.parent_path());
        SafeFile::Write(path_, text);
        return true;
    } catch (const std::exception& e) {
        Log::Error("The journal " + path_.string() + " was not written: " + e.what());
        return false;
    }
}

}  // namespace app
