// Runs this benchmark program again as a child ("--child WHAT ARG"), so that a figure starts
// from a fresh process, and reads back the "key value" lines the child writes.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace BenchSupport {

// The child's figures; empty when it could not run or did not exit with 0.
inline std::map<std::string, double> RunChild(const std::string& what, const std::string& arg) {
  static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(self.c_str(), self.c_str(), "--child", what.c_str(), arg.c_str(), nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::map<std::string, double> figures;
  std::istringstream lines(text);
  std::string key;
  double value;
  while (lines >> key >> value) figures[key] = value;
  return figures;
}

}  // namespace BenchSupport
