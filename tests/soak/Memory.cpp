#include "Memory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (its header is not installed with the compiler here).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace furrow::soak {
namespace {
constexpr double kMiB = 1024.0 * 1024.0;

double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
#endif
}
}  // namespace

MemoryReading ReadMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {ResidentBytes() / kMiB, static_cast<double>(usage.ru_maxrss) * 1024.0 / kMiB, HeapBytes() / kMiB};
}

}  // namespace furrow::soak
