// Runs a built program through the shell, feeding a file as its standard input.
#include "support/RunProgram.h"

#include <cstdio>
#include <fstream>

#include "support/Harness.h"

namespace Support {

ProgramResult RunProgram(const std::string& program, const std::string& arguments, const std::string& input) {
  TempDir scratch;
  const std::string inFile = scratch.File("in");
  std::ofstream(inFile, std::ios::binary) << input;
  const std::string command = "'" + program + "' " + arguments + " < '" + inFile + "' 2>/dev/null";
  ProgramResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  r.status = pclose(pipe);
  return r;
}

}  // namespace Support
