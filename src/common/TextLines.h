#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace redox {

// The lines of a decoded text, kept as the one text and where each line
// starts in it. A file of a million lines costs two allocations instead of a
// million, and a reader takes each line as a view or makes a string of just
// the lines it keeps.
// A line ends at LF, with a CR before the LF dropped; a final line without
// line end counts, and an empty text has no lines (as SplitLines).
class TextLines
{
  public:
    TextLines() = default;
    // Splits text; where the line ends lie is found once, here.
    explicit TextLines(QString text);
    // For a reader that found the line ends as it decoded: `starts` holds 0
    // and the position after every line feed of the text, in order.
    TextLines(QString text, std::vector<qsizetype> starts);

    qsizetype size() const { return starts_.empty() ? 0 : qsizetype(starts_.size()) - 1; }
    bool isEmpty() const { return size() == 0; }
    QStringView operator[](qsizetype i) const
    {
        const qsizetype start = starts_[std::size_t(i)];
        qsizetype end = starts_[std::size_t(i) + 1] - 1; // the LF, or one past the text
        if (end > start && text_[end - 1] == u'\r')
            --end;
        return QStringView(text_.constData() + start, end - start);
    }
    QStringList toStringList() const;

  private:
    void close();

    QString text_;
    // Where every line starts, then one more entry one past the LF that would
    // end the last line, so that line i runs up to starts_[i + 1] - 1.
    std::vector<qsizetype> starts_;
};

} // namespace redox
