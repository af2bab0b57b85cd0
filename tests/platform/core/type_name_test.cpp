/*
 * Gives typeid names to shortClassName and expects the bare class name, without namespaces,
 * enclosing classes, functions or template arguments. Text that cannot be read as such a name must
 * come back unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/type_name.hpp"

// Types of the shapes a component class takes, named by the compiler itself.
class TopLevelThing {};

namespace tz::quarn::platform {
namespace outer::inner {
struct Deep {};
struct Enclosing {
    struct Nested {};
};
// Takes a type and a number, so its encoded name carries both kinds of argument, including nested
// and negative ones.
template <class T, int N>
struct Holder {};
}  // namespace outer::inner

namespace {

struct Hidden {};

// Holds the encoded name as text, since a local class cannot be named outside its function.
struct LocalCase {
    std::string mangled;
    const char* want;
};

std::vector<LocalCase> localClasses() {
    struct InFunction {};
    auto first = [] {
        // The class is visible only in this lambda, so the lambda hands out its encoded name
        // instead.
        struct InLambda {};
        return std::string(typeid(InLambda).name());
    };
    // A second lambda in the same function carries a number.
    auto second = [] {
        struct InSecondLambda {};
        return std::string(typeid(InSecondLambda).name());
    };
    return {{typeid(InFunction).name(), "InFunction"}, {first(), "InLambda"}, {second(), "InSecondLambda"}};
}

TEST(ShortClassName, NamesTheClassItselfWhateverEnclosesIt) {
    std::vector<LocalCase> cases = {
        {typeid(TopLevelThing).name(), "TopLevelThing"},
        {typeid(outer::inner::Deep).name(), "Deep"},
        {typeid(outer::inner::Enclosing::Nested).name(), "Nested"},
        {typeid(Hidden).name(), "Hidden"},
        {typeid(outer::inner::Holder<std::vector<outer::inner::Deep>, 7>).name(), "Holder"},
        {typeid(outer::inner::Holder<outer::inner::Holder<int, -3>, 0>).name(), "Holder"},
    };
    for (const LocalCase& c : localClasses()) cases.push_back(c);
    for (const LocalCase& c : cases) EXPECT_EQ(shortClassName(c.mangled), c.want) << c.mangled;
}

TEST(ShortClassName, GivesBackWhatItCannotRead) {
    // The empty text counts as unreadable too, so callers get their input back without an error to
    // handle.
    for (const char* odd : {"", "N12tooshortE", "E3Abc", "int"}) EXPECT_EQ(shortClassName(odd), odd) << odd;
}

}  // namespace
}  // namespace tz::quarn::platform
