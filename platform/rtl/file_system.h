#pragma once
// File-system calls on program paths (drive C: paths are mapped to the host).
#include <sys/types.h>
#include <sys/uio.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

bool DirectoryExists(std::string_view path);
// True for any name that is not a folder (a FIFO or a device counts: its reader refuses it).
bool FileExists(std::string_view path);
// True when the name is taken by anything at all, a folder included.
bool NameExists(std::string_view path);
// True only for a regular file (or a link to one).
bool IsRegularFile(std::string_view path);
// Creates one folder; a failure raises EInOutError with the system's code.
void CreateDir(std::string_view path);
// Deletes a file; the result is deliberately ignored by the callers, so none is given.
void DeleteFile(std::string_view path);

// The extension runs from the last "." that follows the last folder separator ("\", "/")
// or drive colon; a name without such a "." has an empty extension.
std::string ExtractFileExt(std::string_view name);
// Replaces the extension, or appends `ext` when there is none.
std::string ChangeFileExt(std::string_view name, std::string_view ext);

// Every file the program reads comes from outside, so its readers share two rules.
//
// Opening: only a regular file is read. `OpenRegularFile` looks at the name first and opens
// it without waiting (a FIFO or a device would otherwise block the open or never end), then
// checks the opened file again. It returns the descriptor, or -1 with errno set: the
// system's reason, EISDIR for a folder, ENODEV for anything else that is not a regular file.
// `size` receives the file's size.
int OpenRegularFile(const std::string& hostPath, uint64_t& size);

// Writing follows the same rule: only a regular file is written. `OpenRegularFileForWriting`
// opens `hostPath` write-only, creating it when missing, with `flags` added (O_TRUNC,
// O_EXCL). A name held by a folder, a FIFO, a device or a socket is refused before anything
// is written to it, without waiting on it, and so is one that turns into such a thing
// between the look and the open. It returns the descriptor, or -1 with errno set as
// OpenRegularFile sets it (EISDIR for a folder, ENODEV for the others).
int OpenRegularFileForWriting(const std::string& hostPath, int flags);

// For writers that put a finished file in place with a rename, which would replace a FIFO
// or a device as readily as a file: true when `hostPath` is missing or a regular file (or a
// link to one); otherwise false with errno EISDIR or ENODEV, the refusal of
// OpenRegularFileForWriting.
bool RegularFileOrMissing(const std::string& hostPath);

// Reads from `fd` until `size` bytes are in `data` or the file ends (a file cut while it is
// read: what is there is the file). Returns the bytes read, or -1 with errno set.
int64_t ReadUpTo(int fd, void* data, size_t size);

// At most this many buffers go to one readv or writev.
constexpr size_t kIovBatch = 1024;
// Transfers the buffers completely at `offset` (pwritev, or preadv), retrying after short
// transfers and interruptions. False on an error or, for reading, at the end of the file.
// The buffers are consumed as they go.
bool TransferAllAt(int fd, std::vector<iovec>& iov, off_t offset, bool writing);

// Allocation: before a file's data has proved a picture (or a list) that large, a reader
// allocates for at most `perByte` units for each byte of the file plus a fixed `floor`; a
// claim beyond that is the format's own error, raised before anything is allocated for it.
constexpr bool WithinReadBudget(uint64_t claimed, uint64_t fileBytes, uint64_t perByte,
                                uint64_t floor) {
  // No overflow: file sizes and the rates are far below 2^40 and 2^20.
  return claimed <= floor || claimed - floor <= fileBytes * perByte;
}
