/*
 * Checks which data folder comes out of the environment by setting XDG_DATA_HOME and HOME to a
 * table of value pairs and comparing the result with the expected path. Both variables belong to
 * the whole process, so each row changes them through scoped guards that restore the old state
 * before the next row runs.
 */
#include "platform/store/data_directory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tz::quarn::platform {
namespace {

// Sets or clears a variable for one scope and puts the old value back.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The text is copied before the change, because setenv may invalidate the pointer that
        // getenv returned. An empty optional means the variable was unset, which differs from one
        // set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirectory, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/merge-squad"},
        {"/x/data/", "/home/p", "/x/data/merge-squad"},
        {nullptr, "/home/p", "/home/p/.local/share/merge-squad"},
        {"", "/home/p", "/home/p/.local/share/merge-squad"},
        {"relative/data", "/home/p", "/home/p/.local/share/merge-squad"},  // XDG says: ignore
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") + " HOME=" + (c.home ? c.home : "(unset)"));
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(defaultDataDirectory(), c.expected);
    }
}

}  // namespace
}  // namespace tz::quarn::platform
