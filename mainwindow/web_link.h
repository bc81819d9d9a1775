#pragma once
// The web link of the setup column and of the splash picture.
#include <string>
#include <string_view>

// The address the link opens (a setting of this program, not a fixed part of it).
inline constexpr std::string_view kWebAddress = "https://parallor.example";
// The browser program the link starts; the shell takes it for the desktop's browser.
inline constexpr std::string_view kBrowserProgram =
    "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE";

// The address as the link label shows it: without its scheme.
inline std::string WebLinkCaption() {
  std::string_view a = kWebAddress;
  if (const size_t p = a.find("://"); p != std::string_view::npos) a.remove_prefix(p + 3);
  return std::string(a);
}
