/*
 * Supplies the store tests with a scratch directory tied to an object's lifetime and with helpers
 * that move raw bytes in and out of files, so that deliberately damaged content arrives unchanged.
 */
#pragma once
// A new, empty folder for one test under the test temp folder, removed again afterwards.
// The process id keeps parallel runs of the same binary (debug and sanitizer builds) apart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tz::quarn::platform::testing {

class FreshFolder {
public:
    // Needs a running test, whose name becomes part of the path. Two folders alive in one test
    // need different suffixes, or the second clears the first.
    explicit FreshFolder(const std::string& suffix = "") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name() + suffix;
        for (char& c : name) {
            // Parameterized test names contain slashes, which would otherwise nest folders. The
            // cast matters because isalnum is undefined for negative values.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        path_ = ::testing::TempDir() + "ms_" + name + "_" + std::to_string(::getpid());
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_, ec);
    }
    ~FreshFolder() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so a store opened next sees all
    // the bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as empty, just like an empty one.
inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace tz::quarn::platform::testing
