/*
 * Checks the command line parser through its result: the values read, the error text and the exit
 * status. Parse builds an argument list as main would get it, and tables of cases run through the
 * same checks, with the first argument printed to tell which case failed. Errors are matched by a
 * part of their text, so the wording around that part may change freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

CommandLine Parse(std::vector<const char*> args) {
    // The parser expects the program's name in first place, so the cases list just what follows
    // it.
    args.insert(args.begin(), "bixpainter");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// An accepted line and what it must give. An empty `frames` or `scene` means the option was not
// given, which differs from a given value such as 0 frames.
struct Accepted {
    std::vector<const char*> args;
    int width, height;
    std::optional<long long> frames;
    std::optional<std::string> scene;
};

TEST(CommandLineTest, ValuesFollowTheirOptionEitherWay) {
    // The less obvious cases: 200x150 is the smallest size allowed, `--wind` and `--fr` are clear
    // abbreviations, a separate value may itself begin with dashes, and of two `--scene` options
    // the last one wins.
    const Accepted cases[] = {
        {{}, 1280, 720, {}, {}},
        {{"--window=1024x600"}, 1024, 600, {}, {}},
        {{"--window", "1024x600"}, 1024, 600, {}, {}},
        {{"--window=200x150"}, 200, 150, {}, {}},
        {{"--wind=640x480", "--fr", "3"}, 640, 480, 3, {}},
        {{"--frames=0"}, 1280, 720, 0, {}},
        {{"--scene", "--odd name.json"}, 1280, 720, {}, "--odd name.json"},
        {{"--scene=a.json", "--scene=b.json"}, 1280, 720, {}, "b.json"},
    };
    for (const Accepted& c : cases) {
        const CommandLine cl = Parse(c.args);
        // The case without arguments has no first element to print.
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(cl.error, "") << what;
        EXPECT_EQ(cl.width, c.width) << what;
        EXPECT_EQ(cl.height, c.height) << what;
        EXPECT_EQ(cl.frames, c.frames) << what;
        EXPECT_EQ(cl.scene, c.scene) << what;
    }
}

TEST(CommandLineTest, FlagsAndFolders) {
    const CommandLine cl = Parse({"-h", "--version", "--fullscreen", "--show-fps", "--verbose",
                                  "--data-dir", "d", "--pictures-dir=p"});
    EXPECT_EQ(cl.error, "");
    EXPECT_TRUE(cl.help && cl.version && cl.fullscreen && cl.showFps && cl.verbose);
    EXPECT_EQ(cl.dataDir, "d");
    EXPECT_EQ(cl.picturesDir, "p");
    // An empty line leaves these flags off, so the checks above do not pass merely by default.
    EXPECT_FALSE(Parse({}).help || Parse({}).verbose);
    EXPECT_EQ(Parse({"--open=3"}).openScene, 3);
    EXPECT_EQ(Parse({"--open", "1"}).openScene, 1);
    // Without the option the value is empty, not 0, so it cannot be mistaken for a scene number.
    EXPECT_FALSE(Parse({}).openScene);
}

TEST(CommandLineTest, RefusesWhatItCannotUnderstand) {
    // The sizes 199 and 149 lie just below the limits of 200 and 150. The width 99999999999 does
    // not fit a 32-bit int and must be refused as no size at all, not wrapped round to some other
    // number. After `--` nothing is an option any more, so `--help` there is a stray argument.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--window=1280x720junk"}, "--window needs a size"},
        {{"--window", "1280"}, "--window needs a size"},
        {{"--window=x720"}, "--window needs a size"},
        {{"--window=-1280x720"}, "--window needs a size"},
        {{"--window=199x720"}, "at least 200x150"},
        {{"--window=1280x149"}, "at least 200x150"},
        {{"--window=99999999999x720"}, "--window needs a size"},
        {{"--window"}, "--window needs a value"},
        {{"--frames=12abc"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--open=0"}, "--open needs a scene number from 1"},
        {{"--open", "two"}, "--open needs a scene number from 1"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--bogus"}, "unknown or ambiguous option --bogus"},
        {{"--s"}, "ambiguous option --s"},  // --scene or --show-fps
        {{"-x"}, "unknown option -x"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--", "--help"}, "unexpected argument \"--help\""},
    };
    for (const auto& [args, message] : cases) {
        const CommandLine cl = Parse(args);
        EXPECT_NE(cl.error.find(message), std::string::npos)
            << args[0] << " gave \"" << cl.error << "\"";
        // Matters most for the last case, where `--help` is on the line but must not count as the
        // option.
        EXPECT_FALSE(cl.help) << args[0];
    }
}

// The keepsake forms take a scene number and a file; their refusals exit with 1, the others 2.
TEST(CommandLineTest, KeepsakeFormsTakeASceneAndAFile) {
    // The scene number and the file are taken one after the other, and ordinary options may still
    // follow them.
    const CommandLine replay = Parse({"--export-replay", "2", "out.webp", "--data-dir=d"});
    EXPECT_EQ(replay.error, "");
    EXPECT_EQ(replay.keepsake, CommandLine::Keepsake::Replay);
    EXPECT_EQ(replay.keepsakeScene, 2);
    EXPECT_EQ(replay.keepsakeFile, "out.webp");
    EXPECT_EQ(replay.dataDir, "d");
    // Here the number is joined with an equals sign, and `--` lets the file's name begin with a
    // dash.
    const CommandLine page = Parse({"--colouring-page=1", "--", "-page.pdf"});
    EXPECT_EQ(page.keepsake, CommandLine::Keepsake::ColouringPage);
    EXPECT_EQ(page.keepsakeFile, "-page.pdf");
    // Outside the keepsake forms the status is 2 for `--open=3` just as for an unknown option, so
    // `error`, not the status, tells whether a line was refused.
    EXPECT_EQ(Parse({"--open=3"}).errorStatus, 2);
    EXPECT_EQ(Parse({"--bogus"}).errorStatus, 2);

    // With the number joined on, `a` is taken as the file and `b` has no place left. Two keepsake
    // forms in one line are refused even when both are complete.
    const std::pair<std::vector<const char*>, const char*> refused[] = {
        {{"--export-replay", "0", "f.webp"}, "--export-replay needs a scene number from 1"},
        {{"--colouring-page", "x", "f.pdf"}, "--colouring-page needs a scene number from 1"},
        {{"--export-replay", "1"}, "--export-replay needs a file after the scene number"},
        {{"--export-replay=1", "a", "b"}, "unexpected argument \"b\""},
        {{"--export-replay=1", "a", "--colouring-page=1", "b"}, "one file at a time"},
    };
    for (const auto& [args, message] : refused) {
        const CommandLine cl = Parse(args);
        EXPECT_NE(cl.error.find(message), std::string::npos)
            << args[0] << " gave \"" << cl.error << "\"";
        EXPECT_EQ(cl.errorStatus, 1) << args[0];
    }
}

TEST(CommandLineTest, LeavesTheCallersArgumentsInOrder) {
    // A stray word before an option is the order that a parser moving options to the front, as
    // getopt_long may do, would change.
    std::vector<const char*> args = {"bixpainter", "stray", "--fullscreen"};
    const auto before = args;
    ParseCommandLine(static_cast<int>(args.size()), args.data());
    // Compares the pointers, not the texts, so an argument swapped for an equal copy would fail
    // too.
    EXPECT_EQ(args, before);
    // A second parse starts afresh.
    EXPECT_TRUE(Parse({"--fullscreen"}).fullscreen);
}

}  // namespace
}  // namespace app
