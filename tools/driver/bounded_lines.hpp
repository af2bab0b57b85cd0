#pragma once
// Lines from a stream, one at a time and never longer than a limit: a script or a replay
// of any size reads in the memory of one line, and a line without an end is refused once
// it passes the limit instead of being held whole.
#include <cstddef>
#include <istream>
#include <string>

namespace tz::quarn::tools {

class BoundedLines {
public:
    enum class Read { Line, End, TooLong };

    BoundedLines(std::istream& in, std::size_t longest) : in_(in), longest_(longest) {}

    // The next line, without its end ("\n" or "\r\n"), in `line`. TooLong leaves the rest of
    // that line unread: the reader is meant to stop there.
    Read next(std::string& line);
    // The 1-based number of the line last read (0 before the first).
    int number() const { return number_; }
    std::size_t longest() const { return longest_; }

private:
    std::istream& in_;
    std::size_t longest_;
    int number_ = 0;
};

}  // namespace tz::quarn::tools
