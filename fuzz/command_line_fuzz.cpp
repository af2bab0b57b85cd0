// The driver's command line parser, under libFuzzer: any input that breaks a property of
// checks/command_line_check.hpp stops the run with the reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "checks/command_line_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = tz::quarn::fuzz::checkCommandLine(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "command_line: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
