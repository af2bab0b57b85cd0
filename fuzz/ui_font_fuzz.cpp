// The UI font's baker with its table check, under libFuzzer: any input that breaks a property
// of checks/ui_font_check.hpp, or makes the baker read outside the bytes, stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "checks/ui_font_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = tz::quarn::fuzz::checkUiFont(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "ui_font: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
