#pragma once

namespace furrow::soak {

/// The process's memory at one moment, in MiB.
struct MemoryReading {
    /// Resident now (/proc/self/statm).
    double residentMiB = 0;
    /// The highest resident size so far (getrusage's ru_maxrss).
    double peakMiB = 0;
    /// Bytes the allocator has handed out and not had back: under AddressSanitizer its own count,
    /// which leaves out the quarantine; otherwise glibc's. Growth here is memory the game keeps.
    double heapMiB = 0;
};

MemoryReading ReadMemory();

}  // namespace furrow::soak
