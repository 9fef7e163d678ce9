#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace redox;

TEST(AppPaths, FoldersEndWithSeparatorAndSettingsStayBesideAWritableProgram)
{
    const QString program = ProgramDir();
    EXPECT_EQ(program, QCoreApplication::applicationDirPath() + u'/');

    const QString config = DefaultConfigDir();
    ASSERT_TRUE(config.endsWith(u'/'));
    EXPECT_FALSE(config.endsWith(QStringLiteral("//")));
    const QFileInfo info(config);
    EXPECT_TRUE(info.isDir());
    EXPECT_TRUE(info.isWritable());
    if (QFileInfo(QCoreApplication::applicationDirPath()).isWritable())
        EXPECT_EQ(config, program);
}
