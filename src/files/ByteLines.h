#pragma once

#include <QByteArrayView>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace redox
{

// The lines of a file's bytes. Section lines and keys are ASCII, and no byte
// of a UTF-8 or Windows-1252 character other than an ASCII one is below
// 0x80, so they are found in the bytes exactly where they stand in the text;
// only what is kept is decoded.
//
// Files come with CR LF (this program's), LF (other editors), LF CR (a
// mistaken converter) or CR alone (old Macintosh editors). The file's first
// line end tells which: lines are split at LF with one CR before it taken
// off, at LF with one CR after it skipped, or at CR. A last line without a
// line end counts.
class ByteLines
{
  public:
    ByteLines() = default;
    // `bytes` without its byte-order mark.
    explicit ByteLines(QByteArrayView bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size())
    {
        if (p_ == end_)
            return;
        const auto *lf = static_cast<const char *>(std::memchr(p_, '\n', std::size_t(end_ - p_)));
        const auto *cr = static_cast<const char *>(std::memchr(p_, '\r', std::size_t(end_ - p_)));
        if (cr && (!lf || cr < lf) && cr + 1 != lf)
            separator_ = '\r';
        else if (lf && lf + 1 < end_ && lf[1] == '\r' && (lf == p_ || lf[-1] != '\r'))
            crAfter_ = true;
    }

    bool next(std::string_view &line)
    {
        if (p_ == end_)
            return false;
        const auto *sep =
            static_cast<const char *>(std::memchr(p_, separator_, std::size_t(end_ - p_)));
        const char *lineEnd = sep ? sep : end_;
        const char *contentEnd = lineEnd;
        if (separator_ == '\n' && !crAfter_ && lineEnd > p_ && lineEnd[-1] == '\r')
            --contentEnd;
        line = std::string_view(p_, std::size_t(contentEnd - p_));
        p_ = sep ? sep + 1 : end_;
        if (sep && crAfter_ && p_ != end_ && *p_ == '\r')
            ++p_;
        return true;
    }

    const char *position() const { return p_; }

  private:
    const char *p_ = nullptr;
    const char *end_ = nullptr;
    char separator_ = '\n';
    bool crAfter_ = false;
};

} // namespace redox
