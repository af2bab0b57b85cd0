#pragma once
// Lines from a stream, one at a time and never longer than a limit: a script or a replay
// of any size reads in the memory of one line, and a line without an end is refused once
// it passes the limit instead of being held whole. A text already in memory (the page's
// replay) is read in place, without a stream: the page then carries no stream code.
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace tz::quarn::tools {

class BoundedLines {
public:
    enum class Read { Line, End, TooLong };

    BoundedLines(std::istream& in, std::size_t longest) : in_(&in), longest_(longest) {}
    // The lines of `text`, which must outlive this.
    BoundedLines(std::string_view text, std::size_t longest) : text_(text), longest_(longest) {}

    // The next line, without its end ("\n" or "\r\n"), in `line`. TooLong leaves the rest of
    // that line unread: the reader is meant to stop there.
    Read next(std::string& line);
    // The 1-based number of the line last read (0 before the first).
    int number() const { return number_; }
    std::size_t longest() const { return longest_; }

private:
    Read nextOfText(std::string& line);

    std::istream* in_ = nullptr;
    std::string_view text_;  // when there is no stream: what is left to read
    std::size_t longest_;
    int number_ = 0;
};

}  // namespace tz::quarn::tools
