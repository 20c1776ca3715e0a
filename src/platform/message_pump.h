#pragma once
// "Process messages": one pass of the event loop, when there is one. Long operations
// on the one user-interface thread call this to keep windows alive.
namespace qm {

// Runs one pass of the application's event loop; does nothing without an application
// object or when called from inside another pass (re-entry guard).
void ProcessMessages();

// Whether the application is terminating (set once when it begins to close).
bool ApplicationTerminating();
void SetApplicationTerminating(bool terminating);

// Sleeps in small slices while pumping messages, until ms milliseconds have passed by
// the tick source.
void SleepWithMessages(unsigned ms);

}  // namespace qm
