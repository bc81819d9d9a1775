#pragma once
// Handing a finished print file to a CUPS print queue.
#include <string>
#include <utility>
#include <vector>

namespace print {

// The queue's options for one job, by their CUPS names ("media", "copies", ...).
using JobOptions = std::vector<std::pair<std::string, std::string>>;

// A new empty file of CUPS's own for a job's data, by name.
std::string NewSpoolFile();

// Sends `file` to `queue` as one job named `title`; returns the job's number. Throws
// EPrinter with the print server's reason when the queue does not take it.
int SubmitJob(const std::string& queue, const std::string& file, const std::string& title,
              const JobOptions& options);

}  // namespace print
