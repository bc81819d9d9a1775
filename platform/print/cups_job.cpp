/*
 * Gets an empty temporary file from CUPS and later queues a filled one by name, turning either
 * failure into EPrinter.
 */
#include "platform/print/cups_job.h"

#include <cups/cups.h>
#include <unistd.h>

#include "platform/rtl/errors.h"

namespace print {

std::string NewSpoolFile() {
  char name[1024];
  const int fd = cupsTempFd(name, int(sizeof name));
  if (fd < 0) throw EPrinter("Printing failed: no temporary file for the print job");
  ::close(fd);
  return name;
}

int SubmitJob(const std::string& queue, const std::string& file, const std::string& title,
              const JobOptions& options) {
  std::vector<cups_option_t> list;
  list.reserve(options.size());
  // Bound by reference because the entries only borrow the strings' pointers: `options` keeps them
  // alive until cupsPrintFile returns.
  for (const auto& [name, value] : options)
    list.push_back(cups_option_t{const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str())});
  const int job = cupsPrintFile(queue.c_str(), file.c_str(), title.c_str(), int(list.size()),
                                list.empty() ? nullptr : list.data());
  // CUPS job numbers start at 1; 0 reports failure.
  if (job <= 0) {
    const char* reason = cupsLastErrorString();
    throw EPrinter(std::string("Printing failed: ") + (reason && *reason ? reason : "the print queue took no job"));
  }
  return job;
}

}  // namespace print
