/* A process that holds shared libraries mapped and resident, as the other programs of a
 * desktop do, so that a measured program's proportional memory (PSS) counts its share of them
 * and not the whole: each library named is loaded and every page of it read once. Then it
 * waits to be ended. Built and started by hold_libraries.sh for the benchmarks.
 *
 *   pss_holder READY_FILE LIBRARY...      (READY_FILE is made once all are held) */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Reads a byte of every page of this process's mappings of path. */
static unsigned touch(const char* path) {
    FILE* maps = fopen("/proc/self/maps", "r");
    char line[4352];
    unsigned sum = 0;
    const long page = sysconf(_SC_PAGESIZE);
    while (maps && fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0;
        char perms[8] = "", name[4096] = "";
        if (sscanf(line, "%lx-%lx %7s %*s %*s %*s %4095s", &from, &to, perms, name) < 4) continue;
        if (perms[0] != 'r' || strcmp(name, path) != 0) continue;
        for (unsigned long at = from; at < to; at += (unsigned long)page)
            sum += *(volatile const unsigned char*)at;
    }
    if (maps) fclose(maps);
    return sum;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    for (int i = 2; i < argc; ++i) {
        char real[4096];
        if (!dlopen(argv[i], RTLD_NOW | RTLD_GLOBAL) || !realpath(argv[i], real)) {
            fprintf(stderr, "pss_holder: cannot hold %s\n", argv[i]);
            return 1;
        }
        (void)touch(real);
    }
    FILE* ready = fopen(argv[1], "w");
    if (!ready) return 1;
    fclose(ready);
    pause();
    return 0;
}
