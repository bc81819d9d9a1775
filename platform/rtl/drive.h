#pragma once
// The program names fixed places on drive C: ("c:\vrex_kx\dev3d.cfg"). Drive C: is a
// folder on the host: $PARALLOR_DRIVE_C when set, else $XDG_DATA_HOME/parallor/drive_c
// (default ~/.local/share/parallor/drive_c), created when missing.
#include <string>
#include <string_view>

// The host folder that stands for drive C:, without a trailing slash. It is created when
// missing; when it cannot be (a file in its place, no permission), EInOutError is raised
// and the next call tries again.
std::string DriveCRoot();

// A program path on drive C: ("c:\..." or "C:/...") becomes the host path with slashes;
// every other path (a host path chosen in a file dialog) is returned as it stands.
std::string HostPath(std::string_view programPath);

// Two programs on one drive C: would read and write each other's view files, so a program
// takes the drive for its whole run before it touches any file there: a lock on the file
// ".parallor.lock" in the drive's folder, which the system drops when the process ends,
// however it ends (a crash leaves no stale lock). Raises EDriveInUse when another process
// holds the drive, EInOutError when the lock file can be neither made nor opened. Taking it
// again in the same process does nothing.
void LockDriveC();

// Forget the cached root, so that a changed $PARALLOR_DRIVE_C takes effect, and give up
// the lock of the drive (tests).
void ResetDriveMapping();
