// A child process standing for another running program, for tests where
// two programs meet. POSIX only.
#pragma once

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace data_test {

// Runs body in a child process that then waits until told to end; the child
// ends with _exit, without any clean-up, as a crashed or killed program would.
class ChildProgram {
  public:
    template <typename Body>
    explicit ChildProgram(Body body) {
        int ready[2];
        int finish[2];
        if (::pipe(ready) != 0 || ::pipe(finish) != 0) std::abort();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(finish[1]);
            const char ok = body() ? '1' : '0';
            if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
            char ignored;
            if (::read(finish[0], &ignored, 1) < 0) ::_exit(2);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(finish[0]);
        m_finish = finish[1];
        char ok = '0';
        m_ready = ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    ~ChildProgram() { end(); }
    bool ready() const { return m_ready; }
    void end() {
        if (m_pid <= 0) return;
        ::close(m_finish);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

  private:
    pid_t m_pid = -1;
    int m_finish = -1;
    bool m_ready = false;
};

}  // namespace data_test

#endif
