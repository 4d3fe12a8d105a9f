// Runs a built program with arguments (a shell word list) and standard input; its standard output
// and exit status come back, its standard error is dropped.
#pragma once

#include <string>

namespace Support {

struct ProgramResult {
  int status = -1;
  std::string out;
};

ProgramResult RunProgram(const std::string& program, const std::string& arguments,
                         const std::string& input = {});

}  // namespace Support
