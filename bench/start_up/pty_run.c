/* Runs a command in a new pseudo-terminal of 80x25, types the bytes of a
   file into it at once, and reads what it shows until it ends; with -o,
   what it showed is kept in a file. */
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    static char keys[65536], buffer[65536];
    FILE* shown = NULL;
    if (argc > 2 && strcmp(argv[1], "-o") == 0) {
        shown = fopen(argv[2], "wb");
        if (!shown) return 1;
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) {
        fprintf(stderr, "usage: pty_run [-o FILE] KEYS COMMAND [ARG...]\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    ssize_t typed = fd < 0 ? -1 : read(fd, keys, sizeof keys);
    if (typed < 0) return 1;
    struct winsize size = {25, 80, 0, 0};
    int master;
    pid_t child = forkpty(&master, NULL, NULL, &size);
    if (child < 0) return 1;
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (write(master, keys, (size_t)typed) != typed) return 1;
    ssize_t got;
    while ((got = read(master, buffer, sizeof buffer)) > 0)
        if (shown) fwrite(buffer, 1, (size_t)got, shown);
    if (shown) fclose(shown);
    int status;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
