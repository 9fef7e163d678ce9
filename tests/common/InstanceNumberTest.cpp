#include "common/InstanceNumber.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace redox
{
namespace
{

// Several programs running at once all had the same title; each now has
// the lowest number no running program holds.
TEST(InstanceNumber, EachRunningProgramHoldsTheLowestFreeNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = std::make_unique<InstanceNumber>(dir.path());
    const InstanceNumber second(dir.path());
    EXPECT_EQ(first->Number(), 1);
    EXPECT_EQ(second.Number(), 2);
    {
        const InstanceNumber third(dir.path());
        EXPECT_EQ(third.Number(), 3);
    }
    first.reset();
    const InstanceNumber again(dir.path());
    EXPECT_EQ(again.Number(), 1) << "an ended program's number comes free";
    const InstanceNumber next(dir.path());
    EXPECT_EQ(next.Number(), 3) << "and so did the third's";
}

TEST(InstanceNumber, TheLockOfACrashedProgramIsTakenOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // What a program left behind that no longer runs: a process id far
    // beyond any the system hands out.
    QFile stale(QDir(dir.path()).filePath("redoxlab-instance-1.lock"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147483600\nredoxlab\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    const InstanceNumber instance(dir.path());
    EXPECT_EQ(instance.Number(), 1);
}

TEST(InstanceNumber, AFolderThatCannotHoldLocksLeavesTheProgramUnnumbered)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const InstanceNumber instance(QDir(dir.path()).filePath("missing/folder"));
    EXPECT_EQ(instance.Number(), 0);
}

} // namespace
} // namespace redox
