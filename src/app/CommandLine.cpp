/*
 * Turns the argument vector into a CommandLine record. getopt_long splits the options, the switch
 * stores or checks each value, and what remains afterwards is either the file of a keepsake or an
 * error. Nothing is printed here: the first problem found goes into the error field, stops the
 * reading and leaves the caller to act on it. The parser works through getopt's global variables,
 * so two parses must not run at the same time.
 */
#include "app/CommandLine.h"

#include <getopt.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace app {
namespace {

// Options with only a long form start at 256, above the character codes, so they cannot clash with
// a short letter. The error branch of the parser relies on that limit too.
enum Option : int {
    kHelp = 'h',
    kVersion = 256,
    kDataDir,
    kPicturesDir,
    kWindow,
    kFullscreen,
    kScene,
    kShowFps,
    kFrames,
    kVerbose,
    kOpen,
    kExportReplay,
    kColouringPage,
};

// The null flag pointers make getopt_long return the last column as its result. The row of zeros
// must stay last, as it marks the end of the table.
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"pictures-dir", required_argument, nullptr, kPicturesDir},
    {"window", required_argument, nullptr, kWindow},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"scene", required_argument, nullptr, kScene},
    {"show-fps", no_argument, nullptr, kShowFps},
    {"frames", required_argument, nullptr, kFrames},
    {"verbose", no_argument, nullptr, kVerbose},
    {"open", required_argument, nullptr, kOpen},
    {"export-replay", required_argument, nullptr, kExportReplay},
    {"colouring-page", required_argument, nullptr, kColouringPage},
    {nullptr, 0, nullptr, 0},
};

// A whole non-negative decimal number and nothing after it.
template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Each test refuses something different: the error code catches empty text, a leading space or
    // plus sign and a number too large for the type; the pointer catches leftovers as in "12a";
    // the sign test catches "-5", which from_chars accepts.
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

bool ParseWindow(std::string_view text, CommandLine& cl) {
    // Splits at the first "x", so in "1280x720x2" the height would be "720x2", which WholeNumber
    // refuses.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto w = WholeNumber<int>(text.substr(0, x));
    const auto h = WholeNumber<int>(text.substr(x + 1));
    if (!w || !h || *w < kMinWindowWidth || *h < kMinWindowHeight) return false;
    // Both sizes are stored only after both have passed, so a refused value leaves the defaults in
    // place.
    cl.width = *w;
    cl.height = *h;
    return true;
}

// The option as the user wrote it, for messages: "--window" out of "--window=12".
std::string Written(const char* arg) {
    const std::string_view a = arg;
    // Without "=" the search gives npos, and substr then returns the whole argument.
    return std::string(a.substr(0, a.find('=')));
}

}  // namespace

const char* UsageText() {
    // The default and smallest window sizes are written out here by hand; they have to be changed
    // together with the fields and constants in the header.
    return "Usage: bixpainter [options]\n"
           "A sticker-scene game for young children.\n\n"
           "  -h, --help             show this text\n"
           "      --version          print the version\n"
           "      --data-dir=DIR     where progress and settings are kept (also BIX_DATA_DIR)\n"
           "      --pictures-dir=DIR where pictures go (also BIX_PICTURES_DIR)\n"
           "      --window=WxH       window size in pixels (default 1280x720, at least 200x150)\n"
           "      --fullscreen       start full-screen\n"
           "      --scene=FILE       start on another scene file\n"
           "      --open=N           open the N-th scene of the catalogue (1 the first)\n"
           "      --export-replay N FILE.webp\n"
           "                         write the time-lapse of scene N as an animated WebP\n"
           "      --colouring-page N FILE.pdf\n"
           "                         write the colouring page of scene N's saved picture\n"
           "      --show-fps         show the frame-rate label\n"
           "      --frames=N         quit after N frames\n"
           "      --verbose          print the log's information lines too, not only errors\n";
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine cl;
    // getopt_long may reorder what it is given, so it works on a copy.
    std::vector<char*> args;
    // The cast only suits getopt_long's signature. Reordering moves pointers within this vector,
    // so the caller's array keeps its order.
    for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
    args.push_back(nullptr);

    optind = 0;  // glibc: start afresh, so that the parser can run more than once
    opterr = 0;  // the messages are ours, in cl.error
    int opt;
    // Stops at the first error, so a later option cannot overwrite its message. The leading colon
    // in ":h" makes a missing value come back as ':', apart from unknown options.
    while (cl.error.empty() &&
           (opt = getopt_long(argc, args.data(), ":h", kOptions, nullptr)) != -1) {
        // The last argument consumed. It is used only for messages about a missing value or an
        // option not understood; for an option with a separate value it would be that value.
        const char* arg = args[optind - 1];
        switch (opt) {
            case kHelp:
                cl.help = true;
                break;
            case kVersion:
                cl.version = true;
                break;
            case kDataDir:
                cl.dataDir = optarg;
                break;
            case kPicturesDir:
                cl.picturesDir = optarg;
                break;
            case kScene:
                cl.scene = optarg;
                break;
            case kFullscreen:
                cl.fullscreen = true;
                break;
            case kShowFps:
                cl.showFps = true;
                break;
            case kVerbose:
                cl.verbose = true;
                break;
            case kWindow:
                if (!ParseWindow(optarg, cl))
                    cl.error = "--window needs a size such as 1280x720, at least 200x150, not \"" +
                               std::string(optarg) + "\"";
                break;
            case kOpen:
                cl.openScene = WholeNumber<int>(optarg);
                if (!cl.openScene || *cl.openScene < 1) {
                    // Takes back a number such as 0, which parses but is below the first scene, so
                    // that no unusable value stays in the record.
                    cl.openScene.reset();
                    cl.error =
                        "--open needs a scene number from 1, not \"" + std::string(optarg) + "\"";
                }
                break;
            case kExportReplay:
            case kColouringPage: {
                const auto n = WholeNumber<int>(optarg);
                const std::string name =
                    opt == kExportReplay ? "--export-replay" : "--colouring-page";
                // Refuses a second keepsake option of either kind, including the same one given
                // twice, as there is room for one scene and one file.
                if (cl.keepsake != CommandLine::Keepsake::None) {
                    cl.error = "--export-replay and --colouring-page make one file at a time";
                } else if (!n || *n < 1) {
                    cl.error =
                        name + " needs a scene number from 1, not \"" + std::string(optarg) + "\"";
                } else {
                    cl.keepsake = opt == kExportReplay ? CommandLine::Keepsake::Replay
                                                       : CommandLine::Keepsake::ColouringPage;
                    cl.keepsakeScene = *n;
                }
                // Needed here because a refused scene number leaves keepsake at None, and the test
                // at the end of the function would then miss it.
                if (!cl.error.empty()) cl.errorStatus = 1;
                break;
            }
            case kFrames:
                // Zero is accepted, unlike for the scene numbers, which start at 1.
                cl.frames = WholeNumber<long long>(optarg);
                if (!cl.frames)
                    cl.error = "--frames needs a whole number, not \"" + std::string(optarg) + "\"";
                break;
            case ':':
                cl.error = Written(arg) + " needs a value";
                break;
            default:
                // optopt tells the cases apart: a character code for an unknown short option, the
                // option's own value for a long one given an unwanted "=value", and 0 for an
                // unknown or ambiguous long name. "--help=x" yields 'h', a code below 256, so
                // kHelp is excluded to reach the "takes no value" message.
                if (optopt && optopt != kHelp && optopt < 256)
                    cl.error = std::string("unknown option -") + static_cast<char>(optopt);
                else if (optopt)
                    cl.error = "option " + Written(arg) + " takes no value";
                else
                    cl.error = "unknown or ambiguous option " + Written(arg);
                break;
        }
    }
    // The file follows the scene number; getopt_long has moved it behind the options.
    if (cl.error.empty() && cl.keepsake != CommandLine::Keepsake::None) {
        // In "--export-replay 3 out.webp" the option takes "3" as its value and "out.webp" is left
        // over. Advancing optind marks it as used, so that the check below does not call it
        // unexpected.
        if (optind < argc)
            cl.keepsakeFile = args[optind++];
        else
            cl.error =
                std::string(cl.keepsake == CommandLine::Keepsake::Replay ? "--export-replay"
                                                                         : "--colouring-page") +
                " needs a file after the scene number";
    }
    // Must come after the keepsake has taken its file; whatever is still left belongs to no
    // option.
    if (cl.error.empty() && optind < argc)
        cl.error = std::string("unexpected argument \"") + args[optind] + "\"";
    // Covers errors that turn up after a keepsake was accepted, such as a later unknown option, a
    // missing file or a spare argument.
    if (!cl.error.empty() && cl.keepsake != CommandLine::Keepsake::None) cl.errorStatus = 1;
    return cl;
}

}  // namespace app
