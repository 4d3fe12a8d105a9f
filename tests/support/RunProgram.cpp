// Runs a built program through the shell, feeding a file as its standard input and keeping its
// standard error in another.
#include "support/RunProgram.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/Harness.h"

namespace Support {

ProgramResult RunProgram(const std::string& program, const std::string& arguments, const std::string& input) {
  TempDir scratch;
  const std::string inFile = scratch.File("in");
  std::ofstream(inFile, std::ios::binary) << input;
  const std::string errFile = scratch.File("err");
  const std::string command =
      "'" + program + "' " + arguments + " < '" + inFile + "' 2>'" + errFile + "'";
  ProgramResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  r.status = pclose(pipe);
  r.exitCode = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
  std::ostringstream err;
  err << std::ifstream(errFile, std::ios::binary).rdbuf();
  r.err = err.str();
  return r;
}

}  // namespace Support
