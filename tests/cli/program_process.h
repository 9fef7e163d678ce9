#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace redox::test
{

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `program` as a script runs it: a child process with no display;
// `prepare` may redirect its streams before it starts.
inline Outcome RunProcess(const QString &program, const QStringList &arguments,
                          const std::function<void(QProcess &)> &prepare)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    if (prepare)
        prepare(process);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    Outcome o;
    o.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    o.out = QString::fromUtf8(process.readAllStandardOutput());
    o.err = QString::fromUtf8(process.readAllStandardError());
    return o;
}

// The program itself.
inline Outcome Program(const QStringList &arguments,
                       const std::function<void(QProcess &)> &prepare = {})
{
    return RunProcess(QStringLiteral(REDOXLAB_PROGRAM), arguments, prepare);
}

// The program with its standard output closed, as "redoxlab ... >&-" starts it.
inline Outcome ProgramWithoutStandardOutput(const QStringList &arguments)
{
    return RunProcess(QStringLiteral("/bin/sh"),
                      QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >&-"),
                                  QStringLiteral(REDOXLAB_PROGRAM)} +
                          arguments,
                      {});
}

} // namespace redox::test
