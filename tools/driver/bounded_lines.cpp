#include "driver/bounded_lines.hpp"

namespace tz::quarn::tools {

BoundedLines::Read BoundedLines::next(std::string& line) {
    line.clear();
    if (!in_) return nextOfText(line);
    std::streambuf* buffer = in_->rdbuf();
    if (!buffer || !in_->good()) return Read::End;
    using Traits = std::char_traits<char>;
    bool any = false;
    for (int c = buffer->sbumpc(); c != Traits::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') break;
        // One byte over: room for the '\r' of a "\r\n" line exactly at the limit.
        if (line.size() > longest_) {
            ++number_;
            line.clear();
            return Read::TooLong;
        }
        line.push_back(Traits::to_char_type(c));
    }
    if (!any) {
        in_->setstate(std::ios::eofbit);
        return Read::End;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++number_;
    if (line.size() > longest_) {
        line.clear();
        return Read::TooLong;
    }
    return Read::Line;
}

BoundedLines::Read BoundedLines::nextOfText(std::string& line) {
    if (text_.empty()) return Read::End;
    const std::size_t end = text_.find('\n');
    std::string_view piece = text_.substr(0, end);
    text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    ++number_;
    // As from a stream: a line over the limit is refused and the rest is not read.
    if (piece.size() > longest_) {
        text_ = {};
        return Read::TooLong;
    }
    line.assign(piece);
    return Read::Line;
}

}  // namespace tz::quarn::tools
