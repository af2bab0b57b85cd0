#pragma once
// What the bot needs from one `state` answer of the driver, read defensively: the bot only
// sees the game through the protocol, and a field that is missing or of the wrong type is
// reported by name instead of being guessed.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tz::quarn::tools::bot {

using Json = nlohmann::json;

struct ButtonView {
    bool visible = false;
    bool interactable = false;
    bool reacts() const { return visible && interactable; }
};

struct SlotView {
    int id = 0;
    bool full = false;
    int level = 0;  // the stored level; 0 for an empty slot
};

struct GameView {
    double time = 0;
    int sceneLoads = 0;
    int level = 0;
    int totalMoney = 0;
    int money = 0;
    int tutorial = 0;
    int levelTemplate = -1;  // -1 while the state does not say
    std::string phase;       // "board" or "run"
    bool successOpen = false;
    bool failOpen = false;
    ButtonView buy, start, next, restart;
    std::vector<SlotView> slots;  // in id order

    bool hasFreeSlot() const;
    // Levels of the units on the board, front slot first.
    std::vector<int> squadLevels() const;
};

// Parses one answer line of the driver. Nothing, and a one-sentence reason, when the line is
// not JSON or is a refusal (`ok` false).
std::optional<Json> parseAnswer(const std::string& line, std::string& error);

// Reads a `state` answer. Nothing, and the name of the first missing field, when it lacks
// what the bot plays by.
std::optional<GameView> readGameView(const Json& state, std::string& error);

}  // namespace tz::quarn::tools::bot
