#pragma once
// The program's JSON value type. An object keeps its members in the order they were read or
// added, which is the order the driver's answers print them in; a reader whose messages must
// not depend on the order of a file's members sorts where it matters. One type for the game's
// files, the store and the driver is also one copy of the library's code in the page's wasm.
#include <nlohmann/json.hpp>

namespace tz::quarn::platform {

using Json = nlohmann::ordered_json;

}  // namespace tz::quarn::platform
