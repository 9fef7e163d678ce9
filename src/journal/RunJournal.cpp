#include "journal/RunJournal.h"

#include <QFile>

namespace redox::journal
{

RunJournal::RunJournal(QString path, std::chrono::milliseconds interval)
    : path_(std::move(path)), interval_(interval)
{
}

RunJournal::~RunJournal() = default;

void RunJournal::Begin(const QByteArray &setup)
{
    writer_.reset();
    writer_ = std::make_unique<JournalWriter>(path_, interval_);
    if (!writer_->isOpen()) {
        writer_.reset();
        return;
    }
    setup_ = setup;
    writer_->appendSetup(setup_);
}

void RunJournal::Point(std::int32_t index, const DataPoint &point)
{
    if (writer_)
        writer_->appendPoint(index, point);
}

void RunJournal::Setup(const QByteArray &setup)
{
    if (!writer_)
        return;
    // Called once a second from outside the tick: a point the tick found
    // the lock busy for goes on its way here at the latest.
    writer_->handOver();
    if (setup == setup_)
        return;
    setup_ = setup;
    writer_->appendSetup(setup_);
}

void RunJournal::Ended(std::int32_t pointCount)
{
    if (writer_)
        writer_->appendPointCount(pointCount);
}

void RunJournal::Discard()
{
    if (!writer_)
        return;
    writer_.reset();
    QFile::remove(path_);
    setup_.clear();
}

void RunJournal::Flush()
{
    if (writer_)
        writer_->flush();
}

} // namespace redox::journal
