/*
 * Answers text commands with JSON from a small state machine. The call operator logs each line,
 * splits it and hands it to a handler; a command that does not apply still gets ok, and the caller
 * learns from a state answer that nothing changed. phase_ gates the handlers: buying and dragging
 * need the board, and until needs a run. A finished run stays in the run phase with at most one of
 * success_ and fail_ set, and load is the way back to the board.
 */
#pragma once
// A small stand-in for the driver that keeps the board rules (buy onto the lowest free slot,
// move, swap, merge below the top level) and plays each run to a scripted outcome. It lets
// the bot's session logic be checked without the real level content.
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tz::quarn::testing {

class FakeGame {
public:
    enum class Outcome { Win, Fail, Timeout };

    std::vector<int> slots = std::vector<int>(15, 0);  // stored level per slot, 0 empty
    int totalMoney = 100;
    int level = 1;
    int tutorial = 3;
    bool startReacts = true;
    int winReward = 150;
    double runSeconds = 20;
    std::deque<Outcome> outcomes;  // one per run; runs past the end time out
    std::vector<std::string> sent;
    std::string refuse;  // a command name this "build" does not have

    std::string operator()(const std::string& line) {
        sent.push_back(line);
        std::vector<std::string> t = split(line);
        nlohmann::json a = {{"ok", true}};
        // Matches the first word only, so refusing "tap" refuses every tap. The line is already
        // logged by then, so sent also holds refused commands.
        if (!refuse.empty() && t[0] == refuse) return error("Command '" + refuse + "' is not available in this build.");
        if (t[0] == "step") time_ += std::stod(t[1]);
        else if (t[0] == "state") return state();
        else if (line == "tap buy") buy();
        else if (t[0] == "drag") drag(std::stoi(t[1]), std::stoi(t[2]));
        else if (line == "tap start" && phase_ == "board" && startReacts) phase_ = "run";
        else if (t[0] == "until") runToEnd(std::stod(t[2]));
        else if (line == "tap next" && success_) load(level + 1);
        else if (line == "tap restart" && fail_) load(level);
        else if (line == "reload") load(level);
        return a.dump();
    }

private:
    static std::vector<std::string> split(const std::string& line) {
        std::vector<std::string> out;
        std::string cur;
        // The added space ends the last word. Repeated spaces add no empty words, because cur is
        // empty by then.
        for (char c : line + " ") {
            if (c != ' ') cur += c;
            else if (!cur.empty()) out.push_back(std::exchange(cur, {}));
        }
        return out;
    }
    static std::string error(const std::string& why) { return nlohmann::json{{"ok", false}, {"error", why}}.dump(); }

    void buy() {
        if (phase_ != "board" || totalMoney < 100) return;
        // The reference lets the loop write into the slot. On a full board the loop finds no zero
        // and no money is taken.
        for (int& s : slots) {
            if (s == 0) {
                s = 1;
                totalMoney -= 100;
                return;
            }
        }
    }
    void drag(int from, int to) {
        if (phase_ != "board" || from == to || slots[from] == 0) return;
        int& a = slots[from];
        int& b = slots[to];
        // Swapping with an empty slot is a move, and swapping different levels trades places.
        // Equal levels below 15 merge into the target: with {1, 1}, dragging 1 to 0 leaves {2, 0}.
        // Two units of level 15 stay as they are.
        if (b == 0 || a != b) std::swap(a, b);
        else if (a < 15) {
            b += 1;
            a = 0;
        }
    }
    void runToEnd(double timeout) {
        if (phase_ != "run") return;
        Outcome o = outcomes.empty() ? Outcome::Timeout : outcomes.front();
        if (!outcomes.empty()) outcomes.pop_front();
        // A timeout sets neither flag, so neither next nor restart works afterwards and only
        // reload leaves the run.
        time_ += o == Outcome::Timeout ? timeout : runSeconds;
        success_ = o == Outcome::Win;
        fail_ = o == Outcome::Fail;
        if (success_) totalMoney += winReward;
    }
    // Slots, money and the clock are left alone, so the squad and any reward carry over to the
    // loaded level.
    void load(int newLevel) {
        level = newLevel;
        ++sceneLoads_;
        phase_ = "board";
        success_ = fail_ = false;
    }
    // The buy button depends on phase and money, not on free slots: with 100 money on a full board
    // it still reports itself interactable, and tapping it does nothing.
    std::string state() const {
        auto button = [](bool v, bool i) { return nlohmann::json{{"visible", v}, {"interactable", i}}; };
        bool board = phase_ == "board";
        nlohmann::json s = {
            {"ok", true}, {"frame", 0}, {"time", time_}, {"scene_loads", sceneLoads_}, {"level", level},
            {"total_money", totalMoney}, {"money", 0}, {"tutorial", tutorial}, {"phase", phase_},
            {"level_template", (level - 1) % 3},
            {"panels", {{"success", success_}, {"fail", fail_}, {"settings", false}}},
            {"buttons",
             {{"buy", button(board, board && totalMoney >= 100)},
              {"start", button(board, board && startReacts)},
              {"next", button(success_, success_)},
              {"restart", button(fail_, fail_)}}},
        };
        nlohmann::json list = nlohmann::json::array();
        for (int id = 0; id < 15; ++id) {
            list.push_back({{"id", id}, {"column", id % 5}, {"full", slots[id] != 0}, {"stored_level", slots[id]}});
        }
        s["slots"] = list;
        return s.dump();
    }

    double time_ = 0;
    int sceneLoads_ = 1;
    std::string phase_ = "board";
    bool success_ = false;
    bool fail_ = false;
};

}  // namespace tz::quarn::testing
