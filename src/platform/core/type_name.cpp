#include "platform/core/type_name.hpp"

#include <cstddef>
#include <limits>

namespace tz::quarn::platform {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool lower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

// A source name is its length in digits and then its characters. N...E nests names, I...E
// holds template arguments and Z...E the function a local class lives in, so the class's
// own name is the last source name at the shallowest nesting; everything else (types of
// template arguments and parameters, substitutions, literals, lambdas) is stepped over.
std::string shortClassName(std::string_view mangled) {
    const std::size_t n = mangled.size();
    std::string open;  // what each level of nesting was opened by
    std::size_t bestDepth = std::numeric_limits<std::size_t>::max();
    std::string_view best;
    std::size_t i = 0;
    while (i < n) {
        const char c = mangled[i];
        if (digit(c)) {
            std::size_t length = 0;
            while (i < n && digit(mangled[i])) length = length * 10 + static_cast<std::size_t>(mangled[i++] - '0');
            if (length == 0 || length > n - i) return std::string(mangled);
            if (open.size() <= bestDepth) {
                bestDepth = open.size();
                best = mangled.substr(i, length);
            }
            i += length;
            continue;
        }
        switch (c) {
            case 'N':
            case 'I':
            case 'Z':
                open += c;
                break;
            case 'U':  // a lambda's type: Ul <parameters> E [<number>] _
                if (i + 1 < n && mangled[i + 1] == 'l') {
                    open += c;
                    ++i;
                }
                break;
            case 'E':
                if (open.empty()) return std::string(mangled);
                if (open.back() == 'U') {
                    while (i + 1 < n && digit(mangled[i + 1])) ++i;
                    if (i + 1 < n && mangled[i + 1] == '_') ++i;
                }
                open.pop_back();
                break;
            case 'L':  // a literal template argument: L <type> <value> E
                while (i < n && mangled[i] != 'E') ++i;
                break;
            case 'S':  // St, Sa, ... or S <seq-id> _
                if (i + 1 < n && lower(mangled[i + 1])) {
                    ++i;
                } else {
                    while (i < n && mangled[i] != '_') ++i;
                }
                break;
            case 'T':  // a template parameter: T_ or T <n> _
                while (i < n && mangled[i] != '_') ++i;
                break;
            case 'C':  // constructors and destructors (C1, D2) in a local class's function
            case 'D':
                if (i + 1 < n && digit(mangled[i + 1])) ++i;
                break;
            case '_':  // the discriminator of a local class: _ <digit> or __ <number> _
                if (i + 1 < n && mangled[i + 1] == '_') ++i;
                while (i + 1 < n && digit(mangled[i + 1])) ++i;
                if (i + 1 < n && mangled[i + 1] == '_') ++i;
                break;
            default:  // built-in types, qualifiers, pointers and references
                break;
        }
        ++i;
    }
    return best.empty() ? std::string(mangled) : std::string(best);
}

}  // namespace tz::quarn::platform
