#include "common/TextLines.h"

namespace redox {

TextLines::TextLines(QString text) : text_(std::move(text))
{
    starts_.push_back(0);
    const QChar *const c = text_.constData();
    for (qsizetype i = 0; i < text_.size(); ++i)
        if (c[i] == u'\n')
            starts_.push_back(i + 1);
    close();
}

TextLines::TextLines(QString text, std::vector<qsizetype> starts)
    : text_(std::move(text)), starts_(std::move(starts))
{
    close();
}

void TextLines::close()
{
    const qsizetype size = text_.size();
    if (size == 0) {
        starts_.clear();
        return;
    }
    // A text that ends with a line feed already has its closing entry: the
    // position after that line feed, which starts no further line.
    if (starts_.back() != size)
        starts_.push_back(size + 1);
}

QStringList TextLines::toStringList() const
{
    QStringList lines;
    lines.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        lines.append((*this)[i].toString());
    return lines;
}

} // namespace redox
