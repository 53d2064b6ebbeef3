// The host of the system on this platform: runs the system's jobs from the command line.
#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "usage: ulmar COMMAND [ARGS]\n"
    "\n"
    "Map and data components for forest-management planning and cadastre.\n"
    "\n"
    "commands:\n"
    "  --help    show this text\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  std::fprintf(stderr, "ulmar: unknown command '%s'\n\n%s", argv[1], kUsage);
  return 2;
}
