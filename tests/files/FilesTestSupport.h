#pragma once

#include "common/TextFile.h"
#include "files/DataFile.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace redox {

// The reading passes work on a file's bytes; tests that hold lines hand them
// in as the bytes a file of those lines has.
inline DataFileSetup ReadDataFileSetup(const QStringList &lines)
{
    return ::redox::ReadDataFileSetup(JoinLinesCrLf(lines));
}
inline QStringList ReadDataFileDescription(const QStringList &lines)
{
    return ::redox::ReadDataFileDescription(JoinLinesCrLf(lines));
}
inline DataFilePoints ReadDataFilePoints(const QStringList &lines, double unitFactor)
{
    return ::redox::ReadDataFilePoints(JoinLinesCrLf(lines), unitFactor);
}

} // namespace redox

namespace redox::test {

inline QString fixturePath(const char *name)
{
    return QStringLiteral(REDOX_FIXTURES "/") + QLatin1String(name);
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QStringList fixtureLines(const char *name)
{
    TextLines lines;
    QString error;
    EXPECT_TRUE(ReadTextLines(fixturePath(name), lines, &error)) << error.toStdString();
    return lines.toStringList();
}

// The parameter panel as the worked example file has it.
inline ParameterTexts exampleParameters()
{
    ParameterTexts p;
    p.CurrMinEdit = QStringLiteral("-10000");
    p.CurrMaxEdit = QStringLiteral("10000");
    p.CurrUnitBox = QStringLiteral("nA");
    p.DampingEdit = QStringLiteral("0");
    p.DampingBox = QStringLiteral("%");
    p.PotStartEdit = QStringLiteral("0");
    p.PotEndEdit = QStringLiteral("0");
    p.PotMinEdit = QStringLiteral("-100");
    p.PotMaxEdit = QStringLiteral("1000");
    p.StartDirection = 0;
    p.SweepEdit = QStringLiteral("100");
    p.PotStepEdit = QStringLiteral("1");
    p.CyclesEdit = QStringLiteral("1");
    return p;
}

// Two complete points and the trailing slot, in V and A.
inline const std::vector<DataPoint> &examplePoints()
{
    static const std::vector<DataPoint> points = {
        {0.0, 12.35e-9}, {-0.001, 11.98e-9}, {-0.002, 0.0}};
    return points;
}

inline SavedMeasurement exampleMeasurement()
{
    SavedMeasurement m;
    m.Parameters = exampleParameters();
    m.Description = {QStringLiteral("Ferrocene 1 mM"), QStringLiteral("Pt disc electrode")};
    m.RunStartText = QStringLiteral("03.02.2016 14:05:09");
    m.Points = examplePoints();
    m.PointCount = 2;
    m.CurrentUnitFactor = 1e-9;
    m.PotentialDigits = 1;
    m.CurrentDigits = 0;
    return m;
}

} // namespace redox::test
