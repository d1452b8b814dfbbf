// Starting programs for WScript.Shell (wshprocess.h).

#include "wshprocess.h"
#include "casemap.h"
#include "wshenvironment.h"
#include "platform/codepage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char **environ;

namespace vbs {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view trimmed(std::u16string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool startsWithFolded(std::u16string_view s, std::u16string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (lowerCaseOf(s[i]) != prefix[i])
            return false;
    }
    return true;
}

// The text after "cmd /c", "cmd.exe /c" or "%comspec% /c" (or /k), when the
// command asks for the command interpreter; false for any other command.
bool shellCommand(std::u16string_view command, std::u16string &rest)
{
    std::u16string_view s = trimmed(command);
    size_t skip = 0;
    for (std::u16string_view name : {u"%comspec%", u"\"%comspec%\"", u"cmd.exe", u"\"cmd.exe\"", u"cmd", u"\"cmd\""}) {
        if (startsWithFolded(s, name) && s.size() > name.size() && isBlank(s[name.size()])) {
            skip = name.size();
            break;
        }
    }
    if (skip == 0)
        return false;
    s = trimmed(s.substr(skip));
    if (!startsWithFolded(s, u"/c") && !startsWithFolded(s, u"/k"))
        return false;
    rest = std::u16string(trimmed(s.substr(2)));
    return true;
}

std::vector<std::string> systemWords(const std::vector<std::u16string> &words)
{
    std::vector<std::string> out;
    for (const auto &w : words)
        out.push_back(platform::encodeSystemText(w));
    return out;
}

int spawn(const std::vector<std::string> &words, ChildStreams streams, ChildProcess &child)
{
    std::vector<char *> argv;
    for (const auto &w : words)
        argv.push_back(const_cast<char *>(w.c_str()));
    argv.push_back(nullptr);

    int pipes[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const auto closeAll = [&] {
        for (auto &p : pipes)
            for (int &fd : p)
                if (fd >= 0) {
                    ::close(fd);
                    fd = -1;
                }
    };
    if (streams == ChildStreams::Piped) {
        for (int k = 0; k < 3; ++k) {
            if (::pipe2(pipes[k], O_CLOEXEC) != 0) {
                int error = errno;
                closeAll();
                posix_spawn_file_actions_destroy(&actions);
                return error;
            }
        }
        // The child's ends become its standard streams (dup2 clears their
        // close-on-exec flag); every pipe end is closed in it otherwise.
        posix_spawn_file_actions_adddup2(&actions, pipes[0][0], 0);
        posix_spawn_file_actions_adddup2(&actions, pipes[1][1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipes[2][1], 2);
    }
    pid_t pid;
    int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        closeAll();
        return error;
    }
    child.pid = pid;
    if (streams == ChildStreams::Piped) {
        ::close(pipes[0][0]);
        ::close(pipes[1][1]);
        ::close(pipes[2][1]);
        child.input = pipes[0][1];
        child.output = pipes[1][0];
        child.error = pipes[2][0];
    }
    return 0;
}

bool endsWithExe(const std::u16string &name)
{
    return name.size() > 4 && startsWithFolded(std::u16string_view(name).substr(name.size() - 4), u".exe");
}

} // namespace

std::vector<std::u16string> commandLineWords(std::u16string_view command)
{
    std::vector<std::u16string> words;
    size_t i = 0;
    const size_t n = command.size();
    while (i < n && isBlank(command[i]))
        ++i;
    if (i == n)
        return words;
    // The program's name: quotes group, backslashes are plain.
    std::u16string word;
    bool quoted = false;
    for (; i < n && (quoted || !isBlank(command[i])); ++i) {
        if (command[i] == u'"')
            quoted = !quoted;
        else
            word += command[i];
    }
    words.push_back(word);
    while (true) {
        while (i < n && isBlank(command[i]))
            ++i;
        if (i == n)
            break;
        word.clear();
        quoted = false;
        while (i < n && (quoted || !isBlank(command[i]))) {
            size_t slashes = 0;
            while (i < n && command[i] == u'\\') {
                ++slashes;
                ++i;
            }
            if (i < n && command[i] == u'"') {
                word.append(slashes / 2, u'\\');
                if (slashes % 2) {
                    word += u'"';
                } else if (quoted && i + 1 < n && command[i + 1] == u'"') {
                    word += u'"'; // "" within quotes is a quote
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                word.append(slashes, u'\\');
                if (i < n && (quoted || !isBlank(command[i])))
                    word += command[i++];
            }
        }
        words.push_back(word);
    }
    return words;
}

int startCommand(std::u16string_view command, ChildStreams streams, ChildProcess &child)
{
    std::u16string rest;
    if (shellCommand(command, rest))
        return spawn({"/bin/sh", "-c", platform::encodeSystemText(expandEnvironmentStrings(rest))}, streams, child);
    std::vector<std::u16string> words = commandLineWords(expandEnvironmentStrings(command));
    if (words.empty() || words[0].empty())
        return ENOENT;
    int error = spawn(systemWords(words), streams, child);
    if (error == ENOENT && endsWithExe(words[0])) {
        words[0].resize(words[0].size() - 4);
        error = spawn(systemWords(words), streams, child);
    }
    return error;
}

bool childExitCode(pid_t pid, bool wait, int &code)
{
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0)
        return false;
    if (got < 0) {
        code = -1; // already collected, or not ours
        return true;
    }
    code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return true;
}

} // namespace vbs
