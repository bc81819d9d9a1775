#pragma once
// File-system calls on program paths (drive C: paths are mapped to the host).
#include <string>
#include <string_view>

bool DirectoryExists(std::string_view path);
bool FileExists(std::string_view path);
// Creates one folder; a failure raises EInOutError with the system's code.
void CreateDir(std::string_view path);
// Deletes a file; the result is deliberately ignored by the callers, so none is given.
void DeleteFile(std::string_view path);

// The extension runs from the last "." that follows the last folder separator ("\", "/")
// or drive colon; a name without such a "." has an empty extension.
std::string ExtractFileExt(std::string_view name);
// Replaces the extension, or appends `ext` when there is none.
std::string ChangeFileExt(std::string_view name, std::string_view ext);
