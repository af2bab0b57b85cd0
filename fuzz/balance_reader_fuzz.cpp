// The balance file reader, under libFuzzer: any input that breaks a property of
// checks/balance_reader_check.hpp stops the run with the reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "checks/balance_reader_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        tz::quarn::fuzz::checkBalanceReader(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "balance_reader: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
