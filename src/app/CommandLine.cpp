#include "app/CommandLine.h"

#include <cstdio>
#include <string_view>

namespace bix {

const char* UsageText() {
    return "Usage: bixpainter [options]\n"
           "A sticker-scene game for young children.\n\n"
           "  --help                 show this text\n"
           "  --version              print the version\n"
           "  --data-dir DIR         where progress and settings are kept (also BIX_DATA_DIR)\n"
           "  --pictures-dir DIR     where pictures go (also BIX_PICTURES_DIR)\n"
           "  --window WxH           window size in pixels (default 1280x720)\n"
           "  --fullscreen           start full-screen\n"
           "  --scene FILE           start on another scene file\n"
           "  --open N               open the N-th scene of the catalogue (1 the first)\n"
           "  --show-fps             show the frame-rate label\n"
           "  --frames N             quit after N frames\n";
}

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::optional<std::string>& out) {
            if (i + 1 >= argc) {
                cl.error = std::string(a) + " needs a value";
                return;
            }
            out = argv[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--data-dir") {
            value(cl.dataDir);
        } else if (a == "--pictures-dir") {
            value(cl.picturesDir);
        } else if (a == "--scene") {
            value(cl.scene);
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--show-fps") {
            cl.showFps = true;
        } else if (a == "--open") {
            std::optional<std::string> v;
            value(v);
            if (!v) break;
            int n = 0;
            char rest = 0;
            if (std::sscanf(v->c_str(), "%d%c", &n, &rest) != 1 || n < 1)
                cl.error = "--open needs a scene number from 1";
            else
                cl.openScene = n;
        } else if (a == "--window" || a == "--frames") {
            std::optional<std::string> v;
            value(v);
            if (!v) break;
            if (a == "--window") {
                int w = 0, h = 0;
                if (std::sscanf(v->c_str(), "%dx%d", &w, &h) != 2 || w < 200 || h < 150) {
                    cl.error = "--window needs a size such as 1280x720";
                } else {
                    cl.width = w;
                    cl.height = h;
                }
            } else {
                try {
                    cl.frames = std::stoll(*v);
                } catch (const std::exception&) {
                    cl.error = "--frames needs a number";
                }
            }
        } else {
            cl.error = "unknown option " + std::string(a);
        }
        if (!cl.error.empty()) break;
    }
    return cl;
}

}  // namespace bix
