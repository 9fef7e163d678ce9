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

const QByteArray kSetupRecord = "[Setup]\r\nDate time=15.12.2026 14:39:00\r\nP step=1\r\n[Info]\r\n"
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
    AppendSetupRecord(out, kSetupRecord);
    for (std::size_t i = 0; i < points.size(); ++i)
        AppendPointRecord(out, std::int32_t(i), points[i]);
    if (ended)
        AppendPointCountRecord(out, std::int32_t(points.size()));
    return QByteArray(out.data(), qsizetype(out.size()));
}

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(JournalWriter, WhatTheRunAppendsComesBackBitForBitWithTheLastSetup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.journal");
    const QByteArray laterSetup = QByteArray(kSetupRecord).replace("1 mM", "2 mM typed after the run");
    {
        JournalWriter writer(path);
        ASSERT_TRUE(writer.isOpen());
        writer.appendSetup(kSetupRecord);
        for (std::size_t i = 0; i < kPoints.size(); ++i)
            writer.appendPoint(std::int32_t(i), kPoints[i]);
        writer.appendSetup(laterSetup);
        writer.appendPointCount(4);
        writer.flush();
        EXPECT_TRUE(writer.healthy());
        // Flushed means readable by another program now, not only at the close.
        const JournalContents live = ReadJournal(FileBytes(path));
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
    writer.appendSetup(kSetupRecord);
    writer.appendPoint(0, kPoints[0]);
    // A liveness check, not a speed one: the writer's own timer must get the
    // point out; the deadline only keeps a broken writer from hanging the test.
    std::size_t onDisk = 0;
    for (int i = 0; i < 500 && onDisk == 0; ++i) {
        onDisk = ReadJournal(FileBytes(path)).Points.size();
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
    const qsizetype firstPoint = setupRecord + kRecordOverhead + kSetupRecord.size();

    struct Case {
        const char *name;
        std::function<QByteArray()> bytes;
        std::size_t points;
        bool recognised;
        bool damaged;
        bool setupKept = true;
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
        // A damaged setup record costs the setup, not the points after it.
        {"huge setup length", patched(setupRecord + 1, "\xff\xff\xff\xff"), 5, true, true, false},
        {"setup length one short", patched(setupRecord + 1, QByteArray(1, char(kSetupRecord.size() - 1))), 5,
         true, true, false},
        {"flipped byte in the setup", patched(setupRecord + 20, "#"), 5, true, true, false},
        {"setup record of an unknown type", patched(setupRecord, "Z"), 5, true, true, false},
        {"huge point length", patched(firstPoint + 2 * kPointRecordSize + 1, "\xff\xff\xff\x7f"), 2,
         true, true},
        {"flipped bit in a point", patched(firstPoint + kPointRecordSize + 9, "\x01"), 1, true,
         true},
        {"intact record of a slot out of order",
         [&] {
             std::vector<char> out(kMagic, kMagic + kMagicSize);
             AppendSetupRecord(out, kSetupRecord);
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
            EXPECT_EQ(read.Setup, c.setupKept ? kSetupRecord : QByteArray());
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

// A later intact setup still counts after a damaged earlier one, and a
// damaged point costs the points after it (they cannot be put in their
// slots), never more.
TEST(JournalReader, AfterDamageTheNextIntactRecordsAreReadOn)
{
    std::vector<char> out(kMagic, kMagic + kMagicSize);
    AppendSetupRecord(out, kSetupRecord);
    const qsizetype firstSetupByte = kMagicSize + 5;
    AppendPointRecord(out, 0, kPoints[0]);
    AppendSetupRecord(out, "[Setup]\r\n[Info]\r\nlater\r\n[Data]\r\n");
    AppendPointRecord(out, 1, kPoints[1]);
    const qsizetype secondPoint = qsizetype(out.size()) - kPointRecordSize;
    AppendPointRecord(out, 2, kPoints[2]);
    AppendPointCountRecord(out, 3);
    QByteArray bytes(out.data(), qsizetype(out.size()));

    bytes[firstSetupByte + 3] = '!';
    JournalContents read = ReadJournal(bytes);
    ExpectPoints(read.Points, 3);
    EXPECT_EQ(read.Setup, "[Setup]\r\n[Info]\r\nlater\r\n[Data]\r\n");
    EXPECT_EQ(read.PointCount, 3);
    EXPECT_TRUE(read.Damaged);

    bytes[secondPoint + 10] = char(bytes[secondPoint + 10] ^ 0x40);
    read = ReadJournal(bytes);
    ExpectPoints(read.Points, 1);
    EXPECT_EQ(read.PointCount, 3) << "the run's count is read after the damage";
}

// Flags and edits ride in records of their own: the flag bits are kept as
// they are, whatever kinds a later program adds, and an edit replaces the
// point it names.
TEST(JournalWriter, FlagBitsAndEditedPointsComeBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.journal");
    {
        JournalWriter writer(path);
        ASSERT_TRUE(writer.isOpen());
        writer.appendSetup(kSetupRecord);
        for (std::size_t i = 0; i < 4; ++i)
            writer.appendPoint(std::int32_t(i), kPoints[i]);
        writer.appendFlags(1, 1, 0.0);
        writer.appendFlags(3, 0x80000006u, 0.0125); // late, few readings and a kind unknown today
        writer.appendEdit(2, {-0.002, 45.10e-6});
        writer.flush();
    }
    const JournalContents read = ReadJournalFile(path);
    EXPECT_FALSE(read.Damaged);
    ASSERT_EQ(read.Points.size(), 4u);
    EXPECT_EQ(read.Flags, (std::vector<std::uint32_t>{0, 1, 0, 0x80000006u}));
    EXPECT_EQ(read.MostLateStep, 0.0125);
    EXPECT_EQ(read.Points[2].Current, 45.10e-6);
    EXPECT_TRUE(SameBits(read.Points[3], kPoints[3]));

    // A flag or an edit of a point the journal never had is not its writing.
    for (const auto &append : std::vector<std::function<void(std::vector<char> &)>>{
             [](std::vector<char> &out) { AppendFlagsRecord(out, 9, 1, 0); },
             [](std::vector<char> &out) { AppendEditRecord(out, 9, {}); }}) {
        std::vector<char> out(kMagic, kMagic + kMagicSize);
        AppendPointRecord(out, 0, kPoints[0]);
        append(out);
        AppendPointRecord(out, 1, kPoints[1]);
        const JournalContents foreign = ReadJournal(QByteArrayView(out.data(), qsizetype(out.size())));
        EXPECT_TRUE(foreign.Damaged);
        EXPECT_EQ(foreign.Points.size(), 1u);
    }
}

// A description far beyond what anyone types (17 MiB) still leaves a
// journal whose points and setup come back.
TEST(JournalWriter, ADescriptionOverSixteenMebibytesKeepsTheJournalUseful)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.journal");
    const QByteArray setup = "[Setup]\r\n[Info]\r\n" + QByteArray(17 << 20, 'x') + "\r\n[Data]\r\n";
    {
        JournalWriter writer(path);
        writer.appendSetup(setup);
        writer.appendPoint(0, kPoints[0]);
        writer.appendPoint(1, kPoints[1]);
        writer.flush();
        EXPECT_TRUE(writer.healthy());
    }
    const JournalContents read = ReadJournalFile(path);
    EXPECT_FALSE(read.Damaged);
    EXPECT_EQ(read.Setup, setup);
    ExpectPoints(read.Points, 2);
}
