#pragma once
// Starting other programs: the only place through which the program runs outside
// programs (xtb, Gaussian's checkpoint converter, generated scripts) or hands files and
// pages to the desktop.
//
// A program runs as a child process with a program, an argument list and a working
// folder; no shell ever sees a command line built from file names. Three ways:
//  - CreateProcessAndWait / ExecModalProg: start and block until the child ends (no
//    window messages meanwhile);
//  - ExecuteAndWait: start and wait in 10 ms slices, pumping window messages after each
//    slice and asking a stop source (the busy dialog's button when it is shown, the
//    program closing, the application terminating) whether to stop. A stopped wait ends
//    the child and every process it started, so nothing of it goes on writing files;
//  - ExecProg: start without waiting (a program with arguments), or open a document or
//    web page with the desktop's default application.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qm {

// One run of an outside program.
struct TProgramCall {
    // A path, or a bare name looked up in PATH.
    std::string program;
    std::vector<std::string> arguments;
    // The child's current folder; empty: the caller's.
    std::filesystem::path workingFolder;
    // Where the child's standard output goes (the file is replaced); empty: dropped.
    // Its standard error is dropped.
    std::filesystem::path outputFile;
};

// Starts the child and waits for its end without pumping messages. A child that cannot
// be started shows "Failed to execute program " followed by the program and gives 0;
// otherwise the child's exit code (-1 when it crashed).
std::int32_t CreateProcessAndWait(const TProgramCall& call);
// CreateProcessAndWait for a program and its arguments, with no result.
void ExecModalProg(const std::string& program, const std::vector<std::string>& arguments);

// Opens a document, a folder or a web page with the desktop's default application;
// returns at once, failures are ignored.
void ExecProg(const std::string& document);
// Starts a program with its arguments detached from this one; returns at once,
// failures are ignored.
void ExecProg(const std::string& exefile, const std::vector<std::string>& arguments);

// The text shown in the busy dialog while an xtb run is waited for.
inline constexpr const char* kXtbStopLabel = "xtb is computing (Cancel stops it)";

// Starts the child and waits for it in 10 ms slices. After every slice in which the
// child has not ended, pumps window messages and asks the stop source: with
// `showoutprocform` the busy dialog (shown with `outprocstr` and a "Cancel" button),
// which reports its button, the program closing or the application terminating;
// without it only the last two. On a stop the child and its process group are killed
// and reaped before the return. True when the child ended by itself, false after a
// stop. Leading and trailing blanks of the program name are ignored. A child that
// cannot be started raises qm::Exception ("Failed to execute program NAME: REASON"),
// with the dialog closed again.
bool ExecuteAndWait(const TProgramCall& call, bool showoutprocform, const std::string& outprocstr);
// The same without the dialog and without a result.
void ExecuteAndWait(const TProgramCall& call);

// The full path of an executable program: a name without "/" is looked up in PATH, a
// path must name an executable file. Empty when there is none.
std::string FindExecutableProgram(const std::string& program);

}  // namespace qm
