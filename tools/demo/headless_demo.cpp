/*
 * Plays one scripted round through a Driver and tells it in sentences on the given stream. Each
 * act is sent as a protocol line, then "state" is asked for and the sentence is built from that
 * answer, so the story follows what the game reports. Order matters: buying, merging and starting
 * act on one running game, and each state is read before the next act changes it. A refused drag
 * or a lost run is told as well.
 */
#include "demo/headless_demo.hpp"

#include <ostream>
#include <string>

#include "driver/driver.hpp"

namespace tz::quarn::tools {

namespace {

class Narrator {
public:
    explicit Narrator(std::ostream& out) : driver_(platform::HostConfig{}), out_(out) {}

    Json send(const std::string& line) {
        std::string answer;
        driver_.runLine(line, answer);
        // With exceptions turned off, text that is not JSON gives a discarded value instead of a
        // throw.
        return Json::parse(answer, nullptr, false);
    }

    std::string squadText(const Json& state) {
        std::string text;
        for (const auto& unit : state.value("squad", Json::array())) {
            if (!text.empty()) text += ", ";
            text += "level " + std::to_string(unit.value("level", 0)) + " on slot " + std::to_string(unit.value("slot", -1));
        }
        return text.empty() ? "no units" : text;
    }

    void say(const std::string& line) { out_ << line << "\n"; }

private:
    Driver driver_;
    std::ostream& out_;
};

}  // namespace

int runHeadlessDemo(std::ostream& out) {
    Narrator n(out);
    n.send("step 0.1");
    Json s = n.send("state");
    n.say("A new player starts on level " + std::to_string(s.value("level", 0)) + " with " +
          std::to_string(s.value("total_money", 0)) + " money and " + n.squadText(s) + ".");

    n.send("tap buy");
    s = n.send("state");
    n.say("Buying a unit for 100 leaves " + std::to_string(s.value("total_money", 0)) + " money; the squad is " +
          n.squadText(s) + ".");

    Json drag = n.send("drag 1 0");
    s = n.send("state");
    if (drag.value("ok", false)) {
        n.say("Dragging the unit on slot 1 onto the equal unit on slot 0 merges them: " + n.squadText(s) + ".");
    } else {
        n.say("No merge this time: " + drag.value("error", std::string("the drag was refused")));
    }

    n.send("tap start");
    // The command returns once either panel opens, or after 120 s of game time (7200 frames). The
    // panels in the state read next tell which ending it was.
    Json end = n.send("until end 120");
    s = n.send("state");
    const Json panels = s.value("panels", Json::object());
    if (panels.value("success", false)) {
        n.say("The squad runs down the track and reaches the level end: level won with " +
              std::to_string(s.value("money", 0)) + " money collected.");
    } else if (panels.value("fail", false)) {
        n.say("The squad runs down the track and falls before the level end: level lost.");
    } else {
        n.say(end.value("met", false) ? "The run is over." : "The run has not ended within two minutes.");
    }
    n.say("Play it in a window with `make play` on a desktop, or in a browser with `make web`.");
    return 0;
}

}  // namespace tz::quarn::tools
