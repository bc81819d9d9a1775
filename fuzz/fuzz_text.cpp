// The text-file reader. The first bytes choose the calls (integer, real, name, line end,
// end test), the rest is the file; the integers and names read must read the same after
// the writer wrote them.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/rtl/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t calls = size < 8 ? size : 8;
  const std::string in = fuzz::Put("c:\\in.txt", data + calls, size - calls);
  std::vector<int32_t> integers;
  std::vector<std::string> names;
  fuzz::Attempt([&] {
    TextFileIn file(in);
    for (size_t round = 0; round < 64 && !file.AtEnd(); ++round) {
      switch (calls ? data[round % calls] % 5 : round % 5) {
        case 0: integers.push_back(file.ReadInteger()); break;
        case 1: file.ReadReal(); break;
        case 2: names.push_back(file.ReadName()); break;
        case 3: file.EndLine(); break;
        default: file.SeekEof(); break;
      }
    }
  });
  TextFileOut out("c:\\out.txt");
  for (int32_t v : integers) {
    out.WriteInteger(v);
    out.Write(" ");
  }
  out.WriteLineEnd();
  for (const std::string& name : names) {
    out.Write(name);
    out.WriteLineEnd();
  }
  out.Close();
  TextFileIn again("c:\\out.txt");
  for (int32_t v : integers) fuzz::Require(again.ReadInteger() == v, "integer write and read");
  again.EndLine();
  for (const std::string& name : names) fuzz::Require(again.ReadName() == name, "name write and read");
  return 0;
}
