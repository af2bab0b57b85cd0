#pragma once
// One line of the headless protocol through a driver in this process, its answer parsed;
// a refusal fails the test that sent it.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.hpp"

namespace tz::quarn::testing {

inline tools::Json runDriverLine(tools::Driver& driver, const std::string& line) {
    std::string out;
    driver.runLine(line, out);
    tools::Json answer = tools::Json::parse(out);
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << out;
    return answer;
}

}  // namespace tz::quarn::testing
