#include "platform/forms/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <algorithm>
#include <cctype>

#include "platform/forms/qt_convert.h"
#include "platform/rtl/drive.h"

namespace {

// Written in the form Normal returns; a capital letter or a backslash here would never match.
constexpr std::string_view kBrowserProgram = "c:/program files/internet explorer/iexplore.exe";

// Lower case with forward slashes, so that paths compare as the shell compares them.
std::string Normal(std::string_view path) {
  std::string s(path);
  for (char& c : s) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '\\') c = '/';
  }
  return s;
}

std::string Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

bool IsAddress(const std::string& normal) {
  return normal.rfind("http://", 0) == 0 || normal.rfind("https://", 0) == 0 ||
         normal.rfind("www.", 0) == 0;
}

// The program's own file, as Normal gives it; empty until the program names it.
std::string& OwnProgram() {
  static std::string own;
  return own;
}

}  // namespace

void SetOwnProgramFile(std::string_view path) { OwnProgram() = Normal(Trim(path)); }

ShellAction ResolveShellExecute(std::string_view file, std::string_view parameters) {
  ShellAction action;
  const std::string normal = Normal(Trim(file));
  if (normal == kBrowserProgram) {
    action.kind = ShellAction::Kind::OpenAddress;
    action.address = Trim(parameters);
    return action;
  }
  if (IsAddress(normal)) {
    action.kind = ShellAction::Kind::OpenAddress;
    // The address keeps its letter case and slashes; only the test uses the normalised text.
    action.address = Trim(file);
    return action;
  }
  action.kind = ShellAction::Kind::StartProgram;
  // Without the test for an unset path, an empty file would equal it and start this program again.
  const bool own = !OwnProgram().empty() && normal == OwnProgram();
  action.program = own ? FromQ(QCoreApplication::applicationFilePath())
                                         : HostPath(Trim(file));
  std::string_view rest = parameters;
  while (!rest.empty()) {
    const size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    // Doubled blanks give empty words, which are dropped.
    if (!word.empty()) action.arguments.emplace_back(word);
    if (blank == std::string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  return action;
}

bool ShellExecute(Form*, std::string_view, std::string_view file, std::string_view parameters,
                  std::string_view directory, int) {
  const ShellAction action = ResolveShellExecute(file, parameters);
  if (TestSeam* seam = CurrentTestSeam()) {
    seam->Shell(action);
    return true;
  }
  if (action.kind == ShellAction::Kind::OpenAddress) {
    if (action.address.empty()) return false;
    return QDesktopServices::openUrl(QUrl::fromUserInput(ToQ(action.address)));
  }
  QStringList args;
  for (const std::string& a : action.arguments) args << ToQ(a);
  // An empty QString starts the program in this process's working directory.
  const QString dir = directory.empty() ? QString() : ToQ(HostPath(std::string(directory)));
  return QProcess::startDetached(ToQ(action.program), args, dir);
}
