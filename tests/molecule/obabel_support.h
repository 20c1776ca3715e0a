#pragma once
// Running Open Babel's obabel program from the tests that compare with it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>

namespace qm::test {

// Runs obabel with an argument list; the standard output, or a test failure.
inline bool RunObabel(const QString& program, const QStringList& args, std::string& out) {
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Open Babel's parallel force field spins badly on a busy machine; one thread is
    // fast for molecules of this size.
    env.insert("OMP_NUM_THREADS", "1");
    proc.setProcessEnvironment(env);
    proc.start(program, args);
    if (!proc.waitForStarted(30000)) {
        ADD_FAILURE() << "obabel did not start";
        return false;
    }
    if (!proc.waitForFinished(120000)) {
        proc.kill();
        proc.waitForFinished(5000);
        ADD_FAILURE() << "obabel did not finish: " << args.join(' ').toStdString();
        return false;
    }
    out = proc.readAllStandardOutput().toStdString();
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        ADD_FAILURE() << "obabel failed: " << proc.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

}  // namespace qm::test
