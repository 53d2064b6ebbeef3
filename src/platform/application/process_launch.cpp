/*
 * Splits a command setting into words and starts a program from such a vector by forking twice.
 * The caller reaps the first child at once; the grandchild loses its parent when that child exits,
 * so the caller never has to reap it. A close-on-exec pipe brings back an errno, so a launch
 * blocks until the exec has succeeded or failed.
 */
#include "platform/application/process_launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ulmar {

std::vector<std::string> SplitCommandWords(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  for (char c : command) {
    if (c == ' ' || c == '\t') {
      // Runs of blanks yield no empty words; the clear() below makes the moved-from string empty
      // again.
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool LaunchDetached(const std::vector<std::string>& argv, std::string* error,
                    const std::string& working_directory) {
  if (argv.empty() || argv[0].empty()) {
    if (error) *error = "no program";
    return false;
  }
  // Built before the fork, since allocating in the child of a multithreaded process can hang on a
  // heap lock. The pointers borrow argv's strings.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The grandchild reports a failed exec through the pipe; a successful exec closes it.
  int pipe_fd[2];
  if (::pipe2(pipe_fd, O_CLOEXEC) != 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    // Saved first, as close() may overwrite errno.
    const int e = errno;
    ::close(pipe_fd[0]);
    ::close(pipe_fd[1]);
    if (error) *error = std::strerror(e);
    return false;
  }
  if (child == 0) {
    ::close(pipe_fd[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      if (working_directory.empty() || ::chdir(working_directory.c_str()) == 0)
        ::execvp(args[0], args.data());
      const int e = errno;
      ssize_t ignored = ::write(pipe_fd[1], &e, sizeof e);
      (void)ignored;
      ::_exit(127);
    }
    if (grandchild < 0) {
      const int e = errno;
      ssize_t ignored = ::write(pipe_fd[1], &e, sizeof e);
      (void)ignored;
    }
    ::_exit(0);
  }
  ::close(pipe_fd[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int exec_error = 0;
  ssize_t got;
  do {
    got = ::read(pipe_fd[0], &exec_error, sizeof exec_error);
  } while (got < 0 && errno == EINTR);
  ::close(pipe_fd[0]);
  // End of file (0 bytes) means the exec succeeded. It arrives only because the parent closed its
  // own write end before reading.
  if (got == static_cast<ssize_t>(sizeof exec_error)) {
    if (error) *error = std::strerror(exec_error);
    return false;
  }
  return true;
}

}  // namespace ulmar
