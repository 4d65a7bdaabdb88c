// djvudumpm TARGET DUMPFILE: writes djvudump's structure dump of TARGET into DUMPFILE and ends with
// djvudump's exit status.

#include "ChildProcess.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using quillory::helpers::ChildRun;

// The dump file is opened first, its descriptor handed to RunChild and closed again before the
// outcome is judged. Failures of this program's own give 1.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: djvudumpm TARGET DUMPFILE\n"
                   "Writes the structure dump of the DjVu document TARGET (as djvudump prints it) into DUMPFILE.\n",
            stderr);
        return 1;
    }
    const char* target = argv[1];
    const char* dumpPath = argv[2];

    // An existing DUMPFILE is emptied here, even if djvudump then cannot be started.
    int dump = open(dumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (dump == -1) {
        std::fprintf(stderr, "djvudumpm: cannot write \"%s\": %s\n", dumpPath, std::strerror(errno));
        return 1;
    }
    std::string djvudump = quillory::helpers::FindTool("djvudump");
    ChildRun run = quillory::helpers::RunChild({djvudump, target}, dump);
    // close may report a late write error, which counts only when djvudump ran and ended with 0;
    // otherwise the failed start or djvudump's own status is what the caller learns.
    if (close(dump) != 0 && run.started && run.status == 0) {
        std::fprintf(stderr, "djvudumpm: cannot write \"%s\": %s\n", dumpPath, std::strerror(errno));
        return 1;
    }
    if (!run.started) {
        std::fprintf(stderr, "djvudumpm: cannot start \"%s\": %s\n", djvudump.c_str(), run.error.c_str());
        return 1;
    }
    return run.status;
}
