#pragma once
// The balance the game plays, kept by the engine. Every scene load reads the balance file
// of the asset folder again, so a designer's edit counts from the next level or restart;
// the objects of the scene take their numbers from here when they are set up.
#include <optional>
#include <string>

#include "game/app/balance.hpp"
#include "game/app/last_good_files.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::game {

class BalanceCache : public platform::EngineService {
public:
    // The engine's balance, installed (with the built-in values) on first use.
    static BalanceCache& of(platform::Engine& engine);

    const Balance& current() const { return current_; }

    // Reads the balance file as a scene load does. A file that cannot be read or breaks a
    // rule is one error line naming the file and the field: the built-in values are played,
    // or, when an earlier version of the file was good in this session, that version (also
    // noted for the scene's notice). A missing file plays the built-in values, with a warning.
    void reload(platform::Engine& engine);

    // From now on this engine plays `balance` whatever the folder holds (the level tools,
    // which check templates against the balance they were given).
    void pin(const Balance& balance);

private:
    Balance current_;
    std::optional<Balance> pinned_;
    LastGoodFiles<Balance> files_;
};

}  // namespace tz::quarn::game
