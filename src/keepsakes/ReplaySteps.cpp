/*
 * Turns a scene's journal, or failing that its saved stickers, into one flat list of steps. Both
 * sources give the same kind of Do step, so the replay needs no second way to place a sticker.
 */
#include "keepsakes/ReplaySteps.h"

#include <algorithm>

#include "session/edits/JournalFile.h"
#include "session/edits/Stickers.h"

namespace app {
namespace {

std::vector<ReplayStep> StepsOfLine(const std::string& line) {
    // With false as the last argument a malformed line does not throw; it parses to a value that
    // is no object and adds no step.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return {};
    if (j.contains("visit")) return {{ReplayStep::Kind::Visit, {}}};
    if (j.contains("do") && j["do"].is_object()) return {{ReplayStep::Kind::Do, j["do"]}};
    if (j.contains("undo")) return {{ReplayStep::Kind::Undo, {}}};
    if (j.contains("redo")) return {{ReplayStep::Kind::Redo, {}}};
    return {};
}

}  // namespace

int ReplaySteps::Shown() const {
    return static_cast<int>(std::count_if(steps.begin(), steps.end(), [](const ReplayStep& s) {
        return s.kind != ReplayStep::Kind::Visit;
    }));
}

ReplaySteps ReplayStepsOf(const std::filesystem::path& journal, const PaintSceneData& saved) {
    ReplaySteps out{.fromJournal = true};
    const JournalFile file(journal);
    for (const auto& visit : file.Visits())
        for (const std::string& line : visit)
            for (ReplayStep& step : StepsOfLine(line)) out.steps.push_back(std::move(step));
    // A journal holding only visits counts 0 and falls back too. The fallback leaves fromJournal
    // false, so Replay::Begin keeps the picture's offset.
    return out.Shown() > 0 ? out : ReplayStepsOf(saved);
}

ReplaySteps ReplayStepsOf(const PaintSceneData& saved) {
    ReplaySteps out;
    for (const PaintItemPositionData& record : saved.paintItemsData)
        out.steps.push_back(
            {ReplayStep::Kind::Do, {{"edit", "place"}, {"sticker", RecordJson(record)}}});
    return out;
}

}  // namespace app
