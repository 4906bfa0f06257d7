/*
 * Carries out the subcommands and lists them in the table that Commands returns. The editing ones
 * share one path: EditFiles opens a file, runs the edit on its record, prints the log and saves,
 * and EditFamily narrows that to one family or all. The log is shared state, so it is cleared
 * before each operation and again after printing, to keep one file's lines apart from the next. A
 * file that fails is reported and sets the status to 1, and the remaining files are still handled.
 */
#include "Commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "CatalogueChecks.h"
#include "CatalogueFile.h"
#include "catalogue/GameLanguage.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"

namespace app::edit {
namespace {

void Print(const std::string& file, const std::string& line) {
    std::printf("%s: %s\n", file.c_str(), line.c_str());
}

// Prints the log lines an operation wrote, each after the file's name; returns the error count.
size_t PrintLog(const std::string& file) {
    for (const std::string& line : Log::Lines()) Print(file, line);
    const size_t errors = Log::ErrorLines().size();
    // Without this the next file would print these lines again and count their errors as its own.
    Log::ClearLines();
    return errors;
}

// Returns the exit status 1, so that callers can report and return, or report and remember the
// failure, in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "bix-edit: %s\n", message.c_str());
    return 1;
}

// A family named on the command line by its index or its buttonId.
PaintItemData* FindFamily(SceneData& scene, const std::string& which) {
    // Digits alone are always taken as an index, even if some buttonId reads the same; an index
    // past the end gives null without trying the ids. The digit test also keeps std::stoul from
    // meeting text it cannot convert. A number too large for it throws, which EditFiles catches
    // and reports.
    if (!which.empty() && which.find_first_not_of("0123456789") == std::string::npos) {
        const size_t i = std::stoul(which);
        return i < scene.paintItemDatas.size() ? &scene.paintItemDatas[i] : nullptr;
    }
    // When a buttonId is repeated the first family wins; the others can be reached by index. The
    // pointer returned stays good only while paintItemDatas is not resized.
    for (PaintItemData& f : scene.paintItemDatas)
        if (f.buttonId == which) return &f;
    return nullptr;
}

// Runs `edit` on every file named and saves each; `edit` returns the summary to print.
int EditFiles(const std::vector<std::string>& files,
              const std::function<std::string(CatalogueFile&)>& edit) {
    if (files.empty()) return Fail("no file named");
    int status = 0;
    for (const std::string& name : files) {
        try {
            CatalogueFile f = CatalogueFile::Open(name);
            // Drops what opening the file logged, so that PrintLog shows only the lines of the
            // edit itself.
            Log::ClearLines();
            // The edit works on the record in memory. If it throws, Save is not reached and the
            // file on disk stays as it was.
            const std::string summary = edit(f);
            PrintLog(name);
            const bool changed = f.Save();
            Print(name, summary + (changed ? "" : " (unchanged)"));
        } catch (const std::exception& e) {
            // The status is never set back to 0, so one failing file among several decides the
            // result.
            status = Fail(e.what());
        }
    }
    return status;
}

// Runs `edit` on one family (FILE FAMILY) or, for commands that allow it, on every family.
int EditFamily(const std::vector<std::string>& args, bool allWhenNone, const char* what,
               const std::function<void(PaintItemData&)>& edit) {
    // One argument is enough only when the command may apply to every family; otherwise FAMILY
    // must be given.
    if (args.empty() || args.size() > 2 || (args.size() == 1 && !allWhenNone))
        return Fail(std::string("expected FILE ") + (allWhenNone ? "[FAMILY]" : "FAMILY"));
    // Only the first argument is a file. The lambda may capture by reference because EditFiles
    // runs it before returning.
    return EditFiles({args[0]}, [&](CatalogueFile& f) -> std::string {
        if (args.size() == 1) {
            for (PaintItemData& family : f.scene.paintItemDatas) edit(family);
            return std::string(what) + " for " + std::to_string(f.scene.paintItemDatas.size()) +
                   " families";
        }
        PaintItemData* family = FindFamily(f.scene, args[1]);
        // Throwing leaves EditFiles before its Save, and the message is printed there.
        if (!family) throw ContentError(args[0] + ": no family \"" + args[1] + "\"");
        edit(*family);
        // The id is read after the edit, so random-id reports the new one.
        return std::string(what) + " for " + family->buttonId;
    });
}

// Works on a constant record and never saves, unlike the commands that go through EditFiles.
int Check(const std::vector<std::string>& files) {
    if (files.empty()) return Fail("no file named");
    int status = 0;
    for (const std::string& name : files) {
        try {
            const CatalogueFile f = CatalogueFile::Open(name);
            Log::ClearLines();
            // The scene's own check is read back from the log: its error lines count as problems,
            // while other lines are printed without affecting the status.
            f.scene.Check();
            size_t problems = PrintLog(name);
            for (const std::string& p :
                 FindCatalogueProblems(f.scene, AssetsFolderOf(name), GameLocaleFolder())) {
                Print(name, p);
                ++problems;
            }
            // A notice only. It is not added to problems, so a file can get this line and still
            // end with "ok" and status 0.
            if (f.Formatted() != f.text)
                Print(name, "layout differs from the catalogue layout (bix-edit format fixes it)");
            if (problems) {
                status = 1;
            } else {
                Print(name, "ok, " + std::to_string(f.scene.paintItemDatas.size()) + " families, " +
                                std::to_string(f.scene.staticItems.size()) + " decorations");
            }
        } catch (const std::exception& e) {
            status = Fail(e.what());
        }
    }
    return status;
}

int SetIds(const std::vector<std::string>& files) {
    return EditFiles(files, [](CatalogueFile& f) {
        int given = 0;
        for (PaintItemData& family : f.scene.paintItemDatas) {
            const std::string before = family.buttonId;
            family.SetId();
            // The comparison adds 1 when the id changed and 0 otherwise, so families that keep
            // theirs are not counted.
            given += family.buttonId != before;
        }
        return "set-ids: " + std::to_string(given) + " families given an id";
    });
}

// Passing false makes FAMILY compulsory, so that a forgotten argument cannot replace the ids of a
// whole file.
int RandomId(const std::vector<std::string>& args) {
    return EditFamily(args, false, "random-id", [](PaintItemData& f) { f.RandomId(); });
}

int SetPaintItemImage(const std::vector<std::string>& args) {
    return EditFamily(args, true, "set-paint-item-image",
                      [](PaintItemData& f) { f.SetPaintItemImage(); });
}

int SetSpriteDatas(const std::vector<std::string>& args) {
    // With the file alone the scene's own SetSpriteDatas does the work, in place of a call for
    // each family, which is why EditFamily below is not allowed to take all families.
    if (args.size() == 1)
        return EditFiles(args, [](CatalogueFile& f) {
            f.scene.SetSpriteDatas();
            return "set-sprite-datas for " + std::to_string(f.scene.paintItemDatas.size()) +
                   " families";
        });
    return EditFamily(args, false, "set-sprite-datas",
                      [](PaintItemData& f) { f.SetSpriteDatas(); });
}

// The edit does nothing: Save writes the formatted record whenever it differs from the text read,
// and that is the whole command.
int Format(const std::vector<std::string>& files) {
    return EditFiles(files, [](CatalogueFile&) { return std::string("format"); });
}

// One line a scene of the shipped catalogue, in catalogue order (a scene's index is its place).
int ListCatalogue() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = Paths::Assets() / "Resources" / "SceneData";
    // With an error code a missing folder does not throw; the loop then has no entries and the
    // reason is reported after it.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) return Fail(folder.string() + ": " + ec.message());
    // Directory iteration has no defined order, so sorting the paths is what gives each scene a
    // steady index.
    std::sort(files.begin(), files.end());
    int failed = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        try {
            const SceneData s = CatalogueFile::Open(files[i].string()).scene;
            size_t variants = 0;
            for (const PaintItemData& f : s.paintItemDatas) variants += f.spriteDatas.size();
            std::printf("%zu %s %s (%s, %zu goals): %zu families, %zu variants\n", i,
                        files[i].filename().string().c_str(), s.sceneName.c_str(),
                        s.isFreedom ? "free" : "task", s.goals.size(), s.paintItemDatas.size(),
                        variants);
        } catch (const std::exception& e) {
            // A file that cannot be read still uses up its index, so the numbers of the scenes
            // after it do not shift.
            failed = Fail(e.what());
        }
    }
    return failed;
}

int List(const std::vector<std::string>& files) {
    if (files.empty()) return ListCatalogue();
    if (files.size() != 1) return Fail("expected FILE, or nothing for the whole catalogue");
    try {
        const CatalogueFile f = CatalogueFile::Open(files[0]);
        const SceneData& s = f.scene;
        std::printf("%s%s\n", s.sceneName.c_str(), s.isFreedom ? " (free)" : "");
        for (size_t i = 0; i < s.paintItemDatas.size(); ++i) {
            const PaintItemData& fam = s.paintItemDatas[i];
            std::printf("  %zu %s %s:", i, fam.buttonId.c_str(), fam.buttonImage.ref.c_str());
            // A variant prints as its id, its tag in brackets and a star for isAnimal, for example
            // "cat1[pet]*". The temporary string for the tag lives until printf returns, so its
            // c_str() is valid there.
            for (const SpriteData& v : fam.spriteDatas)
                std::printf(" %s%s%s", v.spriteId.c_str(),
                            v.tag.empty() ? "" : ("[" + v.tag + "]").c_str(),
                            v.isAnimal ? "*" : "");
            std::printf("\n");
        }
        for (const StaticSpriteData& d : s.staticItems)
            std::printf("  fixed %s at (%g, %g, %g)%s\n", d.sprite.ref.c_str(), d.position.x,
                        d.position.y, d.position.z,
                        d.tag.empty() ? "" : (" [" + d.tag + "]").c_str());
        return 0;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference returned stays
// valid. The usage text and the dispatch in main both read this table, so a new entry here is
// enough to add a command.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"check", "FILE...", "report repeated buttonIds and other slips; status 1 when any", Check},
        {"set-ids", "FILE...", "give every family without a buttonId a new one", SetIds},
        {"random-id", "FILE FAMILY", "give one family a new random buttonId", RandomId},
        {"set-paint-item-image", "FILE [FAMILY]", "copy the variants' sprites into paintItemImage",
         SetPaintItemImage},
        {"set-sprite-datas", "FILE [FAMILY]",
         "rebuild the variants from paintItemImage and name them", SetSpriteDatas},
        {"format", "FILE...", "rewrite in the catalogue layout", Format},
        {"list", "[FILE]",
         "show the families and decorations of FILE, or without it every scene of the "
         "catalogue",
         List},
    };
    return commands;
}

}  // namespace app::edit
