#pragma once
// The steps of a time-lapse: every step of every visit the scene's journal keeps, in order; or,
// for a picture saved without a journal, each saved sticker placed in its saved order.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "catalogue/PaintSceneData.h"

namespace app {

struct ReplayStep {
    enum class Kind { Visit, Do, Undo, Redo };
    Kind kind = Kind::Do;
    nlohmann::json entry;  ///< the journal entry of a Do step
};

struct ReplaySteps {
    std::vector<ReplayStep> steps;
    bool fromJournal = false;
    /// The steps that change the picture (visits only start a fresh history).
    int Shown() const;
};

/// The journal's steps when it holds any change, otherwise the saved stickers one by one.
ReplaySteps ReplayStepsOf(const std::filesystem::path& journal, const PaintSceneData& saved);
/// A place step for each saved sticker.
ReplaySteps ReplayStepsOf(const PaintSceneData& saved);

}  // namespace app
