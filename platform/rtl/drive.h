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

// Forget the cached root, so that a changed $PARALLOR_DRIVE_C takes effect (tests).
void ResetDriveMapping();
