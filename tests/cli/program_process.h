#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace redox::test
{

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program as a script runs it: a child process with no display.
inline Outcome Program(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(REDOXLAB_PROGRAM), arguments);
    if (!process.waitForFinished(120000))
        return {};
    Outcome o;
    o.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    o.out = QString::fromUtf8(process.readAllStandardOutput());
    o.err = QString::fromUtf8(process.readAllStandardError());
    return o;
}

} // namespace redox::test
