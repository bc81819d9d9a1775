#pragma once
// Starting programs and the browser, as the program asks the Windows shell to
// (ShellExecute). Two program paths stand for things of this desktop:
//   "C:\Program Files\Internet Explorer\IEXPLORE.EXE" (the browser) means the desktop's
//   default browser, opened with the parameters as the address;
//   the path the program names as its own file (SetOwnProgramFile) means the running
//   executable.
// An address as the file ("http://...") opens in the default browser too. Any other
// program is started by its host path (drive C: mapped, drive.h) with the parameters split
// at blanks, in `directory` when one is given. Programs start detached: they outlive this
// one. With a test seam installed (test_seam.h) the seam receives the action instead.
#include <string>
#include <string_view>

#include "platform/forms/test_seam.h"

class Form;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// The fixed path under which the program starts itself; until it is set no path stands for
// the running executable. Compared as the shell compares paths: in any letter case, "\\"
// and "/" alike.
void SetOwnProgramFile(std::string_view path);

// What ShellExecute does for a file and its parameters.
ShellAction ResolveShellExecute(std::string_view file, std::string_view parameters);

// Returns whether the program or the address could be started; the program ignores it.
// `owner`, `verb` and `showCommand` are accepted as the shell takes them; the desktop
// decides how the started program is shown.
bool ShellExecute(Form* owner, std::string_view verb, std::string_view file,
                  std::string_view parameters, std::string_view directory, int showCommand);
