/*
 * Runs child programs through QProcess. The two blocking calls share the same first steps,
 * SetUpProcess and then StartProcess, and differ in the wait: one plain wait without a timeout, or
 * the sliced loop of WaitWithMessages. Setup has to come before the start because QProcess applies
 * the folder, the redirections and the child modifier while launching. Only the sliced wait can be
 * stopped, so only its child is given a process group. The detached start and the opening of
 * documents keep no handle on what they launch.
 */
#include "compute/simplefuncsadv_u.h"

#include <signal.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/qm_exception.h"
#include "platform/message_pump.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// The wait slice between two looks at the stop source.
constexpr int kWaitSliceMs = 10;

// Cuts every byte up to and including the space at both ends, so " xtb\n" gives b = 1, e = 4 and
// "xtb"; a string of blanks gives an empty one. The cast matters where char is signed: bytes of
// UTF-8 letters above 127 would compare as negative and be cut as blanks.
std::string Trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

QStringList ToQStringList(const std::vector<std::string>& items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& s : items) list.push_back(QString::fromStdString(s));
    return list;
}

// Prepares the process of a call; the child becomes the leader of a process group of
// its own, so that a stop can end whatever it starts as well.
void SetUpProcess(QProcess& proc, const TProgramCall& call, bool owngroup) {
    if (!call.workingFolder.empty()) proc.setWorkingDirectory(QString::fromStdString(call.workingFolder.string()));
    if (!call.outputFile.empty())
        proc.setStandardOutputFile(QString::fromStdString(call.outputFile.string()), QIODevice::Truncate);
    else
        proc.setStandardOutputFile(QProcess::nullDevice());
    proc.setStandardErrorFile(QProcess::nullDevice());
    // A child that reads its input gets end of file at once instead of waiting for text that never
    // comes.
    proc.setStandardInputFile(QProcess::nullDevice());
    // The modifier runs in the child after the fork and before the program is loaded, so the group
    // exists before the program can start anything. Only async-signal-safe calls such as setpgid
    // may stand here.
    if (owngroup) proc.setChildProcessModifier([] { ::setpgid(0, 0); });
}

// Starts the call; false (with the reason) when the child could not be started.
bool StartProcess(QProcess& proc, const TProgramCall& call, std::string& reason) {
    const std::string program = Trimmed(call.program);
    if (program.empty()) {
        reason = "no program given";
        return false;
    }
    proc.start(QString::fromStdString(program), ToQStringList(call.arguments));
    if (!proc.waitForStarted(-1)) {
        reason = proc.errorString().toStdString();
        return false;
    }
    return true;
}

// Ends the child and everything in its process group, and reaps it.
void KillProcessGroup(QProcess& proc) {
    const qint64 pid = proc.processId();
    // A negative pid addresses the whole group, which needs a child set up with owngroup. The test
    // for 0 comes first, as kill with 0 would hit the caller's own group; if the group can't be
    // signalled, the child alone is killed.
    if (pid <= 0 || ::kill(-static_cast<pid_t>(pid), SIGKILL) != 0) proc.kill();
    proc.waitForFinished(-1);
}

bool WaitWithMessages(QProcess& proc, bool withform) {
    for (;;) {
        // waitForFinished also returns false for a process that has already ended, so the state is
        // asked first.
        if (proc.state() == QProcess::NotRunning || proc.waitForFinished(kWaitSliceMs)) return true;
        // A pass of the event loop may have seen the end already.
        if (proc.state() == QProcess::NotRunning) return true;
        bool stop;
        if (withform) {
            stop = OutProcNoPercentForm().OutProc();
        } else {
            ProcessMessages();
            stop = FProgramStopped || ApplicationTerminating();
        }
        // A child that ended during the pass counts as ended, even when a stop was asked for in
        // that same pass.
        if (proc.state() == QProcess::NotRunning) return true;
        if (stop) {
            KillProcessGroup(proc);
            return false;
        }
    }
}

}  // namespace

std::string FindExecutableProgram(const std::string& program) {
    const std::string name = Trimmed(program);
    if (name.empty()) return {};
    if (name.find('/') == std::string::npos)
        return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
    const QFileInfo info(QString::fromStdString(name));
    // isFile() keeps out folders, which usually carry the execute permission too. A relative path
    // is resolved against this program's current folder, not a call's workingFolder.
    if (info.isFile() && info.isExecutable()) return info.absoluteFilePath().toStdString();
    return {};
}

std::int32_t CreateProcessAndWait(const TProgramCall& call) {
    QProcess proc;
    SetUpProcess(proc, call, false);
    std::string reason;
    if (!StartProcess(proc, call, reason)) {
        Ui().ShowMessage("Failed to execute program " + Trimmed(call.program));
        return 0;
    }
    proc.waitForFinished(-1);
    // exitCode() is meaningful only after a normal exit.
    if (proc.exitStatus() != QProcess::NormalExit) return -1;
    return proc.exitCode();
}

void ExecModalProg(const std::string& program, const std::vector<std::string>& arguments) {
    TProgramCall call;
    call.program = program;
    call.arguments = arguments;
    CreateProcessAndWait(call);
}

void ExecProg(const std::string& document) { Ui().OpenDocument(document); }

void ExecProg(const std::string& exefile, const std::vector<std::string>& arguments) {
    const std::string program = Trimmed(exefile);
    if (program.empty()) return;
    QProcess::startDetached(QString::fromStdString(program), ToQStringList(arguments));
}

bool ExecuteAndWait(const TProgramCall& call, bool showoutprocform, const std::string& outprocstr) {
    if (showoutprocform) OutProcNoPercentForm().Prepare(outprocstr);
    QProcess proc;
    SetUpProcess(proc, call, true);
    std::string reason;
    if (!StartProcess(proc, call, reason)) {
        // The dialog was prepared before the start, so this way out has to close it before
        // raising.
        if (showoutprocform) OutProcNoPercentForm().Finish();
        throw Exception("Failed to execute program " + Trimmed(call.program) + ": " + reason);
    }
    const bool ended = WaitWithMessages(proc, showoutprocform);
    if (showoutprocform) OutProcNoPercentForm().Finish();
    return ended;
}

void ExecuteAndWait(const TProgramCall& call) { ExecuteAndWait(call, false, std::string()); }

}  // namespace qm
