#pragma once
// Records what the program hands to the desktop's opener: an xdg-open of the test's own is put
// first on PATH for the life of this object, and Wait() returns the next address it was given.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace app::test {

class OpenedAddresses {
  public:
    explicit OpenedAddresses(const std::filesystem::path& folder) : out_(folder / "opened.txt") {
        const auto bin = folder / "bin";
        std::filesystem::create_directories(bin);
        std::ofstream(bin / "xdg-open")
            << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << out_.string() << ".part' && mv '"
            << out_.string() << ".part' '" << out_.string() << "'\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
    }
    ~OpenedAddresses() { setenv("PATH", oldPath_.c_str(), 1); }

    /// The next address handed over, or empty after two seconds without one. Each is taken
    /// once: an address handed over earlier is never read again for a later one.
    std::string Wait() const {
        for (int i = 0; i < 200 && !std::filesystem::exists(out_); ++i) SDL_Delay(10);
        std::string url;
        {
            std::ifstream in(out_);
            std::getline(in, url);
        }
        std::error_code ec;
        std::filesystem::remove(out_, ec);
        return url;
    }

  private:
    std::filesystem::path out_;
    std::string oldPath_;
};

}  // namespace app::test
