#include "journal/JournalFormat.h"
#include "journal/JournalReader.h"
#include "journal/JournalWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <bit>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace redox;
using namespace redox::journal;

namespace
{

const QByteArray kSetup = "[Setup]\r\nDate time=15.12.2026 14:39:00\r\nP step=1\r\n[Info]\r\n"
                          "K3[Fe(CN)6] 1 mM\r\n[Data]\r\n";

// Values a text round trip would spoil: a negative zero, the smallest and
// largest doubles, a current far below any display unit.
const std::vector<DataPoint> kPoints = {{0.0, -0.0},
                                        {-0.001, 1.234567890123e-6},
                                        {-0.002, std::numeric_limits<double>::denorm_min()},
                                        {-0.003, -std::numeric_limits<double>::max()},
                                        {-0.004, 3e-13}};

bool SameBits(const DataPoint &a, const DataPoint &b)
{
    return std::bit_cast<std::uint64_t>(a.Potential) == std::bit_cast<std::uint64_t>(b.Potential) &&
           std::bit_cast<std::uint64_t>(a.Current) == std::bit_cast<std::uint64_t>(b.Current);
}

void ExpectPoints(const std::vector<DataPoint> &got, std::size_t count)
{
    ASSERT_EQ(got.size(), count);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_TRUE(SameBits(got[i], kPoints[i])) << "point " << i;
}

QByteArray Journal(const std::vector<DataPoint> &points, bool ended)
{
    std::vector<char> out(kMagic, kMagic + kMagicSize);
    AppendSetupRecord(out, kSetup);
    for (std::size_t i = 0; i < points.size(); ++i)
        AppendPointRecord(out, std::int32_t(i), points[i]);
    if (ended)
        AppendPointCountRecord(out, std::int32_t(points.size()));
    return QByteArray(out.data(), qsizetype(out.size()));
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(JournalWriter, WhatTheRunAppendsComesBackBitForBitWithTheLastSetup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.journal");
    const QByteArray laterSetup = QByteArray(kSetup).replace("1 mM", "2 mM typed after the run");
    {
        JournalWriter writer(path);
        ASSERT_TRUE(writer.isOpen());
        writer.appendSetup(kSetup);
        for (std::size_t i = 0; i < kPoints.size(); ++i)
            writer.appendPoint(std::int32_t(i), kPoints[i]);
        writer.appendSetup(laterSetup);
        writer.appendPointCount(4);
        writer.flush();
        EXPECT_TRUE(writer.healthy());
        // Flushed means readable by another program now, not only at the close.
        const JournalContents live = ReadJournal(ReadAll(path));
        EXPECT_EQ(live.Points.size(), kPoints.size());
    }
    const JournalContents read = ReadJournalFile(path);
    EXPECT_TRUE(read.Recognised);
    EXPECT_FALSE(read.Damaged);
    EXPECT_EQ(read.Setup, laterSetup);
    ExpectPoints(read.Points, kPoints.size());
    EXPECT_EQ(read.PointCount, 4);
}

TEST(JournalWriter, PointsReachTheFileWithoutAnyoneAskingForAFlush)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.journal");
    JournalWriter writer(path, std::chrono::milliseconds(100));
    writer.appendSetup(kSetup);
    writer.appendPoint(0, kPoints[0]);
    // A liveness check, not a speed one: the writer's own timer must get the
    // point out; the deadline only keeps a broken writer from hanging the test.
    std::size_t onDisk = 0;
    for (int i = 0; i < 500 && onDisk == 0; ++i) {
        onDisk = ReadJournal(ReadAll(path)).Points.size();
        if (onDisk == 0)
            QThread::msleep(10);
    }
    EXPECT_EQ(onDisk, 1u);
}

TEST(JournalWriter, AFolderThatCannotTakeTheFileGivesNoJournalAndNoCrash)
{
    JournalWriter writer(QStringLiteral("/nonexistent-folder/run.journal"));
    EXPECT_FALSE(writer.isOpen());
    writer.appendPoint(0, kPoints[0]);
    writer.flush();
    EXPECT_FALSE(writer.healthy());
}

// A crash tears the last record; a damaged disk leaves anything. Every
// complete point before the damage comes back, nothing after it, and a
// garbled length never asks for memory or reads past the end.
TEST(JournalReader, DamagedJournalsGiveBackEveryCompletePointBeforeTheDamage)
{
    const QByteArray whole = Journal(kPoints, false);
    const qsizetype lastRecord = whole.size() - kPointRecordSize;
    const qsizetype setupRecord = kMagicSize;
    const qsizetype firstPoint = setupRecord + kRecordOverhead + kSetup.size();

    struct Case {
        const char *name;
        std::function<QByteArray()> bytes;
        std::size_t points;
        bool recognised;
        bool damaged;
    };
    const auto patched = [&](qsizetype at, QByteArray with) {
        return [=] { return QByteArray(whole).replace(at, with.size(), with); };
    };
    const std::vector<Case> cases = {
        {"intact", [&] { return whole; }, 5, true, false},
        {"empty file", [] { return QByteArray(); }, 0, false, false},
        {"half a first line", [&] { return whole.left(kMagicSize / 2); }, 0, false, true},
        {"another file's first line", patched(0, "REDOXLAB"), 0, false, true},
        {"garbage tail", [&] { return whole + QByteArray(100, '\x5a'); }, 5, true, true},
        {"zero-filled tail (a power cut)", [&] { return whole + QByteArray(4096, '\0'); }, 5, true,
         true},
        {"huge setup length", patched(setupRecord + 1, "\xff\xff\xff\xff"), 0, true, true},
        {"huge point length", patched(firstPoint + 2 * kPointRecordSize + 1, "\xff\xff\xff\x7f"), 2,
         true, true},
        {"flipped bit in a point", patched(firstPoint + kPointRecordSize + 9, "\x01"), 1, true,
         true},
        {"intact record of a slot out of order",
         [&] {
             std::vector<char> out(kMagic, kMagic + kMagicSize);
             AppendSetupRecord(out, kSetup);
             for (std::int32_t slot : {0, 1, 2, 7, 3})
                 AppendPointRecord(out, slot, kPoints[std::size_t(slot % 5)]);
             return QByteArray(out.data(), qsizetype(out.size()));
         },
         3, true, true},
        {"unknown record type", patched(firstPoint + 4 * kPointRecordSize, "Z"), 4, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const JournalContents read = ReadJournal(c.bytes());
        EXPECT_EQ(read.Recognised, c.recognised);
        EXPECT_EQ(read.Damaged, c.damaged);
        ExpectPoints(read.Points, c.points);
        if (c.points > 0)
            EXPECT_EQ(read.Setup, kSetup);
    }
    // Cut at every byte of the last record, as a kill during a write leaves it.
    for (qsizetype cut = lastRecord; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const JournalContents read = ReadJournal(whole.left(cut));
        EXPECT_EQ(read.Damaged, cut != lastRecord);
        ExpectPoints(read.Points, kPoints.size() - 1);
        EXPECT_FALSE(read.PointCount);
    }
}
