/*
 * Checks where Paths puts the cache folder as the program's own variable, the XDG one and HOME are
 * set or missing, setting all three anew for each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/AppIdentity.h"
#include "platform/core/Paths.h"

namespace app {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    // A null value unsets the variable. The old value is copied because setenv() may invalidate
    // what getenv() returned; the name is only pointed to, so it must outlive the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(CacheFolderTest, TheProgramsOverrideThenXdgThenHome) {
    const AppIdentity before = CurrentAppIdentity();
    SetAppIdentity({.name = "Game", .envPrefix = "GAME_", .installFolder = "game"});
    const struct {
        const char *own, *xdg, *home, *expected;
    } cases[] = {
        {"/own/cache", "/xdg", "/home/a", "/own/cache"},
        {nullptr, "/xdg", "/home/a", "/xdg/game"},
        {nullptr, nullptr, "/home/a", "/home/a/.cache/game"},
        {"", "", "/home/a", "/home/a/.cache/game"},  // empty means unset
    };
    for (const auto& c : cases) {
        ScopedEnv own("GAME_CACHE_DIR", c.own), xdg("XDG_CACHE_HOME", c.xdg), home("HOME", c.home);
        // Comes after the variables are set, so that the folder is worked out from them and not
        // from the previous case.
        Paths::Reset();
        EXPECT_EQ(Paths::Cache().string(), c.expected) << (c.own ? c.own : "-");
    }
    SetAppIdentity(before);
    Paths::Reset();
}

}  // namespace
}  // namespace app
