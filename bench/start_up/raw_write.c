/* Sets the terminal to raw mode, writes a file's bytes, and gives the
   terminal back: the least a program can do to show a screen. */
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

int main(int argc, char** argv) {
    static char bytes[1 << 20];
    struct termios normal, raw;
    if (argc < 2) return 2;
    int fd = open(argv[1], O_RDONLY);
    ssize_t n = fd < 0 ? -1 : read(fd, bytes, sizeof bytes);
    if (n < 0) return 1;
    tcgetattr(0, &normal);
    raw = normal;
    cfmakeraw(&raw);
    tcsetattr(0, TCSANOW, &raw);
    for (ssize_t done = 0; done < n;) {
        ssize_t w = write(1, bytes + done, (size_t)(n - done));
        if (w <= 0) break;
        done += w;
    }
    tcsetattr(0, TCSANOW, &normal);
    return 0;
}
