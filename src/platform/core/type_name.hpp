#pragma once
// A class's own name, read from the name the compiler gives its type (typeid(T).name(), in
// the C++ ABI's mangled form). Log lines name components by it; reading the few forms a
// class type takes here keeps the full demangler, a large library the page would have to
// download, out of every build.
#include <string>
#include <string_view>

namespace tz::quarn::platform {

// The innermost class name, without namespaces, enclosing classes or template arguments:
// "N2tz5quarn4game11GridManagerE" is "GridManager". A name it cannot read comes back as it is.
std::string shortClassName(std::string_view mangled);

}  // namespace tz::quarn::platform
