// Every test process starts as the game does: with the game's looks and sounds registered
// with the engine layer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/content/game_content.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    tz::quarn::game::registerGameContent();
    return RUN_ALL_TESTS();
}
